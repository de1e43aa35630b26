/*
 * Finds the named buttons, labels, group boxes and, when asked, menu actions under a window, and
 * reads or writes their captions so that a language file can be applied by object name. Walk
 * visits children depth-first, each parent before its children, and skips nested top-level windows
 * but enters menus. TranslatableComponents and FindNamedWidgets both build on Walk. ApplyCaptions
 * asks the LanguageText for every caption in one call. A dynamic property marks the components
 * whose text is content.
 */
#include "app/language_walk.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "services/language_file.h"

namespace velmora {

namespace {

// An object that was never marked has no such property, and the invalid value reads as false.
constexpr const char* kContentProperty = "velmoraCaptionIsContent";

// QAbstractButton also covers check boxes and radio buttons; a QAction counts only with
// MenuItems::Translate.
bool IsTranslatableKind(const QObject* o, MenuItems menuItems) {
    return qobject_cast<const QAbstractButton*>(o) || qobject_cast<const QLabel*>(o) ||
           qobject_cast<const QGroupBox*>(o) ||
           (menuItems == MenuItems::Translate && qobject_cast<const QAction*>(o));
}

// Visits root's objects in tree order, not entering other windows (a window's menus are
// its own).
void Walk(QObject* root, const std::function<void(QObject*)>& visit) {
    // children() keeps creation order, and each child is visited before its own children.
    for (QObject* child : root->children()) {
        if (const auto* w = qobject_cast<const QWidget*>(child);
            w && w->isWindow() && !qobject_cast<const QMenu*>(w)) {
            continue;
        }
        visit(child);
        Walk(child, visit);
    }
}

}  // namespace

QList<QObject*> TranslatableComponents(QObject* window, MenuItems menuItems) {
    QList<QObject*> out;
    Walk(window, [&](QObject* o) {
        const QString name = o->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) return;
        if (IsTranslatableKind(o, menuItems)) out.append(o);
    });
    return out;
}

QString ComponentCaption(const QObject* component) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(component)) return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(component)) return l->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(component)) return g->title();
    if (const auto* a = qobject_cast<const QAction*>(component)) return a->text();
    return QString();
}

void SetComponentCaption(QObject* component, const QString& caption) {
    if (auto* b = qobject_cast<QAbstractButton*>(component)) {
        b->setText(caption);
    } else if (auto* l = qobject_cast<QLabel*>(component)) {
        l->setText(caption);
    } else if (auto* g = qobject_cast<QGroupBox*>(component)) {
        g->setTitle(caption);
    } else if (auto* a = qobject_cast<QAction*>(component)) {
        a->setText(caption);
    }
}

void ApplyCaptions(QObject* root, const LanguageText& text, MenuItems menuItems) {
    const QList<QObject*> components = TranslatableComponents(root, menuItems);
    QStringList names;
    names.reserve(components.size());
    for (const QObject* c : components) names.append(c->objectName());
    // One lookup covers all names; a component without an entry keeps its caption, and repeated
    // names get the same caption.
    const QHash<QString, QString> captions = text.captions(names);
    for (QObject* c : components) {
        const auto it = captions.constFind(c->objectName());
        if (it != captions.cend()) SetComponentCaption(c, *it);
    }
}

void MarkCaptionAsContent(QObject* component) {
    component->setProperty(kContentProperty, true);
}

bool IsCaptionContent(const QObject* component) {
    return component->property(kContentProperty).toBool();
}

// Any widget kind matches, and repeated names give several results.
QList<QWidget*> FindNamedWidgets(QObject* root, const QString& name) {
    QList<QWidget*> out;
    Walk(root, [&](QObject* o) {
        if (auto* w = qobject_cast<QWidget*>(o); w && o->objectName() == name) out.append(w);
    });
    return out;
}

}  // namespace velmora
