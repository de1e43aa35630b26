#include "pages/characters/picture_cards_page.h"

#include <QComboBox>
#include <QListWidget>

#include "app/app_context.h"
#include "services/text_files.h"

namespace velmora {

PictureCardsPage::PictureCardsPage(MainWindow& main, QWidget* page) : Page(main, page) {
    cmb_lb = new QComboBox(page);
    cmb_lb->setObjectName(QStringLiteral("cmb_lb"));
    cmb_lb->setGeometry(420, 40, 150, 26);
    lst_js = new QListWidget(page);
    lst_js->setObjectName(QStringLiteral("lst_js"));
    lst_js->hide();
}

void PictureCardsPage::LoadStartupLists() {
    const auto categories =
        ReadLineList(context().path(QStringLiteral("data\\picture\\card_list.txt")));
    cmb_lb->clear();
    if (categories) {
        cmb_lb->addItems(*categories);
        if (cmb_lb->count() > 0) cmb_lb->setCurrentIndex(0);
    }
    const auto cards =
        ReadLineList(context().path(QStringLiteral("data\\picture\\fruit\\fruit-list.txt")));
    lst_js->clear();
    if (cards) lst_js->addItems(*cards);
}

}  // namespace velmora
