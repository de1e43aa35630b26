/*
 * Constructs a page as a QObject child of its widget, and reaches the application context through
 * the main window.
 */
#include "app/page.h"

#include "app/main_window.h"

namespace velmora {

Page::Page(MainWindow& main, QWidget* page) : QObject(page), main_(main), page_(page) {}

AppContext& Page::context() const {
    return main_.context();
}

}  // namespace velmora
