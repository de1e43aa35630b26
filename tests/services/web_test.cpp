/*
 * Tests the web helpers against a local loopback server whose request handlers each test registers
 * before making its requests. The helpers covered are file and memory downloads, with the client
 * headers they send, their size limit, their cancel flag and their failures, plus GetUrlText's
 * choice of charset, the two URL escapers, and reading routing tables into a yes or no. Each test
 * builds its own server and temporary folder, so no state passes between tests.
 */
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

// Converts the UTF-8 literals of this source into QString, so expectations hold whatever the
// compiler's execution charset.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A file that cannot be opened reads as an empty array, so a missing target fails the content
// checks rather than the test run.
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
    ASSERT_TRUE(
        DownloadUrlToFile(server.url("/page"), folder.path("update.ini"), kUpdatePageLimit));
    EXPECT_EQ(ReadAll(folder.path("update.ini")),
              QByteArray("[Version]\r\nlatest version=4.6\r\n"));
    EXPECT_EQ(agent, "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(accept, "text/html, */*");
}

// Four failures, each expected to leave the existing file as it was: an HTTP 404 with a body, a
// port with no listener, a string that is not a URL, and a file: URL.
TEST(DownloadUrlToFile, FailureLeavesTheTargetAlone) {
    LoopbackServer server;
    server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/html");
    });
    testing::TempProgramFolder folder;
    folder.writeText("update.ini", "keep");
    EXPECT_FALSE(
        DownloadUrlToFile(server.url("/missing"), folder.path("update.ini"), kUpdatePageLimit));
    EXPECT_EQ(ReadAll(folder.path("update.ini")), QByteArray("keep"));
    // Nothing listens on port 1.
    EXPECT_FALSE(
        DownloadUrlToFile("http://127.0.0.1:1/x", folder.path("update.ini"), kUpdatePageLimit));
    EXPECT_FALSE(DownloadUrlToFile("not a url", folder.path("update.ini"), kUpdatePageLimit));
    EXPECT_FALSE(
        DownloadUrlToFile("file:///etc/passwd", folder.path("update.ini"), kUpdatePageLimit));
    EXPECT_EQ(ReadAll(folder.path("update.ini")), QByteArray("keep"));
}

// The body is 100 KiB. The test expects refusal at kUpdatePageLimit and success at 200 KiB, so it
// passes only while kUpdatePageLimit is below 100 KiB.
TEST(DownloadUrl, RefusesABodyLargerThanTheLimit) {
    LoopbackServer server;
    const std::string big(100 * 1024, 'x');
    server.server().Get("/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(big, "text/html");
    });
    // Sent in pieces without a length, so only the running count can stop it.
    server.server().Get("/stream", [&](const httplib::Request&, httplib::Response& res) {
        // The offset counts the bytes sent so far. 100 KiB is exactly 25 pieces of 4096 bytes, so
        // no write reads past the end of big, and the 26th call ends the stream.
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
    // The same body under a 200 KiB limit arrives whole, which shows that the refusals above come
    // from the limit and not from the route.
    const std::optional<QByteArray> whole = DownloadUrl(server.url("/big"), 200 * 1024);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->size(), qsizetype(big.size()));

    // A chunked body over the limit must also leave an existing target file untouched.
    testing::TempProgramFolder folder;
    folder.writeText("update.ini", "keep");
    EXPECT_FALSE(
        DownloadUrlToFile(server.url("/stream"), folder.path("update.ini"), kUpdatePageLimit));
    EXPECT_EQ(ReadAll(folder.path("update.ini")), QByteArray("keep"));
}

TEST(DownloadUrl, CancellingEndsAStalledTransfer) {
    // The server answers only when released, or late on its own; a download that returns
    // with that late answer was not cancelled.
    LoopbackServer server;
    // The handler blocks for up to 10 seconds until release is set, standing in for a host that
    // never answers in time.
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    server.server().Get("/stall", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        released.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
        res.set_content("late", "text/html");
    });
    std::atomic<bool> cancel{false};
    // Seeded with a value, so a download thread that never assigned result would fail the
    // has_value check.
    std::optional<QByteArray> result = QByteArray("not run");
    std::thread download([&] { result = DownloadUrl(server.url("/stall"), 1024, &cancel); });
    // The 100 ms pause lets the request reach the blocked handler before the cancel is raised.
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

// Every byte of the UTF-8 form is escaped, even letters and digits. The second argument is put in
// front of the result, and an empty first argument returns that second argument unchanged.
TEST(UrlEncodeUtf8, EscapesEveryByte) {
    EXPECT_EQ(UrlEncodeUtf8("abc", QString()), "%61%62%63");
    EXPECT_EQ(UrlEncodeUtf8("a b", QString()), "%61%20%62");
    EXPECT_EQ(UrlEncodeUtf8(QStringLiteral("中"), QString()), "%E4%B8%AD");
    EXPECT_EQ(UrlEncodeUtf8(QString(), QStringLiteral("keep")), "keep");
    EXPECT_EQ(UrlEncodeUtf8("1", QStringLiteral("q=")), "q=%31");
}

TEST(GetUrlText, DecodesByTheDeclaredCharset) {
    LoopbackServer server;
    const std::string chinese = "中文 zhōng";     // UTF-8 source
    const std::string gbk = "\xD6\xD0\xCE\xC4";   // 中文 in GBK
    const std::string big5 = "\xA4\xA4\xA4\xE5";  // 中文 in Big5
    const std::string latin = "caf\xE9";
    struct Case {
        const char* path;
        std::string body;
        const char* type;
        QString expected;
    };
    // The charset parameter is matched without regard to case or quotes, and with or without a
    // space after the semicolon.
    const Case cases[] = {
        {"/utf8", chinese, "text/html; charset=utf-8", U("中文 zhōng")},
        {"/quoted", chinese, "text/html; Charset=\"UTF-8\"", U("中文 zhōng")},
        {"/gb2312", gbk, "text/html; charset=gb2312", U("中文")},
        {"/gbk", gbk, "text/html;charset=GBK", U("中文")},
        {"/big5", big5, "text/html; charset=big5", U("中文")},
        {"/latin", latin, "text/html; charset=iso-8859-1", U("café")},
        // Without a charset: valid UTF-8 is UTF-8, anything else GB 18030.
        {"/bare-utf8", chinese, "text/html", U("中文 zhōng")},
        {"/bare-gbk", gbk, "text/html", U("中文")},
    };
    // Each handler captures its case by reference; this holds because cases outlives every request
    // made in this test.
    for (const Case& c : cases) {
        server.server().Get(c.path, [&c](const httplib::Request&, httplib::Response& res) {
            res.set_content(c.body, c.type);
        });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<QString> text = GetUrlText(server.url(c.path));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected);
    }
}

// The CodePage936 option decodes as GBK even when the header says UTF-8. A charset name that is
// unknown, or shaped like a path, makes GetUrlText return nothing.
TEST(GetUrlText, CodePage936IgnoresTheHeaderAndUnknownCharsetsFail) {
    LoopbackServer server;
    server.server().Get("/page", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("\xD6\xD0\xCE\xC4", "text/html; charset=utf-8");
    });
    server.server().Get("/odd", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("abc", "text/html; charset=x-no-such-charset");
    });
    server.server().Get("/hostile", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("abc", "text/html; charset=../../etc/passwd");
    });
    HttpTextOptions gbk;
    gbk.charset = PageCharset::CodePage936;
    EXPECT_EQ(GetUrlText(server.url("/page"), gbk), U("中文"));
    // Declared UTF-8 that is not: the text comes through with replacement characters.
    const std::optional<QString> mislabelled = GetUrlText(server.url("/page"));
    ASSERT_TRUE(mislabelled.has_value());
    EXPECT_TRUE(mislabelled->contains(QChar::ReplacementCharacter));
    EXPECT_FALSE(GetUrlText(server.url("/odd")).has_value());
    EXPECT_FALSE(GetUrlText(server.url("/hostile")).has_value());
}

TEST(GetUrlText, SendsTheClientSettings) {
    LoopbackServer server;
    // The handler copies every request header, so the checks below can also prove that a header
    // was not sent.
    httplib::Headers seen;
    server.server().Get("/page", [&](const httplib::Request& req, httplib::Response& res) {
        seen = req.headers;
        res.set_content("ok", "text/html");
    });
    ASSERT_EQ(GetUrlText(server.url("/page")), QStringLiteral("ok"));
    // Missing headers read as "(none)", which keeps the absence of Authorization distinct from an
    // empty value.
    auto header = [&seen](const char* name) {
        const auto it = seen.find(name);
        return it == seen.end() ? std::string("(none)") : it->second;
    };
    EXPECT_EQ(header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(header("Accept"), "text/html, */*");
    EXPECT_EQ(header("Content-Type"), "text/html");
    EXPECT_EQ(header("Authorization"), "(none)");
}

TEST(GetUrlText, FailsOnEveryKindOfTrouble) {
    LoopbackServer server;
    server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("broken", "text/html");
    });
    // Twenty megabytes, sent in pieces without a length.
    server.server().Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        // Each call writes 64 KiB whatever the offset, so the stream ends after 320 pieces, at 20
        // MiB with no length declared.
        res.set_chunked_content_provider("text/html", [](size_t offset, httplib::DataSink& sink) {
            static const std::string piece(64 * 1024, 'x');
            if (offset >= 20u * 1024 * 1024) {
                sink.done();
                return true;
            }
            sink.write(piece.data(), piece.size());
            return true;
        });
    });
    testing::SilentServer silent;
    ASSERT_TRUE(silent.ok());
    // A 300 ms total timeout keeps the silent-server case short; with the default options it would
    // wait out the full timeout.
    HttpTextOptions quick;
    quick.totalTimeoutMs = 300;
    EXPECT_FALSE(GetUrlText(server.url("/missing")).has_value());
    EXPECT_FALSE(GetUrlText(server.url("/huge")).has_value());
    EXPECT_FALSE(GetUrlText(testing::RefusingBase() + "/x").has_value());
    EXPECT_FALSE(GetUrlText(silent.base() + "/x", quick).has_value());
    // An empty URL is expected to fail like any other bad address.
    EXPECT_FALSE(GetUrlText(QString()).has_value());
}

TEST(GetUrlText, CancellingEndsAWaitForAnAnswer) {
    testing::SilentServer silent;
    ASSERT_TRUE(silent.ok());
    std::atomic<bool> cancel{false};
    // Here the cancel flag is passed through the options, whereas DownloadUrl takes it as an
    // argument.
    HttpTextOptions options;
    options.cancel = &cancel;
    std::optional<QString> result = QStringLiteral("not run");
    std::thread request([&] { result = GetUrlText(silent.base() + "/x", options); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cancel = true;
    request.join();
    EXPECT_FALSE(result.has_value());
}

// Letters, digits and the unreserved marks -_.~ are kept. A space becomes %20, not +. Marks that
// would split or end a query, such as & # % and +, are escaped, as are tab and each UTF-8 byte.
TEST(EscapeQueryValue, KeepsWordsAndEscapesWhatWouldChangeTheQuery) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"hello", "hello"},
        {"Hello-world_2.0~", "Hello-world_2.0~"},
        {"ice cream", "ice%20cream"},
        {"a&tl=fr", "a%26tl=fr"},
        {"x#y", "x%23y"},
        {"50%+1", "50%25%2B1"},
        {"中", "%E4%B8%AD"},
        {"tab\tend", "tab%09end"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeQueryValue(U(c.in)), QString::fromLatin1(c.out)) << c.in;
    }
}

}  // namespace
}  // namespace velmora

// Whether a request can get through: a usable route through an interface that is up.
TEST(HasUsableRoute, ReadsTheRoutingTables) {
    // The IPv4 rows follow the tab-separated layout of the Linux /proc/net/route table, headed by
    // its column line. Only the Flags column differs among the default, reject and not-up cases:
    // 0003, 0201 and 0002.
    const QByteArray head =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const QByteArray v4Default =
        head + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const QByteArray v4LinkLocal =
        head + "eth0\t0000FEA9\t00000000\t0001\t0\t0\t1000\t0000FFFF\t0\t0\t0\n";
    const QByteArray v4Reject =
        head + "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n";
    const QByteArray v4Down = head + "eth0\t00000000\t0101A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
    // The IPv6 rows follow the space-separated layout of /proc/net/ipv6_route: destination and
    // prefix length, source and prefix length, next hop, metric, reference count, use count,
    // flags, and then the interface.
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
    // The third field lists the interfaces that are up, and a route counts only through one of
    // them. The IPv6 case passes just the IPv4 header line, so a table with no rows adds nothing.
    // Empty tables and garbage must both give false.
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
    for (const Case& c : cases)
        EXPECT_EQ(velmora::HasUsableRoute(c.v4, c.v6, c.up), c.usable) << c.what;
}
