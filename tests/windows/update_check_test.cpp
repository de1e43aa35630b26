/*
 * Tests the update check. FinishUpdateCheck takes the fetched page, or nullopt for a failed
 * download, and compares its latest version with the running one. It stores the page as
 * update/update.ini without its version section. The last test runs the real BackgroundFetch
 * against each misbehaving host inside an event loop, and ties the result, the stored file and the
 * thread count to whether the page arrived whole.
 */
#include "windows/update_check.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "services/background_fetch.h"
#include "services/ini_file.h"
#include "services/program_folder.h"
#include "support/fault_sweep.h"
#include "support/program_folder_fixture.h"

using namespace velmora;
using velmora::testing::TempProgramFolder;
using Outcome = UpdateCheckResult::Outcome;

namespace {

// A page in the form the check reads: a [Version] section with a 'latest version' key and CRLF
// line ends.
QByteArray Page(const char* version) {
    return QByteArray("[Version]\r\nlatest version=") + version + "\r\n";
}

}  // namespace

TEST(FinishUpdateCheck, ComparesVersionTexts) {
    struct Case {
        std::optional<QByteArray> page;
        Outcome outcome;
        QString latest;
    };
    // Against 4.51 the texts are compared, not numbers: 4.6 is newer, 4.10 is not, and 4.51a is. A
    // page without the key counts as newest, with empty text; only nullopt fails. Names match in
    // any case, and the value is trimmed.
    const QList<Case> cases = {
        {Page("4.6"), Outcome::Newer, "4.6"},
        {Page("5"), Outcome::Newer, "5"},
        {Page("4.51a"), Outcome::Newer, "4.51a"},
        {Page("4.10"), Outcome::Newest, "4.10"},
        {Page("4.51"), Outcome::Newest, "4.51"},
        {Page(""), Outcome::Newest, ""},
        {QByteArray(""), Outcome::Newest, ""},
        {QByteArray("<html><body><h1>Not here</h1></body></html>"), Outcome::Newest, ""},
        {QByteArray("[version]\nLATEST VERSION =  4.7  \n"), Outcome::Newer, "4.7"},
        {std::nullopt, Outcome::DownloadFailed, ""},
    };
    for (const Case& c : cases) {
        TempProgramFolder folder;
        QDir().mkpath(folder.path("update"));
        const UpdateCheckResult result = FinishUpdateCheck(folder.paths(), c.page, "4.51");
        EXPECT_EQ(result.outcome, c.outcome) << (c.page ? c.page->toStdString() : "no page");
        EXPECT_EQ(result.latest, c.latest) << (c.page ? c.page->toStdString() : "no page");
    }
}

TEST(FinishUpdateCheck, ErasesTheVersionSectionAndKeepsTheRest) {
    TempProgramFolder folder;
    QDir().mkpath(folder.path("update"));
    // The sections on both sides of [Version] must survive its removal.
    const QByteArray page =
        "[News]\r\ntext=hello\r\n[Version]\r\nlatest version=4.6\r\nnote=x\r\n[Other]\r\nk=v";
    ASSERT_EQ(FinishUpdateCheck(folder.paths(), page, "4.51").outcome, Outcome::Newer);
    QFile file(folder.path("update/update.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_FALSE(stored.contains("Version")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("latest version"));
    const IniFile ini(folder.path("update/update.ini"));
    EXPECT_EQ(ini.read("News", "text", ""), "hello");
    EXPECT_EQ(ini.read("Other", "k", ""), "v");
}

TEST(FinishUpdateCheck, WithoutTheUpdateFolderNothingIsWritten) {
    TempProgramFolder folder;
    // A missing update folder turns even a newer page into a failure, and nothing is created.
    const UpdateCheckResult result = FinishUpdateCheck(folder.paths(), Page("9.9"), "4.51");
    EXPECT_EQ(result.outcome, Outcome::DownloadFailed);
    EXPECT_FALSE(QFileInfo::exists(folder.path("update")));
    EXPECT_EQ(QDir(folder.folder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
}

TEST(UpdateWindowPromptText, JoinsWithoutSeparators) {
    // Note the space before the comma and the CRLF before the question.
    EXPECT_EQ(UpdateWindowPromptText("4.51", "4.6"),
              "Current version:4.51 ,Newest version:4.6\r\nDo you update from website now ?");
}

// The window's fetch and check against every way a host can misbehave: a newer version
// exactly when the page came whole, update.ini whole or absent, the loop turning meanwhile,
// and no fetch thread left behind.
TEST(UpdateWindowFetch, EveryHostFaultEndsInTheVersionOrAFailure) {
    using velmora::testing::FaultServer;
    const velmora::testing::SweepThreads threads =
        velmora::testing::SweepHostFaults([](FaultServer::Fault fault, bool delivers) {
            SCOPED_TRACE(FaultServer::Name(fault));
            FaultServer server(fault, Page("4.6"));
            server.trickleGap = std::chrono::milliseconds(1);
            TempProgramFolder folder;
            QDir().mkpath(folder.path("update"));
            UpdateCheckResult result;
            qint64 longestGap = 0;
            {
                BackgroundFetch fetch;
                QEventLoop loop;
                QObject::connect(&fetch, &BackgroundFetch::finished,
                                 [&](const std::optional<QByteArray>& page) {
                                     result = FinishUpdateCheck(folder.paths(), page, "4.51");
                                     loop.quit();
                                 });
                // A 10-second cap keeps a fetch that never finishes from hanging the test; the
                // result then stays at its default.
                QTimer::singleShot(10000, &loop, &QEventLoop::quit);
                EXPECT_TRUE(
                    fetch.start(server.url(), kUpdatePageLimit, DownloadTimeouts{1000, 1500}));
                // LoopWatch records the longest pause in event handling while exec() runs.
                velmora::testing::LoopWatch watch;
                loop.exec();
                longestGap = watch.longestGapMs();
            }
            EXPECT_LT(longestGap, velmora::testing::kBlockedLoopMs);
            EXPECT_EQ(result.outcome, delivers ? Outcome::Newer : Outcome::DownloadFailed);
            EXPECT_EQ(QFileInfo::exists(folder.path("update/update.ini")), delivers);
            // Hidden files count too: no temporary file may remain in the update folder.
            EXPECT_EQ(QDir(folder.path("update")).entryList(QDir::Files | QDir::Hidden).size(),
                      delivers ? 1 : 0);
            return !::testing::Test::HasFailure();
        });
    // Every fetch thread has ended once the sweep is over.
    EXPECT_EQ(threads.after, threads.before);
}
