// The start-up update check against a host that misbehaves in every way the fault server
// knows: the question only for a whole page naming a newer version, update.ini written
// whole or not at all, the event loop turning while the fetch waits, and no thread left.
#include <gtest/gtest.h>

#include <chrono>

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include "app/app_context.h"
#include "app/startup.h"
#include "services/text_files.h"
#include "support/fake_audio_engine.h"
#include "support/fake_platform.h"
#include "support/fault_sweep.h"
#include "support/program_folder_fixture.h"

namespace velmora {
namespace {

using testing::FaultServer;
using Fault = FaultServer::Fault;

const QByteArray kNewer = "[Version]\r\nlatest version=4.6\r\n";

struct Outcome {
    bool asked = false;
    bool stored = false;
    qint64 longestGapMs = 0;
};

// Runs a check against the server until it finishes (or, for a host that never ends,
// until `giveUpMs`, when the check is destroyed as quitting does), turning the event loop
// with a 10 ms timer whose longest gap is measured.
Outcome RunCheck(FaultServer& server, int giveUpMs = 15000) {
    testing::TempProgramFolder folder;
    folder.writeText("option.ini", QStringLiteral("[start]\r\nupdate=1\r\n[site]\r\nupdate=%1\r\n"
                                                  "download=http://dl.example\r\n")
                                       .arg(server.base()));
    QDir().mkpath(folder.path("update"));
    testing::FakePlatform platform;
    testing::FakeAudioEngine engine;
    AppContext context(folder.paths(), platform, engine);
    Outcome outcome;
    {
        StartupUpdateCheck check(context, "4.51");
        EXPECT_TRUE(check.start());
        QEventLoop loop;
        QObject::connect(&check, &StartupUpdateCheck::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(giveUpMs, &loop, &QEventLoop::quit);
        testing::LoopWatch watch;
        loop.exec();
        outcome.longestGapMs = watch.longestGapMs();
    }
    outcome.asked = !platform.messageBoxes.isEmpty();
    const QString stored = folder.path("update/update.ini");
    outcome.stored = QFileInfo::exists(stored);
    if (outcome.stored) {
        EXPECT_EQ(ReadRegularFile(stored).bytes, kNewer);
    }
    return outcome;
}

// The thread count once one check has run: threads the process starts lazily on its
// first check (a sanitizer's helper, a library's) stay for the run and are no leak.
int ThreadsAfterAWarmUpCheck() {
    {
        FaultServer server(FaultServer::Fault::Answer, kNewer);
        RunCheck(server);
    }
    return testing::SettledThreadCount();
}

TEST(UpdateCheckFaults, AsksOnlyForAWholePage) {
    const int threadsBefore = ThreadsAfterAWarmUpCheck();
    // The page names a newer version: the question comes exactly when it came whole.
    for (const testing::EndingFault& c : testing::kEndingFaults) {
        SCOPED_TRACE(FaultServer::Name(c.fault));
        FaultServer server(c.fault, kNewer);
        server.trickleGap = std::chrono::milliseconds(1);
        const Outcome outcome = RunCheck(server);
        EXPECT_EQ(outcome.asked, c.delivers);
        EXPECT_EQ(outcome.stored, c.delivers);
        EXPECT_LT(outcome.longestGapMs, testing::kBlockedLoopMs);
    }
    // Every fetch thread has ended with its check; only the servers' own came and went.
    EXPECT_EQ(testing::SettledThreadCount(), threadsBefore);
}

TEST(UpdateCheckFaults, QuittingWhileTheHostStallsEndsTheFetch) {
    const int threadsBefore = ThreadsAfterAWarmUpCheck();
    for (const Fault fault : testing::kStallingFaults) {
        SCOPED_TRACE(FaultServer::Name(fault));
        FaultServer server(fault, kNewer);
        const Outcome outcome = RunCheck(server, 400);
        EXPECT_FALSE(outcome.asked);
        EXPECT_FALSE(outcome.stored);
        EXPECT_LT(outcome.longestGapMs, testing::kBlockedLoopMs);
    }
    EXPECT_EQ(testing::SettledThreadCount(), threadsBefore);
}

}  // namespace
}  // namespace velmora
