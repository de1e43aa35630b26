// A learner steps through the three character pages over the real data set: every
// character, HSK word and picture card shows its text and reading, and every sound file a
// step asks for exists.
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "../pronunciation/page_fixture.h"
#include "app/controls.h"
#include "pages/characters/character_study_page.h"
#include "pages/characters/hsk_page.h"
#include "pages/characters/picture_cards_page.h"

using namespace velmora;
using velmora::testing::PageFixture;

// Every slot runs on the one fixture that initTestCase builds, so the three pages share a window,
// a context and an engine; each slot opens its page by key before it steps, and a QSKIP in
// initTestCase skips every slot when the data set is absent.
class CharacterPagesDataTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PageFixture> f_;

    // The sounds the last step opened: at least one, all of them existing files.
    bool soundsExist(const QString& what, int atLeast = 1) {
        // Reads the paths the engine has opened since the last clearEvents, so a step passes only
        // if it opened at least atLeast sounds and every one of them is a file.
        const QStringList opened = f_->engine.openedPaths();
        bool ok = opened.size() >= atLeast;
        for (const QString& path : opened) ok = ok && QFileInfo(path).isFile();
        // Lists the opened paths so a failure shows which file is missing or how few were opened.
        if (!ok) qWarning("%s: sounds %s", qPrintable(what), qPrintable(opened.join(' ')));
        // Clears after checking so the next step's count starts from nothing.
        f_->clearEvents();
        return ok;
    }

private slots:
    void initTestCase() {
        const QString data = QStringLiteral(VELMORA_TEST_DATA_DIR);
        // The 3500-character list marks a usable data set; without it nothing here can run.
        if (!QFileInfo(data + QStringLiteral("/xxnr/3500.txt")).isFile()) {
            QSKIP(qPrintable("no data set at " + data));
        }
        f_ = std::make_unique<PageFixture>();
        // The data set is linked in as the fixture folder's data folder before start, so the pages
        // load the real tables and sounds.
        QVERIFY(QFile::link(data, f_->folder.path(QStringLiteral("data"))));
        f_->start();
    }

    void everyCharacter() {
        f_->window->ShowPage(QStringLiteral("dzxx"));
        CharacterStudyPage& p = *f_->window->pageOf<CharacterStudyPage>();
        QCOMPARE(p.lbl_hz->text(), QString::fromUtf8("一"));
        QCOMPARE(p.lbl_py->text(), QString::fromUtf8("yī"));
        QStringList failures;
        // The first character is already shown on opening, so 3499 clicks run from character 2 to
        // character 3500.
        for (int k = 2; k <= 3500; ++k) {
            p.dzxx_nextClick();
            const QString what = QStringLiteral("%1 %2").arg(k).arg(p.lbl_hz->text());
            if (p.lbl_hz->text().isEmpty() || p.lbl_py->text().isEmpty() ||
                p.xx_py->text().isEmpty() || p.xx_bh->text().isEmpty() || !soundsExist(what)) {
                failures << what;
            }
        }
        // Only the first 20 failures go into the message, to keep it readable.
        QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 20).join(", ")));
        // Character k sits at position 2k - 1, so the 3500th is at 6999.
        QCOMPARE(f_->context->CharListPosition, 6999);
        QVERIFY(!p.dzxx_next->isEnabled());
        QVERIFY(f_->platform.messageBoxes.isEmpty());
    }

    void everyHskWord() {
        f_->window->ShowPage(QStringLiteral("hsk"));
        HskPage& p = *f_->window->pageOf<HskPage>();
        QCOMPARE(p.stepper().count(), 1033);
        QStringList failures;
        for (int n = 1; n <= 1033; ++n) {
            p.hsk_nextClick();
            const QString what = QStringLiteral("%1 %2").arg(n).arg(p.hsk_nr->toPlainText());
            // Syllables are the space-separated parts of the pinyin; the step must open at least
            // that many sounds, capped at 10.
            const int syllables =
                int(p.hsk_py->text().split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
            // The number label must equal the step count, and the part-of-speech text must end in
            // ')' and be at least 4 characters long; no syllable may still be waiting once the
            // step is done.
            if (p.hsk_xh->text() != QString::number(n) || p.hsk_nr->toPlainText().isEmpty() ||
                p.hsk_py->text().isEmpty() || p.hsk_english->toPlainText().isEmpty() ||
                !p.hsk_cx->toPlainText().endsWith(QLatin1Char(')')) ||
                p.hsk_cx->toPlainText().size() < 4 || !soundsExist(what, qMin(syllables, 10)) ||
                !f_->context->syllables.PendingSyllables.isEmpty()) {
                failures << what;
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 20).join(", ")));
        // After 1033 clicks Next is still enabled, and only one more click disables it.
        QVERIFY(p.hsk_next->isEnabled());
        p.hsk_nextClick();
        QVERIFY(!p.hsk_next->isEnabled());
    }

    void everyPictureCard() {
        f_->window->ShowPage(QStringLiteral("ktsz"));
        PictureCardsPage& p = *f_->window->pageOf<PictureCardsPage>();
        QVERIFY(p.cmb_lb->count() > 0);
        QCOMPARE(p.cmb_lb->itemText(0), QStringLiteral("fruit"));
        QStringList failures;
        int cards = 0;
        for (int c = 0; c < p.cmb_lb->count(); ++c) {
            p.cmb_lb->setCurrentIndex(c);
            // The change handler is called directly after setting the index; the category must
            // then list at least one card.
            p.cmb_lbChange();
            QVERIFY2(p.lst_js->count() > 0, qPrintable(p.cmb_lb->currentText()));
            for (int k = 1; k <= p.lst_js->count(); ++k) {
                // Each category's first card is shown by the change itself, so Next is clicked
                // only from the second card on.
                if (k > 1) p.btn_ktsz_nextClick();
                ++cards;
                const QString what =
                    p.cmb_lb->currentText() + QLatin1Char(' ') + p.lbl_tpmc->text();
                if (p.lbl_js->text() != QString::number(k) || !p.img_tp->hasPicture() ||
                    p.lbl_tpmc->text().isEmpty() || p.lbl_english->text().isEmpty() ||
                    p.lbl_pinyin->text().isEmpty() || !soundsExist(what) ||
                    !f_->context->syllables.PendingSyllables.isEmpty()) {
                    failures << what;
                }
            }
            // On a category's last card Next is disabled.
            QVERIFY(!p.btn_ktsz_next->isEnabled());
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(", ")));
        QVERIFY(f_->platform.messageBoxes.isEmpty());
        qInfo("%d picture cards in %d categories", cards, int(p.cmb_lb->count()));
    }
};

QTEST_MAIN(CharacterPagesDataTest)
#include "character_pages_data_test.moc"
