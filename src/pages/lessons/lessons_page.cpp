/*
 * Builds the lessons page: a lesson chooser, a four-tab strip and four views stacked in one area,
 * of which ShowView leaves exactly one visible. Choosing a lesson, or entering the page, ends any
 * read-aloud, clears the views and refills them from the lesson's text, notes, words and writing
 * files in that order, recording the lesson in built_. Click handlers turn item indexes or tags
 * into sound paths for built_. The read-aloud button hands the text and sound naming to the shared
 * ReadAloud, which calls back through the binding made in the constructor.
 */
#include "pages/lessons/lessons_page.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollArea>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/recorder_panel.h"
#include "app/theme.h"
#include "pages/lessons/lesson_model.h"
#include "pages/lessons/read_aloud.h"
#include "pages/lessons/text_view.h"
#include "services/text_files.h"

namespace velmora {

namespace {

constexpr int kStripWidth = 400;  // four tabs of 100
constexpr int kStripHeight = 31;

// Passed to the text view's build: in lesson texts the title has tag 1 and sentence k has tag k +
// 1, so every line but the companions (tag 0) counts as playable.
bool PlaysWhenClicked(const lessons::TextLine& line) {
    return line.tag > 0;
}

}  // namespace

LessonsPage::LessonsPage(MainWindow& main, QWidget* page) : Page(main, page) {
    Cmb_selectlesson = new QComboBox(page);
    Cmb_selectlesson->setObjectName(QStringLiteral("Cmb_selectlesson"));
    Cmb_selectlesson->addItems(lessons::LessonTitles());
    Cmb_selectlesson->setCurrentIndex(0);
    Cmb_selectlesson->setMaxVisibleItems(18);
    Cmb_selectlesson->setCursor(Qt::PointingHandCursor);

    // The strip picture starts on class1, the Text tab; ShowView later swaps it among class1 to
    // class4.
    TntImage9 = new ImageControl(page, QStringLiteral("TntImage9"), QStringLiteral("class1"));
    auto tab = [&](const char* name) {
        auto* image = new ImageControl(page, QString::fromLatin1(name));
        image->setCursor(Qt::PointingHandCursor);
        image->setKeyboardButton(true);
        return image;
    };
    Img_kw = tab("Img_kw");
    Img_bj = tab("Img_bj");
    Img_sc = tab("Img_sc");
    Img_write = tab("Img_write");
    tabCaptions = new TabCaptions(this, {{Img_kw, "lbl_tabkw", "课文 Text"},
                                         {Img_bj, "lbl_tabbj", "注释 Notes"},
                                         {Img_sc, "lbl_tabsc", "生词 Words"},
                                         {Img_write, "lbl_tabwrite", "写字 Writing"}});

    TntScrollBox1 = MakeItemBox(page, QStringLiteral("TntScrollBox1"));
    text_ = new TextView(TntScrollBox1, {.titleSpeaker = true, .recordLeft = 50});
    Memo_bj = new QPlainTextEdit(page);
    Memo_bj->setObjectName(QStringLiteral("Memo_bj"));
    Memo_bj->setReadOnly(true);
    Memo_bj->setTabChangesFocus(true);
    Memo_bj->document()->setDocumentMargin(10);
    ScrollBox_sc = MakeItemBox(page, QStringLiteral("ScrollBox_sc"));
    words_ = new WordsView(ScrollBox_sc);
    Tntbox_write = MakeItemBox(page, QStringLiteral("Tntbox_write"));
    writing_ = new WritingView(Tntbox_write);

    TntImage6 = new ImageControl(page, QStringLiteral("TntImage6"), lesson_style::SpeakerPicture());
    TntImage6->hide();
    img_qwld = new ImageControl(page, QStringLiteral("img_qwld"), lesson_style::ReadAloudPicture());
    img_qwld->hide();

    ShowView(View::Text);
    QWidget::setTabOrder(Cmb_selectlesson, Img_kw);
    QWidget::setTabOrder(Img_kw, Img_bj);
    QWidget::setTabOrder(Img_bj, Img_sc);
    QWidget::setTabOrder(Img_sc, Img_write);

    connect(Cmb_selectlesson, &QComboBox::activated, this, [this] { Cmb_selectlessonChange(); });
    connect(Img_kw, &ImageControl::clicked, this, &LessonsPage::Img_kwClick);
    connect(Img_bj, &ImageControl::clicked, this, &LessonsPage::Img_bjClick);
    connect(Img_sc, &ImageControl::clicked, this, &LessonsPage::Img_scClick);
    connect(Img_write, &ImageControl::clicked, this, &LessonsPage::Img_writeClick);
    connect(text_, &TextView::lineClicked, this, &LessonsPage::ctlLabelClick);
    connect(text_, &TextView::speakerClicked, this, &LessonsPage::myImageClick);
    connect(text_, &TextView::readClicked, this, &LessonsPage::qwldClick);
    connect(text_, &TextView::recordClicked, this, &LessonsPage::img_LuyinClick);
    connect(words_, &WordsView::wordClicked, this, &LessonsPage::scLabelClick);
    connect(words_, &WordsView::readingClicked, this, &LessonsPage::pyLabelClick);
    connect(words_, &WordsView::speakerClicked, this, &LessonsPage::scImageClick);
    connect(writing_, &WritingView::labelClicked, this, &LessonsPage::writingLabelClick);

    // Registers how this page shows the lesson reading: showButton swaps the button's picture and
    // hint, and markLine colours a text line as Playing when its sound starts and as Heard once
    // its step finishes.
    readAloud().bind(ReadAloud::Reader::Lesson,
                     {.showButton = [this](bool reading) { showReadButton(reading); },
                      .markLine =
                          [this](int line, ReadAloud::Mark mark) {
                              text_->colour(line, mark == ReadAloud::Mark::Playing
                                                      ? lesson_style::Playing()
                                                      : lesson_style::Heard());
                          }});
}

ReadAloud& LessonsPage::readAloud() const {
    return context().readAloud;
}

QString LessonsPage::path(const QString& relative) const {
    return context().path(relative);
}

// The chooser's index counts from 0 and lessons from 1, so entry 0 is lesson 1 and the last entry
// lesson 54.
int LessonsPage::lessonNumber() const {
    return Cmb_selectlesson->currentIndex() + 1;
}

void LessonsPage::NavigationEntry() {
    Cmb_selectlessonChange();
}

void LessonsPage::Cmb_selectlessonChange() {
    // Ending the reading first stops the timer from marking lines of views that are about to be
    // cleared.
    readAloud().EndReading();
    text_->clear();
    words_->clear();
    writing_->clear();
    // The notes go too: a lesson whose text is missing must not show another lesson's notes.
    Memo_bj->clear();
    const int n = lessonNumber();
    // Set before any file is read, so the click handlers name sounds of this lesson even when a
    // later file is missing and the rebuild stops part way.
    built_ = n;

    const std::optional<QStringList> lines = ReadLineList(path(lessons::LessonFile(n, QString())));
    // Returns before the buttons are added, leaving every view empty.
    if (!lines) return ShowMissingFile(context().platform());
    text_->addButtons(QStringLiteral("qwld"), ReadButtonPicture(main(), false),
                      ReadAloud::IdleHint(), RecordButtonPicture(main()));
    text_->build(lessons::LessonTextLines(*lines), &PlaysWhenClicked);

    const std::optional<QStringList> notes =
        ReadLineList(path(lessons::LessonFile(n, QStringLiteral("_bj"))));
    if (!notes) return ShowMissingFile(context().platform());
    Memo_bj->setPlainText(notes->join(QLatin1Char('\n')));

    const std::optional<QStringList> words =
        ReadLineList(path(lessons::LessonFile(n, QStringLiteral("_sc"))));
    if (!words) return ShowMissingFile(context().platform());
    words_->build(*words);

    const std::optional<QStringList> writing =
        ReadLineList(path(lessons::LessonFile(n, QStringLiteral("_sz"))));
    if (!writing) return ShowMissingFile(context().platform());
    // Each writing line yields an item and, at the same index, its animation's path, so items and
    // files stay paired one to one.
    QList<lessons::WritingItem> items;
    QStringList files;
    for (const QString& line : *writing) {
        items.append(lessons::SplitWritingItem(line));
        files.append(path(lessons::LessonAnimation(n, items.back().animation)));
    }
    writing_->build(items, files);
}

void LessonsPage::ShowView(View view) {
    view_ = view;
    // Indexed by the View value, so these names must stay in the enum's order Text, Notes, Words,
    // Writing.
    static const char* const kStrips[] = {"class1", "class2", "class3", "class4"};
    TntImage9->setPictureName(QString::fromLatin1(kStrips[static_cast<int>(view)]));
    tabCaptions->setOpen(static_cast<int>(view));
    TntScrollBox1->setVisible(view == View::Text);
    Memo_bj->setVisible(view == View::Notes);
    ScrollBox_sc->setVisible(view == View::Words);
    Tntbox_write->setVisible(view == View::Writing);
}

void LessonsPage::ctlLabelClick(int line) {
    // Example: the title has tag 1 and plays <n>-0.mp3; sentence 3 has tag 4 and plays <n>-3.mp3.
    // Companions, tag 0, do nothing.
    const int tag = text_->tagOf(line);
    if (tag <= 0) return;
    text_->colour(line, lesson_style::Heard());
    const QString sound = path(lessons::LessonSentenceSound(built_, tag - 1));
    // Only this handler checks that the sound exists, reporting a missing file instead of playing.
    if (QFileInfo(sound).isFile()) {
        context().sound.PlaySoundFile(sound);
    } else {
        ShowMissingFile(context().platform());
    }
}

void LessonsPage::myImageClick(int sentence) {
    text_->colour(lessons::ChineseLineOf(sentence), lesson_style::Heard());
    context().sound.PlaySoundFile(path(lessons::LessonSentenceSound(built_, sentence)));
}

void LessonsPage::scLabelClick(int line) {
    // Only labels starting with a digit 1 to 9 play; the reading label and the speaker go to
    // playWord without this test.
    if (line < 0 || line >= words_->words.size()) return;
    if (!lessons::StartsWithDigit(words_->words[line]->text())) return;
    playWord(line);
}

void LessonsPage::writingLabelClick(int line) {
    if (line < 0 || line >= writing_->labels.size()) return;
    ClickLabel* label = writing_->labels[line];
    if (!lessons::StartsWithDigit(label->text())) return;
    theme::SetTextColour(label, lesson_style::Heard());
    // The writing list's index is given to the same word-sound naming the new words use.
    context().sound.PlaySoundFile(path(lessons::LessonWordSound(built_, line)));
}

void LessonsPage::pyLabelClick(int line) {
    playWord(line);
}

void LessonsPage::scImageClick(int line) {
    playWord(line);
}

void LessonsPage::playWord(int line) {
    if (line < 0 || line >= words_->words.size()) return;
    theme::SetTextColour(words_->words[line], lesson_style::Heard());
    context().sound.PlaySoundFile(path(lessons::LessonWordSound(built_, line)));
}

void LessonsPage::qwldClick() {
    // The lesson is captured by value, so the list and every sentence sound belong to the lesson
    // built when the button was pressed. The text is read afresh; an unreadable file gives an
    // empty list, which ends the reading on its first step.
    const int n = built_;
    readAloud().ButtonClick(
        ReadAloud::Reader::Lesson,
        [this, n] {
            return ReadLineList(path(lessons::LessonFile(n, QString()))).value_or(QStringList());
        },
        [this, n](int sentence) { return path(lessons::LessonSentenceSound(n, sentence)); });
}

void LessonsPage::showReadButton(bool reading) {
    if (ImageControl* button = text_->readButton()) {
        button->setPictureName(ReadButtonPicture(main(), reading));
        button->setToolTip(reading ? ReadAloud::ReadingHint() : ReadAloud::IdleHint());
    }
}

void LessonsPage::img_LuyinClick() {
    main().recorderPanel()->img_LuyinClick();
}

void LessonsPage::layoutFor(int W, int H) {
    laidOut_ = QSize(W, H);
    const int pageWidth = PageWidth(W);
    const int pageHeight = PageHeight(H);
    // Windows 900 pixels tall or more draw everything a quarter larger: the strip becomes 500 by
    // 39 and each tab 125 wide.
    const double scale = H >= 900 ? 1.25 : 1.0;
    constexpr int kMargin = 16;

    // The lesson chooser at the top right, the tab strip at the left; on a narrow window
    // the chooser takes a row of its own above the strip.
    Cmb_selectlesson->setFont(lesson_style::Font(QStringLiteral("MS Song"), 12 * scale));
    // The chooser is as wide as its widest title plus 48 scaled pixels.
    int comboWidth = 0;
    const QFontMetrics comboMetrics(Cmb_selectlesson->font());
    for (const QString& title : lessons::LessonTitles()) {
        comboWidth = qMax(comboWidth, comboMetrics.horizontalAdvance(title));
    }
    comboWidth += qRound(48 * scale);
    const int comboHeight = qMax(Cmb_selectlesson->sizeHint().height(), qRound(30 * scale));
    const int stripWidth = qRound(kStripWidth * scale);
    const int stripHeight = qRound(kStripHeight * scale);
    const int comboLeft = pageWidth - kMargin - comboWidth;
    int stripTop = 12;
    // Example at scale 1: the strip needs 16 + 400 + 16 = 432 pixels; a 220-wide chooser on a
    // 700-wide page starts at 464, so both share a row, while on a 600-wide page it starts at 364
    // and the strip moves 8 pixels below the chooser.
    if (kMargin + stripWidth + 16 > comboLeft) {
        Cmb_selectlesson->setGeometry(comboLeft, 10, comboWidth, comboHeight);
        stripTop = 10 + comboHeight + 8;
    } else {
        // On a shared row the strip moves down when the chooser is taller, and the chooser ends 4
        // pixels above the strip's bottom: with heights 30 and 31 the strip top is 10 and the
        // chooser top 7.
        stripTop = 10 + qMax(0, comboHeight - stripHeight);
        Cmb_selectlesson->setGeometry(comboLeft, stripTop + stripHeight - comboHeight - 4,
                                      comboWidth, comboHeight);
    }
    TntImage9->setGeometry(kMargin, stripTop, stripWidth, stripHeight);
    const int tabWidth = stripWidth / 4;
    ImageControl* tabs[] = {Img_kw, Img_bj, Img_sc, Img_write};
    for (int i = 0; i < 4; ++i)
        tabs[i]->setGeometry(kMargin + i * tabWidth, stripTop, tabWidth, stripHeight);
    tabCaptions->place(scale);

    // The four views share the area under the strip.
    const QRect area(kMargin, stripTop + stripHeight - 1, pageWidth - 2 * kMargin,
                     pageHeight - (stripTop + stripHeight - 1) - kMargin);
    for (QWidget* view :
         {static_cast<QWidget*>(TntScrollBox1), static_cast<QWidget*>(Memo_bj),
          static_cast<QWidget*>(ScrollBox_sc), static_cast<QWidget*>(Tntbox_write)}) {
        view->setGeometry(area);
    }
    QFont notes = lesson_style::Font(QStringLiteral("Times New Roman"), 13 * scale);
    // Notes text uses Times New Roman and falls back to MS Song for characters that font lacks.
    notes.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("MS Song")});
    Memo_bj->setFont(notes);
    text_->setScale(scale);
    words_->setScale(scale);
    writing_->setScale(scale);
}

}  // namespace velmora
