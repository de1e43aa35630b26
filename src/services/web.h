#pragma once

#include <QByteArray>
#include <QString>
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

// Blocking GET of url into filePath. The file is written (replacing an older one) only
// when the whole body arrived with a success status within maxBytes; true exactly then.
bool DownloadUrlToFile(const QString& url, const QString& filePath, qint64 maxBytes);

// Appends "%XX" for every UTF-8 byte of text (letters and digits included) to out.
QString UrlEncodeUtf8(const QString& text, QString out);

// Whether the system reports a network connection other than loopback.
bool IsOnline();

}  // namespace velmora
