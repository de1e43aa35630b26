/*
 * Builds the pronunciation practice page: three mutually exclusive mode buttons, each showing its
 * own exercise list, and a board of word and pinyin slots in rows of four with a speaker for each
 * pair. Choosing an exercise reads a text file into the hidden TntListBox8, turns those lines into
 * a pron::PracticeGrid, and ShowGrid writes its words, pinyins and speaker visibility onto the
 * slots. CreatePracticeControls must run before ShowGrid or SpeakerClick, because they index its
 * label and speaker lists. layoutFor places everything for the window size, and FitSlotTexts then
 * shrinks any text too wide for its column.
 */
#include "pages/pronunciation/practice_page.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/theme.h"
#include "pages/pronunciation/study_controls.h"
#include "services/text_files.h"

namespace velmora {

namespace {

// Template images in the order the speakers take their click actions.
const char* const kTemplateNames[14] = {"Image7",  "Image8",  "Image10", "Image11", "Image12",
                                        "Image13", "Image14", "Image15", "Image16", "Image17",
                                        "Image18", "Image19", "Image20", "Image21"};

// Space between the board's edge and its first band, used by both the painting and the layout so
// the lines meet the rows.
constexpr int kBoardPadding = 8;

// The text of ShowMissingFile, built once on first use.
const QString& MissingFileMessage() {
    static const QString text = QStringLiteral("文件不存在，建议你重新安装一次！");
    return text;
}

// The card behind the 7 x 4 words, one band per row.
class PracticeBoard : public QWidget {
public:
    // Mouse events pass through the board to whatever lies under it.
    explicit PracticeBoard(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("pylx_board"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Only a starting value; layoutFor overwrites it with the height of a seventh of the board.
    int rowHeight = 56;

protected:
    // The card is inset half a pixel so its one-pixel border falls on whole pixels. Six separators
    // sit at kBoardPadding + r * rowHeight for r = 1..6; with rowHeight 56 they lie at y = 64,
    // 120, ..., 344.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(theme::Border(), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.setPen(QPen(QColor(0xe6, 0xee, 0xf1), 1));
        for (int r = 1; r < 7; ++r) {
            const int y = kBoardPadding + r * rowHeight;
            p.drawLine(16, y, width() - 16, y);
        }
    }
};

}  // namespace

PracticePage::PracticePage(MainWindow& main, QWidget* page) : Page(main, page) {
    // The 14 hidden templates only provide picture names for the speakers made in
    // CreatePracticeControls.
    for (const char* name : kTemplateNames) {
        auto* image = new ImageControl(page, QString::fromLatin1(name), QStringLiteral("speaker"));
        image->setGeometry(0, 0, 24, 24);
        image->hide();
        SpeakerTemplates.append(image);
    }
    auto* image9 = new ImageControl(page, QStringLiteral("Image9"), QStringLiteral("speaker"));
    image9->hide();

    board_ = new PracticeBoard(page);
    // A starting geometry until the first layoutFor.
    board_->setGeometry(100, 58, 500, 404);

    const QFont buttonFont = pron_style::Font(QStringLiteral("MS Song"), 12);
    auto modeButton = [&](const char* name, const char* caption, int left) {
        auto* button = new QToolButton(page);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QString::fromUtf8(caption));
        button->setFont(buttonFont);
        button->setCheckable(true);
        // Auto-exclusive siblings keep exactly one mode checked: checking one unchecks the other
        // two.
        button->setAutoExclusive(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setGeometry(left, 12, 112, 34);
        return button;
    };
    btn_lx1 = modeButton("btn_lx1", "对比练习", 120);
    btn_lx2 = modeButton("btn_lx2", "辨音练习", 240);
    btn_lx3 = modeButton("btn_lx3", "多音字", 360);
    btn_lx1->setChecked(true);

    auto list = [&](const char* name, const QStringList& items, bool visible) {
        auto* box = new ListBox(page, QString::fromLatin1(name));
        box->addItems(items);
        box->setFont(pron_style::Font(QStringLiteral("MS Song"), 13));
        box->setFrameShape(QFrame::StyledPanel);
        box->setCursor(Qt::PointingHandCursor);
        box->setVisible(visible);
        return box;
    };
    TntListBox7 = list("TntListBox7", pron::ComparisonExercises(), true);
    TntListBox9 = list("TntListBox9", pron::DiscriminationExercises(), false);
    TntListBox10 = list("TntListBox10", pron::PolyphonicCharacters(), false);
    // TntListBox8 is never shown; it only holds the lines of the file last loaded.
    TntListBox8 = list("TntListBox8", {}, false);
    // Runs after btn_lx1 is checked so its caption starts in the alert colour.
    RepaintModeButtons();
    QWidget::setTabOrder(btn_lx1, btn_lx2);
    QWidget::setTabOrder(btn_lx2, btn_lx3);
    QWidget::setTabOrder(btn_lx3, TntListBox7);
    QWidget::setTabOrder(TntListBox7, TntListBox9);
    QWidget::setTabOrder(TntListBox9, TntListBox10);

    connect(btn_lx1, &QToolButton::clicked, this, &PracticePage::btn_lx1Click);
    connect(btn_lx2, &QToolButton::clicked, this, &PracticePage::btn_lx2Click);
    connect(btn_lx3, &QToolButton::clicked, this, &PracticePage::btn_lx3Click);
    connect(TntListBox7, &QListWidget::itemClicked, this, &PracticePage::TntListBox7Click);
    connect(TntListBox9, &QListWidget::itemClicked, this, &PracticePage::TntListBox9Click);
    connect(TntListBox10, &QListWidget::itemClicked, this, &PracticePage::TntListBox10Click);
    // A click and ListBox::chosen both lead to the same handler, which reads the current item
    // rather than the clicked one.
    connect(static_cast<ListBox*>(TntListBox7), &ListBox::chosen, this,
            &PracticePage::TntListBox7Click);
    connect(static_cast<ListBox*>(TntListBox9), &ListBox::chosen, this,
            &PracticePage::TntListBox9Click);
    connect(static_cast<ListBox*>(TntListBox10), &ListBox::chosen, this,
            &PracticePage::TntListBox10Click);
}

// Speaker j takes the picture of template j, so kSpeakerCount must not exceed the 14 templates.
void PracticePage::CreatePracticeControls() {
    QFont wordFont(QStringLiteral("Ms song"));
    wordFont.setPointSize(16);
    QFont pinyinFont(QStringLiteral("Times New Roman"));
    pinyinFont.setPointSize(14);
    for (int i = 0; i < pron::kSlotCount; ++i) {
        auto* word = new ClickLabel(widget(), QString());
        word->setAttribute(Qt::WA_TranslucentBackground);
        word->setAlignment(Qt::AlignCenter);
        word->setFont(wordFont);
        pron_style::SetInk(word, theme::HoverBlue());
        word->setCursor(Qt::PointingHandCursor);
        // A starting geometry from the slot helpers; layoutFor replaces it once a size is known.
        word->setGeometry(SlotLeft(i), WordLabelTop(i), 110, 21);
        word->show();
        PracticeWordLabels.append(word);

        auto* pinyin = new ClickLabel(widget(), QString());
        pinyin->setAttribute(Qt::WA_TranslucentBackground);
        pinyin->setAlignment(Qt::AlignCenter);
        pinyin->setFont(pinyinFont);
        pron_style::SetInk(pinyin, theme::Ink());
        pinyin->setCursor(Qt::PointingHandCursor);
        pinyin->setGeometry(SlotLeft(i), PinyinLabelTop(i), 110, 28);
        pinyin->show();
        PracticePinyinLabels.append(pinyin);
    }
    for (int j = 0; j < pron::kSpeakerCount; ++j) {
        auto* speaker = new ImageControl(widget(), QString(), SpeakerTemplates[j]->pictureName());
        speaker->setCursor(Qt::PointingHandCursor);
        speaker->setKeyboardButton(true);
        speaker->setToolTip(QStringLiteral("Play"));
        speaker->setGeometry(SpeakerLeft(j), SpeakerTop(j), 24, 24);
        speaker->show();
        // j is captured by value so each speaker plays its own index.
        connect(speaker, &ImageControl::clicked, this, [this, j] { SpeakerClick(j); });
        PracticeSoundImages.append(speaker);
    }
    // Tab order in reading order: the modes, the speakers row by row, the list.
    QWidget* previous = btn_lx3;
    for (ImageControl* speaker : std::as_const(PracticeSoundImages)) {
        QWidget::setTabOrder(previous, speaker);
        previous = speaker;
    }
    QWidget::setTabOrder(previous, TntListBox7);
    // When the page was already laid out, the new labels and speakers are placed at once instead
    // of waiting for the next resize.
    if (laidOut_.isValid()) layoutFor(laidOut_.width(), laidOut_.height());
}

void PracticePage::NavigationEntry() {
    RepaintModeButtons();
    // The first comparison exercise loads whatever the mode; the other lists keep theirs.
    if (!LoadWordList(pron::FirstExerciseFile())) return;
    // Focus and the first row are set only in the comparison mode.
    if (btn_lx1->isChecked()) {
        TntListBox7->setFocus();
        TntListBox7->setCurrentRow(0);
    }
}

void PracticePage::btn_lx1Click() {
    SwitchMode(btn_lx1, TntListBox7, &PracticePage::TntListBox7Click);
}

void PracticePage::btn_lx2Click() {
    SwitchMode(btn_lx2, TntListBox9, &PracticePage::TntListBox9Click);
}

void PracticePage::btn_lx3Click() {
    SwitchMode(btn_lx3, TntListBox10, &PracticePage::TntListBox10Click);
}

// Checks the button, recolours the captions, shows only the given list, selects its first row and
// runs its loader through the member pointer. Example: btn_lx2 shows TntListBox9 and loads the
// discrimination file of its first item.
void PracticePage::SwitchMode(QToolButton* button, QListWidget* list,
                              void (PracticePage::*load)()) {
    button->setChecked(true);
    RepaintModeButtons();
    for (QListWidget* l : {TntListBox7, TntListBox9, TntListBox10}) l->setVisible(l == list);
    list->setCurrentRow(0);
    (this->*load)();
}

// With no current item nothing is loaded and the board keeps its words.
void PracticePage::TntListBox7Click() {
    if (QListWidgetItem* item = TntListBox7->currentItem()) {
        LoadWordList(pron::ComparisonFile(item->text()));
    }
}

void PracticePage::TntListBox9Click() {
    if (QListWidgetItem* item = TntListBox9->currentItem()) {
        LoadWordList(pron::DiscriminationFile(item->text()));
    }
}

// One polyphonic file serves every entry: the list row picks which of its lines fills the board.
void PracticePage::TntListBox10Click() {
    if (!LoadLines(pron::PolyphonicFile())) {
        ShowMissingFile();
        return;
    }
    // The board is emptied first, so either error below leaves it blank.
    ShowGrid(pron::PracticeGrid{});
    const int index = TntListBox10->currentRow();
    if (index < 0 || index >= TntListBox8->count()) {
        context().platform().messageBox(QStringLiteral("List index out of bounds (%1)").arg(index),
                                        QString(), Platform::Icon::Error, Platform::Ok);
        return;
    }
    const QString line = TntListBox8->item(index)->text();
    const pron::PolyphonicFill fill = pron::FillFromPolyphonicLine(line);
    if (!fill.ok) {
        context().platform().messageBox(
            QStringLiteral("'%1' is not a valid integer value").arg(line.left(1)), QString(),
            Platform::Icon::Error, Platform::Ok);
        return;
    }
    ShowGrid(fill.grid);
}

// All slot pinyins are passed so SpeakerText can pick those belonging to speaker j; in polyphonic
// mode it is told so.
void PracticePage::SpeakerClick(int j) {
    std::array<QString, pron::kSlotCount> pinyins;
    for (int i = 0; i < pron::kSlotCount; ++i) pinyins[i] = PracticePinyinLabels[i]->text();
    context().syllables.PlayPinyinSyllables(pron::SpeakerText(pinyins, j, btn_lx3->isChecked()));
}

// A missing file shows the message and returns false; otherwise every line of the file goes into
// the grid.
bool PracticePage::LoadWordList(const QString& relativePath) {
    if (!LoadLines(relativePath)) {
        ShowMissingFile();
        return false;
    }
    QStringList lines;
    for (int i = 0; i < TntListBox8->count(); ++i) lines.append(TntListBox8->item(i)->text());
    ShowGrid(pron::FillFromWordList(lines));
    return true;
}

// A missing file leaves TntListBox8 untouched and returns false; an existing file that cannot be
// read empties the list and still returns true, so the grid is built from no lines.
bool PracticePage::LoadLines(const QString& relativePath) {
    const QString path = context().path(relativePath);
    if (!QFileInfo(path).isFile()) return false;
    const std::optional<QStringList> lines = ReadLineList(path);
    TntListBox8->clear();
    if (lines) TntListBox8->addItems(*lines);
    return true;
}

// Expects the grid to hold kSlotCount words and pinyins and kSpeakerCount speaker flags, and the
// slot lists to be filled.
void PracticePage::ShowGrid(const pron::PracticeGrid& grid) {
    for (int i = 0; i < pron::kSlotCount; ++i) {
        PracticeWordLabels[i]->setText(grid.words[i]);
        PracticePinyinLabels[i]->setText(grid.pinyins[i]);
    }
    FitSlotTexts();
    for (int j = 0; j < pron::kSpeakerCount; ++j)
        PracticeSoundImages[j]->setVisible(grid.speakers[j]);
}

void PracticePage::ShowMissingFile() {
    context().platform().messageBox(MissingFileMessage(), QString(), Platform::Icon::None,
                                    Platform::Ok);
}

void PracticePage::RepaintModeButtons() {
    // The pressed mode's caption is red, the others keep the normal text colour.
    for (QToolButton* b : {btn_lx1, btn_lx2, btn_lx3}) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, b->isChecked() ? theme::Alert() : theme::Ink());
        b->setPalette(pal);
        b->update();
    }
}

// Each label restarts from its base size and drops one point at a time while the text plus 4
// pixels is wider than the label, never below 9 points. Example: a 180-pixel label whose text
// measures 190 pixels at 14 points is tried at 13, then 12, and so on.
void PracticePage::FitSlotTexts() {
    // A reading or word longer than its column takes a smaller type rather than being cut.
    for (QList<QLabel*>* labels : {&PracticePinyinLabels, &PracticeWordLabels}) {
        const int points = labels == &PracticePinyinLabels ? pinyinPoints_ : wordPoints_;
        for (QLabel* label : std::as_const(*labels)) {
            QFont font = label->font();
            int pt = points;
            font.setPointSize(pt);
            while (pt > 9 &&
                   QFontMetrics(font).horizontalAdvance(label->text()) + 4 > label->width()) {
                font.setPointSize(--pt);
            }
            label->setFont(font);
        }
    }
}

void PracticePage::layoutFor(int W, int H) {
    laidOut_ = QSize(W, H);
    constexpr int kMargin = 16;
    constexpr int kTop = 12;
    // Windows at least 900 pixels high get the larger fonts and speakers.
    const bool large = H >= 900;
    const int pageWidth = PageWidth(W);

    // The exercise lists on the right (their height follows the window).
    const QFont listFont = pron_style::Font(QStringLiteral("MS Song"), large ? 15 : 13);
    // Each list is at least 150 wide, or its widest item plus 40 and a scrollbar's width; all
    // three share that width so switching modes does not move the board.
    int listWidth = 150;
    for (QListWidget* list : {TntListBox7, TntListBox9, TntListBox10}) {
        list->setFont(listFont);
        for (int i = 0; i < list->count(); ++i) {
            listWidth =
                qMax(listWidth, QFontMetrics(listFont).horizontalAdvance(list->item(i)->text()) +
                                    40 + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        }
    }
    const int listLeft = pageWidth - kMargin - listWidth;
    for (QListWidget* list : {TntListBox7, TntListBox9, TntListBox10}) {
        // The lists start at 58 and end 185 above the bottom; H = 800 gives them a height of 615.
        list->setGeometry(listLeft, 58, listWidth, H - 185);
    }

    // The mode buttons above the board, the board filling the rest: two pairs of words a
    // row, each pair behind its speaker.
    const QFont buttonFont = pron_style::Font(QStringLiteral("MS Song"), large ? 14 : 12);
    const int boardLeft = kMargin;
    // The board fills the space between the left margin and the lists, with one margin before the
    // lists.
    const int boardWidth = listLeft - kMargin - boardLeft;
    int buttonLeft = boardLeft;
    for (QToolButton* b : {btn_lx1, btn_lx2, btn_lx3}) {
        b->setFont(buttonFont);
        // Each button is at least 112 wide, and they are laid left to right 8 pixels apart.
        const int width = qMax(112, b->sizeHint().width() + 16);
        b->setGeometry(buttonLeft, kTop, width, large ? 40 : 34);
        buttonLeft += width + 8;
    }
    const int boardTop = 58;
    const int boardHeight = H - 185;
    board_->setGeometry(boardLeft, boardTop, boardWidth, boardHeight);
    // Seven bands share the board inside its padding: H = 800 gives a board of 615 and rows of
    // (615 - 16) / 7 = 85.
    const int rowHeight = (boardHeight - 2 * kBoardPadding) / 7;
    // board_ is always the PracticeBoard made in the constructor.
    static_cast<PracticeBoard*>(board_)->rowHeight = rowHeight;

    // Base sizes are kept for FitSlotTexts, which shrinks from them.
    wordPoints_ = large ? 20 : 16;
    pinyinPoints_ = large ? 17 : 14;
    const QFont wordFont = pron_style::Font(QStringLiteral("Ms song"), wordPoints_);
    const QFont pinyinFont = pron_style::Font(QStringLiteral("Times New Roman"), pinyinPoints_);
    const int speakerSize = large ? 30 : 24;
    const int speakerRoom = speakerSize + 12;
    // The columns grow with the board up to a width that keeps each pair reading as one;
    // beyond it the rows stay centred on the board.
    const int columnWidth =
        qMin((boardWidth - 2 * kBoardPadding - 2 * speakerRoom) / 4, large ? 230 : 180);
    // Centres the two pairs on the board: with those numbers the pairs take 2 * (36 + 360) = 792,
    // and (900 - 792) / 2 + 16 - 8 gives 62.
    const int pairsLeft =
        boardLeft + (boardWidth - 2 * (speakerRoom + 2 * columnWidth)) / 2 - kBoardPadding;
    const int pinyinHeight = QFontMetrics(pinyinFont).height() + 2;
    const int wordHeight = QFontMetrics(wordFont).height() + 2;
    // Centres the pinyin line and the word line, stacked, within the row.
    const int lineTop = (rowHeight - pinyinHeight - wordHeight) / 2;
    for (int i = 0; i < PracticeWordLabels.size(); ++i) {
        // Four slots a row form two pairs; each slot sits after its pair's speaker room, the
        // second of a pair one column further right.
        const int row = i / 4;
        const int slot = i % 4;
        const int pair = slot / 2;
        const int left = pairsLeft + kBoardPadding + pair * (speakerRoom + 2 * columnWidth) +
                         speakerRoom + (slot % 2) * columnWidth;
        const int top = boardTop + kBoardPadding + row * rowHeight + lineTop;
        PracticePinyinLabels[i]->setFont(pinyinFont);
        PracticePinyinLabels[i]->setGeometry(left, top, columnWidth, pinyinHeight);
        PracticeWordLabels[i]->setFont(wordFont);
        PracticeWordLabels[i]->setGeometry(left, top + pinyinHeight, columnWidth, wordHeight);
    }
    for (int j = 0; j < PracticeSoundImages.size(); ++j) {
        // Two speakers a row, each 4 pixels into its pair's speaker room and centred in the row's
        // height.
        const int row = j / 2;
        const int pair = j % 2;
        const int left = pairsLeft + kBoardPadding + pair * (speakerRoom + 2 * columnWidth) + 4;
        const int top = boardTop + kBoardPadding + row * rowHeight + (rowHeight - speakerSize) / 2;
        PracticeSoundImages[j]->setGeometry(left, top, speakerSize, speakerSize);
    }
    // The fonts were just reset to their base sizes, so long texts are shrunk again.
    FitSlotTexts();
}

}  // namespace velmora
