#pragma once

#include "app/page.h"

class QComboBox;
class QListWidget;

namespace velmora {

// The picture-card page (ktsz).
class PictureCardsPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kPageId = "ktsz";

    PictureCardsPage(MainWindow& main, QWidget* page);

    void StartupWork() override { LoadStartupLists(); }

    // Start-up: the category list into cmb_lb (item 0 selected) and the fruit cards into
    // lst_js. A list that cannot be read leaves its control empty.
    void LoadStartupLists();

    QComboBox* cmb_lb = nullptr;
    QListWidget* lst_js = nullptr;
};

}  // namespace velmora
