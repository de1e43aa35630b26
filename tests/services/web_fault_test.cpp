// The web paths against a host that misbehaves in every way the fault server knows: the
// body comes back only when all of it arrived as declared, a file is written whole or not
// at all, and a stalled host never holds the caller longer than its cancel.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "services/text_files.h"
#include "services/web.h"
#include "support/fault_server.h"
#include "support/program_folder_fixture.h"

namespace velmora {
namespace {

using testing::FaultServer;
using Fault = FaultServer::Fault;
using Clock = std::chrono::steady_clock;
using testing::kEndingFaults;

const QByteArray kPage = "[Version]\r\nlatest version=4.6\r\n";
constexpr qint64 kLimit = 16 * 1024;

std::unique_ptr<FaultServer> Serve(Fault fault, const QByteArray& body = kPage) {
    auto server = std::make_unique<FaultServer>(fault, body);
    server->trickleGap = std::chrono::milliseconds(1);
    return server;
}

TEST(WebFaults, BodyComesBackOnlyWhenAllOfItArrived) {
    for (const testing::EndingFault& c : kEndingFaults) {
        SCOPED_TRACE(FaultServer::Name(c.fault));
        const auto server = Serve(c.fault);
        const std::optional<QByteArray> body = DownloadUrl(server->url(), kLimit);
        ASSERT_EQ(body.has_value(), c.delivers);
        if (c.delivers) {
            EXPECT_EQ(*body, kPage);
        }
    }
}

TEST(WebFaults, OversizedAnswersStopEarly) {
    // 200 MB offered, with and without a length: the transfer ends near the limit instead
    // of taking it all in.
    for (const Fault fault : {Fault::Huge, Fault::HugeChunked}) {
        SCOPED_TRACE(FaultServer::Name(fault));
        const auto server = Serve(fault);
        EXPECT_FALSE(DownloadUrl(server->url(), kLimit).has_value());
        EXPECT_LT(server->bytesSent(), 64LL * 1024 * 1024);
    }
}

TEST(WebFaults, RedirectsToOtherSchemesAreNotFollowed) {
    // A web host may send the client to a local file or another protocol: never taken.
    QTemporaryDir dir;
    const QString secret = dir.filePath("secret.txt");
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Version]\r\nlatest version=9\r\n");
    }
    for (const QByteArray& target :
         {QByteArray("file://") + secret.toUtf8(), QByteArray("ftp://127.0.0.1:1/update.htm"),
          QByteArray("gopher://127.0.0.1:1/")}) {
        SCOPED_TRACE(target.constData());
        FaultServer server(Fault::RedirectToScheme, kPage);
        server.redirectTarget = target;
        EXPECT_FALSE(DownloadUrl(server.url(), kLimit).has_value());
        EXPECT_EQ(server.requests(), 1);
    }
}

TEST(WebFaults, ExcessBeyondTheDeclaredLengthIsNotTaken) {
    // The message ends where its length says; the bytes after it belong to nothing.
    FaultServer server(Fault::LongerThanDeclared, kPage + "[Version]\r\nlatest version=9\r\n");
    server.declared = kPage.size();
    const std::optional<QByteArray> body = DownloadUrl(server.url(), kLimit);
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(*body, kPage);
}

TEST(WebFaults, WrongCharsetLeavesTheBytesAsSent) {
    // A GB 18030 page declared UTF-8 arrives byte for byte; the reader decides its text.
    const QByteArray gb = EncodeBytes(QStringLiteral("; 更新\r\n[Version]\r\nlatest version=5\r\n"),
                                      ByteEncoding::Gb18030);
    FaultServer server(Fault::Charset, gb);
    server.charset = "utf-8";
    const std::optional<QByteArray> body = DownloadUrl(server.url(), kLimit);
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(*body, gb);
    EXPECT_TRUE(DecodeText(*body).startsWith(QStringLiteral("; 更新")));
}

TEST(WebFaults, StalledHostsEndWithTheCancel) {
    // A host that never answers, or answers forever a byte at a time: the cancel ends the
    // wait promptly, with nothing.
    for (const Fault fault : {Fault::Silent, Fault::TrickleForever}) {
        SCOPED_TRACE(FaultServer::Name(fault));
        const auto server = Serve(fault);
        std::atomic<bool> cancel{false};
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            cancel = true;
        });
        const auto start = Clock::now();
        const std::optional<QByteArray> body = DownloadUrl(server->url(), kLimit, &cancel);
        const auto waited = Clock::now() - start;
        canceller.join();
        EXPECT_FALSE(body.has_value());
        // Generous: the cancel is read every 50 ms; what matters is that it is not the
        // 20-second transfer timeout.
        EXPECT_LT(waited, std::chrono::seconds(5));
    }
}

TEST(WebFaults, FileIsWrittenWholeOrLeftAsItWas) {
    testing::TempProgramFolder folder;
    const QByteArray old = "[Version]\r\nlatest version=1\r\n";
    for (const testing::EndingFault& c : kEndingFaults) {
        SCOPED_TRACE(FaultServer::Name(c.fault));
        folder.writeBytes("update/update.ini", old);
        const auto server = Serve(c.fault);
        const QString target = folder.path("update/update.ini");
        EXPECT_EQ(DownloadUrlToFile(server->url(), target, kLimit), c.delivers);
        EXPECT_EQ(ReadRegularFile(target).bytes, c.delivers ? kPage : old);
    }
    // No file where there was none.
    const auto server = Serve(Fault::CloseMidBody);
    EXPECT_FALSE(DownloadUrlToFile(server->url(), folder.path("update/new.ini"), kLimit));
    EXPECT_FALSE(QFileInfo::exists(folder.path("update/new.ini")));
}

}  // namespace
}  // namespace velmora
