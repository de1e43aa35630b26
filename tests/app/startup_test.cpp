/*
 * Exercises the start-up code: the language chosen from a code and a system language, the textual
 * version comparison, the update check against a loopback HTTP server, the site addresses and the
 * loading of the scrambled text tables. Each update test builds a fresh AppContext over a
 * temporary program folder, a fake platform and a fake audio engine, then runs the check to its
 * end through RunCheck. Afterwards it asserts what was recorded: the message boxes and opened URLs
 * kept by the fake platform, and the request count kept by the server handler.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <condition_variable>
#include <mutex>

#include "app/app_context.h"
#include "app/startup.h"
#include "support/fake_audio_engine.h"
#include "support/fake_platform.h"
#include "support/loopback_server.h"
#include "support/program_folder_fixture.h"

namespace velmora {
namespace {

using testing::FakePlatform;
using testing::LoopbackServer;
using testing::TempProgramFolder;

// Each row passes the code text through LanguageCode::FromText together with a system language id.
// Code "0" lets the system language decide, other whole numbers pick a language or None whatever
// the id, and text that is not a whole number ("abc", empty, "2.5") falls back to English.
TEST(StartupLanguageAction, ChoosesByCodeAndSystemLanguage) {
    struct Case {
        const char* code;
        int languageId;
        LanguageAction expected;
    };
    const Case cases[] = {
        {"0", 1028, LanguageAction::TraditionalChinese},
        {"0", 2052, LanguageAction::SimplifiedChinese},
        {"0", 1041, LanguageAction::English},  // a Japanese system gets English
        {"0", 1033, LanguageAction::English},
        {"1", 1033, LanguageAction::Japanese},
        {"2", 1033, LanguageAction::SimplifiedChinese},
        {"3", 2052, LanguageAction::English},
        {"4", 1033, LanguageAction::TraditionalChinese},
        {"7", 1033, LanguageAction::None},
        {"-1", 1033, LanguageAction::None},
        {"abc", 2052, LanguageAction::English},  // not a whole number: English
        {"", 1033, LanguageAction::English},
        {"2.5", 1033, LanguageAction::English},
    };
    for (const Case& c : cases) {
        // The streamed code and id name the failing row, because an expectation inside the loop
        // would not otherwise tell which case failed.
        EXPECT_EQ(StartupLanguageAction(LanguageCode::FromText(QString::fromLatin1(c.code)),
                                        static_cast<std::uint16_t>(c.languageId)),
                  c.expected)
            << c.code << " " << c.languageId;
    }
    // Apart from the choice itself, an action maps to its entry in the language combo box and to
    // the base name of its language file.
    EXPECT_EQ(LanguageComboIndex(LanguageAction::TraditionalChinese), 2);
    EXPECT_EQ(LanguageFileName(LanguageAction::English), "english");
}

// The versions are compared as strings: "4.6" beats "4.51" because '6' comes after '5', "4.10"
// loses because '1' comes before '5', "5" wins on its first character, and an equal string is not
// newer.
TEST(IsNewerVersion, ComparesTextNotNumbers) {
    EXPECT_TRUE(IsNewerVersion("4.6", "4.51"));
    EXPECT_FALSE(IsNewerVersion("4.10", "4.51"));
    EXPECT_FALSE(IsNewerVersion("4.51", "4.51"));
    EXPECT_TRUE(IsNewerVersion("5", "4.51"));
    EXPECT_FALSE(IsNewerVersion("1", "4.51"));
}

// Runs the start-up check to its end, or returns at once when it does not start.
void RunCheck(AppContext& context) {
    // "4.51" is the running version that every case in this file compares against.
    StartupUpdateCheck check(context, "4.51");
    // When start() reports false the loop is skipped, which lets the disabled-check test return at
    // once instead of waiting out the timer.
    if (!check.start()) return;
    QEventLoop loop;
    QObject::connect(&check, &StartupUpdateCheck::finished, &loop, &QEventLoop::quit);
    // The 15-second single shot bounds the wait if finished never arrives, so a hung fetch fails
    // the assertions instead of hanging the run.
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Serves page_ at the update path and writes an option.ini that turns the check on and points both
// the update and the download addresses at test locations.
class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler counts every request, so a test can tell a fetch that was skipped (0) from
        // one that was made but raised no question (1).
        server_.server().Get("/sybupdate/update.htm",
                             [this](const httplib::Request&, httplib::Response& res) {
                                 ++requests_;
                                 // page_ is read when each request arrives, so a test may change
                                 // it between runs without registering the route again.
                                 res.set_content(page_, "text/html");
                             });
        folder_.writeText("option.ini",
                          QStringLiteral("[start]\r\nupdate=1\r\n[site]\r\nupdate=%1\r\n"
                                         "download=http://dl.example\r\n")
                              .arg(server_.base()));
        // Writing a placeholder file creates the update folder, where a fetched page is stored as
        // update.ini.
        folder_.writeText("update/.keep", "");
    }

    TempProgramFolder folder_;
    LoopbackServer server_;
    FakePlatform platform_;
    testing::FakeAudioEngine engine_;
    std::string page_;
    int requests_ = 0;
};

// Each case builds a new AppContext so the page is fetched again, and messageBoxes is cleared
// first so the size check counts only this case's question.
TEST_F(UpdateCheckTest, PromptsOnlyForATextuallyGreaterVersion) {
    struct Case {
        const char* latest;
        bool prompts;
    };
    // Only versions greater as text prompt: "4.6" and "5" do, while "4.10" and the equal "4.51" do
    // not.
    const Case cases[] = {{"4.6", true}, {"4.10", false}, {"4.51", false}, {"5", true}};
    for (const Case& c : cases) {
        page_ = std::string("[Version]\r\nlatest version=") + c.latest + "\r\n";
        platform_.messageBoxes.clear();
        AppContext context(folder_.paths(), platform_, engine_);
        RunCheck(context);
        ASSERT_EQ(platform_.messageBoxes.size(), c.prompts ? 1 : 0) << c.latest;
        if (c.prompts) {
            const auto& box = platform_.messageBoxes.front();
            EXPECT_EQ(box.caption, "license");
            EXPECT_EQ(box.text, QStringLiteral("Current version:4.51 ,Newest version:%1.\r\n"
                                               "Do you update now?")
                                    .arg(QString::fromLatin1(c.latest)));
            EXPECT_EQ(box.icon, Platform::Icon::Question);
            EXPECT_EQ(box.buttons, Platform::Yes | Platform::No);
        }
    }
    EXPECT_TRUE(platform_.openedUrls.isEmpty());  // every answer was No
}

TEST_F(UpdateCheckTest, YesOpensTheDownloadPage) {
    page_ = "[Version]\r\nlatest version=5\r\n";
    // The queued Yes answers the single question, and the URL opened is the download base from
    // option.ini followed by /download.aspx.
    platform_.answers.push_back(Platform::Yes);
    AppContext context(folder_.paths(), platform_, engine_);
    RunCheck(context);
    EXPECT_EQ(platform_.openedUrls, QStringList{"http://dl.example/download.aspx"});
}

// A page without the key is still requested exactly once but raises no question.
TEST_F(UpdateCheckTest, MissingKeyNeverPrompts) {
    page_ = "<html>nothing here</html>";
    AppContext context(folder_.paths(), platform_, engine_);
    RunCheck(context);
    EXPECT_TRUE(platform_.messageBoxes.isEmpty());
    EXPECT_EQ(requests_, 1);
}

// Two runs with option.ini rewritten. The first sets update=0 and expects the handler never to be
// reached. The second points at port 1 on the loopback address and expects no message.
TEST_F(UpdateCheckTest, DisabledOrFailingChecksAreSilent) {
    // Switched off: no request at all.
    folder_.writeText(
        "option.ini",
        QStringLiteral("[start]\r\nupdate=0\r\n[site]\r\nupdate=%1\r\n").arg(server_.base()));
    {
        AppContext context(folder_.paths(), platform_, engine_);
        RunCheck(context);
    }
    EXPECT_EQ(requests_, 0);
    // A host that does not answer: no message.
    folder_.writeText(
        "option.ini",
        QStringLiteral("[start]\r\nupdate=1\r\n[site]\r\nupdate=http://127.0.0.1:1\r\n"));
    {
        AppContext context(folder_.paths(), platform_, engine_);
        RunCheck(context);
    }
    EXPECT_TRUE(platform_.messageBoxes.isEmpty());
}

// The fetched page is kept as update/update.ini and can be read back as an INI file with the same
// section and key.
TEST_F(UpdateCheckTest, StoresThePageAsUpdateIni) {
    page_ = "[Version]\r\nlatest version=4.6\r\n";
    AppContext context(folder_.paths(), platform_, engine_);
    RunCheck(context);
    EXPECT_EQ(IniFile(folder_.path("update/update.ini")).read("Version", "latest version", ""),
              "4.6");
}

// A valid newer version followed by 1 MiB of ';' padding is requested once, but it neither prompts
// nor leaves update.ini, although version 9 alone would prompt.
TEST_F(UpdateCheckTest, PageLargerThanAFewKilobytesIsDropped) {
    page_ = "[Version]\r\nlatest version=9\r\n" + std::string(1024 * 1024, ';');
    AppContext context(folder_.paths(), platform_, engine_);
    RunCheck(context);
    EXPECT_EQ(requests_, 1);
    EXPECT_TRUE(platform_.messageBoxes.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder_.path("update/update.ini")));
}

TEST_F(UpdateCheckTest, StalledHostHoldsNothingBack) {
    // The host answers only when released (or, late, on its own). Starting the check returns
    // while it stalls, and destroying the check (quitting) ends the fetch without its
    // answer: no question comes, even once the host does answer.
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    bool asked = false;
    server_.server().Get(
        "/stall/sybupdate/update.htm", [&](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            asked = true;
            released.notify_all();
            // The handler waits at most 10 seconds for release, so the server thread gets free
            // even if the test never sets it.
            released.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
            res.set_content("[Version]\r\nlatest version=9\r\n", "text/html");
        });
    folder_.writeText(
        "option.ini",
        QStringLiteral("[start]\r\nupdate=1\r\n[site]\r\nupdate=%1/stall\r\n").arg(server_.base()));
    AppContext context(folder_.paths(), platform_, engine_);
    {
        StartupUpdateCheck check(context, "4.51");
        // Getting past this assertion shows that start() returns while the handler is still
        // blocked.
        ASSERT_TRUE(check.start());
        std::unique_lock lock(mutex);
        // Waiting for asked ensures the request has reached the handler before the check is
        // destroyed at the end of this block.
        released.wait_for(lock, std::chrono::seconds(10), [&] { return asked; });
    }
    {
        const std::lock_guard lock(mutex);
        // The host is released only after the check is gone, so any answer it sends arrives too
        // late for the check.
        release = true;
    }
    released.notify_all();
    // Processing events gives anything queued by the late answer a chance to show up as a message
    // box before the asserts run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(platform_.messageBoxes.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder_.path("update/update.ini")));
}

// A path that does not exist leaves every address unset, so each derived URL is empty. Opening an
// unset address shows one message that names its label in quotes and opens nothing, while a set
// address is opened exactly as given.
TEST(SiteAddresses, UnsetAddressesGiveNoUrlAndAMessage) {
    const SiteSettings none = SiteSettings::Load(IniFile("/nonexistent/option.ini"));
    EXPECT_TRUE(none.updatePageUrl().isEmpty());
    EXPECT_TRUE(none.downloadPageUrl().isEmpty());
    EXPECT_TRUE(none.supportMailto().isEmpty());
    FakePlatform platform;
    OpenSiteAddress(platform, none.webSite, "web");
    ASSERT_EQ(platform.messageBoxes.size(), 1);
    EXPECT_TRUE(platform.messageBoxes[0].text.contains("\"web\""));
    EXPECT_TRUE(platform.openedUrls.isEmpty());
    OpenSiteAddress(platform, "https://example.net", "web");
    EXPECT_EQ(platform.openedUrls, QStringList{"https://example.net"});
}

// The last argument of writeTable says whether the fixture scrambles the text, and Load must give
// back the plain text in both cases. dzjm.txt is written as raw bytes without the fixture's
// formatting.
TEST(TextStores, LoadsAndDescramblesTheSixTables) {
    TempProgramFolder folder;
    folder.writeTable("data/py/py.txt", QStringLiteral(" 中zhōnɡ \r\n"), true);
    folder.writeTable("data/py/ws.txt", QStringLiteral(" 中zhong1 \r\n"), true);
    folder.writeTable("data/py/hzjm.txt", QStringLiteral("\r\n一 一 1 独体 一 one [一个\r\n"),
                      true);
    folder.writeTable("data/hsk/cs.txt", QStringLiteral("1学习/动/xué xí/learn/v. \\"), true);
    folder.writeTable("data/xxnr/3500.txt", QStringLiteral("一 乙 "), false);
    folder.writeBytes("data/py/dzjm.txt", QByteArray("no mark"));
    TextStores stores;
    stores.Load(folder.paths());
    EXPECT_EQ(stores.PyTableText, QStringLiteral(" 中zhōnɡ \r\n"));
    EXPECT_EQ(stores.WsTableText, QStringLiteral(" 中zhong1 \r\n"));
    EXPECT_EQ(stores.HzjmTableText, QStringLiteral("\r\n一 一 1 独体 一 one [一个\r\n"));
    EXPECT_EQ(stores.CsTableText, QStringLiteral("1学习/动/xué xí/learn/v. \\"));
    EXPECT_EQ(stores.CharList3500Text, QStringLiteral("一 乙 "));
    EXPECT_TRUE(stores.DzjmTableText.isEmpty());  // a table without its mark reads as empty
}

}  // namespace
}  // namespace velmora
