#pragma once

#include <QObject>
#include <QWidget>

namespace velmora {

class AppContext;
class MainWindow;

// One page of the page stack: one class in its subsystem's folder that owns its controls
// (they are children of the page widget, so the main window owns them through it). The
// main window knows pages only through the page registry (app/page_registry.cpp), which
// builds each page on its first entry, or at start-up when start-up fills its controls.
//
// A page class names its id (the page's caption) as kPageId, so that other code can reach
// it as main().pageOf<T>().
class Page : public QObject {
    Q_OBJECT
public:
    Page(MainWindow& main, QWidget* page);

    QWidget* widget() const { return page_; }
    MainWindow& main() const { return main_; }
    AppContext& context() const;

    // The work start-up does on this page (filling its grids, creating its run-time
    // controls); run once, only for pages the registry builds at start-up.
    virtual void StartupWork() {}

    // Lays the page out for a window of W x H. Called on every resize, and once right after
    // the page is built. Keep each page's designed order and grouping, and let content grow with
    // the window.
    virtual void layoutFor(int W, int H) {
        Q_UNUSED(W);
        Q_UNUSED(H);
    }

    // The width and height a page has in a window of W x H: the page stack beside the
    // navigation column, between the title strip and the status bar.
    static int PageWidth(int W) { return W - 225; }
    static int PageHeight(int H) { return H - 95; }

    // Work the page does when its navigation item opens it (after the page is shown).
    virtual void NavigationEntry() {}
    // Work the page does when its level tab opens it as the tab's default page, after the
    // tab's default item (the dialogues page selects its first title here).
    virtual void LevelTabEntry() {}

private:
    MainWindow& main_;
    QWidget* page_;
};

}  // namespace velmora
