#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

#include "app/navigation_model.h"

class QLabel;

namespace velmora {

class ClickLabel;
class ImageControl;
class MainWindow;
class WindowFrame;

// A group panel of the navigation column: the background between the module icons.
class NavPanel : public QWidget {
    Q_OBJECT
public:
    NavPanel(QWidget* parent, const QString& objectName);

signals:
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

// A built module item of the column.
struct NavItem {
    const nav::ItemSpec* spec = nullptr;
    ImageControl* icon = nullptr;
    ClickLabel* label = nullptr;
};

// The navigation column (four level tabs, their panels with module items and arrows),
// the toolbar icons and the hint line: which page each item opens, how the tabs move,
// the click sounds, the highlighted pictures and the hints.
class NavigationColumn : public QObject {
    Q_OBJECT
public:
    NavigationColumn(MainWindow& main, WindowFrame& frame);

    QList<ImageControl*> tabImages;  // Image1..Image4
    QList<ClickLabel*> tabLabels;    // lbl_cj, lbl_zj, lbl_gj, lbl_wl
    QList<NavPanel*> panels;         // pan1, pan2, pan3, Pan4
    QList<ImageControl*> arrows;     // jiantou1..jiantou4
    QList<NavItem> items;            // in the order of nav::Items()

    NavItem* item(const QString& iconName);
    const nav::NavigationModel& model() const { return model_; }

    // Level tab n (1..4) was clicked, on its image or its label.
    void LevelTabClick(int tab);
    // A module item was clicked, on its icon or its label.
    void ItemClick(int index);
    // Pointer movement.
    void ItemMouseMove(int index);
    void lbl_pylxMouseMove();
    void PanelMouseMove(int group);
    void ToolMouseMove(int index);
    void Img21MouseMove();
    void Imgd11MouseMove();
    // Toolbar clicks.
    void ToolClick(int index);

    // Puts each panel between its tab and the next tab (or the bar under the tabs).
    void layoutPanels();
    // Keeps the tabs after the open one at the bottom of the column, above the bar Image23.
    void layoutTabs(const QString& openTab, int image23Top);

    // Caption colours of the module labels ("black" and "blue").
    static QColor LabelColour(bool hovered);

private:
    void CreateTabs(QWidget* parent);
    void CreateItems();
    void BindToolbar();
    void ShowHint(const nav::HintSpec* hint);
    void ShowTabLooks();
    // Brings every picture, caption colour and arrow in line with the model.
    void Sync();

    MainWindow& main_;
    WindowFrame& frame_;
    nav::NavigationModel model_;
};

}  // namespace velmora
