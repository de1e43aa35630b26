#pragma once

#include <QString>

namespace velmora {

// Fixed request settings every web peer sees.
struct HttpClientSettings {
    static constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
    static constexpr const char* kAccept = "text/html, */*";
    static constexpr const char* kContentType = "text/html";
    static constexpr long kConnectTimeoutMs = 5000;
    static constexpr long kTotalTimeoutMs = 20000;
};

// Blocking GET of url into filePath. The file is written (replacing an older one) only
// when the whole body arrived with a success status; true exactly then.
bool DownloadUrlToFile(const QString& url, const QString& filePath);

// Appends "%XX" for every UTF-8 byte of text (letters and digits included) to out.
QString UrlEncodeUtf8(const QString& text, QString out);

// Whether the system reports a network connection other than loopback.
bool IsOnline();

}  // namespace velmora
