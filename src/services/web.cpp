#include "services/web.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <QByteArray>
#include <mutex>

#include "services/text_files.h"

namespace velmora {

namespace {

void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body {
    QByteArray bytes;
    qint64 limit = 0;
};

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    // Past the limit the transfer ends: nothing more is held in memory.
    if (body->bytes.size() + static_cast<qint64>(n) > body->limit) return 0;
    body->bytes.append(data, static_cast<qsizetype>(n));
    return n;
}

struct Transfer {
    QByteArray body;
    QByteArray contentType;
};

// One blocking GET with the client settings; the body when the whole of it arrived with a
// success status within the limit.
std::optional<Transfer> Fetch(const QString& url, qint64 maxBytes, long connectTimeoutMs,
                              long totalTimeoutMs, const std::atomic<bool>* cancel) {
    EnsureCurl();
    if (url.isEmpty() || maxBytes < 0) return std::nullopt;
    CURL* curl = curl_easy_init();
    if (!curl) return std::nullopt;
    CURLM* multi = curl_multi_init();
    if (!multi) {
        curl_easy_cleanup(curl);
        return std::nullopt;
    }
    Body body;
    body.limit = maxBytes;
    const QByteArray urlBytes = url.toUtf8();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Accept: text/html, */*");
    headers = curl_slist_append(headers, "Content-Type: text/html");
    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, HttpClientSettings::kUserAgent);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");  // cookies on, kept in memory
    curl_easy_setopt(curl, CURLOPT_PROXY, "");       // never a proxy
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_multi_add_handle(multi, curl);

    // The multi interface lets the wait be cut short: every 50 ms the cancel flag is read.
    CURLcode result = CURLE_OK;
    bool finished = false;
    while (!finished) {
        if (cancel && cancel->load(std::memory_order_acquire)) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg == CURLMSG_DONE) {
                result = msg->data.result;
                finished = true;
            }
        }
        if (!finished && running == 0) finished = true;
        if (!finished) curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    Transfer transfer;
    if (result == CURLE_OK) {
        char* type = nullptr;
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) {
            transfer.contentType = QByteArray(type);
        }
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) return std::nullopt;
    transfer.body = std::move(body.bytes);
    return transfer;
}

// The charset parameter of a Content-Type value, lower case; empty when it names none.
QByteArray CharsetOf(const QByteArray& contentType) {
    for (const QByteArray& raw : contentType.split(';')) {
        const QByteArray param = raw.trimmed();
        const qsizetype eq = param.indexOf('=');
        if (eq < 0 || param.left(eq).trimmed().toLower() != "charset") continue;
        QByteArray value = param.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
            value = value.mid(1, value.size() - 2);
        }
        return value.trimmed().toLower();
    }
    return QByteArray();
}

}  // namespace

std::optional<QByteArray> DownloadUrl(const QString& url, qint64 maxBytes,
                                      const std::atomic<bool>* cancel) {
    std::optional<Transfer> transfer =
        Fetch(url, maxBytes, HttpClientSettings::kConnectTimeoutMs,
              HttpClientSettings::kTotalTimeoutMs, cancel);
    if (!transfer) return std::nullopt;
    return std::move(transfer->body);
}

std::optional<QString> GetUrlText(const QString& url, const HttpTextOptions& options) {
    const std::optional<Transfer> transfer = Fetch(
        url, options.maxBytes, options.connectTimeoutMs, options.totalTimeoutMs, options.cancel);
    if (!transfer) return std::nullopt;
    return DecodePage(transfer->body, transfer->contentType, options.charset);
}

std::optional<QString> DecodePage(const QByteArray& body, const QByteArray& contentType,
                                  PageCharset charset) {
    if (charset == PageCharset::CodePage936) return DecodeBytes(body, ByteEncoding::Gb18030);
    const QByteArray name = CharsetOf(contentType);
    if (name.isEmpty()) return DecodeText(body);
    return DecodeCharset(body, name);
}

QString EscapeQueryValue(const QString& text) {
    static const char kHex[] = "0123456789ABCDEF";
    static const QByteArray kKept("-._~!'()*,;:@/?=");
    QString out;
    for (const char ch : text.toUtf8()) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
            kKept.contains(ch)) {
            out += QLatin1Char(ch);
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(kHex[b >> 4]);
            out += QLatin1Char(kHex[b & 0x0F]);
        }
    }
    return out;
}

bool DownloadUrlToFile(const QString& url, const QString& filePath, qint64 maxBytes) {
    const std::optional<QByteArray> body = DownloadUrl(url, maxBytes);
    return body && WriteFileAtomically(filePath, *body);
}

QString UrlEncodeUtf8(const QString& text, QString out) {
    static const char kHex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    out.reserve(out.size() + utf8.size() * 3);
    for (const char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        out += QLatin1Char('%');
        out += QLatin1Char(kHex[b >> 4]);
        out += QLatin1Char(kHex[b & 0x0F]);
    }
    return out;
}

bool IsOnline() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool online = false;
    for (ifaddrs* a = list; a && !online; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        const unsigned flags = a->ifa_flags;
        online = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) &&
                 (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
    }
    freeifaddrs(list);
    return online;
}

}  // namespace velmora
