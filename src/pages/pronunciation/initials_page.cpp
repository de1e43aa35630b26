#include "pages/pronunciation/initials_page.h"

#include "app/controls.h"

namespace velmora {

InitialsPage::InitialsPage(MainWindow& main, QWidget* page) : Page(main, page) {
    TntStringGrid1 = new StringGrid(page, QStringLiteral("TntStringGrid1"), 2, 15);
    TntStringGrid1->setGeometry(16, 20, 100, 540);
    connect(TntStringGrid1, &StringGrid::cellClick, this, &InitialsPage::TntStringGrid1Click);
}

void InitialsPage::FillGrid() {
    TntStringGrid1->setColumn(0, {"b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h", "j",
                                  "q", "x", "zh"});
    TntStringGrid1->setColumn(1, {"ch", "sh", "r", "z", "c", "s"});
}

void InitialsPage::TntStringGrid1Click() {}

void InitialsPage::layoutFor(int W, int H) {
    Q_UNUSED(W);
    TntStringGrid1->resize(TntStringGrid1->width(), H - 168);
}

}  // namespace velmora
