/*
 * Builds the initials study page from the shared StudyControls and shows one initial at a time. A
 * click on a grid cell turns its column and row into an index, then fills the letter, the
 * character (from the hidden TntListBox12 at that index), the description and examples (from the
 * description table), the mouth picture and the model sound. The lesson button hands
 * FlashLessonPanel a request that covers the examples down to the description memo. layoutFor
 * remembers the size so that relayout can repeat the layout once the content changes.
 */
#include "pages/pronunciation/initials_page.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/recorder_panel.h"
#include "pages/pronunciation/flash_lesson_panel.h"
#include "resources/builtin_tables.h"

namespace velmora {

InitialsPage::InitialsPage(MainWindow& main, QWidget* page) : Page(main, page) {
    // StudyControls creates the named widgets; the members assigned below are only pointers into
    // it.
    controls_.build(
        page,
        {"TntStringGrid1", "TntPanel1", "TntLabel4", "TntImage12", "TntLabel5", "Image5",
         "imgShengmu", "TntMemo2", "scrbox_shenmulizi", "TntBtnWeb", "ProbarJdt"},
        2);
    TntStringGrid1 = controls_.grid;
    TntPanel1 = controls_.panel;
    TntLabel4 = controls_.letter;
    TntImage12 = controls_.picture;
    TntLabel5 = controls_.character;
    Image5 = controls_.speaker;
    imgShengmu = controls_.recorder;
    TntMemo2 = controls_.memo;
    scrbox_shenmulizi = controls_.examples;
    TntBtnWeb = controls_.lessonButton;
    ProbarJdt = controls_.progress;

    // TntMemo3 and TntListBox12 stay hidden: they only hold the description table and the
    // characters of the initials.
    TntMemo3 = new QPlainTextEdit(page);
    TntMemo3->setObjectName(QStringLiteral("TntMemo3"));
    TntMemo3->setPlainText(DescriptionTableText());
    TntMemo3->hide();
    TntListBox12 = new QListWidget(page);
    TntListBox12->setObjectName(QStringLiteral("TntListBox12"));
    TntListBox12->addItems(BuiltinTableLines(QStringLiteral("initial_characters")));
    TntListBox12->hide();

    examples = new ExampleEntries(scrbox_shenmulizi, pron::kInitialExamplesPerRow);
    connect(examples, &ExampleEntries::entryClicked, this, &InitialsPage::pyxxClick);
    connect(TntStringGrid1, &StringGrid::cellClick, this, &InitialsPage::TntStringGrid1Click);
    connect(Image5, &ImageControl::clicked, this, &InitialsPage::Image5Click);
    connect(TntBtnWeb, &QToolButton::clicked, this, &InitialsPage::TntBtnWebClick);
    // The recorder picture forwards its click to the window's recorder panel.
    connect(imgShengmu, &ImageControl::clicked, this,
            [this] { this->main().recorderPanel()->imgShengmuClick(); });
}

// The click after filling shows the first cell; it stays silent because no model sound has been
// set yet.
void InitialsPage::StartupWork() {
    FillGrid();
    TntStringGrid1Click();
}

void InitialsPage::NavigationEntry() {
    TntStringGrid1->setFocus();
    TntStringGrid1Click();
    // Pending events are processed between showing the initial and hiding the lesson panel.
    QCoreApplication::processEvents();
    main().HideFlashLesson();
}

void InitialsPage::LevelTabEntry() {
    TntStringGrid1->setFocus();
}

// Fifteen initials in the first column and six in the second make 21 cells.
void InitialsPage::FillGrid() {
    TntStringGrid1->setColumn(
        0, {"b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h", "j", "q", "x", "zh"});
    TntStringGrid1->setColumn(1, {"ch", "sh", "r", "z", "c", "s"});
}

// Cells whose index reaches kInitialCount are ignored. The lesson panel is hidden first so that a
// lesson of the previous initial does not stay over the new one.
void InitialsPage::TntStringGrid1Click() {
    const int column = TntStringGrid1->currentColumnIndex();
    const int row = TntStringGrid1->currentRowIndex();
    const int index = pron::CellIndex(column, row);
    if (index >= pron::kInitialCount) return;
    const QString initial = TntStringGrid1->cell(column, row);

    main().HideFlashLesson();
    TntBtnWeb->setText(pron::LessonCaption(initial));
    examples->clear();
    TntMemo2->show();
    // With no item at this index the character label keeps its previous text.
    if (QListWidgetItem* item = TntListBox12->item(index)) TntLabel5->setText(item->text());

    // The record is found by the initial's text in the full table text and split into the memo
    // text and the example list.
    const pron::RecordView view =
        pron::SplitRecord(pron::DescriptionRecord(DescriptionTableText(), initial));
    controls_.showDescription(view.memoText);
    examples->build(view.examples);
    controls_.setTabOrder(examples);
    // The description and the examples always show whole: the column is shared anew.
    relayout();

    TntLabel4->setText(initial);
    // A missing picture leaves the card without one; the rest of the page still works.
    TntImage12->loadPictureFile(
        context().path(QStringLiteral("data\\bmp\\") + initial + QStringLiteral(".bmp")));

    // The model sound: played only once some model exists, so that the run at start-up
    // shows the first initial silently; then it becomes the recorder's model.
    SoundService& sound = context().sound;
    const QString path =
        context().path(QStringLiteral("data\\mp3\\") + pron::InitialModelSound(index));
    // When the sound cannot be replaced the method stops before setting a model, though the text
    // and picture are already updated. The first successful run only records the model path; every
    // later run finds it set and plays.
    if (!sound.ReplaceCurrentSound(path)) return;
    if (!sound.ModelSoundPath.isEmpty()) sound.engine().play(sound.CurrentSound, true);
    sound.ModelSoundPath = path;
    // ShowModelWaveform is a callable that may be unset, so it is tested before the call.
    if (sound.ShowModelWaveform) sound.ShowModelWaveform();
}

// Replays by running the whole cell click again, which also rebuilds the description and examples.
void InitialsPage::Image5Click() {
    TntStringGrid1Click();
}

// Indices outside the built entries are ignored.
void InitialsPage::pyxxClick(int i) {
    if (i < 0 || i >= examples->count()) return;
    context().syllables.PlayPinyinSyllables(examples->pinyinLabels[i]->text());
}

void InitialsPage::TntBtnWebClick() {
    const int column = TntStringGrid1->currentColumnIndex();
    const int row = TntStringGrid1->currentRowIndex();
    if (pron::CellIndex(column, row) >= pron::kInitialCount) return;
    // The request covers from the examples box at the top to the description memo at the bottom.
    FlashLessonPanel::Of(main()).ShowLesson(
        {flash::LessonNameOfInitial(TntStringGrid1->cell(column, row)), TntBtnWeb, ProbarJdt,
         scrbox_shenmulizi, TntMemo2});
}

// Does nothing before the first layoutFor, since laidOut_ is invalid until then.
void InitialsPage::relayout() {
    if (laidOut_.isValid()) layoutFor(laidOut_.width(), laidOut_.height());
}

void InitialsPage::layoutFor(int W, int H) {
    laidOut_ = QSize(W, H);
    controls_.layoutFor(W, H, examples);
}

}  // namespace velmora
