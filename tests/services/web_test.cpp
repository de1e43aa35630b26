#include <gtest/gtest.h>

#include <QFile>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "services/web.h"
#include "support/loopback_server.h"
#include "support/program_folder_fixture.h"

namespace velmora {
namespace {

using testing::LoopbackServer;

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DownloadUrlToFile, WritesTheBodyAndSendsTheClientSettings) {
    LoopbackServer server;
    std::string agent, accept;
    server.server().Get("/page", [&](const httplib::Request& req, httplib::Response& res) {
        agent = req.get_header_value("User-Agent");
        accept = req.get_header_value("Accept");
        res.set_content("[Version]\r\nlatest version=4.6\r\n", "text/html");
    });
    testing::TempProgramFolder folder;
    folder.writeText("update.ini", "old contents that must go");
    ASSERT_TRUE(DownloadUrlToFile(server.url("/page"), folder.path("update.ini"), kUpdatePageLimit));
    EXPECT_EQ(ReadAll(folder.path("update.ini")), QByteArray("[Version]\r\nlatest version=4.6\r\n"));
    EXPECT_EQ(agent, "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(accept, "text/html, */*");
}

TEST(DownloadUrlToFile, FailureLeavesTheTargetAlone) {
    LoopbackServer server;
    server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/html");
    });
    testing::TempProgramFolder folder;
    folder.writeText("update.ini", "keep");
    EXPECT_FALSE(DownloadUrlToFile(server.url("/missing"), folder.path("update.ini"), kUpdatePageLimit));
    EXPECT_EQ(ReadAll(folder.path("update.ini")), QByteArray("keep"));
    // Nothing listens on port 1.
    EXPECT_FALSE(DownloadUrlToFile("http://127.0.0.1:1/x", folder.path("update.ini"), kUpdatePageLimit));
    EXPECT_FALSE(DownloadUrlToFile("not a url", folder.path("update.ini"), kUpdatePageLimit));
    EXPECT_FALSE(DownloadUrlToFile("file:///etc/passwd", folder.path("update.ini"), kUpdatePageLimit));
    EXPECT_EQ(ReadAll(folder.path("update.ini")), QByteArray("keep"));
}

TEST(DownloadUrl, RefusesABodyLargerThanTheLimit) {
    LoopbackServer server;
    const std::string big(100 * 1024, 'x');
    server.server().Get("/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(big, "text/html");
    });
    // Sent in pieces without a length, so only the running count can stop it.
    server.server().Get("/stream", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/html", [&](size_t offset, httplib::DataSink& sink) {
            if (offset >= big.size()) {
                sink.done();
                return true;
            }
            sink.write(big.data() + offset, 4096);
            return true;
        });
    });
    EXPECT_FALSE(DownloadUrl(server.url("/big"), kUpdatePageLimit).has_value());
    EXPECT_FALSE(DownloadUrl(server.url("/stream"), kUpdatePageLimit).has_value());
    const std::optional<QByteArray> whole = DownloadUrl(server.url("/big"), 200 * 1024);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->size(), qsizetype(big.size()));

    testing::TempProgramFolder folder;
    folder.writeText("update.ini", "keep");
    EXPECT_FALSE(DownloadUrlToFile(server.url("/stream"), folder.path("update.ini"), kUpdatePageLimit));
    EXPECT_EQ(ReadAll(folder.path("update.ini")), QByteArray("keep"));
}

TEST(DownloadUrl, CancellingEndsAStalledTransfer) {
    // The server answers only when released, or late on its own; a download that returns
    // with that late answer was not cancelled.
    LoopbackServer server;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    server.server().Get("/stall", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        released.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
        res.set_content("late", "text/html");
    });
    std::atomic<bool> cancel{false};
    std::optional<QByteArray> result = QByteArray("not run");
    std::thread download([&] { result = DownloadUrl(server.url("/stall"), 1024, &cancel); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cancel = true;
    download.join();
    {
        const std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    EXPECT_FALSE(result.has_value());
}

TEST(UrlEncodeUtf8, EscapesEveryByte) {
    EXPECT_EQ(UrlEncodeUtf8("abc", QString()), "%61%62%63");
    EXPECT_EQ(UrlEncodeUtf8("a b", QString()), "%61%20%62");
    EXPECT_EQ(UrlEncodeUtf8(QStringLiteral("中"), QString()), "%E4%B8%AD");
    EXPECT_EQ(UrlEncodeUtf8(QString(), QStringLiteral("keep")), "keep");
    EXPECT_EQ(UrlEncodeUtf8("1", QStringLiteral("q=")), "q=%31");
}

}  // namespace
}  // namespace velmora

// Whether a request can get through: a usable route through an interface that is up.
TEST(HasUsableRoute, ReadsTheRoutingTables) {
    const QByteArray head = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const QByteArray v4Default = head + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const QByteArray v4LinkLocal = head + "eth0\t0000FEA9\t00000000\t0001\t0\t0\t1000\t0000FFFF\t0\t0\t0\n";
    const QByteArray v4Reject = head + "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n";
    const QByteArray v4Down = head + "eth0\t00000000\t0101A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
    const QByteArray v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n";
    const QByteArray v6LinkLocal =
        "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 00000100 00000001 00000000 00000001 wlan0\n";
    struct Case {
        const char* what;
        QByteArray v4;
        QByteArray v6;
        QStringList up;
        bool usable;
    };
    const QList<Case> cases = {
        {"IPv4 default route", v4Default, "", {"eth0"}, true},
        {"route through an interface that is down", v4Default, "", {"wlan0"}, false},
        {"link-local only", v4LinkLocal, v6LinkLocal, {"eth0", "wlan0"}, false},
        {"reject route", v4Reject, "", {"eth0"}, false},
        {"route not up", v4Down, "", {"eth0"}, false},
        {"IPv6 default route", head, v6Default, {"wlan0"}, true},
        {"empty tables", "", "", {"eth0"}, false},
        {"garbage", "\x01\x02 nonsense\n\n", "zz", {"eth0"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(velmora::HasUsableRoute(c.v4, c.v6, c.up), c.usable) << c.what;
}
