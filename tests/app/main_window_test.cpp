/*
 * Qt Test cases that start the main window on a fake platform and check what start-up leaves
 * behind: the applied language and chooser index, the version label, filled grids and lists,
 * placed practice controls, and which pages exist or are built. Each case makes its own fixture,
 * so option.ini and data files written before start() shape only that window. Further cases check
 * the splash window's placement, its closing by click and by tick, and its shared tick counter.
 * Others check quitting during syllable playback and how the Qt platform shows message boxes.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QtTest>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/navigation.h"
#include "app/navigation_model.h"
#include "app/page_registry.h"
#include "app/program.h"
#include "app/splash.h"
#include "app/window_frame.h"
#include "main_window_fixture.h"
#include "pages/characters/conversion_page.h"
#include "pages/pronunciation/practice_page.h"
#include "pinyin/event_pacer.h"
#include "services/qt_platform.h"

using namespace velmora;
using velmora::testing::FakePlatform;
using velmora::testing::TempProgramFolder;

class MainWindowTest : public QObject {
    Q_OBJECT

    using Fixture = velmora::testing::MainWindowFixture;

private slots:
    // With no option.ini the fixture writes nothing, so every value here is a start-up default:
    // the first chooser entry, no message boxes, highlight id 0, level tab 1 and list position 1.
    void withoutOptionsStartsInEnglishWithDefaults() {
        Fixture f;
        MainWindow& w = f.start();
        QCOMPARE(w.appliedLanguage(), QString("english"));
        QCOMPARE(w.ComboBox1->currentIndex(), 0);
        QCOMPARE(w.lbl_ver->text(), QString("4.51"));
        QCOMPARE(w.yy->text(), QString("3"));
        QVERIFY(f.platform.messageBoxes.isEmpty());
        QCOMPARE(f.context->HighlightedItemId, QString("0"));
        QCOMPARE(f.context->CurrentLevelTab, QString("1"));
        QCOMPARE(f.context->CharListPosition, 1);
        QCOMPARE(w.currentPageId(), QString("smxx"));
    }

    // Code 0 follows the platform's language id: 1028 and 2052 give their own files and chooser
    // indexes, and any other id, such as 1041, falls back to english at index 0. Other codes pick
    // a file directly. Code 7 gets an empty file name with index 0, and a code that is not a
    // number gives english even on 2052.
    void languageCodeFollowsTheSystem_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("languageId");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("index");
        QTest::newRow("0 on 1028") << "0" << 1028 << "Traditional Chinese" << 2;
        QTest::newRow("0 on 2052") << "0" << 2052 << "Simplified Chinese" << 1;
        QTest::newRow("0 on 1041") << "0" << 1041 << "english" << 0;
        QTest::newRow("1") << "1" << 1033 << "Japanese" << 3;
        QTest::newRow("4") << "4" << 1033 << "Traditional Chinese" << 2;
        QTest::newRow("7") << "7" << 1033 << "" << 0;
        QTest::newRow("not a number") << "zh" << 2052 << "english" << 0;
    }
    void languageCodeFollowsTheSystem() {
        QFETCH(QString, code);
        QFETCH(int, languageId);
        QFETCH(QString, file);
        QFETCH(int, index);
        // Builds an option.ini with CRLF line ends that holds only the language code; the language
        // id goes to the fake platform.
        Fixture f(QStringLiteral("[language]\r\nlanguage=%1\r\n").arg(code),
                  static_cast<std::uint16_t>(languageId));
        MainWindow& w = f.start();
        QCOMPARE(w.appliedLanguage(), file);
        QCOMPARE(w.ComboBox1->currentIndex(), index);
        QCOMPARE(w.yy->text(), code);
        // Setting the chooser at start-up writes nothing back.
        QCOMPARE(f.context->options().read("language", "language", "none"), code);
    }

    // A Version key in option.ini replaces the default 4.51 that the version label shows
    // otherwise.
    void versionComesFromOptions() {
        Fixture f("[Version]\r\nVersion=5.2\r\n");
        QCOMPARE(f.start().lbl_ver->text(), QString("5.2"));
    }

    void gridsAreFilled() {
        Fixture f;
        MainWindow& w = f.start();
        auto* initials = w.findChild<StringGrid*>("TntStringGrid1");
        auto* spelling = w.findChild<StringGrid*>("StringGrid1");
        auto* finals = w.findChild<StringGrid*>("TntStringGrid2");
        // A null from findChild fails here, before any cell is read.
        QVERIFY(initials && spelling && finals);
        // Each grid is checked at a filled cell and at the empty cell just past it, e.g. cell(1,
        // 5) holds text and cell(1, 6) is empty, so extra entries would be caught.
        QCOMPARE(initials->cell(0, 14), QString("zh"));
        QCOMPARE(initials->cell(1, 5), QString("s"));
        QCOMPARE(initials->cell(1, 6), QString());
        QCOMPARE(spelling->cell(1, 9), QString("y"));
        QCOMPARE(spelling->cell(1, 10), QString());
        QCOMPARE(finals->cell(0, 5), QString("ü"));
        QCOMPARE(finals->cell(2, 3), QString("iong"));
        QCOMPARE(finals->cell(2, 6), QString());
    }

    void practiceControlsArePlaced() {
        Fixture f;
        MainWindow& w = f.start();
        PracticePage* p = w.pageOf<PracticePage>();
        // 28 word labels, 28 reading labels and 14 speakers, so there are two words for each
        // speaker.
        QCOMPARE(p->PracticeWordLabels.size(), 28);
        QCOMPARE(p->PracticePinyinLabels.size(), 28);
        QCOMPARE(p->PracticeSoundImages.size(), 14);
        // Seven rows of two pairs: each pair behind its speaker, the reading above the word,
        // nothing covering anything else.
        QList<QWidget*> placed;
        for (int i = 0; i < 28; ++i) {
            placed << p->PracticeWordLabels[i] << p->PracticePinyinLabels[i];
            // QRect::bottom() is y + height - 1, so bottom + 1 equal to the word's y means the
            // reading sits directly on the word, with neither a gap nor an overlap.
            QCOMPARE(p->PracticePinyinLabels[i]->geometry().bottom() + 1,
                     p->PracticeWordLabels[i]->y());
            QCOMPARE(p->PracticePinyinLabels[i]->x(), p->PracticeWordLabels[i]->x());
        }
        for (ImageControl* speaker : p->PracticeSoundImages) placed << speaker;
        // Each pair of the 70 placed widgets is tested once (70 * 69 / 2 = 2415 checks); the
        // failure message gives the two indexes into placed.
        for (int a = 0; a < placed.size(); ++a) {
            for (int b = a + 1; b < placed.size(); ++b) {
                QVERIFY2(!placed[a]->geometry().intersects(placed[b]->geometry()),
                         qPrintable(QString("%1 and %2").arg(a).arg(b)));
            }
        }
        // Speaker 0 is left of word 0, speaker 1 lies between words 1 and 2, and word 4 is lower
        // than word 0, which makes four words to a row.
        QVERIFY(p->PracticeSoundImages[0]->x() < p->PracticeWordLabels[0]->x());
        QVERIFY(p->PracticeSoundImages[1]->x() > p->PracticeWordLabels[1]->geometry().right());
        QVERIFY(p->PracticeSoundImages[1]->x() < p->PracticeWordLabels[2]->x());
        QVERIFY(p->PracticeWordLabels[4]->y() > p->PracticeWordLabels[0]->y());
        // The labels are parented straight to the pylx page and carry no object name, so they are
        // reached through the page's lists rather than through findChild.
        QCOMPARE(p->PracticeWordLabels[0]->parentWidget(), w.page("pylx"));
        QVERIFY(p->PracticeWordLabels[0]->objectName().isEmpty());
    }

    void pictureCardListsLoadOrStayEmpty() {
        Fixture f;
        // card_list.txt names two categories, which gives two combo entries with the first one
        // chosen. The first category's list file has one line, so the list shows one entry.
        f.folder.writeText("data/picture/card_list.txt", "fruit\r\nanimals\r\n");
        f.folder.writeText("data/picture/fruit/fruit-list.txt",
                           QStringLiteral("苹果,Apple,píng guǒ\r\n"));
        MainWindow& w = f.start();
        auto* cmb = w.findChild<QComboBox*>("cmb_lb");
        auto* lst = w.findChild<QListWidget*>("lst_js");
        QCOMPARE(cmb->count(), 2);
        QCOMPARE(cmb->currentIndex(), 0);
        QCOMPARE(lst->count(), 1);

        // A second fixture with no data files checks the empty case in a folder of its own.
        Fixture empty;
        MainWindow& w2 = empty.start();
        QCOMPARE(w2.findChild<QComboBox*>("cmb_lb")->count(), 0);
        QCOMPARE(w2.findChild<QListWidget*>("lst_js")->count(), 0);
        // Start-up went on after the missing lists.
        QCOMPARE(w2.pageOf<PracticePage>()->PracticeWordLabels.size(), 28);
    }

    void tablesAreLoadedAtStartup() {
        Fixture f;
        f.folder.writeTable("data/py/py.txt", QStringLiteral(" 中zhōnɡ \r\n"), true);
        f.start();
        // The table text keeps its surrounding spaces and CRLF exactly as they were written to the
        // file.
        QCOMPARE(f.context->stores.PyTableText, QStringLiteral(" 中zhōnɡ \r\n"));
    }

    void hintListsHoldTheirTexts() {
        Fixture f;
        MainWindow& w = f.start();
        // Indexes 0 and 19 of hint_ch and index 13 of hint_eng pin the list order. The hint line
        // starts with the English welcome text.
        QCOMPARE(w.hint_ch->item(0)->text(), QStringLiteral("欢迎您使用Velmora软件"));
        QCOMPARE(w.hint_ch->item(19)->text(), QStringLiteral("将中文翻译成英语"));
        QCOMPARE(w.hint_eng->item(13)->text(), QStringLiteral("掌握HSK中3000餘條辭彙"));
        QCOMPARE(w.lbl_hint->text(), QString("Wellcome to use Velmora"));
    }

    void everyPageIsInTheStack() {
        Fixture f;
        MainWindow& w = f.start();
        // Each listed page id must resolve to a widget whose parent is Notebook1 itself.
        for (const char* id : {"smxx", "ymxx", "pd", "pylx", "dzxx", "xxhz", "hsk", "ktsz", "pyzh",
                               "kyyd", "kecheng", "dh", "zd", "account"}) {
            QWidget* p = w.page(id);
            QVERIFY2(p, id);
            QCOMPARE(p->parentWidget(), w.Notebook1);
        }
    }

    void splashPlacementRoundsHalvesToEven() {
        // (1024 - 648) / 2 = 188 and (768 - 468) / 2 = 150 come out whole, so no rounding takes
        // part in this first case.
        QCOMPARE(Tsplash::PlacementFor(QSize(1024, 768)), QPoint(188, 150));
        // (1025 - 648) / 2 = 188.5 -> 188; (771 - 468) / 2 = 151.5 -> 152.
        QCOMPARE(Tsplash::PlacementFor(QSize(1025, 771)), QPoint(188, 152));
    }

    void clickClosesTheSplash() {
        Tsplash splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        auto* picture = splash.findChild<ImageControl*>("TntImage1");
        // Clicking the TntImage1 picture hides the splash at once, with no timer tick needed.
        QTest::mouseClick(picture, Qt::LeftButton);
        QVERIFY(!splash.isVisible());
    }

    void splashClosesOnTheEighthTickAndResetsTheCounter() {
        // The counter is assignable and is shared between splashes (the second splash below sees
        // it), so it is zeroed first to keep the count independent of earlier cases.
        Tsplash::TickCounter() = 0;
        Tsplash splash;
        splash.show();
        // Timer1Timer is called directly instead of waiting on the timer. The eighth call closes
        // the splash, stops Timer1 and leaves the counter at 1, not 0.
        for (int i = 0; i < 7; ++i) splash.Timer1Timer();
        QVERIFY(splash.isVisible());
        splash.Timer1Timer();
        QVERIFY(!splash.isVisible());
        QVERIFY(!splash.Timer1()->isActive());
        QCOMPARE(Tsplash::TickCounter(), 1);
        // A second splash (the About box) shares the counter: seven ticks close it.
        Tsplash about;
        about.show();
        for (int i = 0; i < 7; ++i) about.Timer1Timer();
        QVERIFY(!about.isVisible());
    }

    void startupClosesTheSplash() {
        TempProgramFolder folder;
        FakePlatform platform;
        velmora::testing::FakeAudioEngine engine;
        AppContext context(folder.paths(), platform, engine);
        // StartProgram runs the whole start-up on a plain context and must end with the splash
        // hidden and the main window visible.
        ProgramWindows windows = StartProgram(context);
        QVERIFY(!windows.splash->isVisible());
        QVERIFY(windows.window->isVisible());
    }

    void pagesAreBuiltOnFirstEntryExceptThoseStartUpFills() {
        Fixture f;
        MainWindow& w = f.start();
        PageRegistry& pages = w.pages();
        // Pages filled at start-up are already built; ShowPage builds the others on first entry.
        for (const char* id : {"smxx", "ymxx", "pd", "pylx", "ktsz"}) {
            QVERIFY2(pages.builtPage(id), id);
        }
        for (const char* id : {"pyzh", "dzxx", "zd", "account"}) QVERIFY2(!pages.builtPage(id), id);
        w.ShowPage("pyzh");
        QVERIFY(qobject_cast<ConversionPage*>(pages.builtPage("pyzh")));
        QCOMPARE(w.currentPageId(), QString("pyzh"));
        w.ShowPage("dzxx");
        QVERIFY(pages.builtPage("dzxx"));
        // A page without a class yet is an empty page with its background.
        for (const PageSpec& spec : PageSpecs()) {
            // Only specs without a create function are shown here. Each must still build a page
            // whose only descendant widget is its background.
            if (spec.create) continue;
            w.ShowPage(spec.id);
            QVERIFY2(pages.builtPage(spec.id), spec.id);
            QCOMPARE(w.page(spec.id)->findChildren<QWidget*>().size(), 1);
        }
        // An unknown id gives no page.
        QVERIFY(!pages.page("nonesuch"));
        // Built later, a page is laid out for the window's size at once.
        QVERIFY(w.pageOf<ConversionPage>()->TntMemo10->width() > 100);
    }

    void webSiteAndEmailWithoutAnAddressSaySo() {
        Fixture f;
        MainWindow& w = f.start();
        // Three clicks with no [site] section give three message boxes. The first two name the web
        // and email keys, and no address is opened.
        w.navigation()->ToolClick(2);
        w.navigation()->ToolClick(3);
        w.navigation()->ItemClick(nav::ItemIndex("img_online"));
        QCOMPARE(f.platform.messageBoxes.size(), 3);
        QVERIFY(f.platform.messageBoxes[0].text.contains("\"web\""));
        QVERIFY(f.platform.messageBoxes[1].text.contains("\"email\""));
        QVERIFY(f.platform.openedUrls.isEmpty());
    }

    void quittingSilencesTheSyllablePlayer() {
        // The quit is confirmed while the player lets events run before its first syllable:
        // nothing sounds after that.
        struct QuitPacer : EventPacer {
            // Run from processPendingEvents, i.e. while PlayPinyinSyllables lets events through;
            // when it is empty, nothing happens.
            std::function<void()> onEvents;
            void processPendingEvents() override {
                if (onEvents) onEvents();
            }
            // Returns at once, so the pacer adds no real delay between syllables.
            bool wait(int) override { return true; }
        } pacer;
        Fixture f;
        // Every sound file opens, so the silence checked below comes from the quit and not from
        // missing files.
        f.engine.opens = [](const QString&) { return true; };
        MainWindow& w = f.start();
        // The player is switched to this pacer only after start-up, so the quit hook sees just the
        // calls below.
        f.context->syllables.setPacer(pacer);
        // The fake platform answers the quit confirmation with Yes.
        f.platform.answers = {Platform::Yes};
        pacer.onEvents = [&] { w.frame()->ConfirmQuit(); };
        // Start-up sounds are cleared so that playedPaths() reflects only the syllable calls.
        f.engine.events.clear();
        f.context->syllables.PlayPinyinSyllables(QString::fromUtf8("mā ma"));
        QVERIFY(f.engine.playedPaths().isEmpty());
        // With the hook removed, a later call after the quit still plays nothing.
        pacer.onEvents = nullptr;
        f.context->syllables.PlayPinyinSyllables(QString::fromUtf8("mā"));
        QVERIFY(f.engine.playedPaths().isEmpty());
    }

    void messageBoxesShowPlainTextWithTheirOwnCaption() {
        QtPlatform platform;
        QString format, title;
        // QtPlatform shows a real QMessageBox. This zero-delay timer fires inside its modal loop,
        // records the text format and caption, and closes the box with No so that messageBox
        // returns.
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                    format = box->textFormat() == Qt::PlainText ? "plain" : "other";
                    title = box->windowTitle();
                    box->done(QMessageBox::No);
                }
            }
        });
        // The markup in the text must be shown as plain text, and the caption argument must become
        // the window title.
        platform.messageBox("<b>4.6</b>", "license", Platform::Icon::Question,
                            Platform::Yes | Platform::No);
        QCOMPARE(format, QString("plain"));
        QCOMPARE(title, QString("license"));
    }

    void splashIsPaintedBeforeStartUpWork() {
        Tsplash splash;
        // ShowPainted must leave the splash painted before it returns, with no event-loop turn
        // from the test.
        splash.ShowPainted();
        QVERIFY(splash.painted());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
