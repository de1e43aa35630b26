#include <gtest/gtest.h>
#include <QFile>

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
    ASSERT_TRUE(DownloadUrlToFile(server.url("/page"), folder.path("update.ini")));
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
    EXPECT_FALSE(DownloadUrlToFile(server.url("/missing"), folder.path("update.ini")));
    EXPECT_EQ(ReadAll(folder.path("update.ini")), QByteArray("keep"));
    // Nothing listens on port 1.
    EXPECT_FALSE(DownloadUrlToFile("http://127.0.0.1:1/x", folder.path("update.ini")));
    EXPECT_FALSE(DownloadUrlToFile("not a url", folder.path("update.ini")));
    EXPECT_FALSE(DownloadUrlToFile("file:///etc/passwd", folder.path("update.ini")));
    EXPECT_EQ(ReadAll(folder.path("update.ini")), QByteArray("keep"));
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
