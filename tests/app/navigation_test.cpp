/*
 * Qt Test cases that drive the navigation column of a shown 1024 x 768 main window, both through
 * real mouse events and through direct calls. They check pictures, label colours, tab and arrow
 * positions, the current page, click sounds and the hint line. Small helpers find controls by
 * object name and abort the run when one is missing, hover or click at a control's centre, and
 * gather click-sound file names from the fake engine. Toolbar cases check opened addresses, the
 * modal About splash and the help viewer, and one case checks that each picture name listed has
 * artwork.
 */
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include "app/controls.h"
#include "app/help_viewer.h"
#include "app/navigation.h"
#include "app/splash.h"
#include "app/window_frame.h"
#include "main_window_fixture.h"
#include "resources/art.h"

using namespace velmora;
using velmora::testing::MainWindowFixture;

namespace {

// Finds an image control by object name. qFatal ends the whole run when it is missing, so a wrong
// name fails at once instead of crashing on a null pointer; Label works the same way.
ImageControl* Img(const MainWindow& w, const char* name) {
    auto* img = w.findChild<ImageControl*>(QString::fromLatin1(name));
    if (!img) qFatal("no image %s", name);
    return img;
}

QLabel* Label(const MainWindow& w, const char* name) {
    auto* label = w.findChild<QLabel*>(QString::fromLatin1(name));
    if (!label) qFatal("no label %s", name);
    return label;
}

// Lower-cases the picture name, so expectations need not match the case it was stored in.
QString Picture(const MainWindow& w, const char* name) {
    return Img(w, name)->pictureName().toLower();
}

// The label's WindowText colour, compared against LabelColour(true) for hovered labels and
// LabelColour(false) for plain ones.
QColor TextColour(const MainWindow& w, const char* label) {
    return Label(w, label)->palette().color(QPalette::WindowText);
}

// The pointer moves over a control.
void Hover(QWidget* widget) {
    // A MouseMove with no buttons at the control's centre, delivered synchronously by sendEvent,
    // so the control's hover handling has run when Hover returns.
    const QPoint p(widget->width() / 2, widget->height() / 2);
    QMouseEvent move(QEvent::MouseMove, p, widget->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void Hover(const MainWindow& w, const char* name) {
    QWidget* widget = w.findChild<QWidget*>(QString::fromLatin1(name));
    if (!widget) qFatal("no control %s", name);
    Hover(widget);
}

void Click(const MainWindow& w, const char* name) {
    // Clicks the named control at its centre with the left button; qFatal ends the run if no
    // widget has that name.
    QWidget* widget = w.findChild<QWidget*>(QString::fromLatin1(name));
    if (!widget) qFatal("no control %s", name);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

QStringList ClickSounds(const MainWindowFixture& f) {
    QStringList names;
    // Keeps only the file name of each click-sound path, e.g. a path ending in /sound2.wav gives
    // sound2.wav.
    for (const QString& path : f.engine.clickPaths()) names << path.section(QLatin1Char('/'), -1);
    return names;
}

// Tops of the movable tabs and their labels, in a fixed order.
QList<int> TabTops(const MainWindow& w) {
    QList<int> tops;
    // Order: Image1..Image4, then lbl_cj, lbl_zj, lbl_gj and lbl_wl, which matches the tops column
    // of tabsMoveAndOpenTheirGroup.
    for (const char* name : {"Image1", "Image2", "Image3", "Image4"}) tops << Img(w, name)->y();
    for (const char* name : {"lbl_cj", "lbl_zj", "lbl_gj", "lbl_wl"}) tops << Label(w, name)->y();
    return tops;
}

// Runs `check` on the first visible splash once the modal loop runs, then closes it.
void WhenAboutBoxShows(const std::function<void(Tsplash*)>& check) {
    // The zero-delay timer fires inside the About box's modal loop after the triggering click has
    // started it. If no splash is visible by then, qFatal stops the run.
    QTimer::singleShot(0, [check] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* splash = qobject_cast<Tsplash*>(top); splash && splash->isVisible()) {
                check(splash);
                return;
            }
        }
        qFatal("no About box");
    });
}

}  // namespace

class NavigationTest : public QObject {
    Q_OBJECT

    // A started window at 1024 x 768, shown.
    struct Shown : MainWindowFixture {
        using MainWindowFixture::MainWindowFixture;
        // Sizes and shows the window, waits for it to be exposed, then calls relayout so that
        // positions are those of a 1024 x 768 window; qFatal ends the run if it is never exposed.
        MainWindow& open() {
            MainWindow& w = start();
            w.resize(1024, 768);
            w.show();
            if (!QTest::qWaitForWindowExposed(&w)) qFatal("window not exposed");
            w.relayout();
            return w;
        }
    };

private slots:
    // Tab 1 is open at start, so clicking its picture or caption plays no sound, moves no tab,
    // keeps the example view shown and stays on smxx.
    void clickingTheOpenBeginnerTabChangesNothing() {
        Shown f;
        MainWindow& w = f.open();
        // The example view is shown by hand so the test can see whether the click hides it.
        w.scrbox_shenmu->show();
        const QList<int> tops = TabTops(w);
        Click(w, "Image1");
        Click(w, "lbl_cj");
        QVERIFY(ClickSounds(f).isEmpty());
        QCOMPARE(TabTops(w), tops);
        QVERIFY(w.scrbox_shenmu->isVisible());
        QCOMPARE(w.currentPageId(), QString("smxx"));
        QCOMPARE(f.context->CurrentLevelTab, QString("1"));
    }

    void clickingTheOpenAdvancedTabOnlyBlanksTheExampleView() {
        Shown f;
        MainWindow& w = f.open();
        Click(w, "Image3");
        Click(w, "Img_zd");
        // Sounds and tops are recorded after the setup clicks, so only the caption click is
        // measured.
        const QStringList sounds = ClickSounds(f);
        const QList<int> tops = TabTops(w);
        w.scrbox_shenmu->show();
        Click(w, "lbl_gj");
        QVERIFY(!w.scrbox_shenmu->isVisible());
        QCOMPARE(ClickSounds(f), sounds);
        QCOMPARE(TabTops(w), tops);
        QCOMPARE(w.currentPageId(), QString("zd"));
        QCOMPARE(Picture(w, "Img_zd"), QString("9"));
    }

    void tabsMoveAndOpenTheirGroup_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<int>>("tops");  // Image1..4, lbl_cj..lbl_wl
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("sounds");
        // Image23 sits at 693 in a 1024 x 768 window.
        QTest::newRow("2") << 2 << QList<int>{60, 88, 637, 665, 66, 95, 643, 672} << "ktsz"
                           << QStringList{"sound1.wav"};
        // Opening tab 3 also runs its dialogue item, so the item click sound sound2.wav follows
        // sound1.wav; tabs 2 and 4 play only sound1.wav.
        QTest::newRow("3") << 3 << QList<int>{60, 88, 116, 665, 66, 95, 121, 672} << "dh"
                           << QStringList{"sound1.wav", "sound2.wav"};
        QTest::newRow("4") << 4 << QList<int>{60, 88, 116, 144, 66, 95, 121, 150} << "account"
                           << QStringList{"sound1.wav"};
    }
    void tabsMoveAndOpenTheirGroup() {
        QFETCH(int, tab);
        QFETCH(QList<int>, tops);
        QFETCH(QString, page);
        QFETCH(QStringList, sounds);
        Shown f;
        MainWindow& w = f.open();
        w.scrbox_shenmu->show();
        NavigationColumn* nav = w.navigation();
        nav->LevelTabClick(tab);
        QCOMPARE(TabTops(w), tops);
        QCOMPARE(f.context->CurrentLevelTab, QString::number(tab));
        // Only the panel of the opened tab is visible.
        for (int t = 0; t < 4; ++t) QCOMPARE(nav->panels[t]->isVisible(), t == tab - 1);
        QCOMPARE(w.currentPageId(), page);
        QCOMPARE(ClickSounds(f), sounds);
        QVERIFY(!w.scrbox_shenmu->isVisible());
        // The open panel fills the space between its tab and the next one.
        QWidget* panel = nav->panels[tab - 1];
        // The panel spans from 28 below its tab to the next tab's top. For tab 2 that is 88 + 28 =
        // 116 down to Image3 at 637, a height of 521; tab 4's panel runs down to Image23.
        QCOMPARE(panel->y(), tops[tab - 1] + 28);
        const int next = tab < 4 ? tops[tab] : Img(w, "Image23")->y();
        QCOMPARE(panel->y() + panel->height(), next);

        // Back to the beginner tab: everything below it returns to the bottom.
        nav->LevelTabClick(1);
        // Reopening tab 1 puts Image2, Image3 and Image4 back at 609, 637 and 665, stacked upward
        // from Image23 at 693.
        QCOMPARE(TabTops(w), (QList<int>{60, 609, 637, 665, 66, 615, 643, 672}));
        QCOMPARE(w.currentPageId(), QString("smxx"));
    }

    void theAdvancedTabRunsTheDialogueItem() {
        Shown f;
        MainWindow& w = f.open();
        // Opening tab 3 also selects the dialogue item: highlighted becomes 22, TntImage4 shows
        // dh1 and group 3's arrow sits at 18.
        Click(w, "Image3");
        QCOMPARE(f.context->HighlightedItemId, QString("22"));
        QCOMPARE(Picture(w, "TntImage4"), QString("dh1"));
        QCOMPARE(w.navigation()->arrows[2]->y(), 18);
    }

    void switchingFromAdvancedToIntermediateResetsGroupTwo() {
        Shown f;
        MainWindow& w = f.open();
        Click(w, "Image2");
        Click(w, "Img_hsk");
        Click(w, "Image3");
        // Reopening tab 2 after tab 3 drops the earlier Img_hsk choice. The page returns to ktsz,
        // Img_ktsz is selected again, the other items show h-prefixed pictures and the arrow is
        // back at 14.
        Click(w, "Image2");
        QCOMPARE(w.currentPageId(), QString("ktsz"));
        QCOMPARE(Picture(w, "Img_ktsz"), QString("4"));
        for (const char* icon : {"Img_dzxx", "Img_pyzh", "Img_xxhz", "Img_hsk"}) {
            QVERIFY2(Picture(w, icon).startsWith('h'), icon);
        }
        QCOMPARE(w.navigation()->arrows[1]->y(), 14);
    }

    void itemsOpenTheirPages_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("control");  // icon or label clicked
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("arrow");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("picture");
        // Each row gives the tab to open, the control clicked (an icon or its caption), the icon
        // whose picture changes, the page, the group's arrow top, the highlighted id and the
        // icon's new picture.
        QTest::newRow("initials") << 1 << "lbl_smxx"
                                  << "Img_smxx"
                                  << "smxx" << 22 << "8"
                                  << "8";
        QTest::newRow("finals") << 1 << "Img_ymxx"
                                << "Img_ymxx"
                                << "ymxx" << 102 << "9"
                                << "17";
        QTest::newRow("spelling") << 1 << "lbl_pd"
                                  << "Img_pd"
                                  << "pd" << 190 << "10"
                                  << "16";
        QTest::newRow("cards") << 2 << "Img_ktsz"
                               << "Img_ktsz"
                               << "ktsz" << 14 << "11"
                               << "4";
        QTest::newRow("characters") << 2 << "lbl_dzxx"
                                    << "Img_dzxx"
                                    << "dzxx" << 81 << "12"
                                    << "3";
        QTest::newRow("conversion") << 2 << "Img_pyzh"
                                    << "Img_pyzh"
                                    << "pyzh" << 147 << "23"
                                    << "1";
        QTest::newRow("writing") << 2 << "lbl_xxhz"
                                 << "Img_xxhz"
                                 << "xxhz" << 215 << "13"
                                 << "6";
        QTest::newRow("hsk") << 2 << "Img_hsk"
                             << "Img_hsk"
                             << "hsk" << 276 << "14"
                             << "14";
        QTest::newRow("dialogues") << 3 << "lbl_kc"
                                   << "TntImage4"
                                   << "dh" << 18 << "22"
                                   << "dh1";
        QTest::newRow("lessons") << 3 << "img_lesson"
                                 << "img_lesson"
                                 << "kecheng" << 75 << "15"
                                 << "10";
        QTest::newRow("practice") << 3 << "lbl_pylx"
                                  << "img_pylx"
                                  << "pylx" << 138 << "16"
                                  << "19";
        QTest::newRow("dictionary") << 3 << "Img_zd"
                                    << "Img_zd"
                                    << "zd" << 208 << "18"
                                    << "9";
        QTest::newRow("reading") << 3 << "lbl_kyyd"
                                 << "Img_kyyd"
                                 << "kyyd" << 266 << "19"
                                 << "15";
        QTest::newRow("account") << 4 << "lbl_Account"
                                 << "img_account"
                                 << "account" << 15 << "30"
                                 << "account";
    }
    void itemsOpenTheirPages() {
        QFETCH(int, tab);
        QFETCH(QString, control);
        QFETCH(QString, icon);
        QFETCH(QString, page);
        QFETCH(int, arrow);
        QFETCH(QString, id);
        QFETCH(QString, picture);
        Shown f;
        MainWindow& w = f.open();
        NavigationColumn* nav = w.navigation();
        // Tab 1 is already open at start, so only the other tabs need a click.
        if (tab != 1) nav->LevelTabClick(tab);
        // Start from another page of the group so that the click has something to change.
        const int group = tab;
        const NavItem* other = nullptr;
        for (const NavItem& it : nav->items) {
            if (it.spec->group == group && QLatin1String(it.spec->icon) != icon) other = &it;
        }
        nav->ItemClick(static_cast<int>(other - nav->items.data()));
        // Clearing engine events drops the tab and setup click sounds, so the single sound2.wav
        // must come from the tested click.
        f.engine.events.clear();
        w.scrbox_shenmu->show();

        Click(w, control.toLatin1().constData());
        QCOMPARE(w.currentPageId(), page);
        QCOMPARE(nav->arrows[group - 1]->y(), arrow);
        QCOMPARE(f.context->HighlightedItemId, id);
        QCOMPARE(Picture(w, icon.toLatin1().constData()), picture);
        // The previously chosen item goes back to the normal picture from its spec.
        QCOMPARE(other->icon->pictureName(), QString::fromLatin1(other->spec->normal));
        QCOMPARE(ClickSounds(f), QStringList{"sound2.wav"});
        // The example view is checked as hidden only for smxx, ymxx and pd.
        if (page == "smxx" || page == "ymxx" || page == "pd")
            QVERIFY(!w.scrbox_shenmu->isVisible());
    }

    void onlineItemOpensTheWebSiteAndNoPage() {
        // With a web address in [site], img_online opens that address without changing page.
        // account stays current, img_online shows site, img_account shows account2, and group 4's
        // arrow moves to 93 (15 for img_account).
        Shown f("[site]\r\nweb=https://learn.example.org\r\n");
        MainWindow& w = f.open();
        Click(w, "Image4");
        Click(w, "img_online");
        QCOMPARE(f.platform.openedUrls, QStringList{"https://learn.example.org"});
        QCOMPARE(w.currentPageId(), QString("account"));
        QCOMPARE(Picture(w, "img_online"), QString("site"));
        QCOMPARE(Picture(w, "img_account"), QString("account2"));
        QCOMPARE(w.navigation()->arrows[3]->y(), 93);
    }

    void hoveringOnFromTheSelectedHskItem() {
        // The model's group-2 hover case, now driven by real events. The hovered caption also
        // takes LabelColour(true), and the hint line shows the hovered item's text.
        Shown f;
        MainWindow& w = f.open();
        Click(w, "Image2");
        Click(w, "Img_hsk");
        Hover(w, "Img_hsk");
        Hover(w, "Img_dzxx");
        QCOMPARE(Picture(w, "Img_dzxx"), QString("3"));
        QCOMPARE(Picture(w, "Img_hsk"), QString("14"));
        QCOMPARE(Picture(w, "Img_ktsz"), QString("h4"));
        QCOMPARE(Picture(w, "Img_pyzh"), QString("h1"));
        QCOMPARE(Picture(w, "Img_xxhz"), QString("h6"));
        QCOMPARE(TextColour(w, "lbl_dzxx"), NavigationColumn::LabelColour(true));
        QCOMPARE(TextColour(w, "lbl_hsk"), NavigationColumn::LabelColour(false));
        QCOMPARE(w.lbl_hint->text(), QString("Learn Chinese"));
    }

    void practiceReturnsToNormalWhenLeftForTheDictionary() {
        Shown f;
        MainWindow& w = f.open();
        Click(w, "Image3");
        Hover(w, "img_pylx");
        QCOMPARE(Picture(w, "img_pylx"), QString("19"));
        Hover(w, "Img_zd");
        // Hovering Img_zd returns img_pylx to h19, because img_pylx was only hovered, never
        // clicked.
        QCOMPARE(Picture(w, "img_pylx"), QString("h19"));
        QCOMPARE(Picture(w, "Img_zd"), QString("9"));
        // The practice caption only turns itself blue and leaves the hint.
        const QString hint = w.lbl_hint->text();
        Hover(w, "lbl_pylx");
        QCOMPARE(TextColour(w, "lbl_pylx"), NavigationColumn::LabelColour(true));
        QCOMPARE(TextColour(w, "lbl_zd"), NavigationColumn::LabelColour(true));
        QCOMPARE(w.lbl_hint->text(), hint);
        // The panel behind the items puts the labels and the hovered item back.
        Hover(w, "pan3");
        QCOMPARE(Picture(w, "Img_zd"), QString("h9"));
        QCOMPARE(TextColour(w, "lbl_zd"), NavigationColumn::LabelColour(false));
        QCOMPARE(f.context->HighlightedItemId, QString("0"));
    }

    // Codes 1 to 4 give Img_sz's hint as HintText picks it. Codes 0 and 7 give no text, so the
    // hint line keeps the start-up welcome.
    void hintFollowsTheLanguageCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << "0"
                           << ""
                           << "Wellcome to use Velmora";
        QTest::newRow("1") << "1"
                           << ""
                           << "Preferences";
        QTest::newRow("2") << "2"
                           << "" << QStringLiteral("进行系统设置");
        QTest::newRow("3") << "3"
                           << ""
                           << "Option";
        QTest::newRow("4") << "4"
                           << "" << QStringLiteral("進行系統設置");
        QTest::newRow("7") << "7"
                           << ""
                           << "Wellcome to use Velmora";
    }
    void hintFollowsTheLanguageCode() {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        Shown f;
        MainWindow& w = f.open();
        w.setLanguageCode(LanguageCode::FromText(code));
        Hover(w, "Img_sz");
        QCOMPARE(w.lbl_hint->text(), expected);
        // Hovering an item and then the title strip Imgd11 would rewrite the line, yet for codes 0
        // and 7 it must still read the start-up text.
        Hover(w, "Img_smxx");
        Hover(w, "Imgd11");
        if (code == "0" || code == "7") QCOMPARE(w.lbl_hint->text(), expected);
    }

    // The title strip Imgd11 resets the toolbar, hovered items and labels, and puts back img_close
    // and img_zhx pictures that were set by hand. It also clears highlighted and shows the welcome
    // text, which code 1 takes from the Chinese hint list.
    void titleStripShowsTheWelcomeAndResetsHighlights() {
        Shown f;
        MainWindow& w = f.open();
        Hover(w, "Img_about");
        Hover(w, "Img_ymxx");
        // Pictures set directly, so that the reset has something to undo.
        Img(w, "img_close")->setPictureName("gb3");
        Img(w, "img_zhx")->setPictureName("zxh3");
        Hover(w, "Imgd11");
        QCOMPARE(w.lbl_hint->text(), QString("Welcome to use Velmora"));
        QCOMPARE(Picture(w, "Img_about"), QString("about1"));
        QCOMPARE(Picture(w, "Img_ymxx"), QString("h17"));
        QCOMPARE(Picture(w, "Img_smxx"), QString("8"));
        QCOMPARE(Picture(w, "img_close"), QString("gb1"));
        QCOMPARE(Picture(w, "img_zhx"), QString("zhx1"));
        QCOMPARE(TextColour(w, "lbl_ymxx"), NavigationColumn::LabelColour(false));
        QCOMPARE(f.context->HighlightedItemId, QString("0"));
        // Code 1 welcomes in Chinese.
        w.setLanguageCode(LanguageCode(1));
        Hover(w, "Imgd11");
        QCOMPARE(w.lbl_hint->text(), QStringLiteral("欢迎您使用Velmora软件"));
    }

    // Toolbar hovers light the icon and set both the hint and highlighted (7 for help). Crossing
    // the Img21 strip returns every checked tool icon to its 1 picture and clears highlighted.
    void toolbarIconsHighlightUntilTheStripIsCrossed() {
        Shown f;
        MainWindow& w = f.open();
        Hover(w, "img_help");
        QCOMPARE(Picture(w, "img_help"), QString("help2"));
        QCOMPARE(w.lbl_hint->text(), QString("Help"));
        QCOMPARE(f.context->HighlightedItemId, QString("7"));
        Hover(w, "Img_email");
        QCOMPARE(w.lbl_hint->text(), QString("Send email to us"));
        Hover(w, "Img21");
        for (const char* icon : {"Img_sz", "Img_sj", "Img_zy", "Img_email", "Img_about"}) {
            QVERIFY2(Picture(w, icon).endsWith('1'), icon);
        }
        QCOMPARE(Picture(w, "img_help"), QString("help1"));
        QCOMPARE(f.context->HighlightedItemId, QString("0"));
    }

    void toolbarOpensTheMakersAddresses() {
        Shown f("[site]\r\nweb=https://velmora.example.net\r\nemail=help@velmora.example.net\r\n");
        MainWindow& w = f.open();
        // The tooltips show the web address and the email address prefixed with Emailto:, while
        // the opened address uses mailto:. Help has no tooltip, and no message box appears when
        // both addresses exist.
        QCOMPARE(Img(w, "Img_zy")->toolTip(), QString("https://velmora.example.net"));
        QCOMPARE(Img(w, "Img_email")->toolTip(), QString("Emailto:help@velmora.example.net"));
        QCOMPARE(Img(w, "Img_sz")->toolTip(), QString("Option"));
        QCOMPARE(Img(w, "Img_sj")->toolTip(), QString("Update"));
        QCOMPARE(Img(w, "Img_about")->toolTip(), QString("About"));
        QVERIFY(Img(w, "img_help")->toolTip().isEmpty());
        Click(w, "Img_zy");
        Click(w, "Img_email");
        QCOMPARE(f.platform.openedUrls,
                 (QStringList{"https://velmora.example.net", "mailto:help@velmora.example.net"}));
        QVERIFY(f.platform.messageBoxes.isEmpty());
    }

    // The About box is a modal 640 x 478 splash placed by PlacementFor for its screen. A click on
    // its picture ends the modal loop so that Click returns.
    void aboutBoxIsAModalSplashClosedByAClick() {
        Shown f;
        MainWindow& w = f.open();
        Tsplash::TickCounter() = 0;
        // QVERIFY inside the lambda only leaves the lambda, so seen is checked after Click to
        // prove that the check ran at all.
        bool seen = false;
        WhenAboutBoxShows([&seen](Tsplash* about) {
            seen = true;
            QVERIFY(about->isModal());
            QCOMPARE(about->size(), QSize(640, 478));
            QCOMPARE(about->pos(), Tsplash::PlacementFor(about->screen()->size()));
            QTest::mouseClick(about->findChild<ImageControl*>("TntImage1"), Qt::LeftButton);
        });
        Click(w, "Img_about");
        QVERIFY(seen);
        // No splash window may be left visible afterwards.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            QVERIFY(!qobject_cast<Tsplash*>(top) || !top->isVisible());
        }
    }

    void aboutBoxClosesOnTheSharedTickCounter() {
        Shown f;
        MainWindow& w = f.open();
        // With the shared counter at 7, a single tick closes the About box and leaves the counter
        // at 1, the same reset the start-up splash goes through.
        Tsplash::TickCounter() = 7;  // as left by earlier splashes
        WhenAboutBoxShows([](Tsplash* about) { about->Timer1Timer(); });
        // ToolClick(4) opens the About box directly, just as the Img_about click does in the case
        // above.
        w.navigation()->ToolClick(4);
        QCOMPARE(Tsplash::TickCounter(), 1);
    }

    void helpShowsTheWelcomeTopicAndFollowsLinks() {
        Shown f;
        // The help file is copied into the program folder before start-up; clicking help then
        // opens a viewer at the welcome topic with that file's title.
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_HELP_CHM), f.folder.path("help.chm")));
        MainWindow& w = f.open();
        Click(w, "img_help");
        HelpViewer* viewer = w.helpViewer();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        HelpBrowser* browser = viewer->browser();
        QCOMPARE(browser->source().path(), QString("/welcome.htm"));
        QCOMPARE(browser->documentTitle(), QString("Welcome to Velmora"));
        // A link inside the file opens its topic; the way back returns.
        emit browser->anchorClicked(QUrl("initials.htm"));
        QCOMPARE(browser->source().path(), QString("/initials.htm"));
        QVERIFY(browser->toPlainText().contains("initials"));
        browser->backward();
        QCOMPARE(browser->source().path(), QString("/welcome.htm"));
        // A web link goes to the desktop.
        emit browser->anchorClicked(QUrl("https://example.org/"));
        QCOMPARE(f.platform.openedUrls, QStringList{"https://example.org/"});
        QVERIFY(f.platform.messageBoxes.isEmpty());
    }

    void everyNamedPictureHasArtwork() {
        QStringList names;
        // Gathers each picture name used by the item and tool specs, the tabs and their open
        // variants, the classes and the fixed window chrome.
        for (const nav::ItemSpec& item : nav::Items()) names << item.normal << item.highlight;
        for (const nav::ToolSpec& tool : nav::Tools()) names << tool.normal << tool.highlight;
        for (int t = 1; t <= 4; ++t)
            names << QString("tab%1").arg(t) << QString("tab%1_open").arg(t);
        for (int c = 1; c <= 4; ++c) names << QString("class%1").arg(c);
        names << "zhx1"
              << "zhx2"
              << "zxh3"
              << "zdh1"
              << "zdh2"
              << "zdh3"
              << "zdh4"
              << "zdh5"
              << "zdh6"
              << "gb1"
              << "gb2"
              << "gb3"
              << "dialog1"
              << "dialog2"
              << "jiantou"
              << "title_left"
              << "title_middle"
              << "title_right"
              << "column_top"
              << "column_fill"
              << "edge_right"
              << "toolbar_left"
              << "toolbar_middle"
              << "toolbar_right"
              << "column_bar"
              << "page"
              << "speaker"
              << "read_aloud"
              << "recorder_panel"
              << "record"
              << "record_stop"
              << "play"
              << "play_disabled"
              << "model"
              << "close_small"
              << "wave_model"
              << "wave_record"
              << "logo";
        // QVERIFY2 names the missing picture in the failure message.
        for (const QString& name : names) QVERIFY2(art::Exists(name), qPrintable(name));
        // Names are looked up without regard to case.
        for (const char* name : {"QUCI1", "Quci2", "ZDH3", "H8", "Account2"}) {
            QVERIFY2(art::Exists(name), name);
        }
        // NaturalSize reports the artwork's own pixel size, e.g. 640 x 478 for the splash, which
        // is also the About box's size.
        QCOMPARE(art::NaturalSize("splash"), QSize(640, 478));
        QCOMPARE(art::NaturalSize("title_left"), QSize(769, 55));
        QCOMPARE(art::NaturalSize("recorder_panel"), QSize(448, 186));
    }

    void helpWithoutItsFileDoesNothing() {
        // Without help.chm no viewer is made. With a file that is not a help file, a viewer may
        // exist but stays hidden, and neither case shows a message box.
        Shown f;
        MainWindow& w = f.open();
        Click(w, "img_help");
        QVERIFY(!w.helpViewer());
        f.folder.writeText("help.chm", "not a help file");
        Click(w, "img_help");
        QVERIFY(!w.helpViewer() || !w.helpViewer()->isVisible());
        QVERIFY(f.platform.messageBoxes.isEmpty());
    }
};

QTEST_MAIN(NavigationTest)
#include "navigation_test.moc"
