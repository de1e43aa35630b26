#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

namespace velmora {

// Fixed request settings every web peer sees.
struct HttpClientSettings {
    static constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
    static constexpr const char* kAccept = "text/html, */*";
    static constexpr const char* kContentType = "text/html";
    static constexpr long kConnectTimeoutMs = 5000;
    static constexpr long kTotalTimeoutMs = 20000;
};

// The largest update page taken: a few lines of ini text.
inline constexpr qint64 kUpdatePageLimit = 16 * 1024;

// Blocking GET of url. The body, when the whole of it arrived with a success status within
// maxBytes; nothing otherwise (a larger body is cut off as soon as it passes the limit).
// Setting *cancel from another thread ends the transfer within about 50 ms.
std::optional<QByteArray> DownloadUrl(const QString& url, qint64 maxBytes,
                                      const std::atomic<bool>* cancel = nullptr);

// How long a GET may wait for the connection, and for the whole transfer.
struct DownloadTimeouts {
    long connectMs = HttpClientSettings::kConnectTimeoutMs;
    long totalMs = HttpClientSettings::kTotalTimeoutMs;
};

// DownloadUrl with timeouts of the caller's choosing.
std::optional<QByteArray> DownloadUrl(const QString& url, qint64 maxBytes,
                                      const std::atomic<bool>* cancel,
                                      const DownloadTimeouts& timeouts);

// Blocking GET of url into filePath. The file is written (replacing an older one) only
// when the whole body arrived with a success status within maxBytes; true exactly then.
bool DownloadUrlToFile(const QString& url, const QString& filePath, qint64 maxBytes);

// Appends "%XX" for every UTF-8 byte of text (letters and digits included) to out.
QString UrlEncodeUtf8(const QString& text, QString out);

// Whether a web request can get through at all: an interface other than loopback is up and
// running, and the routing table holds a route through such an interface beyond the
// link-local ranges (169.254/16, fe80::/10). Nothing is sent over the network.
bool IsOnline();

// The routing-table half of IsOnline, over the texts of /proc/net/route and
// /proc/net/ipv6_route: whether a usable route leaves through one of the interfaces named.
bool HasUsableRoute(const QByteArray& ipv4Routes, const QByteArray& ipv6Routes,
                    const QStringList& upInterfaces);

}  // namespace velmora
