/*
 * Drives the pinyin finals page: a grid of the finals, and a card with the selected final's
 * letters, character, mouth picture and description. The page also holds a box of clickable
 * example syllables, a model sound and a button that opens the final's flash lesson. The
 * constructor builds the shared controls by object name, copies their pointers into members and
 * wires the clicks. Entering the page or clicking a cell maps column and row to a final index. The
 * card and examples are then refreshed, the model sound path is set on the sound service and the
 * sound is played. Cells whose index is not below kFinalCount are ignored.
 */
#include "pages/pronunciation/finals_page.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <exception>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/recorder_panel.h"
#include "pages/pronunciation/flash_lesson_panel.h"
#include "resources/builtin_tables.h"

namespace velmora {

FinalsPage::FinalsPage(MainWindow& main, QWidget* page) : Page(main, page) {
    // The members below are plain copies of the pointers controls_ builds from these object names.
    controls_.build(
        page,
        {"TntStringGrid2", "TntPanel2", "lbl_ymzm", "TntImage14", "TntLabel7", "TntImage15",
         "Image6", "memo_ym", "scrbox_yunmulizi", "TntBtnYunmu", "ProbarYunmu"},
        3);
    TntStringGrid2 = controls_.grid;
    TntPanel2 = controls_.panel;
    lbl_ymzm = controls_.letter;
    TntImage14 = controls_.picture;
    TntLabel7 = controls_.character;
    TntImage15 = controls_.speaker;
    Image6 = controls_.recorder;
    memo_ym = controls_.memo;
    scrbox_yunmulizi = controls_.examples;
    TntBtnYunmu = controls_.lessonButton;
    ProbarYunmu = controls_.progress;

    // Rows are read by final index. An index past the last row leaves TntLabel7's text unchanged.
    TntListBox13 = new QListWidget(page);
    TntListBox13->setObjectName(QStringLiteral("TntListBox13"));
    TntListBox13->addItems(BuiltinTableLines(QStringLiteral("final_characters")));
    TntListBox13->hide();

    examples = new ExampleEntries(scrbox_yunmulizi, pron::kFinalExamplesPerRow);
    connect(examples, &ExampleEntries::entryClicked, this, &FinalsPage::ymxxClick);
    connect(TntBtnYunmu, &QToolButton::clicked, this, &FinalsPage::TntBtnYunmuClick);
    connect(TntStringGrid2, &StringGrid::cellClick, this, &FinalsPage::TntStringGrid2Click);
    connect(TntImage15, &ImageControl::clicked, this, &FinalsPage::TntImage15Click);
    connect(Image6, &ImageControl::clicked, this,
            [this] { this->main().recorderPanel()->imgShengmuClick(); });
}

void FinalsPage::StartupWork() {
    FillGrid();
}

void FinalsPage::NavigationEntry() {
    TntStringGrid2->setFocus();
    TntStringGrid2Click();
    main().HideFlashLesson();
}

void FinalsPage::FillGrid() {
    // The three columns hold 15, 15 and 6 finals, 36 cells in all.
    TntStringGrid2->setColumn(
        0, {"a", "o", "e", "i", "u", "ü", "er", "ai", "ei", "ao", "ou", "an", "en", "ia", "ie"});
    TntStringGrid2->setColumn(1, {"in", "ua", "uo", "üe", "ün", "ang", "eng", "ong", "iao", "iou",
                                  "ian", "ing", "uai", "uei", "uan"});
    TntStringGrid2->setColumn(2, {"uen", "üan", "iang", "iong", "uang", "ueng"});
}

void FinalsPage::TntStringGrid2Click() {
    const int column = TntStringGrid2->currentColumnIndex();
    const int row = TntStringGrid2->currentRowIndex();
    const int index = pron::CellIndex(column, row);
    if (index >= pron::kFinalCount) return;
    const QString finalText = TntStringGrid2->cell(column, row);

    main().HideFlashLesson();
    examples->clear();
    // The card is refreshed in place: the old examples are freed before the new record is shown.
    if (QListWidgetItem* item = TntListBox13->item(index)) TntLabel7->setText(item->text());

    const QString record = pron::DescriptionRecord(DescriptionTableText(), finalText);
    const pron::RecordView view = pron::SplitRecord(record);
    controls_.showDescription(view.memoText);
    lbl_ymzm->setText(finalText);

    // Only the five simple vowels have a mouth picture; a missing one leaves the card
    // without a picture.
    if (index <= 4) {
        TntImage14->loadPictureFile(
            context().path(QStringLiteral("data\\bmp\\") + finalText + QStringLiteral(".bmp")));
    } else {
        TntImage14->clearPicture();
    }

    // A record without an example line chooses no model sound and keeps the button on.
    QString soundPath;
    bool lessonEnabled = true;
    // A '[' at position 0, or no '[' at all, counts as no example line.
    if (record.indexOf(QLatin1Char('[')) >= 1) {
        examples->build(view.examples);
        controls_.setTabOrder(examples);
        soundPath = context().path(QStringLiteral("data\\mp3\\") + pron::FinalModelSound(index));
        lessonEnabled = pron::FinalLessonEnabled(index);
    }
    // An empty path leaves no model sound, and playModel() then only stops the current sound.
    context().sound.ModelSoundPath = soundPath;
    TntBtnYunmu->setText(pron::LessonCaption(finalText));
    TntBtnYunmu->setEnabled(lessonEnabled);
    // The description and the examples always show whole: the column is shared anew.
    if (laidOut_.isValid()) layoutFor(laidOut_.width(), laidOut_.height());
    playModel(soundPath);
}

void FinalsPage::TntImage15Click() {
    const int index =
        pron::CellIndex(TntStringGrid2->currentColumnIndex(), TntStringGrid2->currentRowIndex());
    if (index >= pron::kFinalCount) return;
    playModel(context().path(QStringLiteral("data\\mp3\\") + pron::FinalModelSound(index)));
}

void FinalsPage::TntBtnYunmuClick() {
    const int column = TntStringGrid2->currentColumnIndex();
    const int row = TntStringGrid2->currentRowIndex();
    if (pron::CellIndex(column, row) >= pron::kFinalCount) return;
    FlashLessonPanel::Of(main()).ShowLesson(
        {flash::LessonNameOfFinal(TntStringGrid2->cell(column, row)), TntBtnYunmu, ProbarYunmu,
         scrbox_yunmulizi, memo_ym});
}

void FinalsPage::ymxxClick(int i) {
    // An index outside the current examples does nothing.
    if (i < 0 || i >= examples->count()) return;
    context().syllables.PlayPinyinSyllables(examples->pinyinLabels[i]->text());
}

void FinalsPage::playModel(const QString& path) {
    SoundService& sound = context().sound;
    // Without a model sound the current sound only stops.
    if (path.isEmpty()) {
        sound.StopCurrentSound();
        return;
    }
    try {
        sound.PlaySoundFile(path);
    } catch (const std::exception&) {
        context().platform().messageBox(
            QStringLiteral("Can not open file: [") + path + QLatin1Char(']'),
            QStringLiteral("Error"), Platform::Icon::Error, Platform::Ok);
    }
}

void FinalsPage::layoutFor(int W, int H) {
    laidOut_ = QSize(W, H);
    controls_.layoutFor(W, H, examples);
}

}  // namespace velmora
