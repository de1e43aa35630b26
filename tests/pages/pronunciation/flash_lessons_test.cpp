/*
 * Tests the lesson helpers: lesson names, with ü written as v, and their files under data/pinyin
 * in the program folder; which byte arrays count as playable lessons; and FetchLesson, which
 * downloads a lesson from a loopback LessonServer or FaultServer into its local file.
 * DownloadOptions carries the progress callback, the total timeout and the cancel flag into
 * FetchLesson. Each fetch test checks the returned Saved, Failed or Cancelled against the bytes
 * left on disk and the folder listing. A failed or cancelled download must leave the old file and
 * no extra file, hidden ones included.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "pages/pronunciation/flash_lessons.h"
#include "pages/pronunciation/lesson_server.h"
#include "services/text_files.h"
#include "support/fault_sweep.h"
#include "support/program_folder_fixture.h"

namespace velmora::flash {
namespace {

using testing::LessonMovie;
using testing::LessonServer;
using testing::TempProgramFolder;
using Answer = LessonServer::Answer;

TEST(FlashLessons, FinalsAreNamedWithVForU) {
    // Each pair maps a final to its expected lesson name: ü becomes v wherever it stands, and
    // finals without ü pass through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"a", "a"}, {"ü", "v"}, {"üe", "ve"}, {"ün", "vn"}, {"üan", "van"}, {"ang", "ang"}};
    for (const auto& [final, name] : cases) {
        EXPECT_EQ(LessonNameOfFinal(QString::fromUtf8(final)), QString::fromLatin1(name)) << final;
    }
    // An initial keeps its own spelling as its lesson name, as zh does here.
    EXPECT_EQ(LessonNameOfInitial("zh"), "zh");
}

TEST(FlashLessons, LessonsLiveInTheDataFolder) {
    TempProgramFolder folder;
    // The lesson file is the name plus .swf, under data/pinyin of the program folder.
    EXPECT_EQ(LocalLessonFile(folder.paths(), "ve"), folder.path("data/pinyin/ve.swf"));
}

TEST(FlashLessons, OnlyAMovieThePlayerReadsIsALesson) {
    EXPECT_TRUE(IsPlayableLesson(LessonMovie()));
    EXPECT_TRUE(IsPlayableLesson(LessonMovie(true)));
    // An empty array, an HTML error page and a movie cut to its first 40 bytes are each refused.
    EXPECT_FALSE(IsPlayableLesson(QByteArray()));
    EXPECT_FALSE(IsPlayableLesson("<html><body>Not Found</body></html>"));
    EXPECT_FALSE(IsPlayableLesson(LessonMovie().left(40)));
    QByteArray huge = LessonMovie();
    // Appending kLessonLimit bytes makes the total exceed kLessonLimit by the movie's own length,
    // so even a valid movie is refused once it is too large.
    huge.append(QByteArray(kLessonLimit, 'x'));
    EXPECT_FALSE(IsPlayableLesson(huge));
}

TEST(FlashLessons, AFetchedLessonIsSavedWholeWithItsProgress) {
    LessonServer server;
    server.answer("b", Answer::Lesson);
    TempProgramFolder folder;
    const QString file = LocalLessonFile(folder.paths(), "b");
    DownloadOptions options;
    qint64 last = 0, expected = 0;
    // The callback keeps the latest received count and the largest total seen, so the test can
    // check that progress ended at the full size and that the full size was reported as the total.
    options.progress = [&](qint64 received, qint64 total) {
        last = received;
        expected = qMax(expected, total);
    };
    EXPECT_EQ(FetchLesson(server.base() + "/pinyinflash/b.swf", file, options), FetchResult::Saved);
    EXPECT_EQ(ReadRegularFile(file).bytes, server.lesson);
    EXPECT_EQ(last, server.lesson.size());
    EXPECT_EQ(expected, server.lesson.size());
    // Listing hidden files as well checks that no partial or temporary file stays beside b.swf
    // after the save.
    EXPECT_EQ(QDir(folder.path("data/pinyin")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"b.swf"});
}

TEST(FlashLessons, BadAnswersLeaveTheOldFileAndNoTraces) {
    // Every answer here must fail: a 404, an HTML page, a body cut short, an oversized stream, and
    // a stall that outlasts the timeout.
    const Answer answers[] = {Answer::NotFound, Answer::Html, Answer::Truncated, Answer::Huge,
                              Answer::Stall};
    LessonServer server;
    TempProgramFolder folder;
    folder.writeBytes("data/pinyin/keep.swf", "old");
    for (const Answer answer : answers) {
        server.answer("keep", answer);
        DownloadOptions options;
        // 800 ms bounds the Stall answer, which otherwise holds the request until the server goes
        // or ten seconds pass.
        options.totalTimeoutMs = 800;
        EXPECT_EQ(FetchLesson(server.base() + "/pinyinflash/keep.swf",
                              folder.path("data/pinyin/keep.swf"), options),
                  FetchResult::Failed)
            << static_cast<int>(answer);
        // The file written before the loop still holds "old" after each failure, so no bad answer
        // replaces it.
        EXPECT_EQ(ReadRegularFile(folder.path("data/pinyin/keep.swf")).bytes, "old");
        EXPECT_EQ(QDir(folder.path("data/pinyin")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"keep.swf"});
    }
}

TEST(FlashLessons, ACancelledFetchSavesNothing) {
    LessonServer server;
    server.answer("b", Answer::Stall);
    TempProgramFolder folder;
    // The flag reaches the fetching thread through DownloadOptions::cancel, and the Stall answer
    // keeps the download open while the flag is set.
    std::atomic<bool> cancel{false};
    DownloadOptions options;
    options.cancel = &cancel;
    FetchResult result = FetchResult::Saved;
    std::thread fetch([&] {
        result = FetchLesson(server.base() + "/pinyinflash/b.swf",
                             LocalLessonFile(folder.paths(), "b"), options);
    });
    // The 100 ms sleep gives the thread time to reach the stalled request before the cancel; join
    // then waits for FetchLesson to return.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cancel = true;
    fetch.join();
    EXPECT_EQ(result, FetchResult::Cancelled);
    // No b.swf existed before, so it must still be absent after the cancel.
    EXPECT_FALSE(QFile::exists(LocalLessonFile(folder.paths(), "b")));
}

// The panel's download, on a thread of its own, against every way a host can misbehave: the
// lesson saved whole exactly when it came whole, the old file kept otherwise, no traces,
// and the thread ended once joined.
TEST(FlashLessons, EveryHostFaultSavesTheWholeLessonOrKeepsTheOld) {
    using testing::FaultServer;
    const QByteArray movie = LessonMovie();
    const testing::SweepThreads threads =
        testing::SweepHostFaults([&](FaultServer::Fault fault, bool delivers) {
            SCOPED_TRACE(FaultServer::Name(fault));
            FaultServer server(fault, movie);
            server.trickleGap = std::chrono::milliseconds(1);
            TempProgramFolder folder;
            folder.writeBytes("data/pinyin/b.swf", "old");
            DownloadOptions options;
            options.totalTimeoutMs = 1500;
            // The result starts as Cancelled, which neither expectation accepts, so a fetch that
            // never assigns it is caught.
            FetchResult result = FetchResult::Cancelled;
            std::thread fetch([&] {
                result = FetchLesson(server.url("/pinyinflash/b.swf"),
                                     LocalLessonFile(folder.paths(), "b"), options);
            });
            fetch.join();
            EXPECT_EQ(result, delivers ? FetchResult::Saved : FetchResult::Failed);
            EXPECT_EQ(ReadRegularFile(LocalLessonFile(folder.paths(), "b")).bytes,
                      delivers ? movie : QByteArray("old"));
            EXPECT_EQ(QDir(folder.path("data/pinyin")).entryList(QDir::Files | QDir::Hidden),
                      QStringList{"b.swf"});
            return !::testing::Test::HasFailure();
        });
    // Equal thread counts before and after the sweep show that no thread is left running once each
    // fetch has been joined.
    EXPECT_EQ(threads.after, threads.before);
}

TEST(FlashLessons, NoHostNoFetch) {
    TempProgramFolder folder;
    // An empty URL, as when no host is set, must report Failed, here with default options.
    EXPECT_EQ(FetchLesson(QString(), folder.path("data/pinyin/b.swf"), {}), FetchResult::Failed);
}

}  // namespace
}  // namespace velmora::flash
