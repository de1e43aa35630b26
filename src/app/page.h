#pragma once

#include <QObject>
#include <QWidget>

namespace velmora {

class AppContext;
class MainWindow;

// One page of the page stack. The controls are children of the page widget, so the main
// window owns them through it.
class Page : public QObject {
    Q_OBJECT
public:
    Page(MainWindow& main, QWidget* page);

    QWidget* widget() const { return page_; }
    MainWindow& main() const { return main_; }
    AppContext& context() const;

    // Applies this page's resize rules for a window of W x H.
    virtual void layoutFor(int W, int H) {
        Q_UNUSED(W);
        Q_UNUSED(H);
    }

    // Work the page does when its navigation item opens it. (The initials, finals and
    // spelling pages are entered by the navigation itself.)
    virtual void NavigationEntry() {}
    // Work the page does when its level tab opens it as the tab's default page, after
    // NavigationEntry (the dialogues page selects its first title here).
    virtual void LevelTabEntry() {}

private:
    MainWindow& main_;
    QWidget* page_;
};

}  // namespace velmora
