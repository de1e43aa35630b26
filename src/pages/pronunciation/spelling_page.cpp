#include "pages/pronunciation/spelling_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "app/app_context.h"
#include "app/controls.h"
#include "pages/pronunciation/pronunciation_model.h"
#include "pages/pronunciation/study_controls.h"
#include "resources/builtin_tables.h"

namespace velmora {

namespace {
constexpr int kSyllableGap = 24;
}  // namespace

SpellingPage::SpellingPage(MainWindow& main, QWidget* page) : Page(main, page) {
    syllableTable_ = BuiltinTableText(QStringLiteral("syllables_by_initial"));
    characterTable_ = BuiltinTableText(QStringLiteral("syllable_characters")).trimmed();
    characterTable_.prepend(QLatin1Char(' '));
    characterTable_.append(QLatin1Char(' '));

    StringGrid1 = new StringGrid(page, QStringLiteral("StringGrid1"), 2, 15);
    pron_style::StretchGrid(StringGrid1, 15);
    connect(StringGrid1, &StringGrid::cellClick, this, &SpellingPage::StringGrid1Click);

    TntListBox2 = new QListWidget(page);
    TntListBox2->setObjectName(QStringLiteral("TntListBox2"));
    TntListBox2->setSelectionMode(QAbstractItemView::SingleSelection);
    TntListBox2->setFont(pron_style::Font(QStringLiteral("Times New Roman"), 14));
    TntListBox2->setStyleSheet(pron_style::ListStyle());
    TntListBox2->setCursor(Qt::PointingHandCursor);
    // As designed, the list starts with the syllables of b.
    TntListBox2->addItems(pron::SyllablesOf(syllableTable_, QStringLiteral("b")));
    connect(TntListBox2, &QListWidget::itemClicked, this, &SpellingPage::TntListBox2Click);

    TntShape2 = new QFrame(page);
    TntShape2->setObjectName(QStringLiteral("TntShape2"));
    TntShape2->setStyleSheet(pron_style::CardStyle(TntShape2->objectName()));

    TntLabel20 = new QLabel(QStringLiteral("ba"), TntShape2);
    TntLabel20->setObjectName(QStringLiteral("TntLabel20"));
    TntLabel20->setStyleSheet(QStringLiteral("color: #178582; background: transparent;"));
    TntLabel20->setAlignment(Qt::AlignCenter);

    lbl_pddz = new QLabel(QStringLiteral("巴"), TntShape2);
    lbl_pddz->setObjectName(QStringLiteral("lbl_pddz"));
    lbl_pddz->setStyleSheet(QStringLiteral("color: #18232d; background: transparent;"));
    lbl_pddz->setAlignment(Qt::AlignCenter);

    auto* row = new QHBoxLayout(TntShape2);
    row->addStretch(1);
    row->addWidget(TntLabel20);
    row->addSpacing(kSyllableGap);
    row->addWidget(lbl_pddz);
    row->addStretch(1);

    TntMemo12 = new QPlainTextEdit(page);
    TntMemo12->setObjectName(QStringLiteral("TntMemo12"));
    TntMemo12->setPlainText(syllableTable_);
    TntMemo12->hide();
    TntEdit2 = new QLineEdit(page);
    TntEdit2->setObjectName(QStringLiteral("TntEdit2"));
    TntEdit2->setText(characterTable_);
    TntEdit2->hide();
}

void SpellingPage::FillGrid() {
    StringGrid1->setColumn(
        0, {"b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h", "j", "q", "x", "zh"});
    StringGrid1->setColumn(1, {"ch", "sh", "r", "z", "c", "s", "a", "o", "e", "y"});
}

void SpellingPage::StringGrid1Click() {
    const QString key =
        StringGrid1->cell(StringGrid1->currentColumnIndex(), StringGrid1->currentRowIndex());
    if (key.isEmpty()) return;
    TntListBox2->clear();
    TntListBox2->addItems(pron::SyllablesOf(syllableTable_, key));
}

void SpellingPage::TntListBox2Click() {
    if (QListWidgetItem* item = TntListBox2->currentItem()) TntLabel20->setText(item->text());
    const QString syllable = TntLabel20->text();
    const pron::SyllableEntry entry = pron::LookupSyllable(characterTable_, syllable);
    // A syllable the table does not know keeps the character and plays nothing.
    if (!entry.found) return;
    lbl_pddz->setText(entry.character);
    if (entry.soundName.isEmpty()) return;
    context().sound.PlaySoundFile(
        context().path(QStringLiteral("data\\mp3\\") + entry.soundName + QStringLiteral(".mp3")));
}

void SpellingPage::layoutFor(int W, int H) {
    constexpr int kMargin = 16;
    constexpr int kTop = 12;
    StringGrid1->setGeometry(kMargin, kTop, 127, H - 138);
    TntListBox2->setGeometry(StringGrid1->x() + 143, StringGrid1->y(), 100, StringGrid1->height());
    const int shapeLeft = TntListBox2->geometry().right() + 1 + kMargin;
    TntShape2->setGeometry(shapeLeft, kTop, W - 515, StringGrid1->height());
    // The syllable and its character sit together in the frame's middle, in the largest
    // type (up to 100 points) in which the longest syllable still fits.
    const int room = TntShape2->width() - 40 - kSyllableGap;
    for (int points = 100;; points -= 4) {
        const QFont syllableFont =
            pron_style::Font(QStringLiteral("Times New Roman"), points, true);
        const QFont characterFont = pron_style::Font(QStringLiteral("MS Song"), points);
        const int needed = QFontMetrics(syllableFont).horizontalAdvance(QStringLiteral("zhuang")) +
                           QFontMetrics(characterFont).horizontalAdvance(QString::fromUtf8("巴"));
        if (points <= 24 || needed <= room) {
            TntLabel20->setFont(syllableFont);
            lbl_pddz->setFont(characterFont);
            break;
        }
    }
}

}  // namespace velmora
