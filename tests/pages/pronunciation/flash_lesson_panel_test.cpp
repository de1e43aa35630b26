// The lesson panel of the initials and finals pages against a flash host on a loopback port.
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "app/controls.h"
#include "pages/characters/swf_player.h"
#include "pages/pronunciation/finals_page.h"
#include "pages/pronunciation/flash_lesson_panel.h"
#include "pages/pronunciation/initials_page.h"
#include "pages/pronunciation/lesson_server.h"
#include "pages/pronunciation/page_fixture.h"
#include "services/text_files.h"
#include "support/qt_fault_sweep.h"

using namespace velmora;
using namespace velmora::testing;
using Answer = LessonServer::Answer;

// Registers Answer with the meta-type system, so it can be a QTest data column and be read back by
// QFETCH.
Q_DECLARE_METATYPE(LessonServer::Answer)

class FlashLessonPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LessonServer> server;
    // Replaced by each start; cleanup resets it.
    std::unique_ptr<PageFixture> f;

    // Each call builds a new server and fixture. With a host, option.ini points the flash setting
    // at the loopback server; without one, no host is configured. bo1, po1 and a1 are added before
    // start.
    MainWindow& start(bool withHost = true) {
        server = std::make_unique<LessonServer>();
        f = std::make_unique<PageFixture>();
        if (withHost) {
            f->folder.writeText("option.ini", "[site]\r\nflash=" + server->base() + "\r\n");
        }
        f->addSounds({"bo1", "po1", "a1"});
        return f->start();
    }
    // Looked up from the current window each time, since each start builds a new one.
    FlashLessonPanel& panel() { return FlashLessonPanel::Of(*f->window); }
    InitialsPage& initials() { return *f->window->pageOf<InitialsPage>(); }
    FinalsPage& finals() { return *f->window->pageOf<FinalsPage>(); }
    QString lessonFile(const char* name) const {
        return f->folder.path(QStringLiteral("data/pinyin/%1.swf").arg(QLatin1String(name)));
    }
    // Hidden files are listed too, so a partly written file left behind would show up.
    QStringList lessonFolder() const {
        return QDir(f->folder.path("data/pinyin")).entryList(QDir::Files | QDir::Hidden);
    }
    // Chooses initial (column, row) and asks for its lesson.
    void askInitial(int column, int row) {
        ClickCell(initials().TntStringGrid1, column, row);
        ClickWidget(initials().TntBtnWeb);
    }
    // The signal may already have come before waiting starts, so one the spy has caught counts.
    // Otherwise it waits up to ms, 15 s by default.
    bool waitForDownload(QSignalSpy& spy, int ms = 15000) { return !spy.isEmpty() || spy.wait(ms); }

private slots:
    void cleanup() {
        // The fixture, and with it the window and panel, goes before the server they may still be
        // downloading from.
        f.reset();
        server.reset();
    }

    void askingTwiceForBDownloadsOnce() {
        MainWindow& w = start();
        server->answer("b", Answer::Lesson);
        QSignalSpy finished(&panel(), &FlashLessonPanel::downloadFinished);
        // Column 0, row 0 is b.
        askInitial(0, 0);
        // The window goes on: the progress shows and the button says what happens.
        QVERIFY(initials().ProbarJdt->isVisible());
        QCOMPARE(initials().TntBtnWeb->text(), FlashLessonPanel::DownloadingCaption());
        QVERIFY(waitForDownload(finished));
        // The signal's second argument tells whether the lesson arrived.
        QCOMPARE(finished.first().at(1).toBool(), true);
        QVERIFY(!initials().ProbarJdt->isVisible());
        QVERIFY(w.scrbox_shenmu->isVisible());
        QCOMPARE(panel().WebBrowser2->movie(), lessonFile("b"));
        QCOMPARE(panel().WebBrowser2->state(), SwfPlayer::State::Playing);
        QCOMPARE(initials().TntBtnWeb->text(), FlashLessonPanel::CompleteCaption());
        // The saved file holds exactly the bytes the server sent.
        QCOMPARE(ReadRegularFile(lessonFile("b")).bytes, server->lesson);

        ClickCell(initials().TntStringGrid1, 0, 1);  // p: the panel goes
        QVERIFY(!w.scrbox_shenmu->isVisible());
        askInitial(0, 0);  // b again: shown at once from the data folder
        QVERIFY(w.scrbox_shenmu->isVisible());
        QCOMPARE(panel().WebBrowser2->state(), SwfPlayer::State::Playing);
        QVERIFY(!panel().downloading());
        // Both asks together reached the server once.
        QCOMPARE(server->requests("b"), 1);
        QVERIFY(f->platform.messageBoxes.isEmpty());
    }

    void theFinalUeIsRequestedAndStoredAsVe() {
        MainWindow& w = start();
        server->answer("ve", Answer::Lesson);
        QSignalSpy finished(&panel(), &FlashLessonPanel::downloadFinished);
        ClickWidget(w.findChild<ImageControl*>("Img_ymxx"));
        // Column 1, row 3 is üe.
        ClickCell(finals().TntStringGrid2, 1, 3);
        QCOMPARE(finals().lbl_ymzm->text(), QString("üe"));
        ClickWidget(finals().TntBtnYunmu);
        QVERIFY(finals().ProbarYunmu->isVisible());
        QVERIFY(waitForDownload(finished));
        // The request and the saved file both use ve, not üe.
        QCOMPARE(server->requests("ve"), 1);
        QCOMPARE(lessonFolder(), QStringList{"ve.swf"});
        QCOMPARE(panel().WebBrowser2->movie(), lessonFile("ve"));
        QCOMPARE(finals().TntBtnYunmu->text(), FlashLessonPanel::CompleteCaption());
        // The panel covers the finals' examples and description.
        const QRect shown = w.scrbox_shenmu->geometry();
        // The panel's top-left is scrbox_yunmulizi's origin mapped into window coordinates, and
        // its bottom is memo_ym's last pixel row, at height - 1.
        QCOMPARE(shown.topLeft(), finals().scrbox_yunmulizi->mapTo(&w, QPoint(0, 0)));
        QCOMPARE(shown.bottom(),
                 finals().memo_ym->mapTo(&w, QPoint(0, finals().memo_ym->height() - 1)).y());
        QCOMPARE(shown.width(), finals().memo_ym->width());
    }

    void anotherInitialHidesThePlayingLessonAndSilencesIt() {
        MainWindow& w = start();
        // The movie is on disk beforehand, so no download takes place.
        f->folder.writeBytes("data/pinyin/b.swf", LessonMovie(true));
        askInitial(0, 0);
        QVERIFY(w.scrbox_shenmu->isVisible());
        // Keeps the event loop running until the movie's own sound, which the fake engine reports
        // with the path <memory>, becomes current.
        QTRY_COMPARE(f->engine.pathOf(f->context->sound.CurrentSound), QString("<memory>"));
        // Kept because CurrentSound changes with the next click.
        const audio::Handle lessonSound = f->context->sound.CurrentSound;
        QCOMPARE(f->engine.activity(lessonSound), audio::Activity::Playing);

        ClickCell(initials().TntStringGrid1, 0, 1);
        QVERIFY(!w.scrbox_shenmu->isVisible());
        QVERIFY(f->engine.activity(lessonSound) != audio::Activity::Playing);
        QCOMPARE(panel().WebBrowser2->state(), SwfPlayer::State::Empty);
        QCOMPARE(f->played().last(), QString("po1.mp3"));
    }

    void withoutTheLessonTheLearnerIsToldWhy_data() {
        QTest::addColumn<bool>("host");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("message");
        // With a host but offline, the learner gets OfflineText. Without a host, the not-installed
        // text appears whether online or not.
        QTest::newRow("offline") << true << false << FlashLessonPanel::OfflineText();
        QTest::newRow("no host, online")
            << false << true << FlashLessonPanel::NotInstalledText("b");
        QTest::newRow("no host, offline")
            << false << false << FlashLessonPanel::NotInstalledText("b");
    }
    void withoutTheLessonTheLearnerIsToldWhy() {
        QFETCH(bool, host);
        QFETCH(bool, online);
        QFETCH(QString, message);
        MainWindow& w = start(host);
        // Set after start and before the ask.
        f->platform.online = online;
        server->answer("b", Answer::Lesson);
        const QString caption = initials().TntBtnWeb->text();
        askInitial(0, 0);
        QCOMPARE(f->platform.messageTexts(), QStringList{message});
        QCOMPARE(f->platform.messageBoxes.first().caption, QString("info"));
        QCOMPARE(f->platform.messageBoxes.first().icon, Platform::Icon::Information);
        QVERIFY(!w.scrbox_shenmu->isVisible());
        QVERIFY(!panel().downloading());
        QCOMPARE(initials().TntBtnWeb->text(), caption);
        // The host is never asked, and the button keeps its caption.
        QCOMPARE(server->requests("b"), 0);
    }

    void badAnswersSaveNothingAndCannotPlay_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("404") << Answer::NotFound;
        QTest::newRow("200 with a web page") << Answer::Html;
        QTest::newRow("truncated") << Answer::Truncated;
        QTest::newRow("100 MB") << Answer::Huge;
        QTest::newRow("stalled") << Answer::Stall;
    }
    void badAnswersSaveNothingAndCannotPlay() {
        QFETCH(Answer, answer);
        MainWindow& w = start();
        server->answer("b", answer);
        // A 1.5 s fetch timeout ends the stalled answer within the 1500 + 5000 ms bound checked
        // below.
        panel().fetchTimeoutMs = 1500;
        QSignalSpy finished(&panel(), &FlashLessonPanel::downloadFinished);
        // The interface keeps working while the host is asked.
        int ticks = 0;
        QTimer heartbeat;
        connect(&heartbeat, &QTimer::timeout, [&] { ++ticks; });
        heartbeat.start(20);
        QElapsedTimer clock;
        clock.start();
        askInitial(0, 0);
        QVERIFY(waitForDownload(finished));
        QVERIFY(clock.elapsed() < 1500 + 5000);
        QCOMPARE(finished.first().at(1).toBool(), false);
        // A download that blocked the window would leave the heartbeat silent meanwhile.
        QVERIFY(ticks >= clock.elapsed() / 200);
        QVERIFY(lessonFolder().isEmpty());
        // A failed download still shows the panel, with its state label saying it cannot play, and
        // raises no message box.
        QVERIFY(w.scrbox_shenmu->isVisible());
        QVERIFY(panel().lbl_flashstate->isVisible());
        QCOMPARE(panel().lbl_flashstate->text(), QString("cannot play"));
        QVERIFY(!initials().ProbarJdt->isVisible());
        QVERIFY(f->platform.messageBoxes.isEmpty());
    }

    // Every way a host can misbehave: a lesson is saved whole and played exactly when it came
    // whole, otherwise nothing is saved and the panel says it cannot play; the window keeps
    // serving events meanwhile and no download thread outlives its window.
    void everyHostFaultSavesTheWholeLessonOrNothing() {
        using Fault = FaultServer::Fault;
        const QByteArray movie = LessonMovie();
        // Runs one fault against a fresh fixture; delivers says whether that fault still lets the
        // whole movie through.
        auto check = [&](Fault fault, bool delivers) {
            FaultServer host(fault, movie);
            host.trickleGap = std::chrono::milliseconds(1);
            f = std::make_unique<PageFixture>();
            f->folder.writeText("option.ini", "[site]\r\nflash=" + host.base() + "\r\n");
            f->addSounds({"bo1", "po1", "a1"});
            MainWindow& w = f->start();
            panel().fetchTimeoutMs = 1500;
            QSignalSpy finished(&panel(), &FlashLessonPanel::downloadFinished);
            // Records the gaps in the event loop while the download runs; the longest must stay
            // under kBlockedLoopMs.
            LoopWatch watch;
            askInitial(0, 0);
            QVERIFY(waitForDownload(finished));
            QVERIFY2(watch.longestGapMs() < kBlockedLoopMs,
                     qPrintable(QString::number(watch.longestGapMs())));
            QCOMPARE(finished.first().at(1).toBool(), delivers);
            QVERIFY(w.scrbox_shenmu->isVisible());
            if (delivers) {
                QCOMPARE(lessonFolder(), QStringList{"b.swf"});
                QCOMPARE(ReadRegularFile(lessonFile("b")).bytes, movie);
                QCOMPARE(panel().WebBrowser2->state(), SwfPlayer::State::Playing);
            } else {
                QCOMPARE(lessonFolder(), QStringList());
                QCOMPARE(panel().lbl_flashstate->text(), QString("cannot play"));
            }
            QVERIFY(f->platform.messageBoxes.isEmpty());
            // Reset inside each check, so every window is gone before the next fault starts and
            // before threads are counted.
            f.reset();
        };
        // The sweep runs check for each host fault and counts threads before and after; equal
        // counts mean no download thread was left behind.
        const testing::SweepThreads threads = testing::SweepHostFaultsQt(check);
        QCOMPARE(threads.after, threads.before);
    }

    // Quitting while the host stalls ends the download at once and leaves no file.
    void quittingDuringAStalledDownloadEndsIt() {
        // For each stalling fault, the download hangs for 300 ms and then the window is destroyed.
        for (const FaultServer::Fault fault : kStallingFaults) {
            qInfo("%s", FaultServer::Name(fault));
            FaultServer host(fault, LessonMovie());
            f = std::make_unique<PageFixture>();
            f->folder.writeText("option.ini", "[site]\r\nflash=" + host.base() + "\r\n");
            f->addSounds({"bo1", "po1", "a1"});
            f->start();
            askInitial(0, 0);
            QVERIFY(panel().downloading());
            QTest::qWait(300);
            const QString folder = f->folder.path("data/pinyin");
            QElapsedTimer clock;
            clock.start();
            // Moving the fixture out keeps its folder after the window is gone, so the lesson
            // folder can still be listed.
            auto kept = std::move(f);
            kept->window.reset();
            // Destroying the window must take under 3 s even with the host stalled.
            QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
    }

    void aDamagedLessonOnDiskCannotPlayAndStays() {
        MainWindow& w = start();
        // A file already in the data folder is used without asking the host, and it stays even
        // though it cannot play.
        f->folder.writeBytes("data/pinyin/b.swf", "CWS\x0a not a movie");
        askInitial(0, 0);
        QVERIFY(w.scrbox_shenmu->isVisible());
        QCOMPARE(panel().WebBrowser2->state(), SwfPlayer::State::CannotPlay);
        QVERIFY(QFile::exists(lessonFile("b")));
        QCOMPARE(server->requests("b"), 0);
    }

    void aLessonArrivingAfterTheLearnerMovedOnIsKeptButNotShown() {
        MainWindow& w = start();
        // The answer is slow, so the learner has moved on to p before it arrives.
        server->answer("b", Answer::Slow);
        QSignalSpy finished(&panel(), &FlashLessonPanel::downloadFinished);
        askInitial(0, 0);
        ClickCell(initials().TntStringGrid1, 0, 1);
        QVERIFY(waitForDownload(finished));
        QCOMPARE(finished.first().at(1).toBool(), true);
        // The lesson is saved and reported as arrived, yet the panel stays hidden and the button
        // names p.
        QVERIFY(!w.scrbox_shenmu->isVisible());
        QCOMPARE(initials().TntBtnWeb->text(), QString("View Lesson About - p"));
        QCOMPARE(lessonFolder(), QStringList{"b.swf"});
    }

    void thePanelCoversTheExamplesAndTheDescription() {
        MainWindow& w = start();
        f->folder.writeBytes("data/pinyin/b.swf", LessonMovie());
        // Checked at two window sizes; the panel must follow each resize.
        for (const QSize size : {QSize(1024, 768), QSize(1400, 1000)}) {
            w.resize(size);
            askInitial(0, 0);
            // Retries while events run, since the panel's place follows the resize.
            QTRY_COMPARE(w.scrbox_shenmu->geometry().topLeft(),
                         initials().scrbox_shenmulizi->mapTo(&w, QPoint(0, 0)));
            const QRect shown = w.scrbox_shenmu->geometry();
            QCOMPARE(shown.width(), initials().TntMemo2->width());
            QCOMPARE(
                shown.bottom(),
                initials().TntMemo2->mapTo(&w, QPoint(0, initials().TntMemo2->height() - 1)).y());
            // The movie player fills the whole panel.
            QCOMPARE(panel().WebBrowser2->size(), shown.size());
        }
    }
};

QTEST_MAIN(FlashLessonPanelTest)
#include "flash_lesson_panel_test.moc"
