/*
 * Drives the syllable spelling page: a two-column grid of keys (the initials and a, o, e, y), a
 * list of a key's syllables, and a card that shows one syllable with its character. Clicking a
 * grid cell refills the list through SyllablesOf. Clicking a syllable puts it on the card, looks
 * up its character through LookupSyllable and plays its sound. Both tables are read once in the
 * constructor and kept as member text. StartupWork fills the grid, and layoutFor sizes the
 * controls to the window.
 */
#include "pages/pronunciation/spelling_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/language_walk.h"
#include "app/main_window.h"
#include "app/theme.h"
#include "pages/pronunciation/pronunciation_model.h"
#include "pages/pronunciation/study_controls.h"
#include "resources/builtin_tables.h"

namespace velmora {

namespace {
constexpr int kSyllableGap = 24;
}  // namespace

SpellingPage::SpellingPage(MainWindow& main, QWidget* page) : Page(main, page) {
    syllableTable_ = BuiltinTableText(QStringLiteral("syllables_by_initial"));
    // The character table is padded with a space at each end. LookupSyllable searches for " " +
    // syllable, so the first syllable in the table can be found too.
    characterTable_ = BuiltinTableText(QStringLiteral("syllable_characters")).trimmed();
    characterTable_.prepend(QLatin1Char(' '));
    characterTable_.append(QLatin1Char(' '));

    StringGrid1 = new StringGrid(page, QStringLiteral("StringGrid1"), 2, 15);
    pron_style::StretchGrid(StringGrid1, 15);
    connect(StringGrid1, &StringGrid::cellClick, this, &SpellingPage::StringGrid1Click);

    auto* list = new ListBox(page, QStringLiteral("TntListBox2"));
    TntListBox2 = list;
    TntListBox2->setFont(pron_style::Font(QStringLiteral("Times New Roman"), 14));
    TntListBox2->setCursor(Qt::PointingHandCursor);
    TntListBox2->setFrameShape(QFrame::StyledPanel);
    // As designed, the list starts with the syllables of b.
    TntListBox2->addItems(pron::SyllablesOf(syllableTable_, QStringLiteral("b")));
    connect(TntListBox2, &QListWidget::itemClicked, this, &SpellingPage::TntListBox2Click);
    // Both a mouse click and the list's own chosen signal run the same handler, which reads
    // currentItem.
    connect(list, &ListBox::chosen, this, &SpellingPage::TntListBox2Click);

    TntShape2 = new Card(page, QStringLiteral("TntShape2"));

    TntLabel20 = new QLabel(QStringLiteral("ba"), TntShape2);
    TntLabel20->setObjectName(QStringLiteral("TntLabel20"));
    MarkCaptionAsContent(TntLabel20);
    pron_style::SetInk(TntLabel20, theme::Teal());
    TntLabel20->setAlignment(Qt::AlignCenter);

    lbl_pddz = new QLabel(QStringLiteral("巴"), TntShape2);
    lbl_pddz->setObjectName(QStringLiteral("lbl_pddz"));
    MarkCaptionAsContent(lbl_pddz);
    pron_style::SetInk(lbl_pddz, theme::Ink());
    lbl_pddz->setAlignment(Qt::AlignCenter);

    auto* row = new QHBoxLayout(TntShape2);
    row->addStretch(1);
    row->addWidget(TntLabel20);
    row->addSpacing(kSyllableGap);
    row->addWidget(lbl_pddz);
    row->addStretch(1);

    TntMemo12 = new QPlainTextEdit(page);
    TntMemo12->setObjectName(QStringLiteral("TntMemo12"));
    // The hidden memo and edit hold copies of the two tables; the look-ups themselves use the
    // member strings.
    TntMemo12->setPlainText(syllableTable_);
    TntMemo12->hide();
    TntEdit2 = new QLineEdit(page);
    TntEdit2->setObjectName(QStringLiteral("TntEdit2"));
    TntEdit2->setText(characterTable_);
    TntEdit2->hide();

    QWidget::setTabOrder(StringGrid1, TntListBox2);
}

void SpellingPage::StartupWork() {
    FillGrid();
}

void SpellingPage::NavigationEntry() {
    main().HideFlashLesson();
}

void SpellingPage::FillGrid() {
    StringGrid1->setColumn(
        0, {"b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h", "j", "q", "x", "zh"});
    StringGrid1->setColumn(1, {"ch", "sh", "r", "z", "c", "s", "a", "o", "e", "y"});
}

void SpellingPage::StringGrid1Click() {
    const QString key =
        StringGrid1->cell(StringGrid1->currentColumnIndex(), StringGrid1->currentRowIndex());
    // An empty cell (the second column holds only 10 keys) leaves the list as it is.
    if (key.isEmpty()) return;
    TntListBox2->clear();
    TntListBox2->addItems(pron::SyllablesOf(syllableTable_, key));
}

void SpellingPage::TntListBox2Click() {
    // With no current item, the syllable already on the card is looked up again.
    if (QListWidgetItem* item = TntListBox2->currentItem()) TntLabel20->setText(item->text());
    const QString syllable = TntLabel20->text();
    const pron::SyllableEntry entry = pron::LookupSyllable(characterTable_, syllable);
    // A syllable the table does not know keeps the character and plays nothing.
    if (!entry.found) return;
    lbl_pddz->setText(entry.character);
    // A syllable whose table entry has no tone digit shows its character but plays no sound.
    if (entry.soundName.isEmpty()) return;
    context().sound.PlaySoundFile(
        context().path(QStringLiteral("data\\mp3\\") + entry.soundName + QStringLiteral(".mp3")));
}

void SpellingPage::layoutFor(int W, int H) {
    constexpr int kMargin = 16;
    constexpr int kTop = 12;
    // Windows 900 pixels tall or more use the larger fonts and the wider grid.
    const bool large = H >= 900;
    const int pageWidth = PageWidth(W);
    StringGrid1->setFont(pron_style::Font(QStringLiteral("Times New Roman"), large ? 17 : 14));
    // The grid leaves 138 pixels under it; the list and the card copy its top and height.
    StringGrid1->setGeometry(kMargin, kTop, large ? 150 : 127, H - 138);
    // The list is as wide as its longest syllable ("zhuang") needs, scroll bar included.
    const QFont listFont = pron_style::Font(QStringLiteral("Times New Roman"), large ? 17 : 14);
    TntListBox2->setFont(listFont);
    const int listWidth =
        qMax(100, QFontMetrics(listFont).horizontalAdvance(QStringLiteral("zhuang")) + 48 +
                      TntListBox2->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    TntListBox2->setGeometry(StringGrid1->geometry().right() + 1 + kMargin, StringGrid1->y(),
                             listWidth, StringGrid1->height());
    const int shapeLeft = TntListBox2->geometry().right() + 1 + kMargin;
    // The card takes the rest of the page width, beside the list.
    TntShape2->setGeometry(shapeLeft, kTop, pageWidth - shapeLeft - kMargin, StringGrid1->height());
    // The syllable and its character sit together in the frame's middle, in the largest
    // type (up to 100 points) in which the longest syllable still fits.
    const int room = TntShape2->width() - 40 - kSyllableGap;
    // A tall window takes the syllable larger.
    for (int points = qBound(100, H / 7, 150);; points -= 4) {
        const QFont syllableFont =
            pron_style::Font(QStringLiteral("Times New Roman"), points, true);
        const QFont characterFont = pron_style::Font(QStringLiteral("MS Song"), points);
        const int needed = QFontMetrics(syllableFont).horizontalAdvance(QStringLiteral("zhuang")) +
                           QFontMetrics(characterFont).horizontalAdvance(QString::fromUtf8("巴"));
        // The loop stops at the first size of 24 points or less even when the text still does not
        // fit. Starting at 142, that is 22 points.
        if (points <= 24 || needed <= room) {
            TntLabel20->setFont(syllableFont);
            lbl_pddz->setFont(characterFont);
            break;
        }
    }
}

}  // namespace velmora
