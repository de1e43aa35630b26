// The dialogues page on fixture folders: the title list and its two orders, the folders it
// leaves out, both views, the clicks, the read-aloud from sentence 1, and the states the
// format leaves open (an empty category, a second entry before any title was chosen).
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QTimer>

#include <sys/stat.h>

#include "app/controls.h"
#include "app/recorder_panel.h"
#include "lesson_fixture.h"
#include "pages/lessons/dialogues_page.h"
#include "pages/lessons/lessons_page.h"
#include "pages/lessons/read_aloud.h"
#include "pages/lessons/text_view.h"

using namespace velmora;
using velmora::testing::ClickWidget;
using velmora::testing::LessonFiles;
using velmora::testing::PageFixture;
using velmora::testing::ThreeLineText;
using velmora::testing::WriteDialogue;
using velmora::testing::WriteLesson;

namespace {

// The colour a label takes once its sound has been played.
const QColor kRed = lesson_style::Heard();
const QString kFirst = QStringLiteral("Greetings Introduction");
const QString kSecond = QStringLiteral("Looking for Places");

// The colour a label draws its text in, read from its palette.
QColor Ink(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

QStringList Items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Each entry splits a different way: three full parts, a pinyin with the script letter g, no
// colon, and a single colon. newWordsSplitAtTheFirstTwoColons checks what each one shows.
const QStringList kWords = {
    QString::fromUtf8("你好:nǐ hǎo:hello"), QString::fromUtf8("个:ɡè:a measure word"),
    QStringLiteral("no colon at all"), QString::fromUtf8("早: good morning")};

// Both dialogues are written into both categories before the page starts: "apple" gets
// ThreeLineText(3), which the tests read back as 12 lines, and "Banana" gets ThreeLineText(2).
struct DialoguesFixture {
    PageFixture f;
    DialoguesPage* page = nullptr;

    DialoguesFixture() {
        // Titles that differ in case, in both categories.
        for (const QString& category : {kFirst, kSecond}) {
            WriteDialogue(f.folder, category, QStringLiteral("apple"), ThreeLineText(3), kWords);
            WriteDialogue(f.folder, category, QStringLiteral("Banana"),
                          ThreeLineText(2, QStringLiteral("香蕉")), kWords);
        }
    }
    // The pacer is set before the page is shown, and NavigationEntry is called once, so each test
    // begins from the page's first entry.
    DialoguesPage& start() {
        MainWindow& w = f.start();
        f.context->readAloud.setPacer(f.pacer);
        w.ShowPage(QStringLiteral("dh"));
        page = w.pageOf<DialoguesPage>();
        page->NavigationEntry();
        return *page;
    }
    void chooseCategory(int index) {
        page->TntMllb->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand.
        emit page->TntMllb->activated(index);
    }
    void chooseTitle(const QString& title) {
        const QList<QListWidgetItem*> found = page->list_dh->findItems(title, Qt::MatchExactly);
        // If the title is missing, the failure is recorded and only this helper returns; the
        // calling test goes on.
        QVERIFY(!found.isEmpty());
        page->list_dh->choose(page->list_dh->row(found.first()));
    }
    void sounds(const QString& dialogue, const QStringList& names) {
        // Each named file is written with one byte under data/dialog/<dialogue>/.
        for (const QString& name : names)
            f.folder.writeBytes(QStringLiteral("data/dialog/%1/%2").arg(dialogue, name), "x");
    }
    TextView& text() { return *page->text(); }
    ReadAloud& readAloud() { return f.context->readAloud; }
};

}  // namespace

class DialoguesPageTest : public QObject {
    Q_OBJECT

private slots:
    // Code unit order puts "Banana" before "apple", since the capital B sorts below the small a.
    // The combo offers 8 categories even though only two have folders.
    void theFirstEntryListsInCodeUnitOrderAndShowsNothing() {
        DialoguesFixture d;
        DialoguesPage& page = d.start();
        QCOMPARE(page.TntMllb->count(), 8);
        QCOMPARE(page.TntMllb->currentText(), kFirst);
        QCOMPARE(Items(page.list_dh), QStringList({"Banana", "apple"}));
        // On the first entry no title is selected, no text is shown and no read button exists yet.
        QVERIFY(page.list_dh->selectedItems().isEmpty());
        QCOMPARE(page.text()->lineCount(), 0);
        QVERIFY(page.text()->readButton() == nullptr);
        // Entering again before a title was chosen: still nothing, and nothing said.
        page.NavigationEntry();
        QCOMPARE(page.text()->lineCount(), 0);
        QVERIFY(d.f.platform.messageBoxes.isEmpty());
        QCOMPARE(Items(page.list_dh), QStringList({"Banana", "apple"}));
    }

    void aCategoryChangeListsInTheListsOrderAndShowsTheFirst() {
        DialoguesFixture d;
        DialoguesPage& page = d.start();
        d.chooseCategory(1);
        // After a category change, "apple" comes before "Banana" and the first title is shown at
        // once.
        QCOMPARE(Items(page.list_dh), QStringList({"apple", "Banana"}));
        QCOMPARE(page.currentDialogue(), kSecond + "\\apple");
        QCOMPARE(page.text()->lineCount(), 12);
        // The advanced tab chooses the first title of what the list holds.
        d.chooseTitle("Banana");
        // The advanced tab goes back to the list's first title even though "Banana" was chosen
        // last.
        page.LevelTabEntry();
        QCOMPARE(page.currentDialogue(), kSecond + "\\apple");
    }

    void hiddenUnreadableAndStrayEntriesAreNoTitles() {
        DialoguesFixture d;
        const QString folder = d.f.folder.path("data/dialog/" + kFirst + "/");
        // A hidden folder, a plain file, a symbolic link to "apple" and a folder whose name is not
        // valid UTF-8 are each set up beside the two real titles, and none may appear in the list.
        QVERIFY(QDir(folder).mkdir(".hidden"));
        d.f.folder.writeBytes("data/dialog/" + kFirst + "/a file.txt", "x");
        QVERIFY(QFile::link(folder + "apple", folder + "a link"));
        // A folder whose name is not valid UTF-8 on disk cannot be opened by the name shown.
        const QByteArray bad = QFile::encodeName(folder) + "caf\xe9";
        QCOMPARE(::mkdir(bad.constData(), 0755), 0);
        DialoguesPage& page = d.start();
        QCOMPARE(Items(page.list_dh), QStringList({"Banana", "apple"}));
    }

    void anEmptyCategoryShowsAnEmptyViewSilently() {
        DialoguesFixture d;
        DialoguesPage& page = d.start();
        d.chooseCategory(1);
        QVERIFY(page.text()->lineCount() > 0);
        // Index 4 has no folder on disk: the list, both views and the current dialogue must all be
        // empty, with no message box.
        d.chooseCategory(4);  // no folder at all
        QCOMPARE(page.list_dh->count(), 0);
        QCOMPARE(page.text()->lineCount(), 0);
        QVERIFY(page.words()->chinese.isEmpty());
        QVERIFY(page.currentDialogue().isEmpty());
        QVERIFY(d.f.platform.messageBoxes.isEmpty());
    }

    void theTextViewAndItsClicks() {
        DialoguesFixture d;
        QStringList text = ThreeLineText(3);
        text[3] = QString::fromUtf8("Wǒ qù ɡuàng jiē");
        WriteDialogue(d.f.folder, kFirst, "apple", text, kWords);
        DialoguesPage& page = d.start();
        d.chooseTitle("apple");
        d.sounds(kFirst + "/apple", {"1.mp3", "2.mp3", "3.mp3", "sc1.mp3", "sc2.mp3"});
        TextView& t = *page.text();
        QCOMPARE(t.label(4)->text(), QString::fromUtf8("    Wǒ qù guàng jiē"));
        QCOMPARE(t.label(5)->text(), QString::fromUtf8("1.中文句子1。"));
        // ThreeLineText(3) gives four groups, and only the three sentence groups get a speaker.
        QCOMPARE(t.speakers().size(), 3);  // the title has none
        QCOMPARE(t.tagOf(2), 1);
        QCOMPARE(t.tagOf(11), 3);
        d.f.clearEvents();
        ClickWidget(t.label(2));  // the title does not play
        ClickWidget(t.label(4));  // nor a companion line
        QVERIFY(d.f.played().isEmpty());
        ClickWidget(t.label(8));
        ClickWidget(t.speakers()[2]);
        QCOMPARE(d.f.played(), QStringList({"2.mp3", "3.mp3"}));
        QCOMPARE(Ink(t.label(8)), kRed);
        QCOMPARE(Ink(t.label(11)), kRed);
        QVERIFY(Ink(t.label(5)) != kRed);
        QCOMPARE(t.readButton()->toolTip(), QString("Read the whole text in Chinese"));
        QCOMPARE(t.recordButton()->toolTip(), QString("Record"));
        // The record button must sit entirely to the right of the read button.
        QVERIFY(t.recordButton()->x() > t.readButton()->geometry().right());
    }

    void newWordsSplitAtTheFirstTwoColons() {
        DialoguesFixture d;
        DialoguesPage& page = d.start();
        d.chooseTitle("apple");
        d.sounds(kFirst + "/apple", {"sc1.mp3", "sc2.mp3"});
        page.TntDialog2Click();
        QVERIFY(page.dh_sc->isVisible());
        QVERIFY(!page.dh_nr->isVisible());
        QCOMPARE(page.TntImage17->pictureName(), QString("dialog2"));
        // The tabs' captions stand inside their tabs, let clicks through, and mark the open one.
        QWidget* parent = page.TntDialog1->parentWidget();
        const QLabel* dialogue = parent->findChild<QLabel*>("lbl_tabdialog");
        const QLabel* newWords = parent->findChild<QLabel*>("lbl_tabdhsc");
        QCOMPARE(dialogue->parentWidget(), page.TntDialog1);
        QCOMPARE(newWords->parentWidget(), page.TntDialog2);
        // The point at the tab's centre must resolve to the tab, not to its caption, so a click on
        // the caption still reaches the tab.
        QCOMPARE(parent->childAt(page.TntDialog2->geometry().center()), page.TntDialog2);
        QVERIFY(Ink(newWords) != Ink(dialogue));
        DialogueWordsView& w = *page.words();
        QCOMPARE(w.chinese[0]->text(), QString::fromUtf8("中文:   你好"));
        QCOMPARE(w.pinyin[0]->text(), QString::fromUtf8("PinYin:   nǐ hǎo"));
        QCOMPARE(w.english[0]->text(), QString("English:   hello"));
        // The script g of the second entry is shown as a plain g.
        QCOMPARE(w.pinyin[1]->text(), QString::fromUtf8("PinYin:   gè"));
        QCOMPARE(w.chinese[2]->text(), QString::fromUtf8("中文:   "));
        QCOMPARE(w.english[2]->text(), QString("English:   no colon at all"));
        QCOMPARE(w.pinyin[3]->text(), QString("PinYin:   "));
        QCOMPARE(w.english[3]->text(), QString("English:   good morning"));
        // Pinyin above the Chinese, the English below it, words one under the other.
        for (int j = 0; j < 4; ++j) {
            QVERIFY(w.pinyin[j]->geometry().bottom() < w.chinese[j]->y());
            QVERIFY(w.chinese[j]->geometry().bottom() < w.english[j]->y());
            if (j > 0) QVERIFY(w.english[j - 1]->geometry().bottom() < w.pinyin[j]->y());
        }
        d.f.clearEvents();
        // The pinyin click stays silent; the first Chinese label plays "sc1.mp3" and the second
        // speaker plays "sc2.mp3", which colours both Chinese labels.
        ClickWidget(w.pinyin[0]);  // no action
        ClickWidget(w.chinese[0]);
        ClickWidget(w.speakers[1]);
        QCOMPARE(d.f.played(), QStringList({"sc1.mp3", "sc2.mp3"}));
        QCOMPARE(Ink(w.chinese[0]), kRed);
        QCOMPARE(Ink(w.chinese[1]), kRed);
        // The view chosen stays when another dialogue is shown.
        d.chooseTitle("Banana");
        QVERIFY(page.dh_sc->isVisible());
    }

    void aMissingNewWordFileKeepsTheText() {
        DialoguesFixture d;
        // Without newword.txt, choosing "apple" shows one message box but keeps its 12-line text,
        // and the words view stays empty.
        QFile::remove(d.f.folder.path("data/dialog/" + kFirst + "/apple/newword.txt"));
        QVERIFY(QDir(d.f.folder.path("data/dialog/" + kFirst)).mkdir("empty"));
        DialoguesPage& page = d.start();
        d.chooseTitle("apple");
        QCOMPARE(d.f.platform.messageTexts(), QStringList{"File does not exist."});
        QCOMPARE(page.text()->lineCount(), 12);
        QVERIFY(page.words()->chinese.isEmpty());
        // A folder without its text keeps only the two buttons.
        d.chooseTitle("empty");
        // The folder "empty" raises a second message box; the text has no lines, but its buttons
        // remain.
        QCOMPARE(d.f.platform.messageBoxes.size(), 2);
        QCOMPARE(page.text()->lineCount(), 0);
        QVERIFY(page.text()->readButton() != nullptr);
    }

    void theReadAloudStartsAtSentenceOneAndOtherDialoguesStopIt() {
        DialoguesFixture d;
        // The first five lines of ThreeLineText(1) leave no complete sentence group, so this
        // dialogue has nothing to read.
        WriteDialogue(d.f.folder, kFirst, "five lines", ThreeLineText(1).mid(0, 5), kWords);
        DialoguesPage& page = d.start();
        d.chooseTitle("apple");
        d.sounds(kFirst + "/apple", {"1.mp3", "2.mp3", "3.mp3"});
        ClickWidget(page.text()->readButton());
        QVERIFY(d.readAloud().Timer_duihua->isActive());
        QCOMPARE(page.text()->readButton()->toolTip(), QString("Stop"));
        d.readAloud().Step(ReadAloud::Reader::Dialogue);
        QCOMPARE(d.f.played(), QStringList{"1.mp3"});
        QCOMPARE(Ink(page.text()->label(5)), kRed);
        // Another dialogue ends the reading; the new view's button is idle.
        d.chooseTitle("Banana");
        // Choosing another title must stop both the reading and its timer.
        QVERIFY(!d.readAloud().isReading(ReadAloud::Reader::Dialogue));
        QVERIFY(!d.readAloud().Timer_duihua->isActive());
        QCOMPARE(page.text()->readButton()->toolTip(), QString("Read the whole text in Chinese"));
        // A dialogue of five lines ends at the first step, silent.
        d.chooseTitle("five lines");
        d.f.clearEvents();
        ClickWidget(page.text()->readButton());
        d.readAloud().Step(ReadAloud::Reader::Dialogue);
        QVERIFY(!d.readAloud().isReading(ReadAloud::Reader::Dialogue));
        QVERIFY(d.f.played().isEmpty());
        QCOMPARE(page.text()->readButton()->toolTip(), QString("Read the whole text in Chinese"));
    }

    void onlyOneReadingAcrossTheTwoPages() {
        DialoguesFixture d;
        // The lesson written here gives the lessons page a text to read.
        WriteLesson(d.f.folder, 1, LessonFiles{});
        DialoguesPage& page = d.start();
        d.chooseTitle("apple");
        ClickWidget(page.text()->readButton());
        QVERIFY(d.readAloud().isReading(ReadAloud::Reader::Dialogue));
        // Entering the lessons page rebuilds it, which ends the dialogue's reading.
        d.f.window->ShowPage("kecheng");
        LessonsPage* lessons = d.f.window->pageOf<LessonsPage>();
        lessons->NavigationEntry();
        QVERIFY(!d.readAloud().isReading(ReadAloud::Reader::Dialogue));
        QCOMPARE(page.text()->readButton()->toolTip(), QString("Read the whole text in Chinese"));
        // And a lesson reading ends when a dialogue's reading starts.
        ClickWidget(lessons->text()->readButton());
        QVERIFY(d.readAloud().isReading(ReadAloud::Reader::Lesson));
        // Both pages share one ReadAloud in the context, so starting the dialogue's reading must
        // reset the lesson's button.
        ClickWidget(page.text()->readButton());
        QVERIFY(d.readAloud().isReading(ReadAloud::Reader::Dialogue));
        QCOMPARE(lessons->text()->readButton()->toolTip(),
                 QString("Read the whole text in Chinese"));
    }

    void theRecordButtonTogglesTheRecorder() {
        DialoguesFixture d;
        DialoguesPage& page = d.start();
        d.chooseTitle("apple");
        ClickWidget(page.text()->recordButton());
        // Clicking the record button must leave the window's recorder panel shown.
        QVERIFY(!d.f.window->recorderPanel()->isHidden());
    }
};

QTEST_MAIN(DialoguesPageTest)
#include "dialogues_page_test.moc"
