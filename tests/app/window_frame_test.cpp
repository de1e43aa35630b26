/*
 * Drives the main window on an offscreen 1280 x 1024 screen to check its custom frame. It covers
 * control positions after relayout at given sizes, the maximise and restore toggle, the picture
 * each window button shows on hover, press and release, the quit question, and dragging by the
 * title strip. Controls are found by object name through Control. Mouse input is either simulated
 * with QTest or delivered straight to a widget through Send, so the buttons' handlers run without
 * a real pointer. The Shown fixture opens the window at a fixed size and lays it out first, so
 * every geometry assert starts from a known layout.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryFile>
#include <QtTest>

#include "app/appearance.h"
#include "app/controls.h"
#include "app/navigation.h"
#include "app/window_frame.h"
#include "main_window_fixture.h"

using namespace velmora;
using velmora::testing::MainWindowFixture;

namespace {

// Looks up a child by object name anywhere under the window. A missing name ends the run through
// qFatal with the name, rather than leaving a null pointer to crash later.
QWidget* Control(const MainWindow& w, const char* name) {
    auto* widget = w.findChild<QWidget*>(QString::fromLatin1(name));
    if (!widget) qFatal("no control %s", name);
    return widget;
}

// The cast is not checked and the callers dereference it, so only names of ImageControls may be
// passed here.
ImageControl* Img(const MainWindow& w, const char* name) {
    return qobject_cast<ImageControl*>(Control(w, name));
}

QString Picture(const MainWindow& w, const char* name) {
    // Lowercased so that comparisons ignore the case of the stored picture names.
    return Img(w, name)->pictureName().toLower();
}

// Delivers a mouse event synchronously to one widget without going through the window system. at
// is in the widget's own coordinates, and the global position is derived from it.
void Send(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    // A release carries no held buttons, following Qt's rule that buttons() leaves out the one
    // just released. Press and move carry the given button, which is NoButton for a plain hover.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

class WindowFrameTest : public QObject {
    Q_OBJECT

    struct Shown : MainWindowFixture {
        using MainWindowFixture::MainWindowFixture;
        // Defaults to 1024 x 768, the size whose layout layoutAt1024x768 pins down.
        MainWindow& open(QSize size = QSize(1024, 768)) {
            MainWindow& w = start();
            w.resize(size);
            w.show();
            // Waits for exposure so that the size and screen are real before relayout positions
            // the controls for that size.
            if (!QTest::qWaitForWindowExposed(&w)) qFatal("window not exposed");
            w.relayout();
            return w;
        }
    };

private slots:
    // The style paints a list item's text a little in from the band's edges: a wrapped
    // title as wide as the band's text would be at full width gets its second line instead
    // of an ellipsis.
    void aWrappedListItemGetsTheLinesOfItsPaintedWidth() {
        VelmoraStyle style;
        QListWidget list;
        list.setStyle(&style);
        list.setWordWrap(true);
        list.setTextElideMode(Qt::ElideNone);
        list.setResizeMode(QListView::Adjust);
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list.resize(200, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QFontMetrics fm(list.font());
        // margin is the inset the style paints on each side, the focus-frame margin plus one
        // pixel, so full is the width that wrapping would use with no inset.
        const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
        const int full = list.viewport()->width() - 2 * margin;
        // A title 1 to 7 pixels narrower than the full width: one line there, two in the
        // painted width, 8 pixels narrower.
        QString title = QStringLiteral("Visiting");
        // The title grows by " ab" chunks and then by single 'i's, each time only while the result
        // stays narrower than full, so it ends just under the full width.
        while (fm.horizontalAdvance(title + QStringLiteral(" ab")) < full)
            title += QStringLiteral(" ab");
        while (fm.horizontalAdvance(title + QLatin1Char('i')) < full) title += QLatin1Char('i');
        // The title must land within 8 pixels of full. A narrower title would also fit the painted
        // width, and the test would then show nothing.
        QVERIFY2(fm.horizontalAdvance(title) > full - 8, qPrintable(title));
        list.addItem(title);
        list.addItem(QStringLiteral("short"));
        // QTRY_VERIFY retries until the list has laid out its wrapped items, and the long title
        // must then take at least two lines.
        QTRY_VERIFY(list.visualItemRect(list.item(0)).height() >= 2 * fm.lineSpacing());
        // The short item is the control case and must stay on a single line.
        QVERIFY(list.visualItemRect(list.item(1)).height() < 2 * fm.lineSpacing());
    }

    void layoutAt1024x768() {
        Shown f;
        MainWindow& w = f.open();
        QCOMPARE(w.size(), QSize(1024, 768));
        // The window buttons step left by 27 pixels (982, 955, 928), and close at 982 is the width
        // minus 42, the same offset the later tests check at other sizes.
        QCOMPARE(Control(w, "img_close")->x(), 982);
        QCOMPARE(Control(w, "img_zdh")->x(), 955);
        QCOMPARE(Control(w, "img_zhx")->x(), 928);
        QCOMPARE(w.ComboBox1->x(), 829);
        for (const char* icon :
             {"Img_sz", "Img_sj", "Img_zy", "Img_email", "Img_about", "img_help"}) {
            QCOMPARE(Control(w, icon)->y(), 732);
        }
        QCOMPARE(w.lbl_hint->y(), 743);
        QCOMPARE(Control(w, "TntShape1")->y(), 738);
        // The frame around them.
        QCOMPARE(Control(w, "Img21")->geometry(), QRect(0, 728, 769, 40));
        QCOMPARE(Control(w, "Img22")->geometry(), QRect(1014, 728, 10, 40));
        QCOMPARE(Control(w, "Imgd12")->x(), 1014);
        // Imgd13 spans the same 245 columns in the 55-pixel top strip. Img402 runs down the right
        // edge from 55 to 728, which is 673 high, the same as Notebook1's height.
        QCOMPARE(Control(w, "Imgd13")->geometry(), QRect(769, 0, 245, 55));
        QCOMPARE(Control(w, "Img203")->geometry(), QRect(769, 728, 245, 40));
        QCOMPARE(Control(w, "Img401")->geometry(), QRect(0, 615, 220, 113));
        QCOMPARE(Control(w, "Img402")->geometry(), QRect(1014, 55, 10, 673));
        QCOMPARE(w.Notebook1->size(), QSize(799, 673));
        QCOMPARE(Control(w, "img0")->width(), 804);
        QCOMPARE(Control(w, "imgQuci")->x(), 796);
        QCOMPARE(Control(w, "lblQuci")->x(), 554);
        QCOMPARE(Control(w, "Image23")->y(), 693);
        QCOMPARE(w.lbl_ver->y(), 701);
        QCOMPARE(Control(w, "TntLabel10")->y(), 701);
        QCOMPARE(Control(w, "Shape1")->height(), 623);
        QCOMPARE(Control(w, "Image4")->y(), 665);
        QCOMPARE(Control(w, "lbl_wl")->y(), 672);
    }

    // At 700 high with the default tab open, the tab strips stack at the bottom 28 pixels apart
    // (541, 569, 597), and pan1 fills from 88 down to the first strip. After tab 4 is opened and
    // the window grows to 768, strips 2 to 4 move to the top (88, 116, 144). Pan4 then runs from
    // 172 (144 + 28) down to 693, the y of Image23 at this height.
    void tabsRestackOnResizeOnlyBelowTheOpenTab() {
        Shown f;
        MainWindow& w = f.open();
        w.resize(1024, 700);
        w.relayout();
        QCOMPARE(Control(w, "Image2")->y(), 541);
        QCOMPARE(Control(w, "Image3")->y(), 569);
        QCOMPARE(Control(w, "Image4")->y(), 597);
        QCOMPARE(Control(w, "lbl_zj")->y(), 547);
        QCOMPARE(Control(w, "pan1")->height(), 541 - 88);

        w.navigation()->LevelTabClick(4);
        w.resize(1024, 768);
        w.relayout();
        QCOMPARE(Control(w, "Image2")->y(), 88);
        QCOMPARE(Control(w, "Image3")->y(), 116);
        QCOMPARE(Control(w, "Image4")->y(), 144);
        QCOMPARE(Control(w, "lbl_wl")->y(), 150);
        QCOMPARE(Control(w, "Pan4")->height(), 693 - 172);
    }

    void maximiseButtonTogglesTheWindow() {
        Shown f;
        MainWindow& w = f.open();
        w.ShowMaximisedWindow();
        QVERIFY(w.isMaximized());
        const QRect screen = w.screen()->geometry();
        // The 1280 x 1024 screen comes from the offscreen configuration written in main.
        QCOMPARE(screen.size(), QSize(1280, 1024));
        QCOMPARE(w.geometry(), w.screen()->availableGeometry());

        Click(w, "img_zdh");
        QVERIFY(!w.isMaximized());
        QCOMPARE(Picture(w, "img_zdh"), QString("zdh3"));
        // Restoring gives 800 x 600 centred on the screen, and the close button moves to 758,
        // which is 800 - 42.
        QCOMPARE(w.size(), QSize(800, 600));
        QCOMPARE(w.geometry().center(), screen.center());
        // The layout ran for the new size.
        QCOMPARE(Control(w, "img_close")->x(), 758);
        // The label keeps 25 pixels from the bottom at both sizes: 743 = 768 - 25 and 575 = 600 -
        // 25. Image4 likewise keeps 103: 665 and 497.
        QCOMPARE(w.lbl_hint->y(), 575);
        QCOMPARE(Control(w, "Image4")->y(), 497);

        // Double-clicking the title strip maximises again.
        QTest::mouseDClick(Control(w, "Imgd13"), Qt::LeftButton);
        QVERIFY(w.isMaximized());
        QCOMPARE(Picture(w, "img_zdh"), QString("zdh2"));
        QCOMPARE(w.geometry(), w.screen()->availableGeometry());
        QCOMPARE(Control(w, "img_close")->x(), w.width() - 42);
    }

    // Hover, press and release each swap the button's picture. A left release on minimise also
    // minimises the window, so showNormal brings it back before the next button is tried.
    void windowButtonsShowTheirLooks() {
        Shown f;
        MainWindow& w = f.open();
        ImageControl* zhx = Img(w, "img_zhx");
        ImageControl* zdh = Img(w, "img_zdh");
        ImageControl* close = Img(w, "img_close");
        const QPoint mid(10, 10);
        Send(zhx, QEvent::MouseMove, Qt::NoButton, mid);
        QCOMPARE(Picture(w, "img_zhx"), QString("zxh3"));
        Send(zhx, QEvent::MouseButtonPress, Qt::LeftButton, mid);
        QCOMPARE(Picture(w, "img_zhx"), QString("zhx2"));
        Send(zhx, QEvent::MouseButtonRelease, Qt::LeftButton, mid);
        QCOMPARE(Picture(w, "img_zhx"), QString("zhx1"));
        QVERIFY(w.isMinimized());
        w.showNormal();

        // In the normal state the maximise button shows the maximise glyph set.
        Send(zdh, QEvent::MouseMove, Qt::NoButton, mid);
        QCOMPARE(Picture(w, "img_zdh"), QString("zdh6"));
        Send(zdh, QEvent::MouseButtonPress, Qt::RightButton, mid);
        QCOMPARE(Picture(w, "img_zdh"), QString("zdh4"));
        Send(zdh, QEvent::MouseButtonRelease, Qt::RightButton, mid);
        QCOMPARE(Picture(w, "img_zdh"), QString("zdh3"));
        QVERIFY(!w.isMaximized());  // only a left click toggles
        // Once the window is maximised, the same hover and press show the restore set (zdh5, zdh1)
        // instead of the maximise set (zdh6, zdh4).
        w.ShowMaximisedWindow();
        Send(zdh, QEvent::MouseMove, Qt::NoButton, mid);
        QCOMPARE(Picture(w, "img_zdh"), QString("zdh5"));
        Send(zdh, QEvent::MouseButtonPress, Qt::RightButton, mid);
        QCOMPARE(Picture(w, "img_zdh"), QString("zdh1"));

        Send(close, QEvent::MouseMove, Qt::NoButton, mid);
        QCOMPARE(Picture(w, "img_close"), QString("gb3"));
        Send(close, QEvent::MouseButtonPress, Qt::LeftButton, mid);
        QCOMPARE(Picture(w, "img_close"), QString("gb2"));

        // The right end of the title strip resets minimise and close only.
        Send(zhx, QEvent::MouseMove, Qt::NoButton, mid);
        // Hovering Imgd12 puts minimise and close back to their resting pictures but leaves zdh
        // pressed. Hovering Imgd13 then gives zdh2, its resting picture while maximised.
        Send(Control(w, "Imgd12"), QEvent::MouseMove, Qt::NoButton, QPoint(2, 2));
        QCOMPARE(Picture(w, "img_zhx"), QString("zhx1"));
        QCOMPARE(Picture(w, "img_close"), QString("gb1"));
        QCOMPARE(Picture(w, "img_zdh"), QString("zdh1"));
        Send(Control(w, "Imgd13"), QEvent::MouseMove, Qt::NoButton, QPoint(2, 2));
        QCOMPARE(Picture(w, "img_zdh"), QString("zdh2"));

        QCOMPARE(zhx->toolTip(), QString("Minimize"));
        QCOMPARE(zdh->toolTip(), QString("Maximum"));
        QCOMPARE(close->toolTip(), QString("Close"));
    }

    void quitQuestionFollowsTheSystemLanguage_data() {
        QTest::addColumn<int>("languageId");
        QTest::addColumn<QString>("question");
        // Each row pairs a system language id with the expected question. The two Chinese rows
        // differ in their trailing question marks, and 1041 shares the English text with 1033.
        QTest::newRow("1028") << 1028 << QStringLiteral("你确信要退出吗??");
        QTest::newRow("2052") << 2052 << QStringLiteral("你确信要退出吗?");
        QTest::newRow("1041") << 1041 << "Are you sure you want to quit?";
        QTest::newRow("1033") << 1033 << "Are you sure you want to quit?";
    }
    void quitQuestionFollowsTheSystemLanguage() {
        QFETCH(int, languageId);
        QFETCH(QString, question);
        // The interface language does not matter: Simplified Chinese here.
        Shown f("[language]\r\nlanguage=2\r\n", static_cast<std::uint16_t>(languageId));
        MainWindow& w = f.open();
        // The queued No answers the first question. The window stays visible, and the close button
        // goes back to its resting picture gb1.
        f.platform.answers.push_back(velmora::Platform::No);
        Click(w, "img_close");
        QCOMPARE(f.platform.messageBoxes.size(), 1);
        const auto& box = f.platform.messageBoxes.first();
        QCOMPARE(box.text, question);
        QCOMPARE(box.caption, QString("Question"));
        QCOMPARE(box.icon, velmora::Platform::Icon::Question);
        QCOMPARE(box.buttons, velmora::Platform::Yes | velmora::Platform::No);
        QVERIFY(w.isVisible());
        QCOMPARE(Picture(w, "img_close"), QString("gb1"));

        // The second click gets Yes and the window is hidden.
        f.platform.answers.push_back(velmora::Platform::Yes);
        Click(w, "img_close");
        QVERIFY(!w.isVisible());
    }

    void closingThroughTheSystemDoesNotAsk() {
        Shown f;
        MainWindow& w = f.open();
        // Closing through close() hides the window without the quit question that the close button
        // raises.
        w.close();
        QVERIFY(f.platform.messageBoxes.isEmpty());
    }

    void leftDragOnTheTitleStripMovesTheWindow() {
        Shown f;
        MainWindow& w = f.open();
        int moves = 0;
        // startSystemMove is replaced by a counter, so each hand-over of the drag to the window
        // system is seen without moving a real window. Returning true reports the move as started.
        w.frame()->startSystemMove = [&moves] {
            ++moves;
            return true;
        };
        QWidget* strip = Control(w, "Imgd11");
        // A drag with the right button never starts a move.
        Send(strip, QEvent::MouseButtonPress, Qt::RightButton, QPoint(300, 20));
        Send(strip, QEvent::MouseMove, Qt::RightButton, QPoint(340, 30));
        Send(strip, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(340, 30));
        QCOMPARE(moves, 0);
        Send(strip, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(300, 20));
        Send(strip, QEvent::MouseMove, Qt::LeftButton, QPoint(301, 20));
        QCOMPARE(moves, 0);  // not yet a drag
        // The move to (340, 30) starts the system move. The further move does not start a second
        // one, which leaves the count at 1.
        Send(strip, QEvent::MouseMove, Qt::LeftButton, QPoint(340, 30));
        Send(strip, QEvent::MouseMove, Qt::LeftButton, QPoint(380, 40));
        QCOMPARE(moves, 1);
    }

    // Without Shown's fixed-size open, ShowMaximisedWindow alone must expose the window filling
    // the available geometry, with the layout already run for that size (close 42 pixels from the
    // right) and the picture zdh2.
    void windowOpensMaximisedAndFillsTheScreen() {
        MainWindowFixture f;
        MainWindow& w = f.start();
        w.ShowMaximisedWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.isMaximized());
        QCOMPARE(w.geometry(), w.screen()->availableGeometry());
        QCOMPARE(Control(w, "img_close")->x(), w.width() - 42);
        QCOMPARE(Picture(w, "img_zdh"), QString("zdh2"));
    }

private:
    static void Click(const MainWindow& w, const char* name) {
        QWidget* widget = Control(w, name);
        // Clicks the centre of the control with the left button, so it gets a press and a release
        // without a preceding hover.
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }
};

// The tests run on an offscreen screen of 1280 x 1024, so that a restored window has room
// to be centred.
int main(int argc, char** argv) {
    // The offscreen plugin reads its screens from a JSON file named in QT_QPA_PLATFORM, and config
    // lives until main returns, past the construction of QApplication.
    QTemporaryFile config(QStringLiteral("offscreen-XXXXXX.json"));
    // Exit code 2 marks a temporary file that could not be created, apart from test failures.
    if (!config.open()) return 2;
    config.write(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1280,
        "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // The bytes must be written out before the plugin opens the file by its name.
    config.flush();
    // Must be set before QApplication is constructed, since that is when the platform plugin is
    // chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
    QApplication app(argc, argv);
    WindowFrameTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_frame_test.moc"
