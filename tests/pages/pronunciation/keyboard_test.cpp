// The grids and lists act on keyboard selection as they do on a click.
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

#include "app/controls.h"
#include "page_fixture.h"
#include "pages/pronunciation/initials_page.h"
#include "pages/pronunciation/practice_page.h"
#include "pages/pronunciation/spelling_page.h"

using namespace velmora;
using velmora::testing::ClickCell;
using velmora::testing::PageFixture;

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // Each step presses a key on the grid and checks the initial shown and the sound played. Down
    // moves within a column and End and Home go to the ends of a row. PageDown and PageUp jump
    // along the column, and Return or Space replay the current sound.
    void arrowKeysDriveTheInitialsGrid() {
        PageFixture f;
        f.addSounds({"bo1", "po1", "mo1", "ri1", "zhi1", "xi1", "si1"});
        MainWindow& w = f.start();
        InitialsPage& p = *w.pageOf<InitialsPage>();
        // Entering the page first puts the grid on b, where the steps start.
        p.NavigationEntry();
        struct Step {
            Qt::Key key;
            const char* letter;
            const char* sound;  // played, or "" for none
        };
        const Step steps[] = {
            {Qt::Key_Down, "p", "po1.mp3"},
            {Qt::Key_Down, "m", "mo1.mp3"},
            {Qt::Key_End, "r", "ri1.mp3"},  // the row's last cell
            {Qt::Key_Home, "m", "mo1.mp3"},
            {Qt::Key_PageDown, "zh", "zhi1.mp3"},
            {Qt::Key_Up, "x", "xi1.mp3"},
            {Qt::Key_Right, "x", ""},          // the cell beside x is empty: nothing moves
            {Qt::Key_Return, "x", "xi1.mp3"},  // Enter plays the sound again
            {Qt::Key_Space, "x", "xi1.mp3"},
            {Qt::Key_PageUp, "b", "bo1.mp3"},
        };
        for (const Step& s : steps) {
            f.clearEvents();
            QTest::keyClick(p.TntStringGrid1, s.key);
            QCOMPARE(p.TntLabel4->text(), QString::fromLatin1(s.letter));
            // An empty sound in a step expects no play event at all.
            QCOMPARE(f.played(),
                     *s.sound ? QStringList{QString::fromLatin1(s.sound)} : QStringList());
        }
        // Down from s, the last of its column, stays on s.
        QVERIFY(p.TntStringGrid1->choose(1, 5));
        f.clearEvents();
        QTest::keyClick(p.TntStringGrid1, Qt::Key_Down);
        QCOMPARE(p.TntLabel4->text(), QString("s"));
        QVERIFY(f.played().isEmpty());
    }

    void clickingAnEmptyCellChangesNothing() {
        PageFixture f;
        MainWindow& w = f.start();
        InitialsPage& p = *w.pageOf<InitialsPage>();
        // Column 0, row 3 is f. The click at column 1, row 10 then hits an empty cell and must
        // leave the current cell, the label and the engine untouched.
        ClickCell(p.TntStringGrid1, 0, 3);
        QCOMPARE(p.TntLabel4->text(), QString("f"));
        f.clearEvents();
        ClickCell(p.TntStringGrid1, 1, 10);
        QCOMPARE(p.TntStringGrid1->currentRow(), 3);
        QCOMPARE(p.TntStringGrid1->currentColumn(), 0);
        QCOMPARE(p.TntLabel4->text(), QString("f"));
        QVERIFY(f.engine.events.isEmpty());
    }

    void arrowKeysDriveTheSpellingGridAndList() {
        PageFixture f;
        f.addSounds({"ba1", "bai1", "pa2"});
        MainWindow& w = f.start();
        SpellingPage& p = *w.pageOf<SpellingPage>();
        w.ShowPage("pd");
        // Moving from b to p on the spelling grid refills TntListBox2 with the syllables of p, so
        // its first item becomes pa.
        QTest::keyClick(p.StringGrid1, Qt::Key_Down);  // b -> p: the syllables of p
        QCOMPARE(p.TntListBox2->item(0)->text(), QString("pa"));
        QTest::keyClick(p.StringGrid1, Qt::Key_Up);
        QCOMPARE(p.TntListBox2->item(0)->text(), QString("ba"));
        // Starting the list on ba lets Down select bai and play bai1.mp3.
        p.TntListBox2->setCurrentRow(0);
        f.clearEvents();
        QTest::keyClick(p.TntListBox2, Qt::Key_Down);
        QCOMPARE(p.TntLabel20->text(), QString("bai"));
        QCOMPARE(f.played(), QStringList{"bai1.mp3"});
        f.clearEvents();
        // Enter on the list replays the current syllable without moving.
        QTest::keyClick(p.TntListBox2, Qt::Key_Enter);
        QCOMPARE(f.played(), QStringList{"bai1.mp3"});
        QTest::keyClick(p.TntListBox2, Qt::Key_Home);
        QCOMPARE(p.TntLabel20->text(), QString("ba"));
    }

    void arrowKeysDriveThePracticeList() {
        PageFixture f;
        // Each of the 28 lines reads character, index, character, mā, ending in CRLF: the first
        // line for 一 is 一0一mā, and the first practice word then shows 一0.
        auto words = [](const QString& c) {
            QString text;
            for (int i = 0; i < 28; ++i)
                text += c + QString::number(i) + c + QStringLiteral("mā\r\n");
            return text;
        };
        // Only the first, second and last exercises get files, enough to tell Down from End by the
        // first word shown.
        const QStringList items = pron::ComparisonExercises();
        f.folder.writeText("data/exercise/" + items[0] + ".txt", words(QStringLiteral("一")));
        f.folder.writeText("data/exercise/" + items[1] + ".txt", words(QStringLiteral("二")));
        f.folder.writeText("data/exercise/" + items.last() + ".txt", words(QStringLiteral("三")));
        MainWindow& w = f.start();
        PracticePage& p = *w.pageOf<PracticePage>();
        w.ShowPage("pylx");
        p.NavigationEntry();
        QCOMPARE(p.PracticeWordLabels[0]->text(), QStringLiteral("一0"));
        QTest::keyClick(p.TntListBox7, Qt::Key_Down);
        QCOMPARE(p.TntListBox7->currentRow(), 1);
        QCOMPARE(p.PracticeWordLabels[0]->text(), QStringLiteral("二0"));
        QTest::keyClick(p.TntListBox7, Qt::Key_End);
        QCOMPARE(p.PracticeWordLabels[0]->text(), QStringLiteral("三0"));
    }

    void tabFollowsReadingOrder() {
        PageFixture f;
        f.addSounds({"ben1", "bo1"});
        MainWindow& w = f.start();
        InitialsPage& p = *w.pageOf<InitialsPage>();
        p.NavigationEntry();
        // The window must be active for focus to move between widgets on Tab.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        p.TntStringGrid1->setFocus(Qt::TabFocusReason);
        // The expected order after the grid is Image5, imgShengmu, each example speaker in turn,
        // the memo, then the web button.
        QList<QWidget*> expected = {p.Image5, p.imgShengmu};
        for (ImageControl* speaker : p.examples->speakers) expected << speaker;
        expected << p.TntMemo2 << p.TntBtnWeb;
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Enter on a focused speaker plays like a click.
        f.clearEvents();
        p.examples->speakers[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p.examples->speakers[0], Qt::Key_Return);
        // The first example of b plays its two syllables, ben1 then bo1.
        QCOMPARE(f.played(), QStringList({"ben1.mp3", "bo1.mp3"}));
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
