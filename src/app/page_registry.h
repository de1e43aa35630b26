#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QStackedWidget;
class QWidget;

namespace velmora {

class ImageControl;
class MainWindow;
class Page;

// When a page is built.
enum class PageBuild {
    OnFirstEntry,  // the first time it is shown (keeps start-up and memory flat)
    AtStartUp,     // start-up fills its controls (Page::StartupWork)
};

// One page of the stack: its id (the page's caption and its widget's objectName), the
// object name of its background picture, how to build its class (nullptr: no class yet,
// the page stays an empty page with its background) and when.
struct PageSpec {
    const char* id;
    const char* background;
    Page* (*create)(MainWindow& main, QWidget* page);
    PageBuild build;
};

// Builds a page of class T; used in the table of pages.
template <typename T>
Page* CreatePage(MainWindow& main, QWidget* page) {
    return new T(main, page);
}

// The pages in stack order (app/page_registry.cpp holds the table).
const QList<PageSpec>& PageSpecs();

// The page stack's pages. Every page widget (with its background) exists from the start;
// the page object and its controls are built when the page is first needed.
class PageRegistry : public QObject {
    Q_OBJECT
public:
    PageRegistry(MainWindow& main, QStackedWidget* stack);

    QStringList ids() const { return ids_; }
    // The page's widget in the stack; nullptr for an unknown id.
    QWidget* widget(const QString& id) const { return widgets_.value(id); }
    // The page's background picture.
    ImageControl* background(const QString& id) const { return backgrounds_.value(id); }
    // The page object, built now if it was not yet; nullptr for an unknown id.
    Page* page(const QString& id);
    // The page object if it is built, else nullptr.
    Page* builtPage(const QString& id) const { return pages_.value(id); }
    // Built pages in stack order.
    QList<Page*> builtPages() const;

    // Builds the pages whose controls start-up fills.
    void BuildStartupPages();

    template <typename T>
    T* get() {
        return qobject_cast<T*>(page(QString::fromLatin1(T::kPageId)));
    }

signals:
    // A page was built (and laid out for the window's current size).
    void built(Page* page);

private:
    MainWindow& main_;
    QStringList ids_;
    QHash<QString, const PageSpec*> specs_;
    QHash<QString, QWidget*> widgets_;
    QHash<QString, ImageControl*> backgrounds_;
    QHash<QString, Page*> pages_;
};

}  // namespace velmora
