#pragma once

#include <QString>

#include "app/page.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace velmora {

class StringGrid;

// The syllable spelling page (pd): the syllables of an initial, each shown with a
// character read with it and played in that character's tone.
class SpellingPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kPageId = "pd";

    SpellingPage(MainWindow& main, QWidget* page);

    // Start-up fills the grid.
    void StartupWork() override;
    // From the navigation: only the lesson view is blanked; the page keeps its state.
    void NavigationEntry() override;

    // Fills the grid with the initials and a, o, e, y (start-up).
    void FillGrid();
    // Lists the syllables of the grid's current cell.
    void StringGrid1Click();
    // Shows and plays the selected syllable.
    void TntListBox2Click();

    void layoutFor(int W, int H) override;

    StringGrid* StringGrid1 = nullptr;
    QListWidget* TntListBox2 = nullptr;
    QLabel* TntLabel20 = nullptr;
    QLabel* lbl_pddz = nullptr;
    QFrame* TntShape2 = nullptr;
    QPlainTextEdit* TntMemo12 = nullptr;  // hidden: the syllables of each initial
    QLineEdit* TntEdit2 = nullptr;        // hidden: character and tone of each syllable

private:
    QString syllableTable_;
    QString characterTable_;
};

}  // namespace velmora
