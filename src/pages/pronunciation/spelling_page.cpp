#include "pages/pronunciation/spelling_page.h"

#include "app/controls.h"

namespace velmora {

SpellingPage::SpellingPage(MainWindow& main, QWidget* page) : Page(main, page) {
    StringGrid1 = new StringGrid(page, QStringLiteral("StringGrid1"), 2, 15);
    StringGrid1->setGeometry(16, 20, 100, 570);
    connect(StringGrid1, &StringGrid::cellClick, this, &SpellingPage::StringGrid1Click);
}

void SpellingPage::FillGrid() {
    StringGrid1->setColumn(0, {"b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h", "j", "q",
                               "x", "zh"});
    StringGrid1->setColumn(1, {"ch", "sh", "r", "z", "c", "s", "a", "o", "e", "y"});
}

void SpellingPage::StringGrid1Click() {}

void SpellingPage::layoutFor(int W, int H) {
    Q_UNUSED(W);
    StringGrid1->resize(StringGrid1->width(), H - 138);
}

}  // namespace velmora
