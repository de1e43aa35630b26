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

FinalsPage& Finals(MainWindow& w) {
    w.ShowPage(QStringLiteral("ymxx"));
    return *w.finalsPage();
}

QList<QPoint> WordPositions(const FinalsPage& page) {
    QList<QPoint> out;
    for (QLabel* l : page.examples->wordLabels) out << l->pos();
    return out;
}

}  // namespace

class FinalsPageTest : public QObject {
    Q_OBJECT

private slots:
    void iongHasFourExamplesAndNoLesson() {
        PageFixture f;
        f.addSounds({"yong1"});
        FinalsPage& page = Finals(f.start());
        f.clearEvents();
        ClickCell(page.TntStringGrid2, 2, 3);
        QCOMPARE(page.lbl_ymzm->text(), QString("iong"));
        QCOMPARE(page.TntLabel7->text(), QString::fromUtf8("雍"));
        QCOMPARE(WordPositions(page), QList<QPoint>({{40, 24}, {280, 24}, {520, 24}, {40, 66}}));
        QCOMPARE(f.played(), QStringList{"yong1.mp3"});
        QCOMPARE(page.TntBtnYunmu->text(), QString("View Lesson About - iong"));
        QVERIFY(!page.TntBtnYunmu->isEnabled());
        QCOMPARE(f.context->sound.ModelSoundPath, f.mp3("yong1"));
    }

    void erHasThreeExamplesInTheFirstRow() {
        PageFixture f;
        f.addSounds({"er2"});
        FinalsPage& page = Finals(f.start());
        f.clearEvents();
        ClickCell(page.TntStringGrid2, 0, 6);
        QCOMPARE(WordPositions(page), QList<QPoint>({{40, 24}, {280, 24}, {520, 24}}));
        QCOMPARE(f.played(), QStringList{"er2.mp3"});
        QVERIFY(page.TntBtnYunmu->isEnabled());
    }

    void onlyTheFiveSimpleVowelsShowAPicture() {
        PageFixture f;
        f.addSounds({"a1", "yu1"});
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
        ClickCell(page.TntStringGrid2, 0, 0);
        QCOMPARE(page.examples->wordLabels[4]->text(), QString::fromUtf8("打靶"));
        QCOMPARE(page.examples->wordLabels[4]->pos(), QPoint(280, 66));
        f.clearEvents();
        ClickWidget(page.examples->wordLabels[4]);
        QCOMPARE(f.played(), QStringList({"da3.mp3", "ba3.mp3"}));
    }

    void ianHasNoRecordAndEmptiesTheModel() {
        PageFixture f;
        f.addSounds({"bo1", "a1", "po1"});
        MainWindow& w = f.start();
        FinalsPage& page = Finals(w);
        ClickCell(page.TntStringGrid2, 0, 0);
        f.clearEvents();
        ClickCell(page.TntStringGrid2, 1, 10);
        QCOMPARE(page.lbl_ymzm->text(), QString("ian"));
        QCOMPARE(page.TntLabel7->text(), QString::fromUtf8("烟"));
        QCOMPARE(page.memo_ym->toPlainText(), QString());
        QCOMPARE(page.examples->count(), 0);
        QVERIFY(f.opened().isEmpty());
        QVERIFY(f.played().isEmpty());
        QVERIFY(f.context->sound.ModelSoundPath.isEmpty());
        QCOMPARE(page.TntBtnYunmu->text(), QString("View Lesson About - ian"));
        QVERIFY(page.TntBtnYunmu->isEnabled());
        // With no model, the next initial is shown silently.
        f.clearEvents();
        ClickCell(w.initialsPage()->TntStringGrid1, 0, 1);
        QCOMPARE(f.opened(), QStringList{"po1.mp3"});
        QVERIFY(f.played().isEmpty());
    }

    void theNavigationItemShowsAndPlaysTheCurrentFinal() {
        PageFixture f;
        f.addSounds({"a1"});
        MainWindow& w = f.start();
        f.clearEvents();
        ClickWidget(w.findChild<ImageControl*>("Img_ymxx"));
        QCOMPARE(w.currentPageId(), QString("ymxx"));
        QCOMPARE(w.finalsPage()->lbl_ymzm->text(), QString("a"));
        QCOMPARE(w.finalsPage()->examples->count(), 6);
        QCOMPARE(f.played(), QStringList{"a1.mp3"});
    }

    void speakerReplaysWithoutRebuilding() {
        PageFixture f;
        f.addSounds({"wan1"});
        FinalsPage& page = Finals(f.start());
        ClickCell(page.TntStringGrid2, 1, 14);
        QCOMPARE(page.lbl_ymzm->text(), QString("uan"));
        const QList<ClickLabel*> entries = page.examples->wordLabels;
        f.clearEvents();
        ClickWidget(page.TntImage15);
        QCOMPARE(f.played(), QStringList{"wan1.mp3"});
        QCOMPARE(page.examples->wordLabels, entries);
    }

    void missingModelSoundStillBecomesTheModel() {
        PageFixture f;
        FinalsPage& page = Finals(f.start());
        ClickCell(page.TntStringGrid2, 0, 1);
        QVERIFY(f.played().isEmpty());
        QVERIFY(f.platform.messageBoxes.isEmpty());
        QCOMPARE(f.context->sound.ModelSoundPath, f.context->path("data\\mp3\\o1.mp3"));
    }

    void anAudioFailureIsReported() {
        PageFixture f;
        FinalsPage& page = Finals(f.start());
        f.engine.opens = [](const QString& path) -> bool {
            if (path.endsWith("e1.mp3")) throw std::runtime_error("device lost");
            return false;
        };
        ClickCell(page.TntStringGrid2, 0, 2);
        QCOMPARE(f.platform.messageTexts(),
                 QStringList{"Can not open file: [" + f.context->path("data\\mp3\\e1.mp3") + "]"});
        QCOMPARE(f.platform.messageBoxes.first().icon, Platform::Icon::Error);
    }

    void resizeRules() {
        PageFixture f;
        MainWindow& w = f.start(QSize(1280, 800));
        FinalsPage& p = Finals(w);
        QCOMPARE(p.TntStringGrid2->height(), 800 - 168);
        QCOMPARE(p.memo_ym->size(), QSize(1280 - 400, 800 - 465));
        QCOMPARE(p.TntBtnYunmu->width(), 1280 - 257);
        QCOMPARE(p.TntBtnYunmu->y(), 800 - 168 + 20);
        QCOMPARE(p.TntPanel2->width(), 1280 - 400);
        QCOMPARE(p.TntImage14->x(), 1280 - 400 - 125);
        QCOMPARE(p.ProbarYunmu->y(), 800 - 168 + 12);
        QCOMPARE(p.ProbarYunmu->width(), 1280 - 257);
        QCOMPARE(p.scrbox_yunmulizi->width(), 1280 - 400);
    }
};

QTEST_MAIN(FinalsPageTest)
#include "finals_page_test.moc"
