#include "pages/pronunciation/finals_page.h"

#include "app/controls.h"

namespace velmora {

FinalsPage::FinalsPage(MainWindow& main, QWidget* page) : Page(main, page) {
    TntStringGrid2 = new StringGrid(page, QStringLiteral("TntStringGrid2"), 3, 15);
    TntStringGrid2->setGeometry(16, 20, 130, 540);
    connect(TntStringGrid2, &StringGrid::cellClick, this, &FinalsPage::TntStringGrid2Click);
}

void FinalsPage::FillGrid() {
    TntStringGrid2->setColumn(0, {"a", "o", "e", "i", "u", "ü", "er", "ai", "ei", "ao", "ou",
                                  "an", "en", "ia", "ie"});
    TntStringGrid2->setColumn(1, {"in", "ua", "uo", "üe", "ün", "ang", "eng", "ong", "iao",
                                  "iou", "ian", "ing", "uai", "uei", "uan"});
    TntStringGrid2->setColumn(2, {"uen", "üan", "iang", "iong", "uang", "ueng"});
}

void FinalsPage::TntStringGrid2Click() {}

void FinalsPage::layoutFor(int W, int H) {
    Q_UNUSED(W);
    TntStringGrid2->resize(TntStringGrid2->width(), H - 168);
}

}  // namespace velmora
