#include "support/fault_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace velmora::testing {

namespace {

// 200 MiB, sent as 3200 blocks of 64 KiB.
constexpr qint64 kHugeBytes = 200LL * 1024 * 1024;

// Setup failures print the errno text and abort the test run.
[[noreturn]] void Die(const char* what) {
    std::perror(what);
    std::abort();
}

// Status line, Connection: close, the extra headers (each ending in CRLF) and the blank line;
// Head(404, "Not Found", "") gives "HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\n".
QByteArray Head(int status, const char* reason, const QByteArray& extra) {
    return QByteArray("HTTP/1.1 ") + QByteArray::number(status) + ' ' + reason +
           "\r\nConnection: close\r\n" + extra + "\r\n";
}

}  // namespace

// "?" covers a value outside the listed enumerators.
const char* FaultServer::Name(Fault fault) {
    switch (fault) {
        case Fault::Answer:
            return "Answer";
        case Fault::Refuse:
            return "Refuse";
        case Fault::Silent:
            return "Silent";
        case Fault::Trickle:
            return "Trickle";
        case Fault::TrickleForever:
            return "TrickleForever";
        case Fault::CloseMidBody:
            return "CloseMidBody";
        case Fault::NotFound:
            return "NotFound";
        case Fault::ServerError:
            return "ServerError";
        case Fault::RedirectLoop:
            return "RedirectLoop";
        case Fault::RedirectToScheme:
            return "RedirectToScheme";
        case Fault::RedirectOnce:
            return "RedirectOnce";
        case Fault::LongerThanDeclared:
            return "LongerThanDeclared";
        case Fault::ShorterThanDeclared:
            return "ShorterThanDeclared";
        case Fault::Huge:
            return "Huge";
        case Fault::HugeChunked:
            return "HugeChunked";
        case Fault::Charset:
            return "Charset";
    }
    return "?";
}

FaultServer::FaultServer(Fault fault, QByteArray body) : fault_(fault), body_(std::move(body)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) Die("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is left 0, so the kernel picks a free port, which getsockname then reads back.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) Die("bind");
    socklen_t length = sizeof addr;
    if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
        Die("getsockname");
    port_ = ntohs(addr.sin_port);
    // Made before the Refuse return, since the destructor writes to the pipe in every case.
    if (::pipe2(wake_, O_CLOEXEC) != 0) Die("pipe");
    // Bound but never listening: the port stays ours and every connection is refused.
    if (fault_ == Fault::Refuse) return;
    if (::listen(listener_, 16) != 0) Die("listen");
    thread_ = std::thread([this] { serve(); });
}

FaultServer::~FaultServer() {
    const char stop = 1;
    // The byte is never read, so the pipe stays readable and every later poll on it returns at
    // once.
    if (::write(wake_[1], &stop, 1) != 1) Die("write");
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

// After the stop byte, every call returns true without waiting.
bool FaultServer::stopped(int ms) const {
    pollfd p{wake_[0], POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

void FaultServer::serve() {
    for (;;) {
        pollfd p[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR) continue;
            Die("poll");
        }
        // A stop takes precedence over a waiting connection.
        if (p[1].revents) return;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        answer(client);
        ::close(client);
    }
}

bool FaultServer::send(int client, const char* data, std::size_t size) {
    while (size > 0) {
        pollfd p[2] = {{client, POLLOUT, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0 && errno != EINTR) return false;
        if (p[1].revents) return false;
        if (!(p[0].revents & POLLOUT)) return false;
        // Non-blocking, with MSG_NOSIGNAL so a closed peer gives an error rather than SIGPIPE;
        // partial sends move data on and loop.
        const ssize_t n = ::send(client, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            return false;
        }
        // Counts bytes the socket accepted, headers included.
        sent_ += n;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void FaultServer::answer(int client) {
    // The request: everything up to the blank line after its headers.
    std::string request;
    // Reads only up to the end of the headers; a request body is left unread, and a client closing
    // early gets no answer.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd p[2] = {{client, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0 && errno != EINTR) return;
        if (p[1].revents) return;
        char buffer[4096];
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    ++requests_;
    const std::size_t space = request.find(' ');
    // The request line's second word: "GET /a/b HTTP/1.1" gives "/a/b".
    const std::string path = request.substr(space + 1, request.find(' ', space + 1) - space - 1);
    const QByteArray length = "Content-Length: " + QByteArray::number(body_.size()) + "\r\n";
    const QByteArray html = "Content-Type: text/html\r\n";
    auto sendAll = [&](const QByteArray& bytes) {
        return send(client, bytes.constData(), bytes.size());
    };

    switch (fault_) {
        case Fault::Refuse:
            return;
        case Fault::Answer:
            sendAll(Head(200, "OK", html + length) + body_);
            return;
        case Fault::Silent:
            // Held open until the client gives up or the server stops.
            for (;;) {
                pollfd p[2] = {{client, POLLIN, 0}, {wake_[0], POLLIN, 0}};
                if (::poll(p, 2, -1) < 0 && errno != EINTR) return;
                if (p[1].revents) return;
                char buffer[256];
                // Whatever the client sends is discarded; the loop ends when it closes or errors.
                if (p[0].revents && ::recv(client, buffer, sizeof buffer, 0) <= 0) return;
            }
        case Fault::Trickle: {
            const QByteArray all = Head(200, "OK", html + length) + body_;
            for (const char c : all) {
                // Each byte is followed by a trickleGap wait that ends early on stop.
                if (!send(client, &c, 1) || stopped(static_cast<int>(trickleGap.count()))) return;
            }
            return;
        }
        case Fault::TrickleForever:
            // No length is declared and the connection closes after, so the body has no end but
            // the close.
            if (!sendAll(Head(200, "OK", html))) return;
            for (;;) {
                if (!send(client, "x", 1) || stopped(static_cast<int>(trickleGap.count()))) return;
            }
        case Fault::CloseMidBody:
            // A 10-byte body sends 5 bytes under a declared length of 10, then the connection
            // closes.
            sendAll(Head(200, "OK", html + length) + body_.left(body_.size() / 2));
            return;
        case Fault::NotFound:
            // 22 is the length of "<html>not found</html>", as 19 is of "<html>broken</html>"
            // below.
            sendAll(Head(404, "Not Found", html + "Content-Length: 22\r\n") +
                    "<html>not found</html>");
            return;
        case Fault::ServerError:
            sendAll(Head(500, "Internal Server Error", html + "Content-Length: 19\r\n") +
                    "<html>broken</html>");
            return;
        case Fault::RedirectLoop:
            sendAll(
                Head(302, "Found",
                     "Location: " + QByteArray::fromStdString(path) + "\r\nContent-Length: 0\r\n"));
            return;
        case Fault::RedirectToScheme:
            sendAll(
                Head(302, "Found", "Location: " + redirectTarget + "\r\nContent-Length: 0\r\n"));
            return;
        case Fault::RedirectOnce:
            // Any other path is sent to /moved, which then gets the body: two requests in all.
            if (path == "/moved") {
                sendAll(Head(200, "OK", html + length) + body_);
            } else {
                sendAll(Head(302, "Found", "Location: /moved\r\nContent-Length: 0\r\n"));
            }
            return;
        case Fault::LongerThanDeclared:
            // With declared 4 and a 10-byte body, 6 bytes arrive beyond the declared length.
            sendAll(
                Head(200, "OK", html + "Content-Length: " + QByteArray::number(declared) + "\r\n") +
                body_);
            return;
        case Fault::ShorterThanDeclared:
            sendAll(
                Head(200, "OK",
                     html + "Content-Length: " + QByteArray::number(body_.size() + 100) + "\r\n") +
                body_);
            return;
        case Fault::Huge:
        case Fault::HugeChunked: {
            const bool chunked = fault_ == Fault::HugeChunked;
            if (!sendAll(Head(200, "OK",
                              html + (chunked ? QByteArray("Transfer-Encoding: chunked\r\n")
                                              : "Content-Length: " +
                                                    QByteArray::number(kHugeBytes) + "\r\n")))) {
                return;
            }
            const QByteArray block(64 * 1024, 'x');
            // Each chunk is its hex size (10000 for 64 KiB), CRLF, the block and CRLF; "0\r\n\r\n"
            // ends the body.
            const QByteArray chunk = QByteArray::number(block.size(), 16) + "\r\n" + block + "\r\n";
            for (qint64 at = 0; at < kHugeBytes; at += block.size()) {
                if (!sendAll(chunked ? chunk : block)) return;
            }
            if (chunked) sendAll("0\r\n\r\n");
            return;
        }
        case Fault::Charset:
            sendAll(
                Head(200, "OK", "Content-Type: text/html; charset=" + charset + "\r\n" + length) +
                body_);
            return;
    }
}

}  // namespace velmora::testing
