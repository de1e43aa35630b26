/*
 * Builds and lays out the single-character study page and connects its controls to a
 * CharListStepper over the 3500-character list text. Every step (a button, a Timer4 tick, opening
 * the bookmark) goes through the stepper, copies its position back into the context, sets the two
 * buttons from the stepper's states and then fills the card and the explanation from
 * ShowStudyChar, speaking the sound when automatic reading is checked. The bookmark lives in the
 * options under dzxx/wz. layoutFor places every widget from the page size and scales the type by
 * one growth factor.
 */
#include "pages/characters/character_study_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/language_walk.h"
#include "app/theme.h"
#include "pages/characters/study_widgets.h"

namespace velmora {

namespace {

// Page margin, gap between neighbouring widgets and top offset, in pixels; every placement in
// layoutFor is measured from these.
constexpr int kMargin = 16;
constexpr int kGap = 10;
constexpr int kTop = 8;
// The longest English explanation of the tables, so that its box keeps one height.
const char* const kLongestEnglish =
    "义 justice; righteousness; meaning; foster; adopted; artificial";

// The four short fields are read-only line edits: the learner can select and scroll their text but
// not change it.
QLineEdit* Field(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

CharacterStudyPage::CharacterStudyPage(MainWindow& main, QWidget* page)
    : Page(main, page), list_(context().stores.CharList3500Text), stepper_(list_) {
    // Resumes at the position kept in the context; syncPosition writes it back after every step.
    stepper_.setPosition(context().CharListPosition);

    lbl_dzbq = study::Label(page, "lbl_dzbq", "汉字");
    lbl_jsbq = study::Label(page, "lbl_jsbq", "解释");
    for (QLabel* head : {lbl_dzbq, lbl_jsbq}) study::SetInk(head, theme::Muted());

    characterCard = new Card(page, QStringLiteral("dzxx_card"));
    lbl_py = study::Label(characterCard, "lbl_py", "yī");
    lbl_py->setAlignment(Qt::AlignCenter);
    study::SetInk(lbl_py, theme::PinyinInk());
    lbl_hz = new study::GlyphLabel(characterCard, QStringLiteral("lbl_hz"));
    // The character and its reading are the lesson, not captions.
    MarkCaptionAsContent(lbl_py);
    MarkCaptionAsContent(lbl_hz);
    lbl_hz->setText(QStringLiteral("一"));
    study::SetInk(lbl_hz, theme::Ink());

    explanationCard = new Card(page, QStringLiteral("dzxx_explanation"));
    dzxx_pinyin = study::Label(explanationCard, "dzxx_pinyin", "拼音");
    dzxx_bushou = study::Label(explanationCard, "dzxx_bushou", "部首");
    dzxx_bihua = study::Label(explanationCard, "dzxx_bihua", "笔画");
    dzxx_jiegou = study::Label(explanationCard, "dzxx_jiegou", "结构");
    dzxx_english = study::Label(explanationCard, "dzxx_english", "英语");
    dzxx_zhuci = study::Label(explanationCard, "dzxx_zhuci", "组词");
    for (QLabel* caption :
         {dzxx_pinyin, dzxx_bushou, dzxx_bihua, dzxx_jiegou, dzxx_english, dzxx_zhuci}) {
        study::SetInk(caption, theme::Muted());
    }
    xx_py = Field(explanationCard, "xx_py");
    xx_bs = Field(explanationCard, "xx_bs");
    xx_bh = Field(explanationCard, "xx_bh");
    xx_jg = Field(explanationCard, "xx_jg");
    xx_yy = study::ReadOnlyMemo(explanationCard, "xx_yy");
    // No scroll bar: layoutFor makes this box tall enough for kLongestEnglish at its current
    // width, so the explanations shown are meant to fit whole.
    xx_yy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    xx_yy->setProperty("showsWhole", true);
    xx_zc = study::ReadOnlyMemo(explanationCard, "xx_zc");

    dzxx_pre = study::Button(page, "dzxx_pre", "上一个");
    // Previous starts disabled, matching the stepper's initial state before any step.
    dzxx_pre->setEnabled(false);
    dzxx_next = study::Button(page, "dzxx_next", "下一个");

    group_dzxx1 = study::Group(page, "group_dzxx1", "学习顺序");
    radio_dzxx1 = study::Radio(group_dzxx1, "radio_dzxx1", "按顺序学习");
    radio_dzxx2 = study::Radio(group_dzxx1, "radio_dzxx2", "随机学习");
    radio_dzxx1->setChecked(true);
    group_dzxx2 = study::Group(page, "group_dzxx2", "学习方式");
    radio_dzxx3 = study::Radio(group_dzxx2, "radio_dzxx3", "手动");
    radio_dzxx4 = study::Radio(group_dzxx2, "radio_dzxx4", "自动");
    radio_dzxx3->setChecked(true);
    group_dzxx3 = study::Group(page, "group_dzxx3", "");
    check_dzxx1 = study::Check(group_dzxx3, "check_dzxx1", "显示拼音", true);
    check_dzxx2 = study::Check(group_dzxx3, "check_dzxx2", "自动朗读", true);
    group_dzxx4 = new QGroupBox(QStringLiteral("学习书签"), page);
    group_dzxx4->setObjectName(QStringLiteral("group_dzxx4"));
    auto* bookmarkRow = new QHBoxLayout(group_dzxx4);
    bookmarkRow->setContentsMargins(10, 4, 10, 8);
    button_dzxx1 = study::Button(group_dzxx4, "button_dzxx1", "保存");
    button_dzxx2 = study::Button(group_dzxx4, "button_dzxx2", "打开");
    bookmarkRow->addWidget(button_dzxx1);
    bookmarkRow->addWidget(button_dzxx2);

    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    // Timer4 drives automatic stepping; only the two manner radios and StopAutomaticStepping start
    // or stop it.
    Timer4->setInterval(kStepIntervalMs);

    connect(dzxx_next, &QPushButton::clicked, this, &CharacterStudyPage::dzxx_nextClick);
    connect(dzxx_pre, &QPushButton::clicked, this, &CharacterStudyPage::dzxx_preClick);
    connect(Timer4, &QTimer::timeout, this, &CharacterStudyPage::Timer4Timer);
    // toggled fires for the radio being turned off as well as for the one turned on; reacting only
    // to "on" runs exactly one handler for each change.
    connect(radio_dzxx3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) radio_dzxx3Click();
    });
    connect(radio_dzxx4, &QRadioButton::toggled, this, [this](bool on) {
        if (on) radio_dzxx4Click();
    });
    connect(check_dzxx1, &QCheckBox::toggled, this, &CharacterStudyPage::check_dzxx1Click);
    connect(button_dzxx1, &QPushButton::clicked, this, &CharacterStudyPage::button_dzxx1Click);
    connect(button_dzxx2, &QPushButton::clicked, this, &CharacterStudyPage::button_dzxx2Click);

    // Sets the keyboard focus order: the step buttons first, then the fields, the options and the
    // bookmark buttons.
    study::TabChain({dzxx_pre, dzxx_next, xx_py, xx_bs, xx_bh, xx_jg, xx_yy, xx_zc, radio_dzxx1,
                     radio_dzxx3, check_dzxx1, check_dzxx2, button_dzxx1, button_dzxx2});

    // Until the first step: the list's first character with its explanation; the form's
    // own values when there is no list.
    const QString first = list_.at(1);
    // With no list text the design values remain: the card's 一 and yī, with its details written in
    // here.
    if (first.isEmpty()) {
        xx_py->setText(QStringLiteral("yī"));
        xx_bs->setText(QStringLiteral("一"));
        xx_bh->setText(QStringLiteral("1"));
        xx_jg->setText(QStringLiteral("独体"));
        xx_yy->setPlainText(QStringLiteral("一 one"));
    } else {
        lbl_hz->setText(first);
        const StudyCharView view =
            ShowStudyChar(context().stores.tables, first.front(), StepDirection::Next);
        ShowExplanation(view);
        lbl_py->setText(view.reading);
    }
    // Lays the page out once at a fixed starting size; layoutFor takes the size as its arguments,
    // so later sizes go through the same routine.
    layoutFor(1016, 709);
}

void CharacterStudyPage::syncPosition() {
    // Kept in the context, so that the page reopens at the same place.
    context().CharListPosition = stepper_.position();
}

void CharacterStudyPage::dzxx_nextClick() {
    const CharListStepper::Step step = stepper_.next(context().platform());
    syncPosition();
    // At the end nothing new is shown and Previous keeps its state; Next is disabled and automatic
    // stepping stops, since every further tick would find the same end.
    if (step.endReached) {
        dzxx_next->setEnabled(false);
        StopAutomaticStepping();
        return;
    }
    // The buttons follow the stepper after every step, e.g. a random step always enables Previous.
    dzxx_pre->setEnabled(stepper_.previousEnabled());
    dzxx_next->setEnabled(stepper_.nextEnabled());
    ShowStep(step.character, StepDirection::Next);
}

void CharacterStudyPage::dzxx_preClick() {
    // previous never reports an end; on an empty list it yields an empty character, which ShowStep
    // shows as cleared fields.
    const CharListStepper::Step step = stepper_.previous(context().platform());
    syncPosition();
    dzxx_next->setEnabled(stepper_.nextEnabled());
    dzxx_pre->setEnabled(stepper_.previousEnabled());
    ShowStep(step.character, StepDirection::Previous);
}

void CharacterStudyPage::ShowStep(const QString& character, StepDirection direction) {
    lbl_hz->setText(character);
    StudyCharView view;
    // An empty character (an empty list, or a position past the end) leaves view default, so every
    // field and the reading are cleared.
    if (!character.isEmpty()) {
        view = ShowStudyChar(context().stores.tables, character.front(), direction);
    }
    ShowExplanation(view);
    // Speaking comes before the reading label is set, and it depends only on the automatic reading
    // box, not on whether the reading is visible.
    if (check_dzxx2->isChecked()) ReadAloud(view.soundName, direction);
    lbl_py->setText(view.reading);
}

void CharacterStudyPage::ShowExplanation(const StudyCharView& view) {
    xx_py->setText(view.readings);
    // setText leaves the cursor at the end, which would scroll a long list of readings to its last
    // part; moving it to 0 shows the start.
    xx_py->setCursorPosition(0);
    xx_bs->setText(view.details.radical);
    xx_bh->setText(view.details.strokes);
    xx_jg->setText(view.details.structure);
    xx_yy->setPlainText(view.details.english);
    xx_zc->setPlainText(view.details.words);
}

void CharacterStudyPage::ReadAloud(const QString& soundName, StepDirection direction) {
    // A name that could reach outside the sound folder plays nothing and shows the direction's
    // message: English after a forward step, Chinese after a backward one.
    if (!IsPlainSoundName(soundName)) {
        context().platform().messageBox(StudyCharSoundError(direction), QString(),
                                        Platform::Icon::None, Platform::Ok);
        return;
    }
    // A sound file that does not exist plays nothing.
    context().sound.PlaySoundFile(
        context().path(QStringLiteral("data\\mp3\\") + soundName + QStringLiteral(".mp3")));
}

void CharacterStudyPage::Timer4Timer() {
    // A tick is exactly a press of Next, including stopping at the end of the list.
    dzxx_nextClick();
}

void CharacterStudyPage::radio_dzxx3Click() {
    Timer4->stop();
}

void CharacterStudyPage::radio_dzxx4Click() {
    Timer4->start();
}

void CharacterStudyPage::StopAutomaticStepping() {
    // Only a running timer leads to checking the manual radio; checking it emits toggled, whose
    // handler stops the timer once more without effect.
    if (!Timer4->isActive()) return;
    Timer4->stop();
    radio_dzxx3->setChecked(true);
}

void CharacterStudyPage::check_dzxx1Click() {
    lbl_py->setVisible(check_dzxx1->isChecked());
}

void CharacterStudyPage::button_dzxx1Click() {
    // The stored value is the position minus 2: at position 7 it stores 5, and opening it steps
    // forward to 7, the same character.
    context().options().write(QStringLiteral("dzxx"), QStringLiteral("wz"),
                              QString::number(stepper_.bookmarkValue()));
}

void CharacterStudyPage::button_dzxx2Click() {
    // Without a saved bookmark the default -1 opens the list at its start: the following forward
    // step in order mode lands on position 1.
    const QString text = context().options().read(QStringLiteral("dzxx"), QStringLiteral("wz"),
                                                  QStringLiteral("-1"));
    const std::optional<int> value = ParseBookmark(text);
    // A text that is no whole number shows an error and leaves the position, the buttons and the
    // display unchanged.
    if (!value) {
        context().platform().messageBox(BookmarkErrorMessage(text), QString(),
                                        Platform::Icon::Error, Platform::Ok);
        return;
    }
    stepper_.openBookmark(*value);
    syncPosition();
    // The step after opening sets the buttons, the display and the sound, and at the end of the
    // list disables Next and stops automatic stepping.
    dzxx_nextClick();
}

void CharacterStudyPage::layoutFor(int W, int H) {
    const int pageWidth = PageWidth(W);
    const int pageHeight = PageHeight(H);
    // Type grows with a large window (1024 x 768 is the reference), never below its size.
    const double grow = qBound(1.0, qMin(pageWidth / 799.0, pageHeight / 673.0), 1.5);

    const QFont head = study::PixelFont(widget()->font().family(), qRound(15 * grow), true);
    lbl_dzbq->setFont(head);
    lbl_jsbq->setFont(head);
    const int headHeight = lbl_dzbq->sizeHint().height();

    // The controls along the bottom: four groups side by side, their items side by side
    // too where the page is wide enough.
    const QFont controlFont = study::Grown(widget()->font(), grow);
    const QList<QGroupBox*> choices = {group_dzxx1, group_dzxx2, group_dzxx3};
    const QList<QGroupBox*> groups = {group_dzxx1, group_dzxx2, group_dzxx3, group_dzxx4};
    for (QGroupBox* g : groups) g->setFont(controlFont);
    for (QPushButton* b : {dzxx_pre, dzxx_next}) b->setFont(controlFont);
    const int stripWidth = pageWidth - 2 * kMargin;
    // The width one row needs if the three choice groups lay their items side by side: their row
    // widths, the bookmark group and the three gaps.
    int rowNeed = group_dzxx4->sizeHint().width() + 3 * kGap;
    for (QGroupBox* g : choices) rowNeed += study::GroupRowWidth(g);
    // sideBySide is decided once for all three choice groups, so they never mix row and stacked
    // items.
    const bool sideBySide = rowNeed <= stripWidth;
    int needed = 3 * kGap;
    int stripHeight = 0;
    for (QGroupBox* g : groups) {
        if (g != group_dzxx4) study::SetGroupRow(g, sideBySide);
        needed += g->sizeHint().width();
        stripHeight = qMax(stripHeight, study::GroupHeight(g));
    }
    // The strip sits kTop above the bottom of the page; everything above it is placed relative to
    // stripTop.
    int stripTop = pageHeight - kTop - stripHeight;
    if (needed <= stripWidth) {
        // The spare width is shared equally; the remainder of the division by 4 stays unused at
        // the right, e.g. a spare of 10 gives each group 2 and leaves 2.
        const int spare = stripWidth - needed;
        int x = kMargin;
        for (QGroupBox* g : groups) {
            const int width = g->sizeHint().width() + spare / 4;
            g->setGeometry(x, stripTop, width, stripHeight);
            x += width + kGap;
        }
    } else {
        // Longer captions (a translation) do not fit in one row even stacked: two rows of
        // two groups, each half the strip wide.
        const int half = (stripWidth - kGap) / 2;
        int rowHeight[2] = {0, 0};
        for (int i = 0; i < groups.size(); ++i) {
            QGroupBox* g = groups[i];
            // In two rows each choice group decides for itself whether its items fit side by side
            // in half the strip.
            if (g != group_dzxx4) study::SetGroupRow(g, study::GroupRowWidth(g) <= half);
            rowHeight[i / 2] = qMax(rowHeight[i / 2], study::GroupHeight(g));
        }
        stripHeight = rowHeight[0] + kGap + rowHeight[1];
        stripTop = pageHeight - kTop - stripHeight;
        for (int i = 0; i < groups.size(); ++i) {
            // i / 2 is the row and i % 2 the column: the order and manner groups share the top
            // row, the options and the bookmark the bottom one, and each row is as tall as its
            // taller group.
            const int top = stripTop + (i / 2) * (rowHeight[0] + kGap);
            groups[i]->setGeometry(kMargin + (i % 2) * (half + kGap), top, half, rowHeight[i / 2]);
        }
    }

    // Left: the character card with the two step buttons under it; right: the explanation.
    const int leftWidth = qBound(260, qRound(pageWidth * 0.40), 640);
    const int buttonHeight = qMax(30, dzxx_next->sizeHint().height());
    const int buttonsTop = stripTop - kGap - buttonHeight;
    const int cardTop = kTop + headHeight + 4;
    lbl_dzbq->setGeometry(kMargin, kTop, leftWidth, headHeight);
    // The card runs from under the heading down to one gap above the step buttons.
    characterCard->setGeometry(kMargin, cardTop, leftWidth, buttonsTop - kGap - cardTop);
    const int half = (leftWidth - kGap) / 2;
    dzxx_pre->setGeometry(kMargin, buttonsTop, half, buttonHeight);
    dzxx_next->setGeometry(kMargin + leftWidth - half, buttonsTop, half, buttonHeight);

    // The character: 200 pixels, more in a large window, less only where a small one has
    // no room for it under its reading.
    lbl_py->setFont(study::PixelFont(QStringLiteral("Times New Roman"), qRound(30 * grow)));
    const int pinyinHeight = lbl_py->sizeHint().height();
    // The height the glyph may take: the card's height less the reading and 24 pixels of padding.
    const int room = characterCard->height() - pinyinHeight - 24;
    int pixels = qRound(200 * grow);
    // Shrinks by 8 pixels until the glyph fits the room and the card's inner width; if it never
    // fits, the last size tried stays, e.g. 104 pixels when grow is 1.0 (200, 192, …, 104).
    while (pixels > 96) {
        lbl_hz->setFont(study::PixelFont(QStringLiteral("MS Song"), pixels));
        if (lbl_hz->sizeHint().height() <= room && lbl_hz->sizeHint().width() <= leftWidth - 16)
            break;
        pixels -= 8;
    }
    const int glyphHeight = lbl_hz->sizeHint().height();
    // Centres the reading and the glyph together as one block in the card.
    const int blockTop = (characterCard->height() - pinyinHeight - glyphHeight) / 2;
    lbl_py->setGeometry(8, blockTop, leftWidth - 16, pinyinHeight);
    lbl_hz->setGeometry(8, blockTop + pinyinHeight, leftWidth - 16, glyphHeight);

    // The explanation starts 6 pixels further right than one gap after the left column.
    const int rightLeft = kMargin + leftWidth + kGap + 6;
    const int rightWidth = pageWidth - kMargin - rightLeft;
    lbl_jsbq->setGeometry(rightLeft, kTop, rightWidth, headHeight);
    explanationCard->setGeometry(rightLeft, cardTop, rightWidth,
                                 buttonsTop + buttonHeight - cardTop);

    const QFont fieldFont = study::PixelFont(QStringLiteral("Times New Roman"), qRound(16 * grow));
    const QFont wordsFont = study::PixelFont(QStringLiteral("MS Song"), qRound(16 * grow));
    const QFont captionFont = study::PixelFont(widget()->font().family(), qRound(13 * grow));
    const QList<QLabel*> captions = {dzxx_pinyin, dzxx_bushou,  dzxx_bihua,
                                     dzxx_jiegou, dzxx_english, dzxx_zhuci};
    int captionWidth = 0;
    for (QLabel* c : captions) {
        c->setFont(captionFont);
        captionWidth = qMax(captionWidth, c->sizeHint().width());
    }
    for (QLineEdit* e : {xx_py, xx_bs, xx_bh, xx_jg}) e->setFont(fieldFont);
    xx_yy->setFont(fieldFont);
    xx_zc->setFont(wordsFont);

    const int pad = 12;
    // Fields begin after the widest caption, so every field shares one left edge whatever the
    // translation of the captions.
    const int fieldLeft = pad + captionWidth + 10;
    const int fieldWidth = explanationCard->width() - fieldLeft - pad;
    const int rowHeight = qMax(xx_py->sizeHint().height(), 28);
    const int rowGap = qRound(8 * grow);
    int y = pad;
    // A caption is centred on one row's height, not on its field's, so a tall box has its caption
    // at the level of its first line; y advances past the field and one row gap.
    auto place = [&](QLabel* caption, QWidget* field, int height) {
        field->setGeometry(fieldLeft, y, fieldWidth, height);
        caption->setGeometry(pad, y + (rowHeight - caption->sizeHint().height()) / 2, captionWidth,
                             caption->sizeHint().height());
        y += height + rowGap;
    };
    place(dzxx_pinyin, xx_py, rowHeight);
    place(dzxx_bushou, xx_bs, rowHeight);
    place(dzxx_bihua, xx_bh, rowHeight);
    place(dzxx_jiegou, xx_jg, rowHeight);
    // The English box gets the height the longest English explanation needs at this width, so its
    // height does not change from character to character.
    place(dzxx_english, xx_yy,
          qMax(rowHeight,
               study::MemoHeightFor(xx_yy, fieldWidth, QString::fromUtf8(kLongestEnglish))));
    // The words box takes what is left down to the card's bottom padding, never less than one row.
    place(dzxx_zhuci, xx_zc, qMax(rowHeight, explanationCard->height() - pad - y));
}

}  // namespace velmora
