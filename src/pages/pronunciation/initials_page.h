#pragma once

#include "app/page.h"

namespace velmora {

class StringGrid;

// The initials page (smxx).
class InitialsPage : public Page {
    Q_OBJECT
public:
    InitialsPage(MainWindow& main, QWidget* page);

    // Fills the grid with the 21 initials (start-up).
    void FillGrid();
    // Shows the initial of the grid's current cell.
    void TntStringGrid1Click();

    void layoutFor(int W, int H) override;

    StringGrid* TntStringGrid1 = nullptr;
};

}  // namespace velmora
