/*
 * Qt Test cases for InitialsPage, driven through PageFixture, which builds a program folder with
 * the named mp3 sounds, starts the main window and records what the sound engine opened and
 * played. A click on a cell of TntStringGrid1 chooses an initial. The page then shows its letter
 * and character, rebuilds the example entries in scrbox_shenmulizi and fills the description. It
 * also plays the initial's model sound and makes it the recorder's model when that file exists.
 * Calling clearEvents before each action limits the checks to the sounds of that action. The last
 * tests check ExampleEntries on its own, and the page layout at three window sizes.
 */
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "app/controls.h"
#include "app/recorder_panel.h"
#include "page_fixture.h"
#include "pages/pronunciation/initials_page.h"

using namespace velmora;
using velmora::testing::ClickCell;
using velmora::testing::ClickWidget;
using velmora::testing::PageFixture;

namespace {

// Collects the word texts of the current entries in order, so two builds can be compared by
// content rather than by widget.
QStringList EntryWords(const InitialsPage& page) {
    QStringList out;
    for (QLabel* l : page.examples->wordLabels) out << l->text();
    return out;
}

}  // namespace

class InitialsPageTest : public QObject {
    Q_OBJECT

private slots:
    void startUpShowsBSilentlyAndMakesItTheModel() {
        PageFixture f;
        f.addSounds({"bo1"});
        MainWindow& w = f.start();
        InitialsPage& page = *w.pageOf<InitialsPage>();
        QCOMPARE(page.TntLabel4->text(), QString("b"));
        QCOMPARE(page.TntLabel5->text(), QString::fromUtf8("波"));
        QCOMPARE(page.examples->count(), 8);
        // At startup bo1.mp3 is opened but not played, so starting the program stays silent.
        QCOMPARE(f.opened(), QStringList{"bo1.mp3"});
        QVERIFY(f.played().isEmpty());
        QCOMPARE(f.context->sound.ModelSoundPath, f.mp3("bo1"));
        // The example line is not part of the description.
        QVERIFY(page.TntMemo2->toPlainText().startsWith(QString::fromUtf8("b\n\n发音时")));
        QVERIFY(!page.TntMemo2->toPlainText().contains('['));
    }

    void cellShowsItsInitialAndPlaysItsModel() {
        PageFixture f;
        f.addSounds({"bo1", "chi1"});
        MainWindow& w = f.start();
        InitialsPage& page = *w.pageOf<InitialsPage>();
        f.clearEvents();
        // Column 1, row 0 holds ch; the click changes the letter, the character, the web button
        // text and the examples, and plays chi1.mp3.
        ClickCell(page.TntStringGrid1, 1, 0);
        QCOMPARE(page.TntLabel4->text(), QString("ch"));
        QCOMPARE(page.TntLabel5->text(), QString::fromUtf8("蚩"));
        QCOMPARE(page.TntBtnWeb->text(), QString("View Lesson About - ch"));
        QCOMPARE(page.examples->count(), 8);
        QCOMPARE(page.examples->wordLabels[0]->text(), QString::fromUtf8("车床"));
        QCOMPARE(page.examples->pinyinLabels[0]->text(), QString::fromUtf8("chē chuáng"));
        QCOMPARE(f.played(), QStringList{"chi1.mp3"});
        // The model sound must start again from its beginning rather than resume.
        QVERIFY(f.lastPlayRestarted());
        QCOMPARE(f.context->sound.ModelSoundPath, f.mp3("chi1"));
    }

    void emptyCellChangesNothing() {
        PageFixture f;
        f.addSounds({"bo1", "chi1"});
        MainWindow& w = f.start();
        InitialsPage& page = *w.pageOf<InitialsPage>();
        ClickCell(page.TntStringGrid1, 1, 0);
        const QList<ClickLabel*> before = page.examples->wordLabels;
        f.clearEvents();
        // Rows 6 and 14 of column 1 are empty. Clicking them must keep the ch entries as the very
        // same widgets, send no engine event and keep chi1 as the model.
        for (int row : {6, 14}) ClickCell(page.TntStringGrid1, 1, row);
        QCOMPARE(page.TntLabel4->text(), QString("ch"));
        QCOMPARE(page.examples->wordLabels, before);
        QVERIFY(f.engine.events.isEmpty());
        QCOMPARE(f.context->sound.ModelSoundPath, f.mp3("chi1"));
    }

    void exampleFiveOfBSitsInTheSecondRowAndPlaysBaiBu() {
        PageFixture f;
        f.addSounds({"bo1", "bai2", "bu4"});
        MainWindow& w = f.start();
        InitialsPage& page = *w.pageOf<InitialsPage>();
        ExampleEntries& e = *page.examples;
        QCOMPARE(e.wordLabels[5]->text(), QString::fromUtf8("白布"));
        // Three to a row at 1024 x 768: the sixth entry is the last of the second row, below
        // the third, its speaker before it and its reading after it.
        QVERIFY(e.wordLabels[5]->y() > e.wordLabels[0]->y());
        QCOMPARE(e.wordLabels[5]->x(), e.wordLabels[2]->x());
        // Within an entry the order from left to right is speaker, word, reading.
        QVERIFY(e.speakers[5]->geometry().right() < e.wordLabels[5]->x());
        QVERIFY(e.pinyinLabels[5]->x() > e.wordLabels[5]->geometry().right());
        QCOMPARE(e.pinyinLabels[5]->text(), QString::fromUtf8("bái bù"));
        // Word, reading and speaker each play the example's two syllables in order, bai2 then bu4.
        for (QWidget* control :
             {static_cast<QWidget*>(e.wordLabels[5]), static_cast<QWidget*>(e.pinyinLabels[5]),
              static_cast<QWidget*>(e.speakers[5])}) {
            f.clearEvents();
            // Scrolling the box first makes sure the click lands on the control even when its row
            // lies below the viewport.
            page.scrbox_shenmulizi->ensureWidgetVisible(control);
            ClickWidget(control);
            QCOMPARE(f.played(), QStringList({"bai2.mp3", "bu4.mp3"}));
        }
        // Example sounds do not change the recorder's model.
        QCOMPARE(f.context->sound.ModelSoundPath, f.mp3("bo1"));
    }

    void image5RebuildsTheSameExamplesAndReplays() {
        PageFixture f;
        f.addSounds({"bo1"});
        MainWindow& w = f.start();
        InitialsPage& page = *w.pageOf<InitialsPage>();
        const QStringList words = EntryWords(page);
        const ClickLabel* first = page.examples->wordLabels[0];
        f.clearEvents();
        // Clicking Image5 replays b's model sound and builds the examples anew: the same words in
        // new label objects.
        ClickWidget(page.Image5);
        QCOMPARE(f.played(), QStringList{"bo1.mp3"});
        QCOMPARE(EntryWords(page), words);
        QVERIFY(page.examples->wordLabels[0] != first);
        // 24 children are eight entries of three widgets each, so the old entries were removed
        // rather than kept beside the new ones.
        QCOMPARE(page.scrbox_shenmulizi->widget()->findChildren<QWidget*>().size(), 24);
    }

    void zFindsZNotZh() {
        PageFixture f;
        MainWindow& w = f.start();
        InitialsPage& page = *w.pageOf<InitialsPage>();
        // Column 1, row 3 holds z. The letter, the character and the memo's first line all show z,
        // not zh, which also begins with z.
        ClickCell(page.TntStringGrid1, 1, 3);
        QCOMPARE(page.TntLabel4->text(), QString("z"));
        QCOMPARE(page.TntLabel5->text(), QString::fromUtf8("资"));
        QVERIFY(page.TntMemo2->toPlainText().startsWith("z\n"));
        QCOMPARE(page.examples->wordLabels[0]->text(), QString::fromUtf8("自尊"));
    }

    // The page still shows p and its eight examples without po1.mp3, but plays nothing and leaves
    // bo1 as the model.
    void missingModelSoundKeepsThePreviousModel() {
        PageFixture f;
        f.addSounds({"bo1"});
        MainWindow& w = f.start();
        InitialsPage& page = *w.pageOf<InitialsPage>();
        f.clearEvents();
        ClickCell(page.TntStringGrid1, 0, 1);  // p, without po1.mp3
        QCOMPARE(page.TntLabel4->text(), QString("p"));
        QCOMPARE(page.examples->count(), 8);
        QVERIFY(f.played().isEmpty());
        QCOMPARE(f.context->sound.ModelSoundPath, f.mp3("bo1"));
    }

    void mouthPictureWhenPresentNoneWhenMissing() {
        PageFixture f;
        f.addSounds({"bo1", "po1"});
        QImage picture(20, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The picture for b is saved as data/bmp/b.bmp before start, so it shows at once; p has no
        // such file.
        QVERIFY(QDir().mkpath(f.folder.path("data/bmp")));
        QVERIFY(picture.save(f.folder.path("data/bmp/b.bmp"), "BMP"));
        MainWindow& w = f.start();
        InitialsPage& page = *w.pageOf<InitialsPage>();
        QVERIFY(page.TntImage12->hasPicture());
        f.clearEvents();
        ClickCell(page.TntStringGrid1, 0, 1);
        QVERIFY(!page.TntImage12->hasPicture());
        // The rest of the click goes on without the picture.
        QCOMPARE(page.TntLabel4->text(), QString("p"));
        QCOMPARE(f.played(), QStringList{"po1.mp3"});
    }

    void gridClickHidesTheLessonPanel() {
        PageFixture f;
        MainWindow& w = f.start();
        // The lesson panel is shown first, so the check proves the grid click hides it.
        w.scrbox_shenmu->show();
        ClickCell(w.pageOf<InitialsPage>()->TntStringGrid1, 0, 2);
        QVERIFY(!w.scrbox_shenmu->isVisible());
    }

    void recordButtonTogglesThePanelAndDrawsTheModel() {
        PageFixture f;
        f.addSounds({"bo1"});
        MainWindow& w = f.start();
        // The first click shows the recorder panel and the second hides it; each click opens
        // bo1.mp3 to draw the model waveform without playing it.
        for (bool shown : {true, false}) {
            f.clearEvents();
            ClickWidget(w.pageOf<InitialsPage>()->imgShengmu);
            QCOMPARE(w.recorderPanel()->isVisible(), shown);
            // The model waveform is measured from the model sound.
            QCOMPARE(f.opened(), QStringList{"bo1.mp3"});
            QVERIFY(f.played().isEmpty());
        }
        // The recorder's model image carries the model sound path as its tooltip.
        QCOMPARE(w.recorderPanel()->imgJiqi->toolTip(), f.mp3("bo1"));
    }

    void fewerExamplesShowOnlyThoseGiven() {
        QScrollArea box;
        box.resize(624, 131);
        // The entries are built into a bare 624 by 131 scroll area, away from any page.
        ExampleEntries entries(&box, pron::kInitialExamplesPerRow);
        entries.build({{QString::fromUtf8("妈妈"), QString::fromUtf8("mā ma")},
                       {QString::fromUtf8("爸爸"), QString::fromUtf8("bà ba")}});
        QCOMPARE(entries.count(), 2);
        // Two entries of three widgets make six children, and clear removes every one of them.
        QCOMPARE(box.widget()->findChildren<QWidget*>().size(), 6);
        entries.clear();
        QCOMPARE(entries.count(), 0);
        QVERIFY(box.widget()->findChildren<QWidget*>().isEmpty());
    }

    // Each window size is paired with the number of entries expected in the first row.
    void layoutUsesTheSpace_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("perRow");
        QTest::newRow("800x600") << QSize(800, 600) << 2;
        QTest::newRow("1024x768") << QSize(1024, 768) << 3;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 4;
    }
    void layoutUsesTheSpace() {
        QFETCH(QSize, size);
        QFETCH(int, perRow);
        PageFixture f;
        MainWindow& w = f.start(size);
        InitialsPage& p = *w.pageOf<InitialsPage>();
        // The record of b with its eight examples.
        QCOMPARE(p.examples->count(), 8);
        const int H = size.height();
        // The grid takes the window height less 168, for example 768 - 168 = 600 at 1024 x 768.
        // The web button starts 8 pixels below the grid's last row of pixels.
        QCOMPARE(p.TntStringGrid1->height(), H - 168);
        QCOMPARE(p.TntBtnWeb->y(), p.TntStringGrid1->geometry().bottom() + 1 + 8);
        // Every example and the whole description show, without scrolling either way.
        QWidget* content = p.scrbox_shenmulizi->widget();
        // Content no wider than the viewport means no horizontal scrolling. Each reading label
        // inside the content and above the viewport's bottom means no vertical scrolling.
        QVERIFY(content->width() <= p.scrbox_shenmulizi->viewport()->width());
        for (QWidget* label : p.examples->pinyinLabels) {
            QVERIFY(content->rect().contains(label->geometry()));
            QVERIFY(label->geometry().bottom() < p.scrbox_shenmulizi->viewport()->height());
        }
        // A vertical scroll maximum of 0 shows that the whole description fits in the memo.
        QCOMPARE(p.TntMemo2->verticalScrollBar()->maximum(), 0);
        // Rows of the designed four when the window is wide enough, fewer when narrow.
        int firstRow = 0;
        // Entries whose reading label shares the first one's y are counted as the first row.
        for (QWidget* label : p.examples->pinyinLabels) {
            if (label->y() == p.examples->pinyinLabels[0]->y()) ++firstRow;
        }
        QCOMPARE(firstRow, perRow);
        // The mouth picture grows with the window, large enough at full HD to read its caption.
        if (H >= 1080) QVERIFY(p.TntImage12->height() >= 200);
        const QRect area = p.widget()->rect();
        // Each main control must lie inside the page widget's rect, so none is cut off at the
        // smallest size.
        for (QWidget* c :
             {static_cast<QWidget*>(p.TntStringGrid1), static_cast<QWidget*>(p.TntMemo2),
              static_cast<QWidget*>(p.TntBtnWeb), static_cast<QWidget*>(p.TntPanel1),
              static_cast<QWidget*>(p.scrbox_shenmulizi)}) {
            QVERIFY2(area.contains(c->geometry()), qPrintable(c->objectName()));
        }
    }
};

QTEST_MAIN(InitialsPageTest)
#include "initials_page_test.moc"
