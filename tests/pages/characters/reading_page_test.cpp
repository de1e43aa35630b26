/*
 * Tests the reading page ("kyyd"), whose four tab buttons choose idiom stories, poems, jokes and
 * tongue twisters. The fixture writes the stories as text files and the poems and jokes as
 * UTF-16LE with a byte-order mark. It then starts the window, shows the page and calls
 * NavigationEntry. Tests click tabs and list rows, then compare the text in the reading box, which
 * of the three lists is visible, each tab's caption colour (Alert for the chosen tab, Ink for the
 * rest) and the message boxes raised.
 */
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

#include "app/controls.h"
#include "app/theme.h"
#include "pages/characters/reading_model.h"
#include "pages/characters/reading_page.h"
#include "pages/pronunciation/page_fixture.h"

using namespace velmora;
using velmora::testing::ClickCell;
using velmora::testing::ClickWidget;
using velmora::testing::PageFixture;
using velmora::testing::Utf16LeWithMark;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A small collection: two idiom stories, three poems, jokes 0, 12 and 103 (the three kinds
// of marker), a tongue-twister file.
struct Fixture : PageFixture {
    // Set in the constructor and never null after it.
    ReadingPage* page = nullptr;

    // Passing false starts the page over a folder with no data files, for the tests of missing
    // files.
    explicit Fixture(bool withFiles = true) {
        if (withFiles) {
            folder.writeText("data/cygs/0.txt", U("百发百中\r\n第一个故事\r\n"));
            folder.writeText("data/cygs/1.txt", U("杯弓蛇影\r\n第二个故事\r\n"));
            folder.writeBytes(
                "data/Poems/poems.txt",
                Utf16LeWithMark(U("001\n感遇\n张九龄\n兰叶春葳蕤\n002\n第二首\n003\n第三首\n004")));
            // The three markers show the three forms: "[0]" then CR LF, "[12]" then LF, and
            // "[103]" followed directly by its text. The final "[" ends joke 103.
            writeJokes(U("[0]\r\n换靴子\n零号笑话\n[12]\n十二号笑话\n[103]一百零三号笑话\n["));
            folder.writeText("data/cygs/rkl.txt", U("【声母】 \r\n文件里的绕口令\r\n"));
        }
        start();
        window->ShowPage(QStringLiteral("kyyd"));
        page = window->pageOf<ReadingPage>();
        // Every test starts after NavigationEntry, and the first story is already in the box.
        page->NavigationEntry();
    }
    void writeJokes(const QString& text) {
        folder.writeBytes("data/xiaohua/joke.txt", Utf16LeWithMark(text));
    }
    // CR LF in the story files reads back as "\n", since the expected texts hold no "\r".
    QString reading() const { return page->kwyd->toPlainText(); }
    // The order is stories (TntListBox3), poems (TntListBox6), jokes (TntListBox5), which does not
    // follow the numbers in the names.
    QList<bool> listsShown() const {
        return {page->TntListBox3->isVisible(), page->TntListBox6->isVisible(),
                page->TntListBox5->isVisible()};
    }
    // One colour per tab, in tab order 1 to 4.
    QList<QColor> captions() const {
        QList<QColor> out;
        for (QToolButton* b :
             {page->button_kwyd1, page->button_kwyd2, page->button_kwyd3, page->button_kwyd4}) {
            out << b->palette().color(QPalette::ButtonText);
        }
        return out;
    }
};

const QColor kRed = theme::Alert();
const QColor kInk = theme::Ink();

}  // namespace

class ReadingPageTest : public QObject {
    Q_OBJECT

private slots:
    void startsOnTheFirstIdiomStory() {
        Fixture f;
        ReadingPage* p = f.page;
        // The stories list is visible at start, and the twister box stays hidden.
        QCOMPARE(f.listsShown(), QList<bool>({true, false, false}));
        QVERIFY(!p->mem_rkl->isVisible());
        QVERIFY(p->button_kwyd1->isChecked());
        QCOMPARE(f.captions(), QList<QColor>({kRed, kInk, kInk, kInk}));
        QCOMPARE(f.reading(), U("百发百中\n第一个故事"));
        // The list sizes 32, 320 and 104 do not depend on the files, which hold only 2 stories, 3
        // poems and 3 jokes. Rows without a text show an empty box instead.
        QCOMPARE(p->TntListBox3->count(), 32);
        QCOMPARE(p->TntListBox6->count(), 320);
        QCOMPARE(p->TntListBox5->count(), 104);
        // The twister text is already loaded while its box is hidden, and its first line keeps its
        // trailing space.
        QCOMPARE(p->mem_rkl->toPlainText().split('\n').first(), U("【声母】 "));
        // No poems are read until the poems tab is chosen.
        QCOMPARE(p->PoemsText, QString());
        // The three lists lie on top of each other; the twisters cover list and box.
        QCOMPARE(p->TntListBox6->geometry(), p->TntListBox3->geometry());
        QCOMPARE(p->TntListBox5->geometry(), p->TntListBox3->geometry());
        QVERIFY(p->mem_rkl->geometry().contains(p->TntListBox3->geometry()));
        QVERIFY(p->mem_rkl->geometry().contains(p->kwyd->geometry()));
        for (const char* name : {"button_kwyd1", "button_kwyd4", "TntListBox3", "TntListBox6",
                                 "TntListBox5", "kwyd", "mem_rkl"}) {
            QVERIFY2(f.window->findChild<QWidget*>(name), name);
        }
    }

    void showsPoemsBetweenTheirNumbers() {
        Fixture f;
        ClickWidget(f.page->button_kwyd2);
        QCOMPARE(f.listsShown(), QList<bool>({false, true, false}));
        QCOMPARE(f.captions(), QList<QColor>({kInk, kRed, kInk, kInk}));
        QCOMPARE(f.page->TntListBox6->currentRow(), 0);
        // Poem 1 is the text between "001\n" and "\n002".
        QCOMPARE(f.reading(), U("感遇\n张九龄\n兰叶春葳蕤"));
        ClickCell(f.page->TntListBox6, 0, 2);
        QCOMPARE(f.reading(), U("第三首"));
        // The fourth poem's number is followed by none: its box is empty.
        ClickCell(f.page->TntListBox6, 0, 3);
        QCOMPARE(f.reading(), QString());
        // The tenth title, whose number the file lacks, shows nothing.
        ClickCell(f.page->TntListBox6, 0, 9);
        QCOMPARE(f.reading(), QString());
        // The keyboard chooses like a click.
        f.page->TntListBox6->setFocus();
        f.page->TntListBox6->setCurrentRow(0);
        // Down from row 0 selects row 1 and shows poem 2, as a click would.
        QTest::keyClick(f.page->TntListBox6, Qt::Key_Down);
        QCOMPARE(f.reading(), U("第二首"));
    }

    void showsJokesFromTheirMarkers() {
        Fixture f;
        ClickWidget(f.page->button_kwyd3);
        QCOMPARE(f.listsShown(), QList<bool>({false, false, true}));
        QCOMPARE(f.reading(), U("换靴子\n零号笑话"));
        const std::pair<int, const char*> cases[] = {
            {12, "十二号笑话"}, {103, "一百零三号笑话"}, {5, ""}};
        for (const auto& [row, text] : cases) {
            ClickCell(f.page->TntListBox5, 0, row);
            QCOMPARE(f.reading(), U(text));
        }
        // The file is read again for every joke.
        f.writeJokes(U("[0]\r\n新的笑话\n["));
        ClickCell(f.page->TntListBox5, 0, 0);
        QCOMPARE(f.reading(), U("新的笑话"));
    }

    void twistersThenJokes() {
        Fixture f;
        ClickWidget(f.page->button_kwyd4);
        QVERIFY(f.page->mem_rkl->isVisible());
        QCOMPARE(f.page->mem_rkl->toPlainText(), U("【声母】 \n文件里的绕口令"));
        QCOMPARE(f.captions(), QList<QColor>({kInk, kInk, kInk, kRed}));
        // The list and box beneath stay as they were.
        QCOMPARE(f.listsShown(), QList<bool>({true, false, false}));
        QCOMPARE(f.reading(), U("百发百中\n第一个故事"));

        ClickWidget(f.page->button_kwyd3);
        // Choosing another tab hides the twister box again.
        QVERIFY(!f.page->mem_rkl->isVisible());
        QCOMPARE(f.listsShown(), QList<bool>({false, false, true}));
        QCOMPARE(f.reading(), U("换靴子\n零号笑话"));
        QCOMPARE(f.captions(), QList<QColor>({kInk, kInk, kRed, kInk}));

        // The file's text, once read, stays for the run.
        QVERIFY(QFile::remove(f.folder.path("data/cygs/rkl.txt")));
        ClickWidget(f.page->button_kwyd4);
        QCOMPARE(f.page->mem_rkl->toPlainText(), U("【声母】 \n文件里的绕口令"));
    }

    void missingFiles() {
        Fixture f(false);
        // No first story: an empty box and no message before the learner has asked.
        QCOMPARE(f.reading(), QString());
        QVERIFY(f.platform.messageBoxes.isEmpty());
        // Without rkl.txt the built-in text shows.
        ClickWidget(f.page->button_kwyd4);
        // Without rkl.txt the box shows the page's built-in twisters, one per line.
        QCOMPARE(f.page->mem_rkl->toPlainText(), reading::BuiltinTwisters().join('\n'));
        QVERIFY(f.page->mem_rkl->isVisible());

        // 1.txt is written only after the page has started, so row 1 can only show it if the file
        // is read at the click.
        f.folder.writeText("data/cygs/1.txt", U("杯弓蛇影\r\n故事\r\n"));
        ClickWidget(f.page->button_kwyd1);
        // Clicking the stories tab reloads story 0 and reports its full path, unlike the silent
        // start.
        QCOMPARE(
            f.platform.messageTexts(),
            QStringList(
                {QStringLiteral("Can not open %1 file!").arg(f.folder.path("data/cygs/0.txt"))}));
        ClickCell(f.page->TntListBox3, 0, 1);
        QCOMPARE(f.reading(), U("杯弓蛇影\n故事"));
        // A missing story leaves the box as it was.
        ClickCell(f.page->TntListBox3, 0, 2);
        // The missing 2.txt raises a second message, and the box keeps story 1.
        QCOMPARE(f.platform.messageBoxes.size(), 2);
        QVERIFY(f.platform.messageTexts().last().contains(QStringLiteral("data/cygs/2.txt")));
        QCOMPARE(f.reading(), U("杯弓蛇影\n故事"));

        // Missing poems and jokes read as empty texts: the box empties.
        ClickWidget(f.page->button_kwyd2);
        QCOMPARE(f.reading(), QString());
        QCOMPARE(f.page->PoemsText, QString());
        ClickCell(f.page->TntListBox6, 0, 319);
        QCOMPARE(f.reading(), QString());
        // Filling the box first shows that choosing the jokes tab really empties it.
        f.page->kwyd->setPlainText(U("旧"));
        ClickWidget(f.page->button_kwyd3);
        QCOMPARE(f.reading(), QString());
    }

    void poemsAreReadEachTimeTheTabIsChosen() {
        Fixture f;
        ClickWidget(f.page->button_kwyd2);
        f.folder.writeBytes("data/Poems/poems.txt", Utf16LeWithMark(U("001\n新诗\n002")));
        // Clicking a row after the file changed still shows the old poem, because the text is
        // reread only when the poems tab is clicked.
        ClickCell(f.page->TntListBox6, 0, 0);
        QCOMPARE(f.reading(), U("感遇\n张九龄\n兰叶春葳蕤"));
        ClickWidget(f.page->button_kwyd2);
        QCOMPARE(f.reading(), U("新诗"));
    }

    void enteringThePageChangesNothing() {
        Fixture f;
        ClickWidget(f.page->button_kwyd3);
        ClickCell(f.page->TntListBox5, 0, 12);
        // Visiting another page and calling NavigationEntry again keeps the tab, the row and the
        // text.
        f.window->ShowPage(QStringLiteral("smxx"));
        f.window->ShowPage(QStringLiteral("kyyd"));
        f.page->NavigationEntry();
        QCOMPARE(f.page->TntListBox5->currentRow(), 12);
        QCOMPARE(f.reading(), U("十二号笑话"));
        QCOMPARE(f.listsShown(), QList<bool>({false, false, true}));
        QCOMPARE(f.captions(), QList<QColor>({kInk, kInk, kRed, kInk}));
    }

    // Over the built data set: every one of the 456 titles shows a text of its own, which
    // begins with the title.
    void everyTitleShowsItsOwnText() {
        // Skips unless the built data set has a poems file.
        const QString data = QStringLiteral(VELMORA_TEST_DATA_DIR);
        if (!QFileInfo::exists(data + QStringLiteral("/Poems/poems.txt")))
            QSKIP("no data set built");
        Fixture f(false);
        // The data folder is linked in as "data", so the page reads the real files.
        QVERIFY(QFile::link(data, f.folder.path(QStringLiteral("data"))));
        struct Collection {
            QToolButton* tab;
            ListBox* list;
        };
        int shown = 0;
        QSet<QString> texts;
        for (const Collection& c : {Collection{f.page->button_kwyd1, f.page->TntListBox3},
                                    Collection{f.page->button_kwyd2, f.page->TntListBox6},
                                    Collection{f.page->button_kwyd3, f.page->TntListBox5}}) {
            ClickWidget(c.tab);
            for (int row = 0; row < c.list->count(); ++row) {
                ClickCell(c.list, 0, row);
                QString title = c.list->item(row)->text();
                // A poem's text starts with its title line; its author follows.
                if (title.startsWith('(')) title = title.mid(title.indexOf(')') + 1);
                const QString text = f.reading();
                // Each text must start with its title and a newline, and run more than 10 units
                // past the title.
                QVERIFY2(text.startsWith(title + '\n') && text.size() > title.size() + 10,
                         qPrintable(title));
                texts.insert(text);
                ++shown;
            }
        }
        // 32 + 320 + 104 = 456 rows were shown, and all 456 texts differ from each other.
        QCOMPARE(shown, 456);
        QCOMPARE(texts.size(), 456);
        QVERIFY(f.platform.messageBoxes.isEmpty());
    }
};

QTEST_MAIN(ReadingPageTest)
#include "reading_page_test.moc"
