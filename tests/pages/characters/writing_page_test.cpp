// The writing page over a small program folder: lessons, animations, drawing and saving.
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "app/controls.h"
#include "app/navigation.h"
#include "pages/characters/swf_player.h"
#include "pages/characters/writing_page.h"
#include "pages/pronunciation/page_fixture.h"
#include "support/swf_fixture.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// A filled square held for two seconds, so that it still plays when the test looks.
QByteArray SquareMovie() {
    namespace s = velmora::testing::swf;
    // The square fills pixels 10-90 of the 100 x 100 stage.
    QList<QByteArray> tags{s::RectShape(1, 1, 200, 200, 1600, 1600, {200, 40, 40, 255}),
                           s::PlaceObject2({.depth = 1, .id = 1})};
    for (int i = 0; i < 24; ++i) tags << s::ShowFrame();
    return s::Movie(tags, {.width = 100, .height = 100});
}

QStringList Items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

QStringList Items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// How many pixels of column x are not white: the width of a horizontal line there.
int InkInColumn(const QImage& image, int x) {
    int n = 0;
    // Every non-white pixel in the column counts, so any other ink crossing column x adds to the
    // measured width.
    for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

bool AllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
        }
    }
    return true;
}

}  // namespace

class WritingPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PageFixture> f;

    // The ten lessons; the third holds a space and a character beyond the BMP.
    void writeLessons(const QStringList& lines) {
        // Lines are joined with CRLF, so the page must drop the carriage returns for its items to
        // match each line's code units.
        f->folder.writeText(QStringLiteral("data/swf/xxhz.txt"),
                            lines.join(QStringLiteral("\r\n")));
    }

    WritingPage* enter() {
        MainWindow& w = *f->window;
        // Clicking the Img_xxhz icon switches the window to the writing page, which pageOf then
        // returns.
        NavItem* item = w.navigation()->item(QStringLiteral("Img_xxhz"));
        ClickWidget(item->icon);
        return w.pageOf<WritingPage>();
    }

    // Draws a horizontal line across the surface at height y.
    static void drawLine(DrawingSurface* surface, int y) {
        // The stroke runs from x 20 to 300, so the columns 100 and 120 that the tests measure fall
        // inside it.
        QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(20, y));
        QTest::mouseMove(surface, QPoint(150, y));
        QTest::mouseMove(surface, QPoint(300, y));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(300, y));
    }

    // A fresh window; option.ini holds `options` when it is not empty.
    void setUp(const QString& options) {
        // Each call replaces the fixture, so a test can call setUp again after init to start over
        // with other options.
        f = std::make_unique<PageFixture>();
        if (!options.isEmpty()) f->folder.writeText(QStringLiteral("option.ini"), options);
        QStringList lines;
        for (int i = 0; i < 10; ++i) lines << QStringLiteral("一二三中");
        // 中 is in lesson 0 and also in lesson index 1, which is why it has an animation for each
        // lesson.
        lines[1] = QStringLiteral("中四五");
        lines[2] = QStringLiteral("山 水\U00020000");
        writeLessons(lines);
        // Only 中 has animation files. 山, 水 and the rest have sound names but no animation.
        f->folder.writeBytes(QStringLiteral("data/swf/zhong1_0.swf"), SquareMovie());
        f->folder.writeBytes(QStringLiteral("data/swf/zhong1_1.swf"), SquareMovie());
        f->start();
        // The sound table is set after start, and its indexes are rebuilt so the page finds the
        // names when it is first entered.
        f->context->stores.WsTableText = QStringLiteral(" 一yi1 中zhong1 山shan1 水shui3 ");
        f->context->stores.BuildIndexes();
    }

private slots:
    // Every test starts from a fresh window with no option.ini, and cleanup drops it so no page
    // outlives its test.
    void init() { setUp(QString()); }

    void cleanup() { f.reset(); }

    void lessonsAreReadFromTheProgramFolderOneItemPerCodeUnit() {
        // A launcher starts the program from anywhere: the working directory holds nothing.
        QTemporaryDir elsewhere;
        // The working directory is moved away only while the page is built and the lesson is
        // changed, which are the steps that read the lesson file.
        const QString before = QDir::currentPath();
        QDir::setCurrent(elsewhere.path());
        WritingPage* page = enter();
        page->TntComboBox1->setCurrentIndex(2);
        page->TntComboBox1Change();
        QDir::setCurrent(before);

        const QString third = QStringLiteral("山 水\U00020000");
        QStringList units;
        for (const QChar c : third) units << QString(c);
        QCOMPARE(Items(page->TntListBox4), units);
        // The five items are 山, the space, 水 and the two halves of the supplementary character.
        QCOMPARE(page->TntListBox4->count(), 5);
        QCOMPARE(page->TntListBox11->count(), 10);
        QVERIFY(f->platform.messageBoxes.isEmpty());
    }

    void theChosenCharacterPlaysItsLessonsAnimation() {
        WritingPage* page = enter();
        // On entry the page already holds zhong1_1.swf, so the loop's first pass, lesson 0, checks
        // a real change of movie.
        QCOMPARE(page->ShockwaveFlash1->movie(), f->folder.path("data/swf/zhong1_1.swf"));
        for (int lesson : {0, 1}) {
            page->TntComboBox1->setCurrentIndex(lesson);
            page->TntComboBox1Change();
            const QList<QListWidgetItem*> found =
                page->TntListBox4->findItems(QStringLiteral("中"), Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            ClickCell(page->TntListBox4, 0, page->TntListBox4->row(found.first()));
            QCOMPARE(page->ShockwaveFlash1->movie(),
                     f->folder.path(QStringLiteral("data/swf/zhong1_%1.swf").arg(lesson)));
            QCOMPARE(page->ShockwaveFlash1->state(), SwfPlayer::State::Playing);
            // The player must fill the scroll box's contents rectangle exactly.
            QCOMPARE(page->ShockwaveFlash1->geometry(), page->Scrbox_xxhz->contentsRect());
        }
    }

    void missingAnimationsAndSoundNamesShowNothingQuietly() {
        WritingPage* page = enter();
        page->TntComboBox1->setCurrentIndex(2);
        page->TntComboBox1Change();
        struct Case {
            int row;
            const char* file;
        };
        // 山 has a sound name but no animation; the space and the half characters have no
        // sound name at all.
        for (const Case& c : {Case{0, "data/swf/shan1_2.swf"}, Case{1, "data/swf/_2.swf"},
                              Case{3, "data/swf/_2.swf"}}) {
            // Row 3 is the high half of the supplementary character, after 山, the space and 水.
            ClickCell(page->TntListBox4, 0, c.row);
            QCOMPARE(page->ShockwaveFlash1->movie(), f->folder.path(QString::fromLatin1(c.file)));
            // A missing animation file leaves the player Empty, not CannotPlay, and raises no
            // message box.
            QCOMPARE(page->ShockwaveFlash1->state(), SwfPlayer::State::Empty);
        }
        QVERIFY(f->platform.messageBoxes.isEmpty());
    }

    void aMissingOrShortLessonListIsReportedAndLeavesTheListEmpty() {
        WritingPage* page = enter();
        // The list is rewritten after entering, so the lesson change reads the two-line file, and
        // index 4 is past its end.
        writeLessons({QStringLiteral("一二"), QStringLiteral("三")});
        page->TntComboBox1->setCurrentIndex(4);
        page->TntComboBox1Change();
        QCOMPARE(page->TntListBox4->count(), 0);
        QCOMPARE(f->platform.messageTexts(), QStringList{"List index out of bounds (4)"});

        // With the file gone, even lesson 0 gives an empty list and a second message naming the
        // file.
        QFile::remove(f->folder.path("data/swf/xxhz.txt"));
        page->TntComboBox1->setCurrentIndex(0);
        page->TntComboBox1Change();
        QCOMPARE(page->TntListBox4->count(), 0);
        QCOMPARE(f->platform.messageBoxes.size(), 2);
        QVERIFY(f->platform.messageBoxes.last().text.contains("xxhz.txt"));
    }

    void reEntryDrawsWithFivePixelsWhileTheSpinEditKeepsItsValue() {
        WritingPage* page = enter();
        QCOMPARE(page->SpinEdit1->value(), 5);
        page->SpinEdit1->setValue(12);
        drawLine(page->image_sx, 60);
        // The pen width is read as the ink in column 100, allowing 2 pixels either way.
        QVERIFY(qAbs(InkInColumn(page->image_sx->bitmap(), 100) - 12) <= 2);

        page->ColorBox1->setCurrentIndex(page->ColorBox1->findText("Red"));
        drawLine(page->image_sx, 200);
        QCOMPARE(QColor(page->image_sx->bitmap().pixel(100, 200)), QColor(Qt::red));

        // Away and back: the pen is black and 5 pixels wide again, the controls unchanged.
        ClickWidget(f->window->navigation()->item(QStringLiteral("Img_dzxx"))->icon);
        // The result of enter() is not kept here. The test goes on with the same page pointer and
        // expects its controls to keep their values.
        enter();
        QCOMPARE(page->SpinEdit1->value(), 12);
        QCOMPARE(page->ColorBox1->currentText(), QStringLiteral("Red"));
        // button_xxhz1Click clears the surface, so column 100 afterwards holds only the new line.
        // That line shows the 5-pixel black pen while the spin edit still reads 12.
        page->button_xxhz1Click();
        drawLine(page->image_sx, 60);
        QVERIFY(qAbs(InkInColumn(page->image_sx->bitmap(), 100) - 5) <= 2);
        QCOMPARE(QColor(page->image_sx->bitmap().pixel(100, 60)), QColor(Qt::black));
        QCOMPARE(page->ShockwaveFlash1->movie(), f->folder.path("data/swf/zhong1_1.swf"));
    }

    void thePenDrawsOnlyWhileAButtonIsHeld() {
        WritingPage* page = enter();
        DrawingSurface* surface = page->image_sx;
        QTest::mouseMove(surface, QPoint(40, 40));
        QTest::mouseMove(surface, QPoint(200, 40));
        QVERIFY(AllWhite(surface->bitmap()));
        // Not only the left button puts the pen down; the right one draws as well.
        QTest::mousePress(surface, Qt::RightButton, {}, QPoint(40, 100));
        QVERIFY(surface->PenDown);
        QTest::mouseMove(surface, QPoint(200, 100));
        QTest::mouseRelease(surface, Qt::RightButton, {}, QPoint(200, 100));
        QVERIFY(!surface->PenDown);
        QVERIFY(InkInColumn(surface->bitmap(), 120) > 0);
        QCOMPARE(surface->cursor().shape(), Qt::CrossCursor);
    }

    void clearingLeavesAWhiteSurfaceOfTheSameSize() {
        WritingPage* page = enter();
        drawLine(page->image_sx, 100);
        QVERIFY(!AllWhite(page->image_sx->bitmap()));
        ClickWidget(page->button_xxhz1);
        // Clearing keeps the surface at 336 x 321, the same size the saved BMPs are checked for.
        QCOMPARE(page->image_sx->bitmap().size(), QSize(336, 321));
        QVERIFY(AllWhite(page->image_sx->bitmap()));
        drawLine(page->image_sx, 100);
        QVERIFY(!AllWhite(page->image_sx->bitmap()));
    }

    void savingWritesOneBmpExtension() {
        WritingPage* page = enter();
        drawLine(page->image_sx, 100);
        QTemporaryDir out;
        struct Case {
            QString chosen;
            QString written;
        };
        const Case cases[] = {{out.filePath("a"), out.filePath("a.bmp")},
                              {out.filePath("b.BMP"), out.filePath("b.BMP")}};
        for (const Case& c : cases) {
            // Each queued answer is taken by the next save dialog. A chosen name already ending in
            // .BMP is written unchanged.
            f->platform.saveFileAnswers.push_back(c.chosen);
            ClickWidget(page->button_xxhz2);
            QImage saved(c.written, "BMP");
            QCOMPARE(saved.size(), QSize(336, 321));
            QCOMPARE(QColor(saved.pixel(100, 100)), QColor(Qt::black));
        }
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), (QStringList{"a.bmp", "b.BMP"}));
        QCOMPARE(f->context->SaveDialog1.filter, QStringLiteral("*.bmp"));

        // Cancelled: nothing; a folder that does not exist: a message.
        ClickWidget(page->button_xxhz2);
        f->platform.saveFileAnswers.push_back(out.filePath("missing/c"));
        ClickWidget(page->button_xxhz2);
        // Only the missing folder raises a message. The earlier click with no answer queued wrote
        // nothing and said nothing.
        QCOMPARE(f->platform.messageBoxes.size(), 1);
        QVERIFY(f->platform.messageBoxes.first().text.contains("missing/c.bmp"));
    }

    void theEnglishActionRenamesTheLessonsOnly() {
        WritingPage* page = enter();
        page->TntComboBox1->setCurrentIndex(1);
        page->TntComboBox1Change();
        const QStringList characters = Items(page->TntListBox4);
        // Renaming resets the combo to its first item but leaves the character list showing lesson
        // index 1.
        page->UseEnglishLessonNames();
        QCOMPARE(Items(page->TntComboBox1),
                 (QStringList{"Lesson 1", "Lesson 2", "Lesson 3", "Lesson 4", "Lesson 5",
                              "Lesson 6", "Lesson 7", "Lesson 8", "Lesson 9", "Lesson 10"}));
        QCOMPARE(page->TntComboBox1->currentIndex(), 0);
        QCOMPARE(Items(page->TntListBox4), characters);
    }

    void aPageBuiltAfterEnglishWasChosenShowsEnglishNames() {
        // menu_23Click runs before the page exists, so the page is built already carrying English
        // lesson names.
        f->window->menu_23Click();
        QCOMPARE(enter()->TntComboBox1->itemText(0), QStringLiteral("Lesson 1"));
    }

    void aPageBuiltInChineseShowsTheDesignedLessonsAndCharacters() {
        // Started in Simplified Chinese, English never ran: the designed items stay.
        setUp(QStringLiteral("[language]\r\nlanguage=2\r\n"));
        WritingPage* page = enter();
        QCOMPARE(page->TntComboBox1->itemText(0), QStringLiteral("第一课"));
        QCOMPARE(page->TntComboBox1->count(), 10);
        // The 28 items are the designed characters, not a lesson read from xxhz.txt.
        QCOMPARE(page->TntListBox4->count(), 28);
    }
};

QTEST_MAIN(WritingPageTest)
#include "writing_page_test.moc"
