#include "pages/pronunciation/study_controls.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "app/controls.h"
#include "resources/art.h"
#include "resources/builtin_tables.h"

namespace velmora {

const QString& DescriptionTableText() {
    static const QString text = BuiltinTableText(QStringLiteral("descriptions"));
    return text;
}

namespace pron_style {

QFont Font(const QString& family, int pointSize, bool bold) {
    QFont font(family);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

QString GridStyle() {
    return QStringLiteral(
        "QTableWidget { background: white; border: 1px solid #c9d8e0; border-radius: 6px;"
        " gridline-color: #e3ecf0; color: #18232d; outline: 0; }"
        "QTableWidget::item:selected { background: #178582; color: white; }"
        "QTableWidget::item:hover { background: #e9f6f4; }"
        "QTableWidget::item:selected:hover { background: #178582; }");
}

QString ListStyle() {
    return QStringLiteral(
        "QListWidget { background: white; border: 1px solid #c9d8e0; border-radius: 6px;"
        " color: #18232d; outline: 0; padding: 4px; }"
        "QListWidget::item { padding: 4px 8px; border-radius: 4px; }"
        "QListWidget::item:hover { background: #e9f6f4; }"
        "QListWidget::item:selected { background: #178582; color: white; }");
}

QString MemoStyle() {
    return QStringLiteral(
        "QPlainTextEdit { background: white; border: 1px solid #c9d8e0; border-radius: 6px;"
        " color: #18232d; padding: 8px 12px; selection-background-color: #bfe4df;"
        " selection-color: #18232d; }");
}

QString CardStyle(const QString& objectName) {
    return QStringLiteral(
               "#%1 { background: white; border: 1px solid #c9d8e0;"
               " border-radius: 8px; }")
        .arg(objectName);
}

QString ButtonStyle() {
    return QStringLiteral(
        "QToolButton { background: #f1f7f9; border: 1px solid #b9cdd6; border-radius: 6px;"
        " color: #18232d; padding: 4px 14px; }"
        "QToolButton:hover { background: #e2f2ef; border-color: #178582; }"
        "QToolButton:pressed, QToolButton:checked { background: #d3ece8;"
        " border-color: #178582; }"
        "QToolButton:disabled { color: #9aa9b1; background: #f6f8f9; border-color: #dbe4e8; }");
}

void StretchGrid(StringGrid* grid, int pointSize) {
    grid->setFont(Font(QStringLiteral("Times New Roman"), pointSize));
    grid->setStyleSheet(GridStyle());
    grid->setFrameShape(QFrame::NoFrame);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFocusPolicy(Qt::StrongFocus);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->setTextElideMode(Qt::ElideNone);
    grid->setWordWrap(false);
}

}  // namespace pron_style

ExampleEntries::ExampleEntries(QScrollArea* box, Placement placement)
    : QObject(box), box_(box), placement_(placement) {
    content_ = new QWidget;
    content_->setObjectName(box->objectName() + QStringLiteral("_content"));
    content_->setAutoFillBackground(false);
    box_->setWidget(content_);
    box_->setWidgetResizable(false);
    fitContent();
}

void ExampleEntries::clear() {
    // Deleted later, not at once: the click that rebuilds may arrive while an entry's own
    // click is still being handled (the syllable player lets events run while it speaks).
    const QList<QWidget*> children = content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QWidget* child = *it;
        child->hide();
        child->setParent(box_);
        child->deleteLater();
    }
    wordLabels.clear();
    pinyinLabels.clear();
    speakers.clear();
    fitContent();
}

void ExampleEntries::build(const QList<pron::Example>& examples) {
    const QFont wordFont = pron_style::Font(QStringLiteral("MS Song"), 14);
    const QFont pinyinFont = pron_style::Font(QStringLiteral("Times New Roman"), 14);
    for (int i = 0; i < examples.size(); ++i) {
        const pron::EntryPosition pos = placement_(i);

        auto* word = new ClickLabel(content_, QString(), examples[i].word);
        word->setFont(wordFont);
        word->setStyleSheet(QStringLiteral("color: #18232d; background: transparent;"));
        word->adjustSize();
        word->move(pos.wordLeft, pos.top);

        auto* pinyin = new ClickLabel(content_, QString(), examples[i].pinyin);
        pinyin->setFont(pinyinFont);
        pinyin->setStyleSheet(QStringLiteral("color: #125e5c; background: transparent;"));
        pinyin->adjustSize();
        // Share the word's baseline, whatever the two fonts' heights.
        const int baselineShift =
            QFontMetrics(wordFont).ascent() - QFontMetrics(pinyinFont).ascent();
        pinyin->setGeometry(pos.wordLeft + word->width() + 2, pos.top, pinyin->width(),
                            pinyin->height() + qMax(0, baselineShift));
        pinyin->setContentsMargins(0, qMax(0, baselineShift), 0, 0);
        if (baselineShift < 0) word->setContentsMargins(0, -baselineShift, 0, 0);

        // The speaker sits in the 20 pixels left of the word, centred on the word's line.
        auto* speaker = new ImageControl(content_, QString());
        speaker->setKeepAspect(true);
        speaker->setPicture(
            art::Pixmap(QStringLiteral("speaker"), QSize(18, 18), content_->devicePixelRatioF()));
        speaker->setGeometry(pos.wordLeft - 20, pos.top, 18, word->height());

        for (QWidget* w : {static_cast<QWidget*>(word), static_cast<QWidget*>(pinyin),
                           static_cast<QWidget*>(speaker)}) {
            w->setCursor(Qt::PointingHandCursor);
            w->show();
        }
        connect(word, &ClickLabel::clicked, this, [this, i] { emit entryClicked(i); });
        connect(pinyin, &ClickLabel::clicked, this, [this, i] { emit entryClicked(i); });
        connect(speaker, &ImageControl::clicked, this, [this, i] { emit entryClicked(i); });
        wordLabels.append(word);
        pinyinLabels.append(pinyin);
        speakers.append(speaker);
    }
    fitContent();
}

void ExampleEntries::fitContent() {
    // The content is as large as the entries need, and never smaller than the box, so the
    // box scrolls only when the entries reach beyond it.
    int right = 0;
    int bottom = 0;
    for (QWidget* w : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        right = qMax(right, w->geometry().right() + 1);
        bottom = qMax(bottom, w->geometry().bottom() + 1);
    }
    const QSize view = box_->maximumViewportSize();
    content_->resize(qMax(view.width(), right + 16), qMax(view.height() - 2, bottom + 8));
    if (content_->width() > view.width()) {
        content_->resize(content_->width(),
                         qMax(bottom + 8, view.height() - box_->horizontalScrollBar()->height()));
    }
}

void StudyControls::build(QWidget* page, const StudyControlNames& names, int gridColumns) {
    auto name = [](const char* n) { return QString::fromLatin1(n); };

    grid = new StringGrid(page, name(names.grid), gridColumns, 15);
    // Three columns of finals ("iang", "uang") need a smaller type than two of initials.
    pron_style::StretchGrid(grid, gridColumns > 2 ? 13 : 15);

    panel = new QFrame(page);
    panel->setObjectName(name(names.panel));
    panel->setStyleSheet(pron_style::CardStyle(panel->objectName()));

    letter = new QLabel(panel);
    letter->setObjectName(name(names.letter));
    letter->setStyleSheet(QStringLiteral("color: #178582; background: transparent;"));
    letter->setAlignment(Qt::AlignCenter);

    picture = new ImageControl(panel, name(names.picture));
    picture->setKeepAspect(true);

    character = new QLabel(panel);
    character->setObjectName(name(names.character));
    character->setFont(pron_style::Font(QStringLiteral("MS Song"), 48));
    character->setStyleSheet(QStringLiteral("color: #18232d; background: transparent;"));
    character->setAlignment(Qt::AlignCenter);

    speaker = new ImageControl(panel, name(names.speaker), QStringLiteral("speaker"));
    speaker->setCursor(Qt::PointingHandCursor);
    speaker->setToolTip(QStringLiteral("Play"));
    recorder = new ImageControl(panel, name(names.recorder), QStringLiteral("record"));
    recorder->setCursor(Qt::PointingHandCursor);
    recorder->setToolTip(QStringLiteral("Record"));

    memo = new QPlainTextEdit(page);
    memo->setObjectName(name(names.memo));
    memo->setReadOnly(true);
    memo->setFont(pron_style::Font(QStringLiteral("MS Song"), 12));
    memo->setStyleSheet(pron_style::MemoStyle());

    examples = new QScrollArea(page);
    examples->setObjectName(name(names.examples));
    examples->setStyleSheet(
        QStringLiteral("#%1 { background: white; border: 1px solid #c9d8e0; border-radius: 6px; }"
                       "#%1_content { background: white; }")
            .arg(examples->objectName()));
    examples->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    examples->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    lessonButton = new QToolButton(page);
    lessonButton->setObjectName(name(names.lessonButton));
    lessonButton->setFont(pron_style::Font(QStringLiteral("Arial"), 11));
    lessonButton->setStyleSheet(pron_style::ButtonStyle());
    lessonButton->setCursor(Qt::PointingHandCursor);

    progress = new QProgressBar(page);
    progress->setObjectName(name(names.progress));
    progress->setTextVisible(false);
    progress->hide();
}

void StudyControls::layoutFor(int W, int H) {
    constexpr int kMargin = 16;
    constexpr int kTop = 12;
    constexpr int kGap = 8;
    constexpr int kPanelHeight = 150;
    constexpr int kExamplesHeight = 131;

    // Fixed rules: the grid and the memo grow with the window, the lesson button runs
    // under the grid and spans the page.
    // Three columns of finals get a little more room than two of initials.
    grid->setGeometry(kMargin, kTop, grid->columnCount() > 2 ? 135 : 127, H - 168);
    memo->resize(W - 400, H - 465);
    lessonButton->setGeometry(kMargin, grid->height() + 20, W - 257, 34);
    panel->resize(memo->width(), kPanelHeight);
    picture->setGeometry(panel->width() - 125, 10, 110, kPanelHeight - 20);
    progress->setGeometry(kMargin, grid->height() + 12, lessonButton->width(), 6);
    examples->resize(panel->width(), kExamplesHeight);

    // The right column lines up with the lesson button's right edge.
    const int columnLeft = kMargin + lessonButton->width() - memo->width();
    panel->move(columnLeft, kTop);
    examples->move(columnLeft, kTop + kPanelHeight + kGap);
    memo->move(columnLeft, examples->geometry().bottom() + 1 + kGap);

    // A taller window gives the description a larger type.
    memo->setFont(pron_style::Font(QStringLiteral("MS Song"), H >= 900 ? 15 : 12));

    // Inside the card: the letter, the character with its two buttons, the picture. In a
    // narrow window the letter gives up room, and its type shrinks so that the longest
    // letters of the page still fit.
    constexpr int kCharacterWidth = 110;
    const int letterWidth = qBound(100, picture->x() - 12 - 8 - kCharacterWidth - 8, 230);
    const QString longest = grid->columnCount() > 2 ? QStringLiteral("uang") : QStringLiteral("zh");
    int points = 60;
    while (points > 20 && QFontMetrics(pron_style::Font(QStringLiteral("Arial"), points, true))
                                  .horizontalAdvance(longest) > letterWidth - 10) {
        points -= 4;
    }
    letter->setFont(pron_style::Font(QStringLiteral("Arial"), points, true));
    letter->setGeometry(12, 8, letterWidth, kPanelHeight - 16);
    const int characterLeft = letter->geometry().right() + 1 + 8;
    character->setGeometry(characterLeft, 14, kCharacterWidth, 90);
    speaker->setGeometry(characterLeft + 20, 108, 28, 28);
    recorder->setGeometry(characterLeft + 62, 108, 28, 28);
}

void StudyControls::showDescription(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo->setPlainText(shown);
}

}  // namespace velmora
