#pragma once

#include "app/page.h"

namespace velmora {

class StringGrid;

// The syllable spelling page (pd).
class SpellingPage : public Page {
    Q_OBJECT
public:
    SpellingPage(MainWindow& main, QWidget* page);

    // Fills the grid with the initials and a, o, e, y (start-up).
    void FillGrid();
    void StringGrid1Click();

    void layoutFor(int W, int H) override;

    StringGrid* StringGrid1 = nullptr;
};

}  // namespace velmora
