#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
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

// What a download may be given beside its address.
struct DownloadOptions {
    // Setting *cancel from another thread ends the transfer within about 50 ms.
    const std::atomic<bool>* cancel = nullptr;
    // Called on the downloading thread as the body arrives: the bytes so far and the
    // expected total (0 while it is not known).
    std::function<void(qint64 received, qint64 expected)> progress;
    // How long it may wait for the connection, and for the whole transfer.
    long connectTimeoutMs = HttpClientSettings::kConnectTimeoutMs;
    long totalTimeoutMs = HttpClientSettings::kTotalTimeoutMs;
};

// DownloadUrl with progress and time limits of the caller's choosing.
std::optional<QByteArray> DownloadUrl(const QString& url, qint64 maxBytes,
                                      const DownloadOptions& options);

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
// The largest web page taken as text: dictionary pages are a few hundred kilobytes.
inline constexpr qint64 kWebPageLimit = 4 * 1024 * 1024;

// How the body of a page becomes text.
enum class PageCharset {
    Declared,     // the charset of the Content-Type header; without one, a byte-order mark,
                  // else UTF-8 when the bytes are valid UTF-8, else GB 18030
    CodePage936,  // GBK whatever the header says (read as GB 18030, its superset)
};

struct HttpTextOptions {
    PageCharset charset = PageCharset::Declared;
    qint64 maxBytes = kWebPageLimit;
    long connectTimeoutMs = HttpClientSettings::kConnectTimeoutMs;
    long totalTimeoutMs = HttpClientSettings::kTotalTimeoutMs;
    // Setting it from another thread ends the transfer within about 50 ms.
    const std::atomic<bool>* cancel = nullptr;
};

// Blocking GET of url into text, with the client settings above. Nothing for a failed or
// refused connection, an HTTP error status, a timeout, a body over the limit, a cancelled
// transfer or a charset that cannot be decoded.
std::optional<QString> GetUrlText(const QString& url, const HttpTextOptions& options = {});

// Decodes a body by the charset a Content-Type value names ("text/html; charset=gb2312");
// nothing when it names one this system cannot decode.
std::optional<QString> DecodePage(const QByteArray& body, const QByteArray& contentType,
                                  PageCharset charset = PageCharset::Declared);

// A query value passed as typed where it is safe: ASCII letters, digits and - . _ ~ ! ' ( ) *
// , ; : @ / ? = stay; every other byte of its UTF-8 form (a blank, "&", "#", "%", "+", a
// control, a non-ASCII character) is percent-encoded, so no text can change the query.
QString EscapeQueryValue(const QString& text);

}  // namespace velmora
