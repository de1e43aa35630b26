/*
 * Drives the picture-card page ("ktsz") of the main window over a folder of generated data.
 * CardsFixture writes the category list, each category's card list and one JPEG per card, then
 * starts the window and shows the page. Tests choose categories, click buttons and small pictures,
 * and read back the card labels, the enabled buttons, the frame around the chosen small picture,
 * the sounds played and the message boxes. The row of small pictures is summed up by RowLabels and
 * EmptySmallPictures.
 */
#include <QBuffer>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "../pronunciation/page_fixture.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "pages/characters/picture_cards_page.h"

using namespace velmora;
using velmora::testing::ClickWidget;
using velmora::testing::PageFixture;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Encodes a solid 64x64 image in memory, so each card's picture file really decodes as a JPEG.
QByteArray Jpeg(QColor colour) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Categories of 12, 8 and 2 cards, one whose list is missing and one whose second picture
// does not decode. Card k of a category reads "名k,Namek,mí" with k's sound.
struct CardsFixture : PageFixture {
    // The category list uses CR LF line ends. "missing" is listed but gets no list file. The
    // pinyin "mí guǒ" on every card is heard as mi2.mp3 then guo3.mp3, which is why those two
    // sounds are added.
    CardsFixture() {
        folder.writeText(QStringLiteral("data/picture/card_list.txt"),
                         QStringLiteral("twelve\r\neight\r\ntwo\r\nmissing\r\nbroken\r\n"));
        addCategory(QStringLiteral("twelve"), 12);
        addCategory(QStringLiteral("eight"), 8);
        addCategory(QStringLiteral("two"), 2);
        addCategory(QStringLiteral("broken"), 2);
        // This has to come after addCategory("broken"), which writes a valid broken-2.jpg that
        // these bytes then replace.
        folder.writeBytes(QStringLiteral("data/picture/broken/broken-2.jpg"), "not a picture");
        addSounds({QStringLiteral("mi2"), QStringLiteral("guo3")});
    }

    // Card k's picture gets hue k*25 mod 360, so card 12 gets hue 300. Neighbouring cards
    // therefore differ in colour.
    void addCategory(const QString& name, int cards) {
        QString list;
        for (int k = 1; k <= cards; ++k) {
            list += QStringLiteral("名%1,Name%1,mí guǒ\r\n").arg(k);
            folder.writeBytes(QStringLiteral("data/picture/%1/%1-%2.jpg").arg(name).arg(k),
                              Jpeg(QColor::fromHsv(k * 25 % 360, 200, 200)));
        }
        folder.writeText(QStringLiteral("data/picture/%1/%1-list.txt").arg(name), list);
    }

    // Starts the window on the first call only. The page is shown on every call.
    PictureCardsPage& page() {
        if (!window) start();
        window->ShowPage(QStringLiteral("ktsz"));
        return *window->pageOf<PictureCardsPage>();
    }

    // After moving the combo box, this calls the page's change handler directly, so a test's
    // choice loads the category at once.
    void choose(PictureCardsPage& p, const QString& category) {
        p.cmb_lb->setCurrentIndex(p.cmb_lb->findText(category));
        p.cmb_lbChange();
    }
};

// The row labels show a number for every slot, also past the last card: with 12 cards the second
// row reads 9 to 16.
QStringList RowLabels(const PictureCardsPage& p) {
    QStringList out;
    for (const QLabel* l : p.lbl_small) out << l->text();
    return out;
}

// Counts the small pictures with nothing loaded, whether the card is past the end or its picture
// failed to decode.
int EmptySmallPictures(const PictureCardsPage& p) {
    int empty = 0;
    for (const ImageControl* image : p.img_small) empty += image->hasPicture() ? 0 : 1;
    return empty;
}

}  // namespace

class PictureCardsPageTest : public QObject {
    Q_OBJECT

private slots:
    // The combo box lists all five names, including "missing" and "broken". The first category
    // loads without playing any sound, whereas choosing one later plays the first card's sounds.
    void startsOnCardOneOfTheFirstCategorySilently() {
        CardsFixture f;
        PictureCardsPage& p = f.page();
        QCOMPARE(p.cmb_lb->count(), 5);
        QCOMPARE(p.cmb_lb->currentText(), QStringLiteral("twelve"));
        QCOMPARE(p.lst_js->count(), 12);
        QCOMPARE(p.lbl_js->text(), QStringLiteral("1"));
        QCOMPARE(p.lbl_tpmc->text(), U("名1"));
        QCOMPARE(p.lbl_english->text(), QStringLiteral("Name1"));
        QVERIFY(p.img_tp->hasPicture());
        QCOMPARE(RowLabels(p).first(), QStringLiteral("1"));
        QCOMPARE(EmptySmallPictures(p), 0);
        QVERIFY(!p.btn_ktsz_pre->isEnabled());
        QVERIFY(!p.btn_small_pre->isEnabled());
        QVERIFY(p.btn_small_next->isEnabled());
        QVERIFY(p.sap_wk->isHidden());
        QVERIFY(f.played().isEmpty());
    }

    // Choosing the category already shown still reloads it and reads card 1 aloud.
    void twelveCardsPageInTwoRows() {
        CardsFixture f;
        PictureCardsPage& p = f.page();
        f.choose(p, QStringLiteral("twelve"));
        QCOMPARE(p.lbl_js->text(), QStringLiteral("1"));
        QCOMPARE(f.played(), (QStringList{"mi2.mp3", "guo3.mp3"}));
        QVERIFY(p.btn_small_next->isEnabled());

        // Moving to the next row also makes its first card, 9, the current card. Slots 13 to 16
        // have no card, so four small pictures stay empty.
        ClickWidget(p.btn_small_next);
        QCOMPARE(RowLabels(p), (QStringList{"9", "10", "11", "12", "13", "14", "15", "16"}));
        QCOMPARE(EmptySmallPictures(p), 4);
        QVERIFY(!p.btn_small_next->isEnabled());
        QVERIFY(p.btn_small_pre->isEnabled());
        QCOMPARE(p.lbl_js->text(), QStringLiteral("9"));
        QVERIFY(p.btn_ktsz_pre->isEnabled() && p.btn_ktsz_next->isEnabled());

        // The fourth small picture is card 12, the last.
        ClickWidget(p.img_small[3]);
        QCOMPARE(p.lbl_js->text(), QStringLiteral("12"));
        QCOMPARE(p.lbl_tpmc->text(), U("名12"));
        QVERIFY(!p.btn_ktsz_next->isEnabled());
        QVERIFY(p.btn_ktsz_pre->isEnabled());
        QVERIFY(!p.sap_wk->isHidden());
        QVERIFY(p.sap_wk->geometry().contains(p.img_small[3]->geometry().center()));

        // An empty small picture does nothing.
        f.clearEvents();
        // Slot 5 would be card 14, which does not exist.
        ClickWidget(p.img_small[5]);
        QCOMPARE(p.lbl_js->text(), QStringLiteral("12"));
        QVERIFY(f.played().isEmpty());

        // The card buttons move the card, not the row, and hide the frame.
        ClickWidget(p.btn_ktsz_pre);
        QCOMPARE(p.lbl_js->text(), QStringLiteral("11"));
        QVERIFY(p.sap_wk->isHidden());
        QCOMPARE(RowLabels(p).first(), QStringLiteral("9"));

        // The previous row brings back cards 1 to 8; the card stays and nothing is read.
        f.clearEvents();
        // Changing rows here does not move the current card, unlike the next-row click above,
        // which jumped to card 9.
        ClickWidget(p.btn_small_pre);
        QCOMPARE(RowLabels(p), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        QVERIFY(!p.btn_small_pre->isEnabled());
        QVERIFY(p.btn_small_next->isEnabled());
        QCOMPARE(p.lbl_js->text(), QStringLiteral("11"));
        QVERIFY(f.played().isEmpty());
    }

    void shortCategories_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("empty");
        QTest::newRow("eight") << "eight" << 0;
        QTest::newRow("two") << "two" << 6;
    }
    // With "two", slots 3 to 8 of the only row are empty, giving 6 empty pictures.
    void shortCategories() {
        QFETCH(QString, category);
        QFETCH(int, empty);
        CardsFixture f;
        PictureCardsPage& p = f.page();
        f.choose(p, category);
        QVERIFY(!p.btn_small_next->isEnabled());
        QCOMPARE(EmptySmallPictures(p), empty);
        const int cards = p.lst_js->count();
        // Steps with the next-card button from card 2 to the last card, checking the label each
        // time.
        for (int k = 2; k <= cards; ++k) {
            QVERIFY(p.btn_ktsz_next->isEnabled());
            ClickWidget(p.btn_ktsz_next);
            QCOMPARE(p.lbl_js->text(), QString::number(k));
        }
        QVERIFY(p.btn_ktsz_pre->isEnabled());
        QVERIFY(!p.btn_ktsz_next->isEnabled());
        QVERIFY(!p.btn_small_next->isEnabled());
    }

    void speakerReadsThePinyinAgain() {
        CardsFixture f;
        PictureCardsPage& p = f.page();
        ClickWidget(p.TntImage8);
        QCOMPARE(f.played(), (QStringList{"mi2.mp3", "guo3.mp3"}));
    }

    // Choosing "missing" fails on its list file. The combo box goes back to "twelve" and its 12
    // cards stay listed.
    void unreadableFilesAreReportedAndTheActionStops() {
        CardsFixture f;
        PictureCardsPage& p = f.page();
        // A category without its list: the message names the file; the cards stay.
        f.choose(p, QStringLiteral("missing"));
        QCOMPARE(f.platform.messageBoxes.size(), 1);
        QVERIFY(f.platform.messageTexts().first().contains(QStringLiteral("missing-list.txt")));
        QCOMPARE(p.cmb_lb->currentText(), QStringLiteral("twelve"));
        QCOMPARE(p.lst_js->count(), 12);

        // A picture that does not decode: the card number has changed, nothing is read.
        f.choose(p, QStringLiteral("broken"));
        // Loading "broken", whose row holds the undecodable second picture, adds no message; only
        // opening card 2 does.
        QCOMPARE(f.platform.messageBoxes.size(), 1);
        f.clearEvents();
        ClickWidget(p.btn_ktsz_next);
        QCOMPARE(f.platform.messageBoxes.size(), 2);
        QVERIFY(f.platform.messageTexts().last().contains(QStringLiteral("broken-2.jpg")));
        QCOMPARE(p.lbl_js->text(), QStringLiteral("2"));
        QVERIFY(!p.img_tp->hasPicture());
        QVERIFY(f.played().isEmpty());
        // 7 = the 6 slots past card 2 plus card 2's own picture, which failed to decode.
        QCOMPARE(EmptySmallPictures(p), 7);
    }

    // A plain PageFixture writes no card_list.txt. The page opens empty and without any message,
    // and its speaker button stays silent.
    void missingCardListLeavesThePageEmpty() {
        PageFixture f;
        f.start();
        f.window->ShowPage(QStringLiteral("ktsz"));
        PictureCardsPage& p = *f.window->pageOf<PictureCardsPage>();
        QCOMPARE(p.cmb_lb->count(), 0);
        QCOMPARE(p.lst_js->count(), 0);
        QVERIFY(f.platform.messageBoxes.isEmpty());
        QVERIFY(!p.btn_ktsz_next->isEnabled());
        QVERIFY(!p.btn_small_next->isEnabled());
        ClickWidget(p.TntImage8);  // the form's pinyin, whose sounds are missing too
        QVERIFY(f.played().isEmpty());
        QVERIFY(f.platform.messageBoxes.isEmpty());
    }
};

QTEST_MAIN(PictureCardsPageTest)
#include "picture_cards_page_test.moc"
