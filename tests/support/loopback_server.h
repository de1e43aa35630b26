#pragma once

#include <httplib.h>

#include <QString>
#include <chrono>
#include <thread>

namespace velmora::testing {

// A loopback HTTP server on a free port, served on its own thread for one test.
class LoopbackServer {
public:
    LoopbackServer() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return server_; }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    QString url(const char* path) const { return base() + QString::fromLatin1(path); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace velmora::testing
