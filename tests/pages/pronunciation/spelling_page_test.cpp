/*
 * Qt Test cases drive the spelling page through a MainWindow started by PageFixture. Each case
 * opens the page and clicks cells of StringGrid1 or rows of TntListBox2 with ClickCell. It then
 * checks the list items, the labels TntLabel20 and lbl_pddz, and what the fixture recorded as
 * opened or played. Every test builds its own fixture, so played sounds and the recorder's model
 * path never carry over between cases. Data-driven cases pair a _data method, which fills named
 * columns, with the method of the same name that fetches them.
 */
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>

#include "app/controls.h"
#include "page_fixture.h"
#include "pages/pronunciation/spelling_page.h"

using namespace velmora;
using velmora::testing::ClickCell;
using velmora::testing::PageFixture;

namespace {

// Shows the page under the key "pd" before asking for it, and dereferences the result without a
// check, so every test relies on ShowPage having made a SpellingPage.
SpellingPage& Spelling(MainWindow& w) {
    w.ShowPage(QStringLiteral("pd"));
    return *w.pageOf<SpellingPage>();
}

// Collects the item texts in row order, so tests can compare whole lists or use first, last and
// indexOf on them.
QStringList Items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

}  // namespace

class SpellingPageTest : public QObject {
    Q_OBJECT

private slots:
    // With no click at all, the list already runs from ba to bu and both labels show its first
    // entry. Nothing has been played, so opening the page plays no sound.
    void startsWithTheSyllablesOfB() {
        PageFixture f;
        SpellingPage& page = Spelling(f.start());
        QCOMPARE(Items(page.TntListBox2).first(), QString("ba"));
        QCOMPARE(Items(page.TntListBox2).last(), QString("bu"));
        QCOMPARE(page.TntLabel20->text(), QString("ba"));
        QCOMPARE(page.lbl_pddz->text(), QString::fromUtf8("巴"));
        QVERIFY(f.played().isEmpty());
    }

    // Each row gives a grid cell as column and row, the exact number of syllables it must list,
    // and a few that must be among them; for example column 0, row 10 lists 19 syllables, ha and
    // huo among them.
    void gridCellListsItsSyllables_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("some");
        QTest::newRow("o") << 1 << 7 << 2 << QStringList{"o", "ou"};
        QTest::newRow("h") << 0 << 10 << 19 << QStringList{"ha", "huo"};
        QTest::newRow("l") << 0 << 7 << 25 << QStringList{"lü", "lüe"};
        QTest::newRow("y") << 1 << 9 << 15 << QStringList{"ya", "yun"};
    }
    // The count is checked exactly but the sample only for membership, so the order of the list is
    // left free.
    void gridCellListsItsSyllables() {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(QStringList, some);
        PageFixture f;
        SpellingPage& page = Spelling(f.start());
        ClickCell(page.StringGrid1, column, row);
        const QStringList items = Items(page.TntListBox2);
        QCOMPARE(items.size(), count);
        for (const QString& s : some) QVERIFY2(items.contains(s), qPrintable(s));
    }

    // Cell (1, 7) first fills the list with o and ou, then cell (1, 12) is clicked; the list must
    // still hold just those two, so a cell with no syllables does not clear it.
    void emptyCellLeavesTheList() {
        PageFixture f;
        SpellingPage& page = Spelling(f.start());
        ClickCell(page.StringGrid1, 1, 7);
        ClickCell(page.StringGrid1, 1, 12);
        QCOMPARE(Items(page.TntListBox2), QStringList({"o", "ou"}));
    }

    // Rows cover ü spellings, whose sound names use lue and lv, and a syllable whose sound name
    // ends in 0; the played file is the sound name plus .mp3.
    void syllableShowsItsCharacterAndPlaysItsTone_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("syllable");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("sound");
        QTest::newRow("lüe") << 0 << 7 << "lüe"
                             << "略"
                             << "lue4";
        QTest::newRow("lü") << 0 << 7 << "lü"
                            << "旅"
                            << "lv3";
        QTest::newRow("nü") << 0 << 6 << "nü"
                            << "女"
                            << "nv3";
        QTest::newRow("bu") << 0 << 0 << "bu"
                            << "不"
                            << "bu4";
        QTest::newRow("me") << 0 << 2 << "me"
                            << "么"
                            << "me0";
    }
    // Only this row's sound is made available before start, and clearEvents after the grid click
    // leaves played() holding only what the list click caused, which must be exactly one file.
    void syllableShowsItsCharacterAndPlaysItsTone() {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, syllable);
        QFETCH(QString, character);
        QFETCH(QString, sound);
        PageFixture f;
        f.addSounds({sound});
        SpellingPage& page = Spelling(f.start());
        ClickCell(page.StringGrid1, column, row);
        // indexOf gives -1 for an absent syllable, which the next check turns into a failure
        // instead of a click on row -1.
        const int index = static_cast<int>(Items(page.TntListBox2).indexOf(syllable));
        QVERIFY(index >= 0);
        f.clearEvents();
        ClickCell(page.TntListBox2, 0, index);
        QCOMPARE(page.TntLabel20->text(), syllable);
        QCOMPARE(page.lbl_pddz->text(), character);
        QCOMPARE(f.played(), QStringList{sound + ".mp3"});
        // The played syllable becomes the recorder's model.
        QCOMPARE(f.context->sound.ModelSoundPath, f.mp3(sound));
    }

    // No sounds are added, so clicking row 3, bang, opens bang1.mp3 but plays nothing and shows no
    // message box, while both labels still update.
    void missingSoundPlaysNothingAndSaysNothing() {
        PageFixture f;
        SpellingPage& page = Spelling(f.start());
        f.clearEvents();
        ClickCell(page.TntListBox2, 0, 3);
        QCOMPARE(page.TntLabel20->text(), QString("bang"));
        QCOMPARE(page.lbl_pddz->text(), QString::fromUtf8("帮"));
        QCOMPARE(f.opened(), QStringList{"bang1.mp3"});
        QVERIFY(f.played().isEmpty());
        QVERIFY(f.platform.messageBoxes.isEmpty());
    }

    // In a 1024 by 768 window the grid is 138 pixels shorter than the window, and the list sits
    // right of the grid with the same top and height.
    void resizeRules() {
        PageFixture f;
        MainWindow& w = f.start(QSize(1024, 768));
        SpellingPage& p = Spelling(w);
        QCOMPARE(p.StringGrid1->height(), 768 - 138);
        QCOMPARE(p.TntListBox2->y(), p.StringGrid1->y());
        QVERIFY(p.TntListBox2->x() > p.StringGrid1->geometry().right());
        QCOMPARE(p.TntListBox2->height(), p.StringGrid1->height());
        // The longest syllable fits the list beside its scroll bar.
        p.TntListBox2->addItem(QStringLiteral("zhuang"));
        // The widest text's size hint must fit in the viewport width less one scroll bar's extent,
        // so a vertical scroll bar never covers it.
        QVERIFY(p.TntListBox2->sizeHintForColumn(0) <=
                p.TntListBox2->viewport()->width() -
                    p.TntListBox2->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        // TntShape2 must lie wholly inside the page widget's rectangle.
        QVERIFY(p.widget()->rect().contains(p.TntShape2->geometry()));
    }
};

QTEST_MAIN(SpellingPageTest)
#include "spelling_page_test.moc"
