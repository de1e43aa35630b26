/*
 * Fetches web resources over HTTP or HTTPS with libcurl, and tells whether the machine has a route
 * out. Every download (the DownloadUrl overloads, DownloadUrlToFile, GetUrlText) goes through
 * Fetch. Fetch runs one easy handle inside a multi handle so it can poll a caller's cancel flag
 * while it waits, and it caps the body through AppendBody. GetUrlText turns the bytes into text
 * with DecodePage, which reads the charset from the Content-Type that Fetch kept. IsOnline gathers
 * the up, non-loopback interfaces from getifaddrs and passes them, with the /proc routing tables,
 * to HasUsableRoute.
 */
#include "services/web.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <mutex>

#include "services/text_files.h"

namespace velmora {

namespace {

// curl_global_init must run once, before any handle is made; call_once keeps that true when
// several threads start downloads at the same moment.
void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where AppendBody collects the body, and the byte cap it must stay under.
struct Body {
    QByteArray bytes;
    qint64 limit = 0;
};

// Returning fewer bytes than curl handed over makes curl stop the transfer with a write error, so
// Fetch returns nothing. It does not return a cut-off body.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    // Past the limit the transfer ends: nothing more is held in memory.
    if (body->bytes.size() + static_cast<qint64>(n) > body->limit) return 0;
    body->bytes.append(data, static_cast<qsizetype>(n));
    return n;
}

using ProgressFunction = std::function<void(qint64, qint64)>;

// curl passes the download total before the bytes received so far, and the caller's function takes
// them the other way round. Returning 0 lets the transfer go on.
int ReportProgress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
    (*static_cast<const ProgressFunction*>(user))(static_cast<qint64>(received),
                                                  static_cast<qint64>(expected));
    return 0;
}

struct Transfer {
    QByteArray body;
    QByteArray contentType;
};

// One blocking GET with the client settings; the body when the whole of it arrived with a
// success status within the limit.
std::optional<Transfer> Fetch(const QString& url, qint64 maxBytes, const DownloadOptions& options) {
    // Read once here and polled in the wait loop below; null means the transfer cannot be
    // cancelled.
    const std::atomic<bool>* cancel = options.cancel;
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
    // An empty cookie file name turns the cookie engine on without reading any file, so cookies
    // set before a redirect are sent on the next hop.
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");  // cookies on, kept in memory
    curl_easy_setopt(curl, CURLOPT_PROXY, "");       // never a proxy
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With this set, an HTTP status of 400 or more counts as a failed transfer, and Fetch returns
    // nothing instead of an error page.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    if (options.progress) {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ReportProgress);
        // curl is given the address of the options' function, so options must outlive the
        // transfer. That holds because Fetch blocks until the transfer is done.
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &options.progress);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    // When the server declares a length over the cap, curl refuses before any body arrives. An
    // undeclared length is still cut off by AppendBody.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_multi_add_handle(multi, curl);

    // The multi interface lets the wait be cut short: every 50 ms the cancel flag is read.
    CURLcode result = CURLE_OK;
    bool finished = false;
    while (!finished) {
        // Checked before each step of the transfer, so a cancel is seen within one 50 ms poll.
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
        // With no transfer left running, the loop also ends when no done message was read.
        if (!finished && running == 0) finished = true;
        if (!finished) curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    Transfer transfer;
    if (result == CURLE_OK) {
        char* type = nullptr;
        // The type string belongs to the easy handle, so it is copied before the handle is cleaned
        // up below.
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) {
            transfer.contentType = QByteArray(type);
        }
    }
    // The handle leaves the multi handle before either is cleaned up. The header list is freed
    // only once nothing can send it any more.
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
    // Each ';'-separated parameter is checked in turn, and the first charset one wins. For
    // example, "text/html; Charset=\"GB2312\"" gives "gb2312".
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
    DownloadOptions options;
    options.cancel = cancel;
    return DownloadUrl(url, maxBytes, options);
}

std::optional<QByteArray> DownloadUrl(const QString& url, qint64 maxBytes,
                                      const std::atomic<bool>* cancel,
                                      const DownloadTimeouts& timeouts) {
    DownloadOptions options;
    options.cancel = cancel;
    options.connectTimeoutMs = timeouts.connectMs;
    options.totalTimeoutMs = timeouts.totalMs;
    return DownloadUrl(url, maxBytes, options);
}

std::optional<QByteArray> DownloadUrl(const QString& url, qint64 maxBytes,
                                      const DownloadOptions& options) {
    std::optional<Transfer> transfer = Fetch(url, maxBytes, options);
    if (!transfer) return std::nullopt;
    return std::move(transfer->body);
}

std::optional<QString> GetUrlText(const QString& url, const HttpTextOptions& options) {
    DownloadOptions download;
    download.cancel = options.cancel;
    download.connectTimeoutMs = options.connectTimeoutMs;
    download.totalTimeoutMs = options.totalTimeoutMs;
    const std::optional<Transfer> transfer = Fetch(url, options.maxBytes, download);
    if (!transfer) return std::nullopt;
    return DecodePage(transfer->body, transfer->contentType, options.charset);
}

std::optional<QString> DecodePage(const QByteArray& body, const QByteArray& contentType,
                                  PageCharset charset) {
    // A forced GB 18030 reading ignores the header entirely.
    if (charset == PageCharset::CodePage936) return DecodeBytes(body, ByteEncoding::Gb18030);
    const QByteArray name = CharsetOf(contentType);
    // With no charset named, the choice is left to DecodeText.
    if (name.isEmpty()) return DecodeText(body);
    return DecodeCharset(body, name);
}

// Each byte of the UTF-8 form is checked on its own. For example, "a b&c" gives "a%20b%26c", and
// "ü" (bytes C3 BC) gives "%C3%BC".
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
    // Takes the default options, so there is no cancel flag, no progress and the standard
    // timeouts. A failed or oversized download never touches the file.
    const std::optional<QByteArray> body = DownloadUrl(url, maxBytes);
    return body && WriteFileAtomically(filePath, *body);
}

// out is taken by value and appended to, three characters per byte. For example, "a" with out "q="
// gives "q=%61".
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

namespace {

// The text of a small file under /proc; empty when it cannot be read.
QByteArray ReadProcFile(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    // Reads at most 1 MiB.
    return file.read(1024 * 1024);
}

}  // namespace

bool HasUsableRoute(const QByteArray& ipv4Routes, const QByteArray& ipv6Routes,
                    const QStringList& upInterfaces) {
    constexpr unsigned kRouteUp = 0x0001;      // RTF_UP
    constexpr unsigned kRouteReject = 0x0200;  // RTF_REJECT: a route that refuses
    auto usable = [&](unsigned flags) { return (flags & kRouteUp) && !(flags & kRouteReject); };
    // IPv4: "Iface Destination Gateway Flags ..." with the destination in hexadecimal,
    // in network byte order as the machine stores it.
    const QList<QByteArray> v4 = ipv4Routes.split('\n');
    // Starts at 1 to skip the column-heading line. Blank lines split into fewer than 8 fields and
    // are skipped.
    for (qsizetype i = 1; i < v4.size(); ++i) {
        const QList<QByteArray> f = v4[i].simplified().split(' ');
        if (f.size() < 8 || !upInterfaces.contains(QString::fromLatin1(f[0]))) continue;
        bool ok = false;
        // Printed as the machine holds the network-order value.
        const quint32 destination = qFromBigEndian(f[1].toUInt(&ok, 16));
        const unsigned flags = f[3].toUInt(nullptr, 16);
        if (!ok || !usable(flags)) continue;
        // A default route has destination 00000000, which passes this test and counts as usable,
        // while routes into 169.254/16 do not.
        if ((destination & 0xFFFF0000u) == 0xA9FE0000u) continue;  // link-local 169.254/16
        return true;
    }
    // IPv6: "destination prefix-length source source-length next-hop metric refcount use
    // flags iface" with addresses as 32 hexadecimal digits.
    for (const QByteArray& line : ipv6Routes.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 10 || !upInterfaces.contains(QString::fromLatin1(f[9]))) continue;
        const QByteArray destination = f[0].toLower();
        const unsigned flags = f[8].toUInt(nullptr, 16);
        if (!usable(flags) || destination.size() != 32) continue;
        // The first 16-bit group decides the range: fe80 to febf is link-local, and ff00 upward is
        // multicast. The default route ::/0 has group 0000 and counts.
        const unsigned first = destination.left(4).toUInt(nullptr, 16);
        if ((first & 0xFFC0) == 0xFE80 || (first & 0xFF00) == 0xFF00)
            continue;  // link-local, multicast
        return true;
    }
    return false;
}

bool IsOnline() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    QStringList up;
    // One interface appears once per address, for example once for IPv4 and once for IPv6, so
    // names are kept without repeats.
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // Entries without an address or a name are skipped.
        if (!a->ifa_addr || !a->ifa_name) continue;
        const unsigned flags = a->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) &&
            (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6)) {
            const QString name = QString::fromLocal8Bit(a->ifa_name);
            if (!up.contains(name)) up.append(name);
        }
    }
    freeifaddrs(list);
    if (up.isEmpty()) return false;
    const QByteArray v4 = ReadProcFile("/proc/net/route");
    const QByteArray v6 = ReadProcFile("/proc/net/ipv6_route");
    // Without a routing table to read, the interfaces are all there is to go by.
    if (v4.isEmpty() && v6.isEmpty()) return true;
    return HasUsableRoute(v4, v6, up);
}

}  // namespace velmora
