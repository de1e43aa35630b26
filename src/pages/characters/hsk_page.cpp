/*
 * Builds the HSK word page: a word box centred both ways, four captioned detail fields, previous
 * and next buttons, and option groups in a card on the right. Each step asks HskStepper, whose
 * count comes from the word table, for a record number; ShowHskRecord cuts that record out of the
 * table and fills the fields and the main window's TntLabel16. When automatic reading is ticked,
 * Step plays that label's text as syllables. Timer5 drives automatic stepping and skips a tick
 * while syllables are still pending. layoutFor scales fonts by a growth factor and sizes the two
 * memos from the longest values that LongestFields found in the constructor, before the first
 * layout.
 */
#include "pages/characters/hsk_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtMath>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/theme.h"
#include "pages/characters/study_widgets.h"

namespace velmora {

namespace {

// Unscaled page pixels: the word column's left margin, the gap between parts, and the inset at the
// top and bottom.
constexpr int kMargin = 16;
constexpr int kGap = 10;
constexpr int kTop = 8;

// The word box: the word centred both ways, whatever the box's height.
class WordBox : public QTextEdit {
public:
    // With both scroll bars off, the top viewport margin set by centre is the only thing that
    // places the text vertically; every text change centres it again.
    explicit WordBox(QWidget* parent) : QTextEdit(parent) {
        setObjectName(QStringLiteral("hsk_nr"));
        setReadOnly(true);
        setAcceptRichText(false);
        setLineWrapMode(QTextEdit::WidgetWidth);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTabChangesFocus(true);
        connect(this, &QTextEdit::textChanged, this, &WordBox::centre);
    }

    // Blocks signals because mergeBlockFormat edits the document and would emit textChanged, which
    // would call centre again. Example: box height 200, frame 1, text 60 high gives top = (200 - 2
    // - 60) / 2 = 69; text taller than the box gives 0.
    void centre() {
        const QSignalBlocker block(this);
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        all.mergeBlockFormat(centred);
        // The text width is set before measuring so the height reflects wrapping at the current
        // viewport width.
        document()->setTextWidth(viewport()->width());
        const int used = qCeil(document()->size().height());
        const int top = qMax(0, (height() - 2 * frameWidth() - used) / 2);
        setViewportMargins(0, top, 0, 0);
    }

protected:
    // Another height changes the top margin and another width changes the wrapping, so each resize
    // centres again.
    void resizeEvent(QResizeEvent* event) override {
        QTextEdit::resizeEvent(event);
        centre();
    }
};

// The longest English meaning and part of speech of the table, for the heights of their
// boxes.
void LongestFields(const QString& table, QString* english, QString* partOfSpeech) {
    // Fields by index are 0 the number and word, 1 the Chinese part of speech, 2 pinyin, 3 English
    // and 4 the English part of speech. Records with fewer than five fields are skipped. Both
    // outputs keep the longest value seen, compared in UTF-16 units.
    for (const QString& record : table.split(QLatin1Char('\\'))) {
        const QStringList fields = record.split(QLatin1Char('/'));
        if (fields.size() < 5) continue;
        // Built like the record view's part of speech: the English part loses its last unit, and
        // the min keeps chopped from being asked for more units than an empty field has.
        const QString cx = fields[1] + QLatin1Char('(') +
                           fields[4].chopped(qMin<qsizetype>(1, fields[4].size())) +
                           QLatin1Char(')');
        if (fields[3].size() > english->size()) *english = fields[3];
        if (cx.size() > partOfSpeech->size()) *partOfSpeech = cx;
    }
}

// Matches the applied language file name without regard to case. An unknown name gives None, for
// which HskFieldGeometryFor returns nothing, so the fields keep their current geometry.
LanguageAction ActionOfLanguageFile(const QString& file) {
    for (LanguageAction action : {LanguageAction::English, LanguageAction::SimplifiedChinese,
                                  LanguageAction::TraditionalChinese, LanguageAction::Japanese}) {
        if (file.compare(LanguageFileName(action), Qt::CaseInsensitive) == 0) return action;
    }
    return LanguageAction::None;
}

}  // namespace

HskPage::HskPage(MainWindow& main, QWidget* page)
    : Page(main, page), stepper_(HskRecordCount(context().stores.CsTableText)) {
    hsk_nr = new WordBox(page);
    label_hsk1 = study::Label(page, "label_hsk1", "序号");
    label_hsk2 = study::Label(page, "label_hsk2", "拼音");
    label_hsk3 = study::Label(page, "label_hsk3", "词性");
    label_hsk4 = study::Label(page, "label_hsk4", "英文");
    for (QLabel* caption : {label_hsk1, label_hsk2, label_hsk3, label_hsk4}) {
        study::SetInk(caption, theme::Muted());
    }
    hsk_xh = new QLineEdit(page);
    hsk_xh->setObjectName(QStringLiteral("hsk_xh"));
    hsk_py = new QLineEdit(page);
    hsk_py->setObjectName(QStringLiteral("hsk_py"));
    for (QLineEdit* edit : {hsk_xh, hsk_py}) edit->setReadOnly(true);
    hsk_cx = study::ReadOnlyMemo(page, "hsk_cx");
    hsk_english = study::ReadOnlyMemo(page, "hsk_english");
    for (QPlainTextEdit* memo : {hsk_cx, hsk_english}) {
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setProperty("showsWhole", true);
    }
    study::SetInk(hsk_nr, theme::Ink());
    study::SetInk(hsk_py, theme::PinyinInk());

    hsk_pre = study::Button(page, "hsk_pre", "上一个");
    // Matches the stepper, which starts with previous disabled.
    hsk_pre->setEnabled(false);
    hsk_next = study::Button(page, "hsk_next", "下一个");

    TntShape3 = new Card(page, QStringLiteral("TntShape3"));
    group_hsk1 = study::Group(TntShape3, "group_hsk1", "学习顺序");
    radio_hsk1 = study::Radio(group_hsk1, "radio_hsk1", "顺序显示");
    radio_hsk2 = study::Radio(group_hsk1, "radio_hsk2", "随机显示");
    radio_hsk1->setChecked(true);
    group_hsk2 = study::Group(TntShape3, "group_hsk2", "朗读");
    check_hsk1 = study::Check(group_hsk2, "check_hsk1", "自动朗读", true);
    group_hsk3 = study::Group(TntShape3, "group_hsk3", "学习方式");
    radio_hsk3 = study::Radio(group_hsk3, "radio_hsk3", "手动");
    radio_hsk4 = study::Radio(group_hsk3, "radio_hsk4", "自动");
    radio_hsk3->setChecked(true);
    group_hsk4 = study::Group(TntShape3, "group_hsk4", "显示");
    check_hsk2 = study::Check(group_hsk4, "check_hsk2", "序号", true);
    check_hsk3 = study::Check(group_hsk4, "check_hsk3", "拼音", true);
    check_hsk4 = study::Check(group_hsk4, "check_hsk4", "词性", true);
    check_hsk5 = study::Check(group_hsk4, "check_hsk5", "英文", true);

    Timer5 = new QTimer(this);
    Timer5->setObjectName(QStringLiteral("Timer5"));
    Timer5->setInterval(kStepIntervalMs);

    connect(hsk_next, &QPushButton::clicked, this, &HskPage::hsk_nextClick);
    connect(hsk_pre, &QPushButton::clicked, this, &HskPage::hsk_preClick);
    connect(Timer5, &QTimer::timeout, this, &HskPage::Timer5Timer);
    // toggled fires for the button being unchecked as well, so only the newly checked button acts.
    // The checks set before these connections cause no call.
    connect(radio_hsk1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) radio_hsk1Click();
    });
    connect(radio_hsk2, &QRadioButton::toggled, this, [this](bool on) {
        // Random mode keeps the current number; choosing order mode instead resets it to 1 through
        // chooseOrderMode.
        if (on) stepper_.mode = HskStepper::Mode::Random;
    });
    connect(radio_hsk3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) radio_hsk3Click();
    });
    connect(radio_hsk4, &QRadioButton::toggled, this, [this](bool on) {
        if (on) radio_hsk4Click();
    });
    // Each of these check boxes shows or hides one caption together with its field.
    connect(check_hsk2, &QCheckBox::toggled, this, &HskPage::check_hsk2Click);
    connect(check_hsk3, &QCheckBox::toggled, this, &HskPage::check_hsk3Click);
    connect(check_hsk4, &QCheckBox::toggled, this, &HskPage::check_hsk4Click);
    connect(check_hsk5, &QCheckBox::toggled, this, &HskPage::check_hsk5Click);

    study::TabChain({hsk_nr, hsk_xh, hsk_py, hsk_cx, hsk_english, hsk_pre, hsk_next, radio_hsk1,
                     check_hsk1, radio_hsk3, check_hsk2, check_hsk3, check_hsk4, check_hsk5});

    // The form shows record 1 until the first step.
    const QString& table = context().stores.CsTableText;
    // Must come before ApplyLanguageGeometry below, whose relayout sizes the part-of-speech and
    // English memos from these values.
    LongestFields(table, &longestEnglish_, &longestPartOfSpeech_);
    hsk_xh->setText(QStringLiteral("1"));
    hsk_nr->setPlainText(QStringLiteral("学习"));
    hsk_cx->setPlainText(QStringLiteral("动、名 ( v. 、n. )"));
    hsk_py->setText(QStringLiteral("xué xí"));
    hsk_english->setPlainText(QStringLiteral("learn; study"));

    // Picks the field geometry for the applied language file, then lays the page out at the main
    // window's size.
    ApplyLanguageGeometry(ActionOfLanguageFile(main.appliedLanguage()));
}

void HskPage::ApplyLanguageGeometry(LanguageAction action) {
    if (const std::optional<HskFieldGeometry> geometry = HskFieldGeometryFor(action)) {
        fieldGeometry_ = *geometry;
    }
    relayout();
}

void HskPage::relayout() {
    layoutFor(main().width(), main().height());
}

// The pinyin also goes to the main window's TntLabel16, which Step reads back for playing. The
// cursor moves to 0 so a long reading shows from its start.
void HskPage::ShowHskRecord(int n) {
    const HskRecordView view = velmora::ShowHskRecord(context().stores.CsTableText, n);
    hsk_xh->setText(view.number);
    hsk_nr->setPlainText(view.word);
    hsk_cx->setPlainText(view.partOfSpeech);
    hsk_py->setText(view.pinyin);
    hsk_py->setCursorPosition(0);
    main().TntLabel16->setText(view.pinyin);
    hsk_english->setPlainText(view.english);
}

// The button states are read after the step. In random mode both buttons always stay enabled.
void HskPage::Step(bool forward) {
    const int n =
        forward ? stepper_.forward(context().platform()) : stepper_.backward(context().platform());
    hsk_pre->setEnabled(stepper_.previousEnabled());
    hsk_next->setEnabled(stepper_.nextEnabled());
    ShowHskRecord(n);
    // Returns once the last syllable has started; meanwhile other events run.
    if (check_hsk1->isChecked()) context().syllables.PlayPinyinSyllables(main().TntLabel16->text());
}

void HskPage::hsk_nextClick() {
    Step(true);
}

void HskPage::hsk_preClick() {
    Step(false);
}

// Stepping goes through hsk_nextClick, so automatic steps follow the same order or random rule as
// a click.
void HskPage::Timer5Timer() {
    // A word still being read keeps the page on it.
    if (!context().syllables.PendingSyllables.isEmpty()) return;
    hsk_nextClick();
}

void HskPage::radio_hsk1Click() {
    stepper_.chooseOrderMode();
}

void HskPage::radio_hsk3Click() {
    Timer5->stop();
}

void HskPage::radio_hsk4Click() {
    Timer5->start();
}

void HskPage::check_hsk2Click() {
    label_hsk1->setVisible(check_hsk2->isChecked());
    hsk_xh->setVisible(check_hsk2->isChecked());
}

void HskPage::check_hsk3Click() {
    hsk_py->setVisible(check_hsk3->isChecked());
    label_hsk2->setVisible(check_hsk3->isChecked());
}

void HskPage::check_hsk4Click() {
    label_hsk3->setVisible(check_hsk4->isChecked());
    hsk_cx->setVisible(check_hsk4->isChecked());
}

void HskPage::check_hsk5Click() {
    label_hsk4->setVisible(check_hsk5->isChecked());
    hsk_english->setVisible(check_hsk5->isChecked());
}

void HskPage::layoutFor(int W, int H) {
    const int pageWidth = PageWidth(W);
    const int pageHeight = PageHeight(H);
    // Scale against a 799 x 673 page, kept between 1 and 1.5. Example: a 999 x 841 page gives
    // min(1.2503, 1.2496) = 1.2496.
    const double grow = qBound(1.0, qMin(pageWidth / 799.0, pageHeight / 673.0), 1.5);

    // The option groups stand in their frame on the right, which takes W - 560 up to the
    // width of a 1024-pixel window; beyond that the word column takes most of the room.
    const int shapeWidth = W <= 1024 ? W - 560 : 464 + (W - 1024) / 8;
    const int groupWidth = shapeWidth - 18;
    const QFont controlFont = study::Grown(widget()->font(), grow);
    const QList<QGroupBox*> groups = {group_hsk1, group_hsk2, group_hsk3, group_hsk4};
    int used = 0;
    for (QGroupBox* g : groups) {
        g->setFont(controlFont);
        // Each group is told whether its row width fits inside groupWidth.
        study::SetGroupRow(g, study::GroupRowWidth(g) <= groupWidth);
        used += study::GroupHeight(g);
    }
    for (QPushButton* b : {hsk_pre, hsk_next}) b->setFont(controlFont);
    // The groups stand evenly spaced from the top of their frame, which is as tall as they
    // need (at most the page), so a tall window leaves no empty band inside it.
    const int fullHeight = pageHeight - 2 * kTop;
    // Five gaps: one above the groups, three between them and one below. Example: fullHeight 600,
    // used 400, grow 1 gives spacing 18, shapeHeight 490 and a first y of (490 - 400 - 54) / 2 =
    // 18.
    const int spacing = qBound(10, (fullHeight - used) / 5, qRound(18 * grow));
    const int shapeHeight = qMin(fullHeight, used + 5 * spacing);
    TntShape3->setGeometry(pageWidth - kGap - shapeWidth, kTop, shapeWidth, shapeHeight);
    int y = qMax(0, (shapeHeight - used - 3 * spacing) / 2);
    for (QGroupBox* g : groups) {
        g->setGeometry(9, y, groupWidth, study::GroupHeight(g));
        y += g->height() + spacing;
    }

    // The word column: the word, the four fields under it, the two buttons at the bottom.
    const int columnRight = TntShape3->x() - 20;
    const QFont captionFont = study::PixelFont(widget()->font().family(), qRound(13 * grow));
    const QFont fieldFont = study::PixelFont(QStringLiteral("Times New Roman"), qRound(16 * grow));
    const QFont mixedFont = study::PixelFont(QStringLiteral("MS Song"), qRound(15 * grow));
    const QList<QLabel*> captions = {label_hsk1, label_hsk2, label_hsk3, label_hsk4};
    int captionWidth = 0;
    for (QLabel* c : captions) {
        c->setFont(captionFont);
        captionWidth = qMax(captionWidth, c->sizeHint().width());
    }
    hsk_xh->setFont(fieldFont);
    hsk_py->setFont(fieldFont);
    hsk_english->setFont(fieldFont);
    hsk_cx->setFont(mixedFont);

    // The fields' left edge is the language's (captions of another length need another),
    // moved right only where a caption would not fit before it.
    const int fieldLeft = qMax(qRound(fieldGeometry_.left * grow), kMargin + captionWidth + 8);
    // Up to 1024 pixels the language's width caps the fields; beyond that they reach the column's
    // right edge.
    const int fieldWidth =
        W <= 1024 ? qMin(fieldGeometry_.width, columnRight - fieldLeft) : columnRight - fieldLeft;

    const int buttonHeight = qMax(30, hsk_next->sizeHint().height());
    const int buttonsTop = pageHeight - kTop - 4 - buttonHeight;
    const int lineHeight = qMax(hsk_xh->sizeHint().height(), 28);
    // The memos have no vertical scroll bar, so each is made tall enough for the longest value in
    // the table.
    const int cxHeight =
        qMax(lineHeight, study::MemoHeightFor(hsk_cx, fieldWidth, longestPartOfSpeech_));
    const int englishHeight = qMax(
        lineHeight, study::MemoHeightFor(hsk_english, fieldWidth,
                                         longestEnglish_.isEmpty() ? QStringLiteral("learn; study")
                                                                   : longestEnglish_));
    const int rowGap = qRound(8 * grow);
    const int fieldsHeight = 2 * lineHeight + cxHeight + englishHeight + 3 * rowGap;
    // The fields stand just above the buttons; the word box takes all the height above the fields.
    const int fieldsTop = buttonsTop - 2 * kGap - fieldsHeight;

    hsk_nr->setGeometry(kMargin, kTop, columnRight - kMargin, fieldsTop - kGap - kTop);
    // The word: 53 pixels; in a window larger than 1024 x 768 it grows with its box, to a
    // third of its height, while a four-character word still fits on one line.
    int wordPixels = qRound(53 * grow * grow);
    if (W > 1024) {
        wordPixels = qMax(wordPixels, qMin(hsk_nr->height() / 3, hsk_nr->width() * 4 / 5 / 4));
    }
    hsk_nr->setFont(study::PixelFont(QStringLiteral("MS Song"), qMin(200, wordPixels)));
    y = fieldsTop;
    // Each caption is centred on the first line's height even beside a taller memo, and ends 8
    // pixels before the field.
    auto place = [&](QLabel* caption, QWidget* field, int height) {
        field->setGeometry(fieldLeft, y, fieldWidth, height);
        const int h = caption->sizeHint().height();
        caption->setGeometry(kMargin, y + (lineHeight - h) / 2, fieldLeft - 8 - kMargin, h);
        y += height + rowGap;
    };
    place(label_hsk1, hsk_xh, lineHeight);
    place(label_hsk2, hsk_py, lineHeight);
    place(label_hsk3, hsk_cx, cxHeight);
    place(label_hsk4, hsk_english, englishHeight);

    // The buttons span from the margin to the fields' right edge, and next is right-aligned.
    // Example: width 501 and gap 10 give halves of 245 with an 11-pixel gap between them.
    const int buttonsWidth = fieldLeft + fieldWidth - kMargin;
    const int half = (buttonsWidth - kGap) / 2;
    hsk_pre->setGeometry(kMargin, buttonsTop, half, buttonHeight);
    hsk_next->setGeometry(kMargin + buttonsWidth - half, buttonsTop, half, buttonHeight);
}

}  // namespace velmora
