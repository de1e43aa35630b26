#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <thread>

namespace velmora::testing {

// A loopback HTTP server that misbehaves on purpose, in one way for every request, written
// on plain sockets so that it can do what a well-behaved server library never does (stop
// in the middle of a body, send more or less than it declares, never answer). It serves
// one connection at a time on a thread of its own; destroying it ends whatever it is doing
// at once.
class FaultServer {
public:
    enum class Fault {
        Answer,            // 200 with the body and its length
        Refuse,            // nothing listens at the port: every connection is refused
        Silent,            // the request is read and never answered
        Trickle,           // the whole answer, headers included, one byte at a time
        TrickleForever,    // 200 headers without a length, then one body byte at a time, endlessly
        CloseMidBody,      // the body's length declared, half of it sent, the connection closed
        NotFound,          // 404 with an error page
        ServerError,       // 500 with an error page
        RedirectLoop,      // 302 to the address asked for, every time
        RedirectToScheme,  // 302 to an address of another scheme (see redirectTarget)
        RedirectOnce,      // 302 to /moved, which answers with the body
        LongerThanDeclared,   // a length of `declared` bytes, then the whole body
        ShorterThanDeclared,  // a length larger than the body, the body, the connection closed
        Huge,                 // 200 MB of body with its length declared, made as it is sent
        HugeChunked,          // 200 MB of body in chunks, no length declared
        Charset,              // the body with a Content-Type naming `charset`
    };

    explicit FaultServer(Fault fault, QByteArray body = QByteArray());
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    // Settings, read when a request comes; set them before the first.
    std::chrono::milliseconds trickleGap{5};
    QByteArray redirectTarget = "ftp://127.0.0.1/update.htm";
    QByteArray charset = "utf-8";
    qsizetype declared = 0;  // LongerThanDeclared

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    QString url(const char* path = "/sybupdate/update.htm") const {
        return base() + QString::fromLatin1(path);
    }
    int port() const { return port_; }

    // Requests read so far, and bytes of answers sent.
    int requests() const { return requests_.load(); }
    qint64 bytesSent() const { return sent_.load(); }

    static const char* Name(Fault fault);

private:
    void serve();
    void answer(int client);
    // Sends all of the bytes unless the client goes or the server stops; false then.
    bool send(int client, const char* data, std::size_t size);
    // Waits up to `ms` for the server to stop; true when it did.
    bool stopped(int ms) const;

    Fault fault_;
    QByteArray body_;
    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};  // a byte written here stops the server
    std::atomic<int> requests_{0};
    std::atomic<qint64> sent_{0};
    std::thread thread_;
};

// Every fault that ends on its own, and whether a well-behaved client gets the whole body
// through it (only an answer that arrived complete, as declared, over http counts).
struct EndingFault {
    FaultServer::Fault fault;
    bool delivers;
};
inline constexpr EndingFault kEndingFaults[] = {
    {FaultServer::Fault::Answer, true},        {FaultServer::Fault::Refuse, false},
    {FaultServer::Fault::Trickle, true},       {FaultServer::Fault::CloseMidBody, false},
    {FaultServer::Fault::NotFound, false},     {FaultServer::Fault::ServerError, false},
    {FaultServer::Fault::RedirectLoop, false}, {FaultServer::Fault::RedirectToScheme, false},
    {FaultServer::Fault::RedirectOnce, true},  {FaultServer::Fault::ShorterThanDeclared, false},
    {FaultServer::Fault::Huge, false},         {FaultServer::Fault::HugeChunked, false},
    {FaultServer::Fault::Charset, true},
};

}  // namespace velmora::testing
