#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QLabel;
class QWidget;

namespace velmora {

class ClickLabel;
class ImageControl;
class MainWindow;

// One module item of the navigation column.
struct NavItemSpec {
    int group;              // 1..4
    const char* icon;       // object name of the icon
    const char* label;      // object name of its caption label
    const char* caption;    // caption before a language file is applied
    const char* id;         // item id ("8", "9", ...)
    const char* normal;     // normal picture
    const char* highlight;  // highlighted picture
    int arrow;              // arrow position (Top within the group's panel)
    const char* page;       // page opened, or "" for none
};

// The module items in column order.
const QList<NavItemSpec>& NavItems();

// A built item of the column.
struct NavItem {
    const NavItemSpec* spec = nullptr;
    ImageControl* icon = nullptr;
    ClickLabel* label = nullptr;
};

// The navigation column: four level tabs, their panels with module items and arrows.
class NavigationColumn : public QObject {
    Q_OBJECT
public:
    NavigationColumn(MainWindow& main, QWidget* parent);

    QList<ImageControl*> tabImages;  // Image1..Image4
    QList<ClickLabel*> tabLabels;    // lbl_cj, lbl_zj, lbl_gj, lbl_wl
    QList<QWidget*> panels;          // pan1, pan2, pan3, Pan4
    QList<ImageControl*> arrows;     // jiantou1..jiantou4
    QList<NavItem> items;

    NavItem* item(const QString& iconName);

    // A level tab was clicked (1..4).
    void LevelTabClick(int tab);
    // A module item was clicked.
    void ItemClick(NavItem& item);

private:
    MainWindow& main_;
};

}  // namespace velmora
