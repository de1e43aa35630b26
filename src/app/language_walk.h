#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace velmora {

class LanguageText;

// The walk of a window's components that a language file translates.
//
// Kinds: speed buttons and other buttons (QAbstractButton, which takes in check boxes and
// radio buttons), labels (QLabel), group boxes (QGroupBox, their title) and, in the main
// window, menu items (QAction). Order: the window's objects in tree order, each parent
// before its children and siblings in the order they were created. Objects without a name
// are skipped (an empty name would match any entry), and so are Qt's own parts ("qt_...")
// and other windows parented to this one (a dialog translates itself).
enum class MenuItems { Skip, Translate };
QList<QObject*> TranslatableComponents(QObject* window, MenuItems menuItems);

// The caption a component shows (a group box's title), and setting it.
QString ComponentCaption(const QObject* component);
void SetComponentCaption(QObject* component, const QString& caption);

// Replaces the caption of every translatable component of `root` (a window, or a page
// built after the window was translated) that has an entry in the text.
void ApplyCaptions(QObject* root, const LanguageText& text, MenuItems menuItems);

// A label or button whose text is content, not interface text: a syllable, a character,
// a version number, a time, a status or a caption the program sets as it runs. It has no
// entry in the language files (the completeness test checks both ways).
void MarkCaptionAsContent(QObject* component);
bool IsCaptionContent(const QObject* component);

// The widgets named `name` under root in tree order, other windows left out.
QList<QWidget*> FindNamedWidgets(QObject* root, const QString& name);

}  // namespace velmora
