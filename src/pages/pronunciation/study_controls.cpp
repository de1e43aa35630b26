/*
 * Builds the controls the pronunciation study pages share, sizes them for the window, and fills
 * the example box at run time. StudyControls::build creates and styles every widget under its
 * object name. layoutFor places the grid and lesson button, then splits the right column's height:
 * the examples take what ExampleEntries::heightFor reports, the description's type shrinks until
 * it fits, and the card gets what remains. ExampleEntries creates one word label, pinyin label and
 * speaker per example inside the scroll box's content widget and reports a click on any of the
 * three as entryClicked with that entry's index.
 */
#include "pages/pronunciation/study_controls.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QtMath>

#include "app/controls.h"
#include "app/language_walk.h"
#include "app/page.h"
#include "app/theme.h"
#include "resources/art.h"
#include "resources/builtin_tables.h"

namespace velmora {

// A function-local static, so the built-in table is read on the first call and the same text is
// returned on every later call.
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

// Both headers stretch, so rows and columns share the grid's whole area. With the vertical scroll
// bar off and a one-pixel minimum section, rows shrink with a small window rather than scroll.
void StretchGrid(StringGrid* grid, int pointSize) {
    grid->setTabKeyNavigation(false);  // Tab leaves the grid for the next control
    grid->setFont(Font(QStringLiteral("Times New Roman"), pointSize));
    grid->setFrameShape(QFrame::StyledPanel);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFocusPolicy(Qt::StrongFocus);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->setTextElideMode(Qt::ElideNone);
    grid->setWordWrap(false);
}

// Both roles are set: labels draw with WindowText, and editors and item views draw with Text.
void SetInk(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    widget->setPalette(pal);
}

}  // namespace pron_style

namespace {

// kBoxPadding insets the entries on every side of the example box; kSpeakerRoom is the width kept
// at each entry's left for its 20-pixel speaker.
constexpr int kBoxPadding = 8;
constexpr int kSpeakerRoom = 22;
constexpr int kExampleCount = 8;  // the example line of a record holds eight entries

// The height a read-only memo `width` wide needs to show its whole text, laid out line by
// line the way the memo lays it out.
int MemoHeightFor(const QPlainTextEdit* memo, int width) {
    // The line width subtracts the frames, the document margins, 4 and a scroll bar's extent. For
    // example, width 400 with frame 1, margin 8 and extent 16 gives 400 - 2 - 16 - 4 - 16 = 362.
    const qreal margin = memo->document()->documentMargin();
    // Measured without the room of a scroll bar, which the memo shows while it lays out.
    const qreal lineWidth = width - 2 * memo->frameWidth() - 2 * margin - 4 -
                            memo->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    qreal height = 0;
    // Each LF-separated paragraph is laid out on its own, as the memo lays out its blocks, and its
    // wrapped lines are added up.
    for (const QString& paragraph : memo->toPlainText().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, memo->font());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            // Leading is added only when it is positive, so a negative leading never reduces the
            // total.
            height += line.height() + qMax<qreal>(0, line.leading());
        }
        layout.endLayout();
    }
    // Adds back the margins, the frames and the 4 that were taken from the line width, giving the
    // memo's outer height.
    return qCeil(height + 2 * margin) + 2 * memo->frameWidth() + 4;
}

}  // namespace

// The content widget's size is set by arrange, not by the scroll area, because widgetResizable is
// off. Calling arrange here gives the empty content the viewport's size at once.
ExampleEntries::ExampleEntries(QScrollArea* box, int perRow)
    : QObject(box), box_(box), perRow_(perRow) {
    content_ = theme::NewWhiteContent(box_);
    box_->setWidgetResizable(false);
    arrange();
}

void ExampleEntries::clear() {
    // Deleted later, not at once: the click that rebuilds may arrive while an entry's own
    // click is still being handled (the syllable player lets events run while it speaks).
    const QList<QWidget*> children = content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Moving each child to the box takes it off the content widget at once, so a later
    // findChildren or arrange no longer sees it even though its deletion waits.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QWidget* child = *it;
        child->hide();
        child->setParent(box_);
        child->deleteLater();
    }
    // After the lists are emptied, count() is 0 and arrange only resizes the content widget.
    wordLabels.clear();
    pinyinLabels.clear();
    speakers.clear();
    arrange();
}

// Indices start at 0 on every call, so an emitted index matches the three lists only when they
// were empty before, as they are after clear().
void ExampleEntries::build(const QList<pron::Example>& examples) {
    const QFont wordFont = pron_style::Font(QStringLiteral("MS Song"), points_);
    const QFont pinyinFont = pron_style::Font(QStringLiteral("Times New Roman"), points_);
    for (int i = 0; i < examples.size(); ++i) {
        auto* word = new ClickLabel(content_, QString(), examples[i].word);
        word->setFont(wordFont);
        pron_style::SetInk(word, theme::Ink());

        auto* pinyin = new ClickLabel(content_, QString(), examples[i].pinyin);
        pinyin->setFont(pinyinFont);
        pron_style::SetInk(pinyin, theme::PinyinInk());

        auto* speaker = new ImageControl(content_, QString());
        speaker->setKeepAspect(true);
        speaker->setKeyboardButton(true);
        speaker->setToolTip(QStringLiteral("Play"));
        speaker->setPicture(
            art::Pixmap(QStringLiteral("speaker"), QSize(18, 18), content_->devicePixelRatioF()));

        for (QWidget* w : {static_cast<QWidget*>(word), static_cast<QWidget*>(pinyin),
                           static_cast<QWidget*>(speaker)}) {
            w->setCursor(Qt::PointingHandCursor);
            // Children added to a content widget that is already visible are not shown
            // automatically, so each one is shown here.
            w->show();
        }
        connect(word, &ClickLabel::clicked, this, [this, i] { emit entryClicked(i); });
        connect(pinyin, &ClickLabel::clicked, this, [this, i] { emit entryClicked(i); });
        connect(speaker, &ImageControl::clicked, this, [this, i] { emit entryClicked(i); });
        wordLabels.append(word);
        pinyinLabels.append(pinyin);
        speakers.append(speaker);
    }
    arrange();
}

void ExampleEntries::setPointSize(int points) {
    // An unchanged size returns early, so no fonts are rebuilt and nothing is laid out again.
    if (points == points_) return;
    points_ = points;
    const QFont wordFont = pron_style::Font(QStringLiteral("MS Song"), points_);
    const QFont pinyinFont = pron_style::Font(QStringLiteral("Times New Roman"), points_);
    for (ClickLabel* w : std::as_const(wordLabels)) w->setFont(wordFont);
    for (ClickLabel* p : std::as_const(pinyinLabels)) p->setFont(pinyinFont);
    arrange();
}

int ExampleEntries::entryWidth() const {
    // At least room for a two-character word with a long two-syllable reading, so that the
    // box keeps its size whichever record is shown.
    const QFontMetrics word(pron_style::Font(QStringLiteral("MS Song"), points_));
    const QFontMetrics pinyin(pron_style::Font(QStringLiteral("Times New Roman"), points_));
    // For example, if the floor is 90 pixels and no entry is wider, the width is 22 + 90 + 12 =
    // 124.
    int widest = word.horizontalAdvance(QStringLiteral("中国")) + 4 +
                 pinyin.horizontalAdvance(QStringLiteral("guāng míng"));
    for (int i = 0; i < count(); ++i) {
        widest = qMax(widest,
                      wordLabels[i]->sizeHint().width() + 4 + pinyinLabels[i]->sizeHint().width());
    }
    return kSpeakerRoom + widest + 12;
}

int ExampleEntries::rowHeight() const {
    const QFontMetrics word(pron_style::Font(QStringLiteral("MS Song"), points_));
    const QFontMetrics pinyin(pron_style::Font(QStringLiteral("Times New Roman"), points_));
    // The taller of the two fonts, plus 6 pixels between rows.
    return qMax(word.height(), pinyin.height()) + 6;
}

int ExampleEntries::heightFor(int width) const {
    const pron::ExampleColumns columns =
        pron::ArrangeExamples(width - 2 * kBoxPadding, entryWidth(), perRow_);
    // Before a record is shown, room for a whole example line.
    const int entries = count() > 0 ? count() : kExampleCount;
    // Ceiling division: with 8 entries in 3 columns, (8 + 2) / 3 = 3 rows, so the height is 3 row
    // heights plus 16 for the padding.
    const int rows = (entries + columns.columns - 1) / columns.columns;
    return rows * rowHeight() + 2 * kBoxPadding;
}

int ExampleEntries::arrange() {
    // Uses the viewport's current size, so the box must already have its final geometry when this
    // runs.
    const QSize view = box_->maximumViewportSize();
    const pron::ExampleColumns columns =
        pron::ArrangeExamples(view.width() - 2 * kBoxPadding, entryWidth(), perRow_);
    const int rowH = rowHeight();
    for (int i = 0; i < count(); ++i) {
        // Entries fill rows left to right. With 3 columns, entry 4 goes in column 1 of row 1.
        const int left = kBoxPadding + (i % columns.columns) * columns.width;
        const int top = kBoxPadding + (i / columns.columns) * rowH;
        ClickLabel* word = wordLabels[i];
        ClickLabel* pinyin = pinyinLabels[i];
        word->adjustSize();
        pinyin->adjustSize();
        // Word and reading share one baseline, whatever the two fonts' heights.
        const int wordAscent = word->fontMetrics().ascent();
        const int pinyinAscent = pinyin->fontMetrics().ascent();
        const int baseline = top + qMax(wordAscent, pinyinAscent);
        word->move(left + kSpeakerRoom, baseline - wordAscent);
        pinyin->move(word->geometry().right() + 1 + 4, baseline - pinyinAscent);
        // The speaker is centred in the row's text height: the row height minus its 6-pixel
        // spacing, minus the 20-pixel icon, halved.
        speakers[i]->setGeometry(left, top + (rowH - 6 - 20) / 2, 20, 20);
    }
    const int rows = count() > 0 ? (count() + columns.columns - 1) / columns.columns : 0;
    const int needed = rows * rowH + 2 * kBoxPadding;
    // The content is never shorter than the viewport; when the entries need more, it is taller and
    // the box scrolls.
    content_->resize(view.width(), qMax(view.height(), needed));
    return needed;
}

void StudyControls::build(QWidget* page, const StudyControlNames& names, int gridColumns) {
    auto name = [](const char* n) { return QString::fromLatin1(n); };

    grid = new StringGrid(page, name(names.grid), gridColumns, 15);
    pron_style::StretchGrid(grid, 14);

    panel = new Card(page, name(names.panel));

    letter = new QLabel(panel);
    letter->setObjectName(name(names.letter));
    MarkCaptionAsContent(letter);
    pron_style::SetInk(letter, theme::Teal());
    letter->setAlignment(Qt::AlignCenter);

    picture = new ImageControl(panel, name(names.picture));
    picture->setKeepAspect(true);

    character = new QLabel(panel);
    character->setObjectName(name(names.character));
    MarkCaptionAsContent(character);
    character->setFont(pron_style::Font(QStringLiteral("MS Song"), 48));
    pron_style::SetInk(character, theme::Ink());
    character->setAlignment(Qt::AlignCenter);

    speaker = new ImageControl(panel, name(names.speaker), QStringLiteral("speaker"));
    speaker->setCursor(Qt::PointingHandCursor);
    speaker->setToolTip(QStringLiteral("Play"));
    speaker->setKeyboardButton(true);
    recorder = new ImageControl(panel, name(names.recorder), QStringLiteral("record"));
    recorder->setCursor(Qt::PointingHandCursor);
    recorder->setToolTip(QStringLiteral("Record"));
    recorder->setKeyboardButton(true);

    memo = new QPlainTextEdit(page);
    memo->setObjectName(name(names.memo));
    memo->setReadOnly(true);
    memo->setFont(pron_style::Font(QStringLiteral("MS Song"), 12));
    memo->document()->setDocumentMargin(8);
    memo->setFocusPolicy(Qt::StrongFocus);
    memo->setTabChangesFocus(true);
    // The description always shows whole (the fit test holds the page to it).
    memo->setProperty("showsWhole", true);

    examples = new QScrollArea(page);
    examples->setObjectName(name(names.examples));
    examples->setFrameShape(QFrame::StyledPanel);
    examples->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    examples->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    examples->setFocusPolicy(Qt::NoFocus);
    examples->setProperty("showsWhole", true);

    lessonButton = new QToolButton(page);
    lessonButton->setObjectName(name(names.lessonButton));
    MarkCaptionAsContent(lessonButton);  // "View Lesson About - b", set as the page runs
    lessonButton->setFont(pron_style::Font(QStringLiteral("Arial"), 11));
    lessonButton->setCursor(Qt::PointingHandCursor);
    lessonButton->setFocusPolicy(Qt::StrongFocus);

    progress = new QProgressBar(page);
    progress->setObjectName(name(names.progress));
    progress->setTextVisible(false);
    // The progress bar starts hidden, and its place under the grid is kept for it by layoutFor.
    progress->hide();
}

void StudyControls::layoutFor(int W, int H, ExampleEntries* entries) {
    constexpr int kMargin = 16;
    constexpr int kTop = 12;
    constexpr int kGap = 10;
    const int pageWidth = Page::PageWidth(W);
    // Three size classes by window height: large from 900, small below 700, normal in between.
    const bool large = H >= 900;
    const bool small = H < 700;

    // The grid and the lesson button under it follow the designed rules.
    const int gridType = large ? 17 : 14;
    grid->setFont(pron_style::Font(QStringLiteral("Times New Roman"), gridType));
    int cellWidth = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        for (int r = 0; r < grid->rowCount(); ++r) {
            cellWidth = qMax(cellWidth, grid->fontMetrics().horizontalAdvance(grid->cell(c, r)));
        }
    }
    // Each column gets the widest cell text plus 18 pixels. For example, 5 columns with a widest
    // text of 30 pixels give 5 * 48 + 2 = 242, and never less than 127.
    const int gridWidth = qMax(127, grid->columnCount() * (cellWidth + 18) + 2);
    const int gridHeight = H - 168;
    grid->setGeometry(kMargin, kTop, gridWidth, gridHeight);
    // With H = 800, the grid is 632 high and the lesson button starts at 12 + 632 + 8 = 652. The
    // 6-pixel progress bar sits in the gap at 645.
    lessonButton->setGeometry(kMargin, kTop + gridHeight + 8, pageWidth - 2 * kMargin, 34);
    progress->setGeometry(kMargin, kTop + gridHeight + 1, lessonButton->width(), 6);

    // The right column: card, examples, description, sharing the grid's height.
    const int left = grid->geometry().right() + 1 + kMargin;
    const int width = pageWidth - left - kMargin;
    const int available = gridHeight;
    // Set before heightFor, because both the entry width and the row height depend on the type
    // size.
    entries->setPointSize(large ? 17 : small ? 13 : 14);
    examples->resize(width, 0);
    const int examplesHeight = entries->heightFor(width - 2) + 2;
    // The description's type: the size's own, smaller only when a long description would
    // not show whole beside the smallest card.
    constexpr int kCardLeast = 84;
    int memoPoints = large ? 16 : small ? 11 : 12;
    memo->setFont(pron_style::Font(QStringLiteral("MS Song"), memoPoints));
    // Shrinks the description one point at a time, down to 8 points, until it fits the space left
    // after the examples, the smallest card and two gaps. For example, 632 - 120 - 84 - 20 = 408
    // pixels.
    while (memoPoints > 8 &&
           MemoHeightFor(memo, width) > available - examplesHeight - kCardLeast - 2 * kGap) {
        memo->setFont(pron_style::Font(QStringLiteral("MS Song"), --memoPoints));
    }
    const int memoNeeded = MemoHeightFor(memo, width);
    // The card takes up to a third of the column; it gives way to the description first.
    const int cardMost = qBound(140, available * 3 / 10, 320);
    const int cardHeight =
        qBound(kCardLeast, available - examplesHeight - memoNeeded - 2 * kGap, cardMost);
    const int memoHeight = available - cardHeight - examplesHeight - 2 * kGap;

    panel->setGeometry(left, kTop, width, cardHeight);
    examples->setGeometry(left, kTop + cardHeight + kGap, width, examplesHeight);
    memo->setGeometry(left, examples->geometry().bottom() + 1 + kGap, width, memoHeight);
    // Run after the examples box has its geometry, because arrange reads the viewport size.
    entries->arrange();

    // Inside the card: the letter, the character with its two buttons, the mouth picture
    // (as large as the card allows, so that its caption can be read).
    const int pictureSize = qMin(cardHeight - 16, 300);
    picture->setGeometry(width - pictureSize - 12, 8, pictureSize, pictureSize);
    // A low card (a small window) puts the two buttons beside the character, a tall one
    // under it.
    const int buttonSize = large ? 34 : 28;
    const bool buttonsBeside = cardHeight < 150;
    const int characterRoom = cardHeight - 16 - (buttonsBeside ? 0 : buttonSize + 4);
    // The start size is a third of the card's height, within 20 to 64 points. It then drops 2
    // points at a time, not below 16, until one line fits the room.
    int characterPoints = qBound(20, cardHeight / 3, 64);
    while (characterPoints > 16 &&
           QFontMetrics(pron_style::Font(QStringLiteral("MS Song"), characterPoints)).height() >
               characterRoom) {
        characterPoints -= 2;
    }
    character->setFont(pron_style::Font(QStringLiteral("MS Song"), characterPoints));
    const QFontMetrics characterMetrics(character->font());
    const int characterWidth = characterMetrics.horizontalAdvance(QStringLiteral("中")) + 16;
    const int groupWidth = buttonsBeside ? characterWidth + 8 + buttonSize : characterWidth;
    // The room is the width left of the picture, less 12 pixels of margin and 8 of gap.
    const int room = picture->x() - 12 - 8;
    // The letter and the character stay together at the card's left, however wide it is.
    const int letterWidth = qBound(80, room - groupWidth - 8, large ? 300 : 230);
    // The letter's type is sized to fit "uang" on grids of more than two columns and "zh"
    // otherwise, so any cell's text fits.
    const QString longest = grid->columnCount() > 2 ? QStringLiteral("uang") : QStringLiteral("zh");
    int points = large ? 72 : 60;
    auto letterFits = [&](int pt) {
        const QFontMetrics fm(pron_style::Font(QStringLiteral("Arial"), pt, true));
        return fm.horizontalAdvance(longest) <= letterWidth - 10 &&
               fm.height() + 4 <= cardHeight - 16;
    };
    while (points > 16 && !letterFits(points)) points -= 2;
    letter->setFont(pron_style::Font(QStringLiteral("Arial"), points, true));
    letter->setGeometry(12, 8, letterWidth, cardHeight - 16);
    const int characterLeft = letter->geometry().right() + 1 + 8;
    const int characterHeight = qMin(characterRoom, characterMetrics.height() + 4);
    // In a low card, the character is centred vertically, with the speaker just above the card's
    // middle and the recorder just below it, 3 pixels to each side.
    if (buttonsBeside) {
        const int top = (cardHeight - characterHeight) / 2;
        character->setGeometry(characterLeft, top, characterWidth, characterHeight);
        const int buttonsLeft = character->geometry().right() + 1 + 8;
        const int middle = cardHeight / 2;
        speaker->setGeometry(buttonsLeft, middle - buttonSize - 3, buttonSize, buttonSize);
        recorder->setGeometry(buttonsLeft, middle + 3, buttonSize, buttonSize);
        return;
    }
    // The character and its two buttons stand together in the card's middle height.
    const int groupTop = qMax(8, (cardHeight - characterHeight - 4 - buttonSize) / 2);
    character->setGeometry(characterLeft, groupTop, characterWidth, characterHeight);
    const int buttonsTop = character->geometry().bottom() + 1 + 4;
    // The two buttons, with 12 pixels between them, are centred under the character.
    const int buttonsLeft = characterLeft + (characterWidth - 2 * buttonSize - 12) / 2;
    speaker->setGeometry(buttonsLeft, buttonsTop, buttonSize, buttonSize);
    recorder->setGeometry(buttonsLeft + buttonSize + 12, buttonsTop, buttonSize, buttonSize);
}

void StudyControls::setTabOrder(ExampleEntries* entries) {
    QList<QWidget*> chain = {grid, speaker, recorder};
    // Only the speakers present at the time of the call join the chain, so entries built later
    // need another call.
    for (ImageControl* s : std::as_const(entries->speakers)) chain.append(s);
    chain.append(memo);
    chain.append(lessonButton);
    // Each pair of neighbours is linked, so Tab follows the list from start to end.
    for (int i = 0; i + 1 < chain.size(); ++i) QWidget::setTabOrder(chain[i], chain[i + 1]);
}

void StudyControls::showDescription(const QString& text) {
    QString shown = text;
    // Turning each CR LF pair into one LF gives one line break per record break. MemoHeightFor,
    // which splits on LF, then counts the same paragraphs the memo shows.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo->setPlainText(shown);
}

}  // namespace velmora
