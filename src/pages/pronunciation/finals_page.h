#pragma once

#include <QSize>

#include "app/page.h"
#include "pages/pronunciation/study_controls.h"

class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QScrollArea;
class QToolButton;

namespace velmora {

class ImageControl;
class StringGrid;

// The finals page (ymxx): the 36 finals with letters, character, description, example
// words and model sound; a mouth picture for the five simple vowels.
class FinalsPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kPageId = "ymxx";

    FinalsPage(MainWindow& main, QWidget* page);

    // Start-up fills the grid.
    void StartupWork() override;
    // From the navigation: the grid takes the focus and the current final shows and plays.
    void NavigationEntry() override;

    // Fills the grid with the 36 finals (start-up).
    void FillGrid();
    // Shows the final of the grid's current cell and plays its model sound.
    void TntStringGrid2Click();
    // The speaker beside the character: replays the model sound without rebuilding.
    void TntImage15Click();
    // Plays example entry i.
    void ymxxClick(int i);

    void layoutFor(int W, int H) override;

    StringGrid* TntStringGrid2 = nullptr;
    QFrame* TntPanel2 = nullptr;
    QLabel* lbl_ymzm = nullptr;
    ImageControl* TntImage14 = nullptr;
    QLabel* TntLabel7 = nullptr;
    ImageControl* TntImage15 = nullptr;
    ImageControl* Image6 = nullptr;
    QPlainTextEdit* memo_ym = nullptr;
    QScrollArea* scrbox_yunmulizi = nullptr;
    QListWidget* TntListBox13 = nullptr;  // hidden: the characters of the finals
    QToolButton* TntBtnYunmu = nullptr;
    QProgressBar* ProbarYunmu = nullptr;

    // The page's example entries (its own list of pinyin labels).
    ExampleEntries* examples = nullptr;

private:
    // Plays a model sound; a failure beyond a missing file is reported.
    void playModel(const QString& path);

    StudyControls controls_;
    QSize laidOut_;
};

}  // namespace velmora
