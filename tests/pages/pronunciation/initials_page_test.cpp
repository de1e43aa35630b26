#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>

#include "app/controls.h"
#include "page_fixture.h"
#include "pages/pronunciation/initials_page.h"
#include "services/recorder_panel.h"

using namespace velmora;
using velmora::testing::ClickCell;
using velmora::testing::ClickWidget;
using velmora::testing::PageFixture;

namespace {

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
        InitialsPage& page = *w.initialsPage();
        QCOMPARE(page.TntLabel4->text(), QString("b"));
        QCOMPARE(page.TntLabel5->text(), QString::fromUtf8("波"));
        QCOMPARE(page.examples->count(), 8);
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
        InitialsPage& page = *w.initialsPage();
        f.clearEvents();
        ClickCell(page.TntStringGrid1, 1, 0);
        QCOMPARE(page.TntLabel4->text(), QString("ch"));
        QCOMPARE(page.TntLabel5->text(), QString::fromUtf8("蚩"));
        QCOMPARE(page.TntBtnWeb->text(), QString("View Lesson About - ch"));
        QCOMPARE(page.examples->count(), 8);
        QCOMPARE(page.examples->wordLabels[0]->text(), QString::fromUtf8("车床"));
        QCOMPARE(page.examples->pinyinLabels[0]->text(), QString::fromUtf8("chē chuáng"));
        QCOMPARE(f.played(), QStringList{"chi1.mp3"});
        QVERIFY(f.lastPlayRestarted());
        QCOMPARE(f.context->sound.ModelSoundPath, f.mp3("chi1"));
    }

    void emptyCellChangesNothing() {
        PageFixture f;
        f.addSounds({"bo1", "chi1"});
        MainWindow& w = f.start();
        InitialsPage& page = *w.initialsPage();
        ClickCell(page.TntStringGrid1, 1, 0);
        const QList<ClickLabel*> before = page.examples->wordLabels;
        f.clearEvents();
        for (int row : {6, 14}) ClickCell(page.TntStringGrid1, 1, row);
        QCOMPARE(page.TntLabel4->text(), QString("ch"));
        QCOMPARE(page.examples->wordLabels, before);
        QVERIFY(f.engine.events.isEmpty());
        QCOMPARE(f.context->sound.ModelSoundPath, f.mp3("chi1"));
    }

    void exampleFiveOfBSitsInRowOneColumnOneAndPlaysBaiBu() {
        PageFixture f;
        f.addSounds({"bo1", "bai2", "bu4"});
        MainWindow& w = f.start();
        InitialsPage& page = *w.initialsPage();
        ExampleEntries& e = *page.examples;
        QCOMPARE(e.wordLabels[5]->text(), QString::fromUtf8("白布"));
        QCOMPARE(e.wordLabels[5]->pos(), QPoint(240, 66));
        QCOMPARE(e.pinyinLabels[5]->pos(), QPoint(240 + e.wordLabels[5]->width() + 2, 66));
        QCOMPARE(e.speakers[5]->pos(), QPoint(220, 66));
        QCOMPARE(e.pinyinLabels[5]->text(), QString::fromUtf8("bái bù"));
        for (QWidget* control :
             {static_cast<QWidget*>(e.wordLabels[5]), static_cast<QWidget*>(e.pinyinLabels[5]),
              static_cast<QWidget*>(e.speakers[5])}) {
            f.clearEvents();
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
        InitialsPage& page = *w.initialsPage();
        const QStringList words = EntryWords(page);
        const ClickLabel* first = page.examples->wordLabels[0];
        f.clearEvents();
        ClickWidget(page.Image5);
        QCOMPARE(f.played(), QStringList{"bo1.mp3"});
        QCOMPARE(EntryWords(page), words);
        QVERIFY(page.examples->wordLabels[0] != first);
        QCOMPARE(page.scrbox_shenmulizi->widget()->findChildren<QWidget*>().size(), 24);
    }

    void zFindsZNotZh() {
        PageFixture f;
        MainWindow& w = f.start();
        InitialsPage& page = *w.initialsPage();
        ClickCell(page.TntStringGrid1, 1, 3);
        QCOMPARE(page.TntLabel4->text(), QString("z"));
        QCOMPARE(page.TntLabel5->text(), QString::fromUtf8("资"));
        QVERIFY(page.TntMemo2->toPlainText().startsWith("z\n"));
        QCOMPARE(page.examples->wordLabels[0]->text(), QString::fromUtf8("自尊"));
    }

    void missingModelSoundKeepsThePreviousModel() {
        PageFixture f;
        f.addSounds({"bo1"});
        MainWindow& w = f.start();
        InitialsPage& page = *w.initialsPage();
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
        QVERIFY(QDir().mkpath(f.folder.path("data/bmp")));
        QVERIFY(picture.save(f.folder.path("data/bmp/b.bmp"), "BMP"));
        MainWindow& w = f.start();
        InitialsPage& page = *w.initialsPage();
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
        w.scrbox_shenmu->show();
        ClickCell(w.initialsPage()->TntStringGrid1, 0, 2);
        QVERIFY(!w.scrbox_shenmu->isVisible());
    }

    void recordButtonTogglesThePanelAndDrawsTheModel() {
        PageFixture f;
        f.addSounds({"bo1"});
        MainWindow& w = f.start();
        for (bool shown : {true, false}) {
            f.clearEvents();
            ClickWidget(w.initialsPage()->imgShengmu);
            QCOMPARE(w.recorderPanel()->isVisible(), shown);
            // The model waveform is measured from the model sound.
            QCOMPARE(f.opened(), QStringList{"bo1.mp3"});
            QVERIFY(f.played().isEmpty());
        }
        QCOMPARE(w.recorderPanel()->imgJiqi->toolTip(), f.mp3("bo1"));
    }

    void fewerExamplesShowOnlyThoseGiven() {
        QScrollArea box;
        box.resize(624, 131);
        ExampleEntries entries(&box, &pron::InitialExamplePosition);
        entries.build({{QString::fromUtf8("妈妈"), QString::fromUtf8("mā ma")},
                       {QString::fromUtf8("爸爸"), QString::fromUtf8("bà ba")}});
        QCOMPARE(entries.count(), 2);
        QCOMPARE(box.widget()->findChildren<QWidget*>().size(), 6);
        entries.clear();
        QCOMPARE(entries.count(), 0);
        QVERIFY(box.widget()->findChildren<QWidget*>().isEmpty());
    }

    void resizeRules_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void resizeRules() {
        QFETCH(QSize, size);
        PageFixture f;
        MainWindow& w = f.start(size);
        const int W = size.width();
        const int H = size.height();
        InitialsPage& p = *w.initialsPage();
        QCOMPARE(p.TntStringGrid1->height(), H - 168);
        QCOMPARE(p.TntMemo2->size(), QSize(W - 400, H - 465));
        QCOMPARE(w.scrbox_shenmu->size(), QSize(W - 400, H - 465 + 200));
        QCOMPARE(p.TntBtnWeb->width(), W - 257);
        QCOMPARE(p.TntBtnWeb->y(), H - 168 + 20);
        QCOMPARE(p.TntPanel1->width(), W - 400);
        QCOMPARE(p.TntImage12->x(), W - 400 - 125);
        QCOMPARE(p.ProbarJdt->y(), H - 168 + 12);
        QCOMPARE(p.ProbarJdt->width(), W - 257);
        QCOMPARE(p.scrbox_shenmulizi->width(), W - 400);
        // Everything stays inside the page.
        const QRect area = p.widget()->rect();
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
