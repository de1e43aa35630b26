/*
 * Drives the practice page ("pylx") through a PageFixture: each test writes its own exercise files
 * into the temporary program folder, starts the main window, switches to the page and then clicks
 * lists, mode buttons and speaker images as a learner would. Results are read back from the page's
 * 28 word labels, 28 reading labels and 14 speaker images, from the fake platform's message boxes
 * and from the names of the sounds the fake engine played. Showing the page leaves the grid
 * unloaded until NavigationEntry or a click, so tests do one of these before checking the grid.
 * Every test builds a fresh fixture, so no files or events leak between tests.
 */
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include "app/controls.h"
#include "app/theme.h"
#include "page_fixture.h"
#include "pages/pronunciation/practice_page.h"

using namespace velmora;
using velmora::testing::ClickCell;
using velmora::testing::ClickWidget;
using velmora::testing::PageFixture;

namespace {

// The message the page shows when an exercise file does not exist; tests compare it with the texts
// the fake platform collected.
const QString kMissing = QString::fromUtf8("文件不存在，建议你重新安装一次！");

// Only shows the page; no list row is selected and no file is loaded until NavigationEntry runs or
// an item is clicked.
PracticePage& Practice(MainWindow& w) {
    w.ShowPage(QStringLiteral("pylx"));
    return *w.pageOf<PracticePage>();
}

// A word list of n lines: line i is the prefix, i in two digits and " mā", so word i is the
// prefix and i's first digit.
QString WordList(int n, const QString& prefix = QStringLiteral("词")) {
    // Lines end in \r\n. WordList(3, "安") gives 安00 mā, 安01 mā and 安02 mā, which the grid shows as
    // the word 安0 three times, with the readings 0 mā, 1 mā and 2 mā.
    QString text;
    for (int i = 0; i < n; ++i)
        text += prefix + QStringLiteral("%1 mā\r\n").arg(i, 2, 10, QLatin1Char('0'));
    return text;
}

QStringList Texts(const QList<QLabel*>& labels) {
    QStringList out;
    for (QLabel* l : labels) out << l->text();
    return out;
}

// Indices of the speaker images that are visible relative to the page widget, which holds whether
// or not the page itself is on screen.
QList<int> VisibleSpeakers(const PracticePage& page) {
    QList<int> out;
    for (int j = 0; j < page.PracticeSoundImages.size(); ++j) {
        if (page.PracticeSoundImages[j]->isVisibleTo(page.widget())) out << j;
    }
    return out;
}

// Row of the first item whose text equals item exactly.
int Row(const QListWidget* list, const QString& item) {
    return list->row(list->findItems(item, Qt::MatchExactly).value(0));
}

}  // namespace

class PracticePageTest : public QObject {
    Q_OBJECT

private slots:
    // Slots run four to a row, so slot 5 sits under slot 1; seven rows of four give the 28 labels,
    // and each of the 14 speakers leads one pair of slots. The page opens in comparison mode with
    // only that mode's list shown, and the three lists hold 23, 10 and 38 items.
    void controlsSitInTheirSlots() {
        PageFixture f;
        PracticePage& page = Practice(f.start());
        QCOMPARE(page.PracticeWordLabels.size(), 28);
        // Slot 5 is the second word of the first pair in the second row, its reading above it.
        QCOMPARE(page.PracticeWordLabels[5]->x(), page.PracticeWordLabels[1]->x());
        QVERIFY(page.PracticeWordLabels[5]->y() > page.PracticeWordLabels[1]->y());
        QCOMPARE(page.PracticePinyinLabels[5]->geometry().bottom() + 1,
                 page.PracticeWordLabels[5]->y());
        // The last speaker leads the second pair of the last row.
        QVERIFY(page.PracticeSoundImages[13]->x() < page.PracticeWordLabels[26]->x());
        QVERIFY(page.PracticeSoundImages[13]->x() >
                page.PracticeWordLabels[25]->geometry().right());
        QVERIFY(page.btn_lx1->isChecked());
        QVERIFY(page.TntListBox7->isVisibleTo(page.widget()));
        QVERIFY(!page.TntListBox9->isVisibleTo(page.widget()));
        QVERIFY(!page.TntListBox10->isVisibleTo(page.widget()));
        QCOMPARE(page.TntListBox7->count(), 23);
        QCOMPARE(page.TntListBox9->count(), 10);
        QCOMPARE(page.TntListBox10->count(), 38);
    }

    // Ten lines fill slots 0 to 9 and, at one speaker per pair of slots, show speakers 0 to 4.
    // Speaker 3 reads slots 6 and 7, "pǎ ma pà ma", so it plays pa3, ma0, pa4 and ma0: tone marks
    // become digits and the unmarked ma becomes ma0.
    void comparisonExerciseFillsSlotsAndPairs() {
        PageFixture f;
        QString text;
        const QStringList syllables = {"bā", "bá", "bǎ", "bà", "pā", "pá", "pǎ", "pà", "mā", "má"};
        for (int i = 0; i < 10; ++i) text += QString::fromUtf8("安然") + syllables[i] + " ma\r\n";
        f.folder.writeText("data/exercise/en-eng.txt", text);
        f.addSounds({"pa3", "pa4", "ma0"});
        PracticePage& page = Practice(f.start());
        ClickCell(page.TntListBox7, 0, Row(page.TntListBox7, "en-eng"));
        const QStringList words = Texts(page.PracticeWordLabels);
        for (int i = 0; i < 28; ++i) QCOMPARE(words[i].isEmpty(), i >= 10);
        QCOMPARE(page.PracticePinyinLabels[6]->text(), QString::fromUtf8("pǎ ma"));
        QCOMPARE(VisibleSpeakers(page), QList<int>({0, 1, 2, 3, 4}));
        // Drops the events from loading the page, so only the click's sounds are compared.
        f.clearEvents();
        ClickWidget(page.PracticeSoundImages[3]);
        QCOMPARE(f.played(), QStringList({"pa3.mp3", "ma0.mp3", "pa4.mp3", "ma0.mp3"}));
    }

    void linesBeyondTheGridAreCutOff() {
        PageFixture f;
        f.folder.writeText("data/exercise/by/zh-z.txt", WordList(30));
        PracticePage& page = Practice(f.start());
        ClickWidget(page.btn_lx2);
        ClickCell(page.TntListBox9, 0, Row(page.TntListBox9, "zh-z"));
        QCOMPARE(page.TntListBox8->count(), 30);
        QCOMPARE(page.PracticeWordLabels[27]->text(), QString::fromUtf8("词2"));
        QCOMPARE(page.PracticePinyinLabels[27]->text(), QString::fromUtf8("7 mā"));
        QCOMPARE(VisibleSpeakers(page).size(), 14);
    }

    void polyphonicLineOfHao() {
        PageFixture f;
        QStringList lines;
        for (int i = 0; i < 37; ++i) lines << QString::fromUtf8("1(ā)阿姨[ā yí](");
        lines << QString::fromUtf8("2(hǎo)好人[hǎo rén]好看[hǎo kàn](hào)爱好[ài hào](");
        f.folder.writeText("data/exercise/dyz/dyz.txt", lines.join("\r\n"));
        f.addSounds({"hao3", "ren2", "kan4"});
        PracticePage& page = Practice(f.start());
        ClickWidget(page.btn_lx3);
        ClickCell(page.TntListBox10, 0, 37);
        QCOMPARE(page.PracticePinyinLabels[0]->text(), QString::fromUtf8("hǎo"));
        QCOMPARE(page.PracticeWordLabels[1]->text(), QString::fromUtf8("好人"));
        QCOMPARE(page.PracticeWordLabels[2]->text(), QString::fromUtf8("好看"));
        QCOMPARE(page.PracticePinyinLabels[8]->text(), QString::fromUtf8("hào"));
        QCOMPARE(page.PracticeWordLabels[9]->text(), QString::fromUtf8("爱好"));
        QCOMPARE(VisibleSpeakers(page), QList<int>({0, 4}));
        f.clearEvents();
        ClickWidget(page.PracticeSoundImages[0]);
        QCOMPARE(f.played(), QStringList({"hao3.mp3", "ren2.mp3", "hao3.mp3", "kan4.mp3"}));
        // After the four sounds, what stays pending begins with a blank, matching the trailing
        // blanks of that speaker's text.
        QCOMPARE(f.context->syllables.PendingSyllables.left(1), QString(" "));
    }

    // Unlike a missing file, a malformed line empties the grid. The four-line comparison file is
    // loaded first so that the clearing can be seen; the line without a count digit then raises
    // one error box and leaves no words or speakers.
    void polyphonicLineWithoutADigitLeavesTheGridCleared() {
        PageFixture f;
        f.folder.writeText("data/exercise/dyz/dyz.txt", QString::fromUtf8("(ā)阿姨[ā yí]("));
        f.folder.writeText("data/exercise/an-an.txt", WordList(4));
        PracticePage& page = Practice(f.start());
        page.NavigationEntry();
        ClickWidget(page.btn_lx3);
        QCOMPARE(f.platform.messageBoxes.size(), 1);
        QCOMPARE(f.platform.messageBoxes.first().icon, Platform::Icon::Error);
        QVERIFY(Texts(page.PracticeWordLabels).join("").isEmpty());
        QVERIFY(VisibleSpeakers(page).isEmpty());
        // A character beyond the file's last line, likewise.
        ClickCell(page.TntListBox10, 0, 5);
        QCOMPARE(f.platform.messageBoxes.size(), 2);
        QVERIFY(Texts(page.PracticePinyinLabels).join("").isEmpty());
    }

    // A missing file only raises the message: the six words and their three speakers from an-an
    // stay as they were.
    void missingExerciseFileKeepsTheGrid() {
        PageFixture f;
        f.folder.writeText("data/exercise/an-an.txt", WordList(6));
        PracticePage& page = Practice(f.start());
        page.NavigationEntry();
        const QStringList before = Texts(page.PracticeWordLabels);
        ClickCell(page.TntListBox7, 0, Row(page.TntListBox7, "l-n"));
        QCOMPARE(f.platform.messageTexts(), QStringList{kMissing});
        QCOMPARE(Texts(page.PracticeWordLabels), before);
        QCOMPARE(VisibleSpeakers(page), QList<int>({0, 1, 2}));
        // The polyphonic file, likewise.
        ClickWidget(page.btn_lx3);
        QCOMPARE(f.platform.messageTexts(), QStringList({kMissing, kMissing}));
        QCOMPARE(Texts(page.PracticeWordLabels), before);
    }

    // Entering reloads the first comparison file even in discrimination mode, while the mode
    // button, the visible list and its selected row stay as the learner left them; three lines
    // give three two-character words, 6 characters in all.
    void enteringLoadsTheFirstComparisonFileInAnyMode() {
        PageFixture f;
        f.folder.writeText("data/exercise/an-an.txt", WordList(3, QString::fromUtf8("安")));
        f.folder.writeText("data/exercise/by/an-ang.txt", WordList(8, QString::fromUtf8("昂")));
        f.folder.writeText("data/exercise/by/ch-c.txt", WordList(2, QString::fromUtf8("次")));
        PracticePage& page = Practice(f.start());
        ClickWidget(page.btn_lx2);
        ClickCell(page.TntListBox9, 0, 1);
        QCOMPARE(page.PracticeWordLabels[0]->text(), QString::fromUtf8("次0"));
        page.NavigationEntry();
        QCOMPARE(page.PracticeWordLabels[0]->text(), QString::fromUtf8("安0"));
        QCOMPARE(Texts(page.PracticeWordLabels).join("").size(), 3 * 2);
        QVERIFY(page.TntListBox9->isVisibleTo(page.widget()));
        QVERIFY(!page.TntListBox7->isVisibleTo(page.widget()));
        QCOMPARE(page.TntListBox9->currentRow(), 1);
        QVERIFY(page.btn_lx2->isChecked());
    }

    void theNavigationItemEntersThePage() {
        PageFixture f;
        f.folder.writeText("data/exercise/an-an.txt", WordList(3, QString::fromUtf8("安")));
        MainWindow& w = f.start();
        ClickWidget(w.findChild<ImageControl*>("img_pylx"));
        QCOMPARE(w.currentPageId(), QString("pylx"));
        QCOMPARE(w.pageOf<PracticePage>()->PracticeWordLabels[2]->text(), QString::fromUtf8("安0"));
    }

    // The file exists, so entering selects row 0 without any message box.
    void enteringInComparisonModeSelectsTheFirstItem() {
        PageFixture f;
        f.folder.writeText("data/exercise/an-an.txt", WordList(3));
        PracticePage& page = Practice(f.start());
        QCOMPARE(page.TntListBox7->currentRow(), -1);
        page.NavigationEntry();
        QCOMPARE(page.TntListBox7->currentRow(), 0);
        QVERIFY(f.platform.messageBoxes.isEmpty());
    }

    // No exercise files were written, so entering reports the missing file.
    void enteringWithoutTheFirstFileSaysSo() {
        PageFixture f;
        PracticePage& page = Practice(f.start());
        page.NavigationEntry();
        QCOMPARE(f.platform.messageTexts(), QStringList{kMissing});
    }

    // Switching modes selects row 0 of the new list and loads it, so slot 1 shows 昂0 from an-ang;
    // the checked mode button takes the alert colour and the other button the ink colour.
    void modeButtonsSwitchListsAndLoadTheFirstItem() {
        PageFixture f;
        f.folder.writeText("data/exercise/by/an-ang.txt", WordList(2, QString::fromUtf8("昂")));
        PracticePage& page = Practice(f.start());
        ClickWidget(page.btn_lx2);
        QVERIFY(page.btn_lx2->isChecked());
        QVERIFY(!page.btn_lx1->isChecked());
        QVERIFY(page.TntListBox9->isVisibleTo(page.widget()));
        QVERIFY(!page.TntListBox7->isVisibleTo(page.widget()));
        QCOMPARE(page.TntListBox9->currentRow(), 0);
        QCOMPARE(page.PracticeWordLabels[1]->text(), QString::fromUtf8("昂0"));
        QCOMPARE(page.btn_lx2->palette().color(QPalette::ButtonText), theme::Alert());
        QCOMPARE(page.btn_lx1->palette().color(QPalette::ButtonText), theme::Ink());
    }

    // Each list is 185 pixels shorter than the window, so 900 gives 715.
    void listsFollowTheWindowHeight() {
        PageFixture f;
        PracticePage& page = Practice(f.start(QSize(1280, 900)));
        for (QListWidget* list : {page.TntListBox7, page.TntListBox9, page.TntListBox10}) {
            QCOMPARE(list->height(), 900 - 185);
        }
    }
};

QTEST_MAIN(PracticePageTest)
#include "practice_page_test.moc"
