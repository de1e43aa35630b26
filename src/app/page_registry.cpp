/*
 * Holds the table of pages and the registry that turns that table into stack widgets and page
 * objects. The constructor walks the table in order, adding one widget per entry to the stack with
 * a background picture beneath it. It records the id, the entry, the widget and the background in
 * hashes keyed by id. page() builds a page object only on request, lays it out for the main
 * window's current size and emits built. BuildStartupPages and builtPages both follow the stack
 * order kept in ids_.
 */
#include "app/page_registry.h"

#include <QStackedWidget>

#include "app/controls.h"
#include "app/main_window.h"
#include "app/page.h"
#include "dictionary/dictionary_page.h"
#include "pages/characters/character_study_page.h"
#include "pages/characters/conversion_page.h"
#include "pages/characters/hsk_page.h"
#include "pages/characters/picture_cards_page.h"
#include "pages/characters/reading_page.h"
#include "pages/characters/writing_page.h"
#include "pages/lessons/dialogues_page.h"
#include "pages/lessons/lessons_page.h"
#include "pages/pronunciation/finals_page.h"
#include "pages/pronunciation/initials_page.h"
#include "pages/pronunciation/practice_page.h"
#include "pages/pronunciation/spelling_page.h"
#include "windows/account_page.h"

namespace velmora {

// The one table of pages, in stack order. To add a page: give its class here in place of
// nullptr (see DEVELOPERS.md, "Adding a page").
const QList<PageSpec>& PageSpecs() {
    // A function-local static, built on the first call and kept until the program ends; the
    // registry stores pointers to its entries, and these stay valid for that whole time.
    static const QList<PageSpec> specs = {
        {"smxx", "img0", &CreatePage<InitialsPage>, PageBuild::AtStartUp},
        {"ymxx", "img1", &CreatePage<FinalsPage>, PageBuild::AtStartUp},
        {"pd", "Img2", &CreatePage<SpellingPage>, PageBuild::AtStartUp},
        {"pylx", "img9", &CreatePage<PracticePage>, PageBuild::AtStartUp},
        {"dzxx", "img4", &CreatePage<CharacterStudyPage>, PageBuild::OnFirstEntry},
        {"xxhz", "img5", &CreatePage<WritingPage>, PageBuild::OnFirstEntry},
        {"hsk", "img6", &CreatePage<HskPage>, PageBuild::OnFirstEntry},
        {"ktsz", "img7", &CreatePage<PictureCardsPage>, PageBuild::AtStartUp},
        {"pyzh", "img8", &CreatePage<ConversionPage>, PageBuild::OnFirstEntry},
        {"kyyd", "Img10", &CreatePage<ReadingPage>, PageBuild::OnFirstEntry},
        {"kecheng", "img11", &CreatePage<LessonsPage>, PageBuild::OnFirstEntry},
        {"dh", "imgdh", &CreatePage<DialoguesPage>, PageBuild::OnFirstEntry},
        {"zd", "img12", &CreatePage<DictionaryPage>, PageBuild::OnFirstEntry},
        {"account", "img_zh", &CreatePage<AccountPage>, PageBuild::OnFirstEntry},
    };
    return specs;
}

PageRegistry::PageRegistry(MainWindow& main, QStackedWidget* stack) : QObject(&main), main_(main) {
    for (const PageSpec& spec : PageSpecs()) {
        const QString id = QString::fromLatin1(spec.id);
        auto* widget = new QWidget;
        widget->setObjectName(id);
        stack->addWidget(widget);
        auto* background =
            new ImageControl(widget, QString::fromLatin1(spec.background), QStringLiteral("page"));
        background->setVerticalOnly(true);  // a top-to-bottom gradient
        background->setGeometry(0, 0, 796, 614);
        // Lowered beneath every sibling, including the controls a page object adds to this widget
        // later, so the background never covers them.
        background->lower();
        ids_.append(id);
        // A pointer into the static table, not a copy, so each lookup reads the table's own entry.
        specs_.insert(id, &spec);
        widgets_.insert(id, widget);
        backgrounds_.insert(id, background);
    }
}

Page* PageRegistry::page(const QString& id) {
    // QHash::value gives nullptr for an id not built yet, so each page object is built at most
    // once and later calls return the same object.
    if (Page* built = pages_.value(id)) return built;
    const PageSpec* spec = specs_.value(id);
    if (!spec) return nullptr;
    QWidget* widget = widgets_.value(id);
    // An entry with no create function still gets a plain Page, so every known id yields a page
    // object.
    Page* page = spec->create ? spec->create(main_, widget) : new Page(main_, widget);
    pages_.insert(id, page);
    // Laid out at once for the window's present size, because a page built in the middle of a
    // session has missed the earlier resize calls.
    page->layoutFor(main_.width(), main_.height());
    emit built(page);
    return page;
}

QList<Page*> PageRegistry::builtPages() const {
    QList<Page*> out;
    for (const QString& id : ids_) {
        if (Page* p = pages_.value(id)) out.append(p);
    }
    return out;
}

void PageRegistry::BuildStartupPages() {
    for (const QString& id : ids_) {
        // Safe to dereference here, because the constructor fills ids_ and specs_ from the same
        // entries.
        if (specs_.value(id)->build == PageBuild::AtStartUp) page(id);
    }
}

}  // namespace velmora
