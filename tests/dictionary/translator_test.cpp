// The cursor translator and its switch in the main window. Reports are fed to the window
// directly, as a grabber would send them.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>
#include <condition_variable>
#include <mutex>

#include "app/controls.h"
#include "app/window_frame.h"
#include "dictionary/translator_switch.h"
#include "dictionary/translator_window.h"
#include "dictionary/word_grabber.h"
#include "fixture.h"
#include "pages/pronunciation/page_fixture.h"
#include "support/loopback_server.h"
#include "support/qt_fault_sweep.h"
#include "web_pages.h"

using namespace velmora;
using velmora::testing::U8;

namespace {

// A grabber that sends only what the test tells it to.
class FakeGrabber : public WordGrabber {
public:
    // Counts live FakeGrabber objects across the whole test process. The switch test expects
    // exactly 1 after opening the translator, so every grabber made by earlier tests must already
    // have been destroyed by then.
    static inline int alive = 0;
    FakeGrabber() { ++alive; }
    ~FakeGrabber() override { --alive; }
    // Emits the same signal a real grabber would, so whatever the window connected to wordGrabbed
    // receives the report as if the cursor had found text.
    void send(int x, int y, const QString& text, int index) { emit wordGrabbed(x, y, text, index); }
};

// Builds a program folder with a reading table, a small offline dictionary and an option file, and
// runs a loopback HTTP server that records each request target and answers with the current page.
struct Fixture : testing::PageFixture {
    std::unique_ptr<TForm7> form;
    QStringList spoken;
    testing::LoopbackServer server;
    std::mutex mutex;
    QStringList requests;
    QString page = testing::GooglePage();

    // Any "HOST" in the options is replaced by the loopback base, so a site set to HOST sends
    // look-ups to this server. The table writes ɡ (script g) in readings; the window shows it as g
    // while speak receives the raw form, for example zhōnɡ becomes zhōng on the label.
    explicit Fixture(const QString& options = "[dict]\r\nautosearch=1\r\n") {
        folder.writeTable("data/py/py.txt", U8(" 中zhōnɡ 国ɡuó 学xué 行xínɡ 。jù "), true);
        folder.writeBytes("data/dict/cedict.bin", testing::SmallDictionary().bytes());
        folder.writeText("option.ini", QString(options).replace("HOST", server.base()));
        // The handler runs on a server thread, so requests and page are guarded by the mutex, and
        // served() copies the list under the same lock.
        server.server().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::lock_guard lock(mutex);
            requests << QString::fromStdString(req.target);
            res.set_content(page.toStdString(), "text/html; charset=utf-8");
        });
        start();
    }
    // A translator as imgQuci makes it, with a grabber of the test's.
    TForm7& open() {
        // Assigning a new window destroys the one from any earlier open(); tests rely on this to
        // build a fresh translator that reads the files as they are now.
        form = std::make_unique<TForm7>(*context,
                                        [](QWidget*) { return std::make_unique<FakeGrabber>(); });
        // Replaces speech with a recorder, so tests can compare what would have been read aloud.
        form->speak = [this](const QString& reading) { spoken << reading; };
        form->show();
        return *form;
    }
    QStringList served() {
        const std::lock_guard lock(mutex);
        return requests;
    }
    QString memo() const { return form->memo_jieshi->toPlainText(); }
    // Waits up to 10 s for the look-up to finish, then up to 2 s for the memo to lose the
    // "Searching……" placeholder; false if either wait times out.
    bool lookedUp() {
        return QTest::qWaitFor([this] { return !form->lookupRunning(); }, 10000) &&
               QTest::qWaitFor([this] { return memo() != U8("Searching……"); }, 2000);
    }
};

}  // namespace

class TranslatorTest : public QObject {
    Q_OBJECT

private slots:
    void isASmallFramelessWindowOnTopOffTheScreen() {
        Fixture f;
        TForm7& t = f.open();
        QVERIFY(t.isWindow());
        QVERIFY(!t.parentWidget());
        QVERIFY(t.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(t.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(t.windowTitle(), QStringLiteral("Get Word"));
        QCOMPARE(t.size(), QSize(255, 220));
        // The window is 255 wide, so x = -260 leaves its right edge at -5, fully off screen, until
        // a report moves it into view.
        QCOMPARE(t.x(), -260);
        QCOMPARE(t.Label1->text(), QStringLiteral("Explain"));
        QCOMPARE(t.lblPy->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(t.lblPy->font().pixelSize(), 20);
        QCOMPARE(t.lblHz->font().family(), QStringLiteral("MS Song"));
        QCOMPARE(t.lblHz->font().pixelSize(), 32);
        QVERIFY(t.voiceOn());
        QVERIFY(t.autoSearch());
        QCOMPARE(t.Image1->size(), QSize(253, 24));
        QVERIFY(t.grabber());
    }

    void aChineseCharacterIsShownReadSpokenAndLookedUp() {
        Fixture f("[dict]\r\nautosearch=1\r\nselect=2\r\n[site]\r\ngoogle=HOST\r\n");
        TForm7& t = f.open();
        // Index 3 of 我们的中国 is 中. The window jumps to the reported point and grows from 220 to 223
        // high; the look-up has only started, so the memo still shows the placeholder.
        QVERIFY(t.WordGrabbed(300, 200, U8("我们的中国"), 3));
        QCOMPARE(t.pos(), QPoint(300, 200));
        QCOMPARE(t.height(), 223);
        QVERIFY(t.isVisible());
        QCOMPARE(t.lblHz->text(), U8("中"));
        QCOMPARE(t.lblPy->text(), U8("zhōng"));
        QCOMPARE(f.spoken, QStringList({U8("zhōnɡ")}));
        QCOMPARE(f.memo(), U8("Searching……"));
        QVERIFY(f.lookedUp());
        QCOMPARE(f.served(),
                 QStringList({"/translate_t?hl=&ie=UTF-8&text=%E4%B8%AD&sl=zh-CN&tl=en"}));
        QCOMPARE(f.memo(), testing::GoogleMeaningsText().replace("\r\n", "\n"));
        QCOMPARE(t.lastLookedUp(), U8("中"));
    }

    void drEyeIsAskedWhenChosen() {
        // select=1 picks the dreye site instead, which uses a path-style request rather than a
        // query.
        Fixture f("[dict]\r\nautosearch=1\r\nselect=1\r\n[site]\r\ndreye=HOST\r\n");
        f.page = testing::DrEyeChinesePage();
        TForm7& t = f.open();
        t.WordGrabbed(0, 0, U8("国"), 0);
        QVERIFY(f.lookedUp());
        QCOMPARE(f.served(), QStringList({"/ews/%E5%9B%BD--00--.html"}));
        QCOMPARE(f.memo(), testing::DrEyeChineseMeaningsText().replace("\r\n", "\n"));
        // A page without meanings leaves nothing behind, not even "Searching……".
        f.page = testing::PlainPage();
        t.WordGrabbed(0, 0, U8("学"), 0);
        QVERIFY(f.lookedUp());
        QVERIFY(f.memo().isEmpty());
    }

    // Each row is a report that must be ignored: a character outside the accepted range at the
    // index, an index outside the text, or no text at all.
    void whatIsNotAChineseCharacterDoesNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("punctuation") << U8("中。") << 1;
        QTest::newRow("digit") << U8("中7") << 1;
        QTest::newRow("Latin letter") << U8("中a") << 1;
        QTest::newRow("full-width letter") << U8("Ａ") << 0;
        QTest::newRow("beyond the block") << U8("\u9FA6") << 0;
        QTest::newRow("index past the end") << U8("中") << 1;
        QTest::newRow("negative index") << U8("中") << -1;
        QTest::newRow("empty") << QString() << 0;
    }
    void whatIsNotAChineseCharacterDoesNothing() {
        QFETCH(QString, text);
        QFETCH(int, index);
        Fixture f("[dict]\r\nautosearch=1\r\nselect=2\r\n[site]\r\ngoogle=HOST\r\n");
        TForm7& t = f.open();
        t.memo_jieshi->setPlainText("before");
        // WordGrabbed returns true even when it ignores the report; the window stays parked at x
        // -260 with its 220 height, and the memo keeps its earlier text.
        QVERIFY(t.WordGrabbed(400, 300, text, index));
        QCOMPARE(t.pos().x(), -260);
        QCOMPARE(t.height(), 220);
        QVERIFY(t.lblHz->text().isEmpty());
        QVERIFY(t.lblPy->text().isEmpty());
        QVERIFY(f.spoken.isEmpty());
        QCOMPARE(f.memo(), QStringLiteral("before"));
        QVERIFY(!t.lookupRunning());
        QVERIFY(f.served().isEmpty());
    }

    void theSameCharacterIsLookedUpOnceButTheWindowFollows() {
        Fixture f("[dict]\r\nautosearch=1\r\nselect=2\r\n[site]\r\ngoogle=HOST\r\n");
        TForm7& t = f.open();
        t.WordGrabbed(10, 20, U8("中"), 0);
        QVERIFY(f.lookedUp());
        // The same character as the last look-up sends no request, yet the window still moves and
        // the reading is spoken again, which gives spoken two entries.
        t.WordGrabbed(500, 400, U8("中国"), 0);
        QCOMPARE(t.pos(), QPoint(500, 400));
        QVERIFY(!t.lookupRunning());
        QCOMPARE(f.served().size(), 1);
        QCOMPARE(f.memo(), testing::GoogleMeaningsText().replace("\r\n", "\n"));
        QCOMPARE(f.spoken.size(), 2);
        // Another character in between, and the first is looked up again.
        t.WordGrabbed(0, 0, U8("国"), 0);
        QVERIFY(f.lookedUp());
        t.WordGrabbed(0, 0, U8("中"), 0);
        QVERIFY(f.lookedUp());
        // Sequence 中, 国, 中 gives three requests, because only the most recent looked-up character
        // is skipped.
        QCOMPARE(f.served().size(), 3);
    }

    void withoutAutosearchNothingIsLookedUp() {
        Fixture f("[dict]\r\nautosearch=0\r\nselect=2\r\n[site]\r\ngoogle=HOST\r\n");
        TForm7& t = f.open();
        QVERIFY(!t.autoSearch());
        t.memo_jieshi->setPlainText("as it was");
        // With autosearch off, the character and reading are still shown and spoken; only the memo
        // and the network are left alone.
        t.WordGrabbed(5, 5, U8("中"), 0);
        QCOMPARE(t.lblHz->text(), U8("中"));
        QCOMPARE(t.lblPy->text(), U8("zhōng"));
        QCOMPARE(f.spoken, QStringList({U8("zhōnɡ")}));
        QCOMPARE(f.memo(), QStringLiteral("as it was"));
        QVERIFY(!t.lookupRunning());
        QVERIFY(f.served().isEmpty());
        // The option is off by default.
        Fixture defaults("");
        QVERIFY(!defaults.open().autoSearch());
    }

    void theVoiceButtonSilencesTheReading() {
        Fixture f("[dict]\r\nautosearch=0\r\n");
        TForm7& t = f.open();
        QCOMPARE(t.sbtnVoice->pictureName(), QStringLiteral("voice_on"));
        // The button toggles voiceOn and swaps its picture; while it is off, the reading is still
        // displayed but nothing is spoken.
        QTest::mouseClick(t.sbtnVoice, Qt::LeftButton);
        QVERIFY(!t.voiceOn());
        QCOMPARE(t.sbtnVoice->pictureName(), QStringLiteral("voice_off"));
        t.WordGrabbed(0, 0, U8("国"), 0);
        QCOMPARE(t.lblPy->text(), U8("guó"));
        QVERIFY(f.spoken.isEmpty());
        QTest::mouseClick(t.sbtnVoice, Qt::LeftButton);
        QVERIFY(t.voiceOn());
        t.WordGrabbed(0, 0, U8("国"), 0);
        QCOMPARE(f.spoken, QStringList({U8("ɡuó")}));
    }

    void aCharacterWithoutAReadingIsShownSilently() {
        Fixture f("[dict]\r\nautosearch=0\r\n");
        TForm7& t = f.open();
        // 龙 is not in the fixture's table, so there is no reading to show or speak.
        t.WordGrabbed(0, 0, U8("龙"), 0);
        QCOMPARE(t.lblHz->text(), U8("龙"));
        QVERIFY(t.lblPy->text().isEmpty());
        QVERIFY(f.spoken.isEmpty());
    }

    void theReadingTableIsLoadedWhenTheWindowIsMade() {
        Fixture f("[dict]\r\nautosearch=0\r\n");
        TForm7& t = f.open();
        // The table is rewritten after t was made. t keeps the readings it loaded at construction,
        // while a window made afterwards picks up the new one.
        f.folder.writeTable("data/py/py.txt", U8(" 中zhònɡ 。jù "), true);
        t.WordGrabbed(0, 0, U8("中"), 0);
        QCOMPARE(t.lblPy->text(), U8("zhōng"));
        TForm7& again = f.open();
        again.WordGrabbed(0, 0, U8("中"), 0);
        QCOMPARE(again.lblPy->text(), U8("zhòng"));
        // Without the table: no reading and nothing spoken.
        QFile::remove(f.folder.path("data/py/py.txt"));
        TForm7& bare = f.open();
        bare.WordGrabbed(0, 0, U8("中"), 0);
        QVERIFY(bare.lblPy->text().isEmpty());
        // Still two entries, one from t and one from again; without a table the bare window
        // neither shows nor speaks a reading.
        QCOMPARE(f.spoken.size(), 2);
    }

    void offlineTheLearnerIsAskedToConnect() {
        Fixture f("[dict]\r\nautosearch=1\r\nselect=2\r\n[site]\r\ngoogle=HOST\r\n");
        f.platform.online = false;
        TForm7& t = f.open();
        t.WordGrabbed(0, 0, U8("中"), 0);
        // lastLookedUp stays empty after the offline message, so reporting the same character once
        // back online is not skipped as a repeat.
        QCOMPARE(f.memo(), QStringLiteral("Please connect to the network!"));
        QVERIFY(t.lastLookedUp().isEmpty());
        QVERIFY(f.served().isEmpty());
        // Back online, the same character is tried again.
        f.platform.online = true;
        t.WordGrabbed(0, 0, U8("中"), 0);
        QVERIFY(f.lookedUp());
        QCOMPARE(f.served().size(), 1);
    }

    void withoutAHostTheOfflineDictionaryAnswersEvenOffline() {
        // No site host is set, so the look-up is answered from the offline dictionary, even with
        // the platform offline. The memo lists each reading of 行 with its numbered senses.
        Fixture f("[dict]\r\nautosearch=1\r\nselect=2\r\n");
        f.platform.online = false;
        TForm7& t = f.open();
        t.WordGrabbed(0, 0, U8("行"), 0);
        QVERIFY(f.lookedUp());
        QCOMPARE(f.memo(),
                 U8("行 xíng\n1. to walk\n2. capable\n\n行 háng\n1. row\n2. line of business\n"));
        QVERIFY(f.served().isEmpty());
    }

    void aFailedRequestSaysNetworkErrorAndCountsAsDone() {
        Fixture f(QStringLiteral("[dict]\r\nautosearch=1\r\nselect=2\r\n[site]\r\ngoogle=") +
                  testing::RefusingBase() + "\r\n");
        TForm7& t = f.open();
        t.WordGrabbed(0, 0, U8("中"), 0);
        QVERIFY(f.lookedUp());
        // The failed request still counts as done. 中 becomes the last looked-up character, so the
        // next report of it starts nothing and the error text stays.
        QCOMPARE(f.memo(), QStringLiteral("Network error."));
        t.WordGrabbed(0, 0, U8("中"), 0);
        QVERIFY(!t.lookupRunning());
        QCOMPARE(f.memo(), QStringLiteral("Network error."));
    }

    // Shows that a stalled look-up blocks neither the event loop nor a newer character, and that
    // its late result is dropped. The slow reply for 中 uses the DrEye page, so if it were shown,
    // the memo would differ from the Google text checked at the end.
    void aStalledServerLeavesTheWindowResponsiveAndANewerCharacterWins() {
        // The page for 中 comes late; the one for 国 at once.
        testing::LoopbackServer slow;
        std::mutex mutex;
        std::condition_variable cv;
        bool release = false;
        slow.server().Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
            if (req.target.find("%E4%B8%AD") != std::string::npos) {
                std::unique_lock lock(mutex);
                // Holds the reply for 中 until the test releases it, or for at most 5 s.
                cv.wait_for(lock, std::chrono::seconds(5), [&] { return release; });
                res.set_content(testing::DrEyeChinesePage().toStdString(),
                                "text/html; charset=utf-8");
            } else {
                res.set_content(testing::GooglePage().toStdString(), "text/html; charset=utf-8");
            }
        });
        Fixture f("[dict]\r\nautosearch=1\r\nselect=2\r\n[site]\r\ngoogle=" + slow.base() + "\r\n");
        TForm7& t = f.open();
        t.WordGrabbed(0, 0, U8("中"), 0);
        QCOMPARE(f.memo(), U8("Searching……"));
        bool fired = false;
        // Waiting on a timer only succeeds if the event loop keeps turning while the request for 中
        // is stuck.
        QTimer::singleShot(20, [&fired] { fired = true; });
        QVERIFY(QTest::qWaitFor([&fired] { return fired; }, 1000));
        QVERIFY(t.lookupRunning());
        t.WordGrabbed(0, 0, U8("国"), 0);
        QVERIFY(QTest::qWaitFor([&f] { return f.memo() != U8("Searching……"); }, 5000));
        const QString google = testing::GoogleMeaningsText().replace("\r\n", "\n");
        QCOMPARE(f.memo(), google);
        {
            const std::lock_guard lock(mutex);
            release = true;
        }
        cv.notify_all();
        QVERIFY(QTest::qWaitFor([&t] { return !t.lookupRunning(); }, 5000));
        // Gives a result that was queued when the stalled look-up ended the chance to reach the
        // window, before the memo is checked against it.
        QTest::qWait(50);
        QCOMPARE(f.memo(), google);
        QCOMPARE(t.lastLookedUp(), U8("国"));
    }

    // Every way a host can misbehave: the meanings show exactly when the page came whole,
    // every other end says "Network error.", the window keeps serving events meanwhile, and no
    // look-up thread outlives the window.
    void everyHostFaultEndsInTheMeaningsOrNetworkError() {
        using testing::FaultServer;
        const QString meanings = testing::GoogleMeaningsText().replace("\r\n", "\n");
        // Runs one fault against a fresh window; delivers tells whether that fault still lets the
        // whole page arrive. The 1500 ms total timeout stops stalling faults well inside
        // lookedUp's 10 s wait.
        auto check = [&](FaultServer::Fault fault, bool delivers) {
            FaultServer host(fault, testing::GooglePage().toUtf8());
            host.trickleGap = std::chrono::milliseconds(1);
            Fixture f("[dict]\r\nautosearch=1\r\nselect=2\r\n[site]\r\ngoogle=" + host.base() +
                      "\r\n");
            TForm7& t = f.open();
            t.requestOptions.totalTimeoutMs = 1500;
            testing::LoopWatch watch;
            t.WordGrabbed(0, 0, U8("中"), 0);
            QVERIFY(f.lookedUp());
            // LoopWatch records the longest pause between event-loop turns; a gap of
            // kBlockedLoopMs or more means the look-up blocked the window.
            QVERIFY2(watch.longestGapMs() < testing::kBlockedLoopMs,
                     qPrintable(QString::number(watch.longestGapMs())));
            QCOMPARE(f.memo(), delivers ? meanings : QStringLiteral("Network error."));
            QVERIFY(f.platform.messageBoxes.isEmpty());
        };
        const testing::SweepThreads threads = testing::SweepHostFaultsQt(check);
        // The sweep counts threads before and after running every fault; equal counts mean no
        // look-up thread outlived its window.
        QCOMPARE(threads.after, threads.before);
    }

    // Closing the translator while the host stalls ends the look-up at once.
    void closingDuringAStalledLookupEndsIt() {
        using testing::FaultServer;
        for (const FaultServer::Fault fault : testing::kStallingFaults) {
            qInfo("%s", FaultServer::Name(fault));
            FaultServer host(fault, testing::GooglePage().toUtf8());
            Fixture f("[dict]\r\nautosearch=1\r\nselect=2\r\n[site]\r\ngoogle=" + host.base() +
                      "\r\n");
            TForm7& t = f.open();
            // The 30 s timeout is far longer than the 3 s limit below, so only closing the window
            // can end the look-up in time.
            t.requestOptions.totalTimeoutMs = 30000;
            t.WordGrabbed(0, 0, U8("中"), 0);
            QTest::qWait(300);
            QVERIFY(t.lookupRunning());
            QElapsedTimer clock;
            clock.start();
            // Destroying the window must cut the stalled request short instead of waiting for the
            // host.
            f.form.reset();
            QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        }
    }

    void hidesAfterTenIdleSeconds() {
        Fixture f("[dict]\r\nautosearch=0\r\n");
        TForm7& t = f.open();
        QVERIFY(!t.Timer1->isActive());
        t.WordGrabbed(300, 100, U8("中"), 0);
        QVERIFY(t.Timer1->isActive());
        QCOMPARE(t.Timer1->interval(), 1000);
        // Timer1 ticks once a second; nine ticks keep the window where it is, and the tenth parks
        // it off screen.
        for (int second = 1; second < 10; ++second) t.Timer1Timer();
        QCOMPARE(t.pos(), QPoint(300, 100));
        // A report, even of a non-Chinese character, starts the count again.
        t.WordGrabbed(300, 100, U8("a"), 0);
        for (int second = 1; second < 10; ++second) t.Timer1Timer();
        QCOMPARE(t.pos(), QPoint(300, 100));
        // Tenth tick since the last report: x returns to -260, y is kept at 100 and the timer
        // stops.
        t.Timer1Timer();
        QCOMPARE(t.pos(), QPoint(-260, 100));
        QVERIFY(!t.Timer1->isActive());
    }

    void dragsByItsStripAndBackground() {
        Fixture f("[dict]\r\nautosearch=0\r\n");
        TForm7& t = f.open();
        t.WordGrabbed(100, 100, U8("中"), 0);
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        // Press, move and release, with the move shifted by `by` in both local and global
        // coordinates, so the window should end up moved by the same amount.
        auto drag = [](QWidget* w, QPoint from, QPoint by) {
            const QPoint global = w->mapToGlobal(from);
            QMouseEvent press(QEvent::MouseButtonPress, from, global, Qt::LeftButton,
                              Qt::LeftButton, {});
            QApplication::sendEvent(w, &press);
            QMouseEvent move(QEvent::MouseMove, from + by, global + by, Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(w, &move);
            QMouseEvent release(QEvent::MouseButtonRelease, from + by, global + by, Qt::LeftButton,
                                {}, {});
            QApplication::sendEvent(w, &release);
        };
        drag(t.Image1, QPoint(40, 10), QPoint(30, 15));
        // Drag on the strip: (100,100) + (30,15) gives (130,115).
        QCOMPARE(t.pos(), QPoint(130, 115));
        drag(&t, QPoint(252, 110), QPoint(-20, -10));
        // Drag on the window background: (130,115) + (-20,-10) gives (110,105).
        QCOMPARE(t.pos(), QPoint(110, 105));
        // A move without a press does not drag.
        QMouseEvent stray(QEvent::MouseMove, QPointF(10, 10), t.mapToGlobal(QPointF(10, 10)),
                          Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(t.Image1, &stray);
        QCOMPARE(t.pos(), QPoint(110, 105));
    }

    void binaryGarbageIsHarmless() {
        Fixture f("[dict]\r\nautosearch=1\r\nselect=2\r\n");
        TForm7& t = f.open();
        // A fixed seed makes each run send the same 200 reports. The texts are random bytes
        // decoded as UTF-8, and indices run from -5 to 499, so many fall outside the text.
        QRandomGenerator random(19);
        for (int round = 0; round < 200; ++round) {
            QByteArray bytes(random.bounded(1, 400), Qt::Uninitialized);
            for (char& b : bytes) b = static_cast<char>(random.bounded(256));
            const QString text = QString::fromUtf8(bytes);
            const int index = static_cast<int>(random.bounded(-5, 500));
            QVERIFY(t.WordGrabbed(random.bounded(2000), random.bounded(2000), text, index));
        }
        // No host is set, so any look-up started goes to the offline dictionary; this wait checks
        // that the last one ended with the placeholder cleared.
        QVERIFY(f.lookedUp());
    }

    void theSwitchOpensAndClosesTheTranslator() {
        Fixture f("[dict]\r\nautosearch=0\r\n");
        auto* sw = f.window->findChild<TranslatorSwitch*>();
        QVERIFY(sw);
        // Set before the first click, so the translator the switch creates gets a fake grabber
        // instead of a real one.
        sw->grabberFactory = [](QWidget*) { return std::make_unique<FakeGrabber>(); };
        ImageControl* img = f.window->frame()->imgQuci;
        QCOMPARE(sw->hint(), QStringLiteral("open"));
        QCOMPARE(img->pictureName(), QStringLiteral("QUCI2"));
        QVERIFY(!sw->translator());

        QTest::mouseClick(img, Qt::LeftButton);
        QCOMPARE(sw->hint(), QStringLiteral("close"));
        QCOMPARE(img->pictureName(), QStringLiteral("QUCI1"));
        QPointer<TForm7> first = sw->translator();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QCOMPARE(first->x(), -260);
        // QUCI1 shows that the switch is open and QUCI2 that it is closed. The new window appears
        // but stays parked at x -260 until a report arrives.
        QCOMPARE(FakeGrabber::alive, 1);

        QTest::mouseClick(img, Qt::LeftButton);
        QCOMPARE(sw->hint(), QStringLiteral("open"));
        QCOMPARE(img->pictureName(), QStringLiteral("QUCI2"));
        QCOMPARE(FakeGrabber::alive, 0);
        // The grabber is gone as soon as the switch closes, but the window itself is deleted
        // later, hence the wait on the QPointer.
        QVERIFY(QTest::qWaitFor([&first] { return first.isNull(); }));

        // Each opening makes a new window; its close button ends it and resets the switch.
        QTest::mouseClick(img, Qt::LeftButton);
        QPointer<TForm7> second = sw->translator();
        QVERIFY(second);
        auto* grabber = static_cast<FakeGrabber*>(second->grabber());
        grabber->send(50, 60, U8("中"), 0);
        QCOMPARE(second->lblHz->text(), U8("中"));
        // The translator's own close button must also reset the switch's hint and picture, not
        // only end the window.
        QTest::mouseClick(second->SpeedButton1, Qt::LeftButton);
        QCOMPARE(sw->hint(), QStringLiteral("open"));
        QCOMPARE(img->pictureName(), QStringLiteral("QUCI2"));
        QCOMPARE(FakeGrabber::alive, 0);
        QVERIFY(QTest::qWaitFor([&second] { return second.isNull(); }));

        // Quitting with the translator open takes it along.
        QTest::mouseClick(img, Qt::LeftButton);
        QPointer<TForm7> third = sw->translator();
        f.window.reset();
        // Checked right after reset with no wait: destroying the main window takes the translator
        // with it at once.
        QVERIFY(third.isNull());
        QCOMPARE(FakeGrabber::alive, 0);
    }

    // Maps each language index of ComboBox1 to the hover text expected while the translator is
    // closed and while it is open.
    void theHoverTextSpeaksTheChosenLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("closed");
        QTest::addColumn<QString>("open");
        QTest::newRow("English") << 0 << "Open cursor translator"
                                 << "Close cursor translator";
        QTest::newRow("简体中文") << 1 << U8("打开屏幕取词") << U8("关闭屏幕取词");
        QTest::newRow("繁體中文") << 2 << U8("打開螢幕取詞") << U8("關閉螢幕取詞");
        QTest::newRow("日本語") << 3 << U8("オープンカーソル翻訳") << U8("閉じるカーソル翻訳");
    }
    void theHoverTextSpeaksTheChosenLanguage() {
        QFETCH(int, language);
        QFETCH(QString, closed);
        QFETCH(QString, open);
        Fixture f("[dict]\r\nautosearch=0\r\n");
        auto* sw = f.window->findChild<TranslatorSwitch*>();
        sw->grabberFactory = [](QWidget*) { return std::make_unique<FakeGrabber>(); };
        ImageControl* img = f.window->frame()->imgQuci;
        QLabel* label = f.window->frame()->lblQuci;
        {
            const QSignalBlocker block(f.window->ComboBox1);
            // The blocker keeps the index change from emitting signals; the switch picks the
            // language up from the combo box when the pointer hovers.
            f.window->ComboBox1->setCurrentIndex(language);
        }
        // Sent straight to the control: the offscreen platform has no pointer to move.
        const auto hover = [img] {
            const QPoint p(5, 5);
            QMouseEvent move(QEvent::MouseMove, p, img->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(img, &move);
        };
        QVERIFY(label->isHidden());
        hover();
        QVERIFY(!label->isHidden());
        QCOMPARE(label->text(), closed);
        QTest::mouseClick(img, Qt::LeftButton);
        hover();
        QCOMPARE(label->text(), open);
        // Leaving the image hides the hover label again.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(img, &leave);
        QVERIFY(label->isHidden());
    }

    void anotherLanguageIndexKeepsTheHoverText() {
        Fixture f("[dict]\r\nautosearch=0\r\n");
        auto* sw = f.window->findChild<TranslatorSwitch*>();
        QLabel* label = f.window->frame()->lblQuci;
        label->setText("as before");
        f.window->ComboBox1->addItem("Esperanto");
        {
            const QSignalBlocker block(f.window->ComboBox1);
            // Index 4 has no entry in the switch's texts, so hovering shows the label but leaves
            // its text unchanged.
            f.window->ComboBox1->setCurrentIndex(4);
        }
        sw->imgQuciMouseMove();
        QVERIFY(!label->isHidden());
        QCOMPARE(label->text(), QStringLiteral("as before"));
    }
};

QTEST_MAIN(TranslatorTest)
#include "translator_test.moc"
