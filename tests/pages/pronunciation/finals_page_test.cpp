/*
 * Checks the finals page one behaviour per slot, each on a fresh PageFixture that holds only the
 * sound files the slot adds. Choosing a grid cell fills the card, examples and description, plays
 * the model sound and sets the lesson button; the played and opened lists show which files were
 * used. One helper shows the page by its id; another groups the example labels into rows by their
 * y position. Further slots cover the speaker replay, a missing sound, an engine that throws, and
 * the layout at 1280 by 800.
 */
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <stdexcept>

#include "app/controls.h"
#include "page_fixture.h"
#include "pages/pronunciation/finals_page.h"
#include "pages/pronunciation/initials_page.h"

using namespace velmora;
using velmora::testing::ClickCell;
using velmora::testing::ClickWidget;
using velmora::testing::PageFixture;

namespace {

// Shows the page through the window and returns the page object the window holds for it.
FinalsPage& Finals(MainWindow& w) {
    w.ShowPage(QStringLiteral("ymxx"));
    return *w.pageOf<FinalsPage>();
}

// How many example words stand in each row, top to bottom.
QList<int> Rows(const FinalsPage& page) {
    QList<int> rows;
    int top = -1;
    // Labels are taken in list order, and a new count starts whenever y differs from the previous
    // label's: y values 10, 10, 10, 40 give {3, 1}. A label returning to an earlier y would start
    // another entry.
    for (QLabel* l : page.examples->wordLabels) {
        if (l->y() != top) rows.append(0);
        top = l->y();
        ++rows.last();
    }
    return rows;
}

}  // namespace

class FinalsPageTest : public QObject {
    Q_OBJECT

private slots:
    void iongHasFourExamplesAndNoLesson() {
        PageFixture f;
        // Only yong1 exists, so the played list shows that iong's model sound is yong1.
        f.addSounds({"yong1"});
        FinalsPage& page = Finals(f.start());
        f.clearEvents();
        // Column 2, row 3 is iong.
        ClickCell(page.TntStringGrid2, 2, 3);
        QCOMPARE(page.lbl_ymzm->text(), QString("iong"));
        QCOMPARE(page.TntLabel7->text(), QString::fromUtf8("雍"));
        QCOMPARE(Rows(page), QList<int>({3, 1}));  // three to a row, as designed
        QCOMPARE(f.played(), QStringList{"yong1.mp3"});
        QCOMPARE(page.TntBtnYunmu->text(), QString("View Lesson About - iong"));
        // The button names iong but stays disabled.
        QVERIFY(!page.TntBtnYunmu->isEnabled());
        // ModelSoundPath holds the full path of the model sound, not the bare file name.
        QCOMPARE(f.context->sound.ModelSoundPath, f.mp3("yong1"));
    }

    void erHasThreeExamplesInTheFirstRow() {
        PageFixture f;
        f.addSounds({"er2"});
        FinalsPage& page = Finals(f.start());
        f.clearEvents();
        // Column 0, row 6 is er; its three examples fit one row and its lesson button is enabled.
        ClickCell(page.TntStringGrid2, 0, 6);
        QCOMPARE(Rows(page), QList<int>({3}));
        QCOMPARE(f.played(), QStringList{"er2.mp3"});
        QVERIFY(page.TntBtnYunmu->isEnabled());
    }

    void onlyTheFiveSimpleVowelsShowAPicture() {
        PageFixture f;
        f.addSounds({"a1", "yu1"});
        // Pictures for a and ü are written into data/bmp. a, at column 0 row 0, shows its picture;
        // ü, at column 0 row 5, shows none although its file exists.
        QVERIFY(QDir().mkpath(f.folder.path("data/bmp")));
        QImage picture(20, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        for (const char* name : {"a", "ü"}) {
            const QString file = "data/bmp/" + QString::fromUtf8(name) + ".bmp";
            QVERIFY(picture.save(f.folder.path(file), "BMP"));
        }
        FinalsPage& page = Finals(f.start());
        ClickCell(page.TntStringGrid2, 0, 0);
        QVERIFY(page.TntImage14->hasPicture());
        f.clearEvents();
        ClickCell(page.TntStringGrid2, 0, 5);
        QCOMPARE(page.lbl_ymzm->text(), QString::fromUtf8("ü"));
        QVERIFY(!page.TntImage14->hasPicture());
        QCOMPARE(f.played(), QStringList{"yu1.mp3"});
        QVERIFY(page.TntBtnYunmu->isEnabled());
    }

    void exampleFourOfAPlaysDaBa() {
        PageFixture f;
        f.addSounds({"da3", "ba3"});
        FinalsPage& page = Finals(f.start());
        // Example 4 stands straight under example 1, in a lower row, and plays its two syllables
        // one after the other.
        ClickCell(page.TntStringGrid2, 0, 0);
        QCOMPARE(page.examples->wordLabels[4]->text(), QString::fromUtf8("打靶"));
        QCOMPARE(page.examples->wordLabels[4]->x(), page.examples->wordLabels[1]->x());
        QVERIFY(page.examples->wordLabels[4]->y() > page.examples->wordLabels[1]->y());
        f.clearEvents();
        ClickWidget(page.examples->wordLabels[4]);
        QCOMPARE(f.played(), QStringList({"da3.mp3", "ba3.mp3"}));
    }

    void ianHasNoRecordAndEmptiesTheModel() {
        PageFixture f;
        f.addSounds({"bo1", "a1", "po1"});
        MainWindow& w = f.start();
        FinalsPage& page = Finals(w);
        // Choosing a first sets a model; choosing ian at column 1, row 10 then clears it.
        ClickCell(page.TntStringGrid2, 0, 0);
        f.clearEvents();
        ClickCell(page.TntStringGrid2, 1, 10);
        QCOMPARE(page.lbl_ymzm->text(), QString("ian"));
        QCOMPARE(page.TntLabel7->text(), QString::fromUtf8("烟"));
        QCOMPARE(page.memo_ym->toPlainText(), QString());
        QCOMPARE(page.examples->count(), 0);
        // Nothing is opened or played for ian, and its description and examples stay empty.
        QVERIFY(f.opened().isEmpty());
        QVERIFY(f.played().isEmpty());
        QVERIFY(f.context->sound.ModelSoundPath.isEmpty());
        QCOMPARE(page.TntBtnYunmu->text(), QString("View Lesson About - ian"));
        QVERIFY(page.TntBtnYunmu->isEnabled());
        // With no model, the next initial is shown silently.
        f.clearEvents();
        // With the model empty, the initials grid at column 0, row 1 opens po1 but plays nothing.
        ClickCell(w.pageOf<InitialsPage>()->TntStringGrid1, 0, 1);
        QCOMPARE(f.opened(), QStringList{"po1.mp3"});
        QVERIFY(f.played().isEmpty());
    }

    void theNavigationItemShowsAndPlaysTheCurrentFinal() {
        PageFixture f;
        f.addSounds({"a1"});
        MainWindow& w = f.start();
        f.clearEvents();
        // The navigation image shows the finals page with its first final, a, and its six
        // examples, and plays a1.
        ClickWidget(w.findChild<ImageControl*>("Img_ymxx"));
        QCOMPARE(w.currentPageId(), QString("ymxx"));
        QCOMPARE(w.pageOf<FinalsPage>()->lbl_ymzm->text(), QString("a"));
        QCOMPARE(w.pageOf<FinalsPage>()->examples->count(), 6);
        QCOMPARE(f.played(), QStringList{"a1.mp3"});
    }

    void speakerReplaysWithoutRebuilding() {
        PageFixture f;
        f.addSounds({"wan1"});
        FinalsPage& page = Finals(f.start());
        ClickCell(page.TntStringGrid2, 1, 14);
        QCOMPARE(page.lbl_ymzm->text(), QString("uan"));
        // Label pointers are kept, so rebuilt labels with the same texts would still fail the
        // comparison.
        const QList<ClickLabel*> entries = page.examples->wordLabels;
        f.clearEvents();
        ClickWidget(page.TntImage15);
        QCOMPARE(f.played(), QStringList{"wan1.mp3"});
        QCOMPARE(page.examples->wordLabels, entries);
    }

    void missingModelSoundStillBecomesTheModel() {
        PageFixture f;
        FinalsPage& page = Finals(f.start());
        // No sound files are added here, so o at column 0, row 1 cannot play. Yet no message
        // appears and its path still becomes the model.
        ClickCell(page.TntStringGrid2, 0, 1);
        QVERIFY(f.played().isEmpty());
        QVERIFY(f.platform.messageBoxes.isEmpty());
        QCOMPARE(f.context->sound.ModelSoundPath, f.context->path("data\\mp3\\o1.mp3"));
    }

    void anAudioFailureIsReported() {
        PageFixture f;
        FinalsPage& page = Finals(f.start());
        // The engine throws for e1 and refuses every other path; the one error message names
        // e1.mp3 under the context's path.
        f.engine.opens = [](const QString& path) -> bool {
            if (path.endsWith("e1.mp3")) throw std::runtime_error("device lost");
            return false;
        };
        ClickCell(page.TntStringGrid2, 0, 2);
        QCOMPARE(f.platform.messageTexts(),
                 QStringList{"Can not open file: [" + f.context->path("data\\mp3\\e1.mp3") + "]"});
        QCOMPARE(f.platform.messageBoxes.first().icon, Platform::Icon::Error);
    }

    void layoutKeepsThePartsGroupingAndFitsTheLongestFinals() {
        PageFixture f;
        MainWindow& w = f.start(QSize(1280, 800));
        FinalsPage& p = Finals(w);
        // At 800 pixels high the grid takes all but 168 pixels, that is 632.
        QCOMPARE(p.TntStringGrid2->height(), 800 - 168);
        // bottom() is the grid's last pixel row, so bottom() + 1 is the row below it, and the
        // button stands 8 pixels lower still.
        QCOMPARE(p.TntBtnYunmu->y(), p.TntStringGrid2->geometry().bottom() + 1 + 8);
        // The card, the examples and the description stand in that order right of the grid.
        QVERIFY(p.TntPanel2->x() > p.TntStringGrid2->geometry().right());
        QVERIFY(p.scrbox_yunmulizi->y() > p.TntPanel2->geometry().bottom());
        QVERIFY(p.memo_ym->y() > p.scrbox_yunmulizi->geometry().bottom());
        // "iang", "uang" and "ueng" fit their cells.
        for (const char* text : {"iang", "uang", "ueng"}) {
            // Measured in the grid's own font against the width of column 2.
            QVERIFY(p.TntStringGrid2->fontMetrics().horizontalAdvance(QString::fromLatin1(text)) <
                    p.TntStringGrid2->columnWidth(2));
        }
        // Each part must lie wholly inside the page's rectangle; the object name tells which one
        // does not.
        const QRect area = p.widget()->rect();
        for (QWidget* c :
             {static_cast<QWidget*>(p.TntStringGrid2), static_cast<QWidget*>(p.memo_ym),
              static_cast<QWidget*>(p.TntBtnYunmu), static_cast<QWidget*>(p.TntPanel2),
              static_cast<QWidget*>(p.scrbox_yunmulizi)}) {
            QVERIFY2(area.contains(c->geometry()), qPrintable(c->objectName()));
        }
    }
};

QTEST_MAIN(FinalsPageTest)
#include "finals_page_test.moc"
