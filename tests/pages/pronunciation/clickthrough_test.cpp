// A learner clicks through the four pronunciation pages over the real data set: every click
// that should sound plays, and every sound file requested exists.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QToolButton>

#include "app/controls.h"
#include "page_fixture.h"
#include "pages/pronunciation/finals_page.h"
#include "pages/pronunciation/initials_page.h"
#include "pages/pronunciation/practice_page.h"
#include "pages/pronunciation/spelling_page.h"

using namespace velmora;
using velmora::testing::ClickCell;
using velmora::testing::ClickWidget;
using velmora::testing::PageFixture;

// Runs as QTest slots in declaration order (initials, finals, spelling, practice) over one fixture
// built in initTestCase. The slots share the window and the click counter, so each page starts
// from whatever the previous slot left behind.
class ClickThroughTest : public QObject {
    Q_OBJECT

private:
    // Built only once the data set is found; a skip in initTestCase skips every slot.
    std::unique_ptr<PageFixture> f_;
    // Counts every checked click across all slots; practice prints the total.
    int clicks_ = 0;

    // Runs a click and checks what it asked of the audio engine.
    template <typename Click>
    void expectSound(const QString& what, bool sounds, Click click) {
        // Clearing first means openedPaths and played describe this click alone.
        f_->clearEvents();
        click();
        ++clicks_;
        // Every file the engine was asked to open must exist on disk, whether or not it was then
        // played.
        for (const QString& path : f_->engine.openedPaths()) {
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(what + ": missing " + path));
        }
        // played() must be non-empty exactly when the click should sound: silence fails for sounds
        // true, and any playback fails for sounds false.
        QVERIFY2(f_->played().isEmpty() != sounds, qPrintable(what));
    }

    void clickExamples(ExampleEntries& entries, QScrollArea* box, const QString& where) {
        for (int i = 0; i < entries.count(); ++i) {
            // Scrolls the box so the label lies in its viewport before it is clicked.
            box->ensureWidgetVisible(entries.wordLabels[i]);
            expectSound(where + " example " + entries.wordLabels[i]->text(), true,
                        [&] { ClickWidget(entries.wordLabels[i]); });
        }
    }

private slots:
    void initTestCase() {
        // The data folder comes from a build-time define.
        const QString data = QStringLiteral(VELMORA_TEST_DATA_DIR);
        // Without bo1.mp3 the data set counts as absent, and the whole test case is skipped rather
        // than failed.
        if (!QFileInfo(data + QStringLiteral("/mp3/bo1.mp3")).isFile()) {
            QSKIP(qPrintable("no data set at " + data));
        }
        f_ = std::make_unique<PageFixture>();
        // The real data set is linked into the fixture folder as data before start, so the window
        // reads those files.
        QVERIFY(QFile::link(data, f_->folder.path(QStringLiteral("data"))));
        f_->start();
    }

    void initials() {
        MainWindow& w = *f_->window;
        w.ShowPage(QStringLiteral("smxx"));
        InitialsPage& page = *w.pageOf<InitialsPage>();
        // 21 cells at 15 per column, so index 17 is column 1, row 2. Each page uses the same index
        // / 15, index % 15 split.
        for (int index = 0; index < 21; ++index) {
            const int column = index / 15;
            const int row = index % 15;
            expectSound("initial " + page.TntStringGrid1->cell(column, row), true,
                        [&] { ClickCell(page.TntStringGrid1, column, row); });
            // Every initial must show its picture.
            QVERIFY(page.TntImage12->hasPicture());
            // The examples are rebuilt for each initial, so they are clicked again each time,
            // named after TntLabel4's text.
            clickExamples(*page.examples, page.scrbox_shenmulizi, page.TntLabel4->text());
        }
        expectSound("Image5", true, [&] { ClickWidget(page.Image5); });
    }

    void finals() {
        MainWindow& w = *f_->window;
        w.ShowPage(QStringLiteral("ymxx"));
        FinalsPage& page = *w.pageOf<FinalsPage>();
        // 36 finals fill columns 0 to 2; index 35 is column 2, row 5.
        for (int index = 0; index < 36; ++index) {
            const int column = index / 15;
            const int row = index % 15;
            const QString final = page.TntStringGrid2->cell(column, row);
            // Only ian is expected to stay silent; every other final must play.
            expectSound("final " + final, final != QLatin1String("ian"),
                        [&] { ClickCell(page.TntStringGrid2, column, row); });
            // Only the first five cells, column 0 rows 0 to 4, show a picture.
            QCOMPARE(page.TntImage14->hasPicture(), index <= 4);
            clickExamples(*page.examples, page.scrbox_yunmulizi, final);
            // TntImage15 must replay each final after its examples were clicked.
            expectSound("replay " + final, true, [&] { ClickWidget(page.TntImage15); });
        }
    }

    void spelling() {
        MainWindow& w = *f_->window;
        w.ShowPage(QStringLiteral("pd"));
        SpellingPage& page = *w.pageOf<SpellingPage>();
        for (int index = 0; index < 25; ++index) {
            const int column = index / 15;
            const int row = index % 15;
            // Choosing a grid cell refills TntListBox2; each entry is then clicked in column 0.
            ClickCell(page.StringGrid1, column, row);
            for (int i = 0; i < page.TntListBox2->count(); ++i) {
                expectSound("syllable " + page.TntListBox2->item(i)->text(), true,
                            [&] { ClickCell(page.TntListBox2, 0, i); });
            }
        }
    }

    void practice() {
        MainWindow& w = *f_->window;
        w.ShowPage(QStringLiteral("pylx"));
        PracticePage& page = *w.pageOf<PracticePage>();
        // NavigationEntry is called directly before any mode button is pressed.
        page.NavigationEntry();
        const struct {
            QToolButton* button;
            QListWidget* list;
        } modes[] = {{page.btn_lx1, page.TntListBox7},
                     {page.btn_lx2, page.TntListBox9},
                     {page.btn_lx3, page.TntListBox10}};
        for (const auto& mode : modes) {
            ClickWidget(mode.button);
            for (int i = 0; i < mode.list->count(); ++i) {
                const QString item = mode.list->item(i)->text();
                ClickCell(mode.list, 0, i);
                // Choosing an item must raise no message box.
                QVERIFY2(f_->platform.messageBoxes.isEmpty(), qPrintable(item));
                for (int j = 0; j < page.PracticeSoundImages.size(); ++j) {
                    // Speakers hidden for this item are skipped.
                    if (!page.PracticeSoundImages[j]->isVisibleTo(page.widget())) continue;
                    expectSound(item + QStringLiteral(" speaker %1").arg(j), true,
                                [&] { ClickWidget(page.PracticeSoundImages[j]); });
                }
            }
        }
        // Printed once, after the last slot.
        qInfo("%d clicks checked", clicks_);
    }
};

QTEST_MAIN(ClickThroughTest)
#include "clickthrough_test.moc"
