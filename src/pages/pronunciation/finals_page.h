#pragma once

#include "app/page.h"

namespace velmora {

class StringGrid;

// The finals page (ymxx).
class FinalsPage : public Page {
    Q_OBJECT
public:
    FinalsPage(MainWindow& main, QWidget* page);

    // Fills the grid with the 36 finals (start-up).
    void FillGrid();
    // Shows the final of the grid's current cell.
    void TntStringGrid2Click();

    void layoutFor(int W, int H) override;

    StringGrid* TntStringGrid2 = nullptr;
};

}  // namespace velmora
