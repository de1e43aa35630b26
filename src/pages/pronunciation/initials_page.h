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

// The initials page (smxx): the 21 initials with letter, mouth picture, character,
// description, example words and model sound.
class InitialsPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kPageId = "smxx";

    InitialsPage(MainWindow& main, QWidget* page);

    // Start-up fills the grid and shows the current initial silently.
    void StartupWork() override;
    // From the navigation: the grid takes the focus and the current initial shows and plays.
    void NavigationEntry() override;
    // From the beginner tab: the grid takes the focus.
    void LevelTabEntry() override;

    // Fills the grid with the 21 initials (start-up).
    void FillGrid();
    // Shows the initial of the grid's current cell and plays its model sound (silently the
    // first time, before any model sound exists).
    void TntStringGrid1Click();
    // The speaker beside the character: shows the same initial again and replays it.
    void Image5Click();
    // Plays example entry i.
    void pyxxClick(int i);

    void layoutFor(int W, int H) override;

    StringGrid* TntStringGrid1 = nullptr;
    QFrame* TntPanel1 = nullptr;
    QLabel* TntLabel4 = nullptr;
    ImageControl* TntImage12 = nullptr;
    QLabel* TntLabel5 = nullptr;
    ImageControl* Image5 = nullptr;
    ImageControl* imgShengmu = nullptr;
    QPlainTextEdit* TntMemo2 = nullptr;
    QScrollArea* scrbox_shenmulizi = nullptr;
    QPlainTextEdit* TntMemo3 = nullptr;   // hidden: the description table
    QListWidget* TntListBox12 = nullptr;  // hidden: the characters of the initials
    QToolButton* TntBtnWeb = nullptr;
    QProgressBar* ProbarJdt = nullptr;

    // The page's example entries (its own list of pinyin labels).
    ExampleEntries* examples = nullptr;

private:
    void relayout();

    StudyControls controls_;
    QSize laidOut_;
};

}  // namespace velmora
