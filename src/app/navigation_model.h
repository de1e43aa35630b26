#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/language_code.h"

namespace velmora::nav {

// What the hint line shows for an item, by interface-language code.
struct HintSpec {
    int listIndex = -1;             // item of hint_ch (code 2) / hint_eng (code 4); -1: texts below
    const char* english = nullptr;  // code 3, and code 1 unless one of the next two says otherwise
    const char* code1 = nullptr;    // code 1 where it differs from the English text
    bool code1FromChinese = false;  // code 1 shows the hint_ch item
    const char* simplified = nullptr;   // code 2 when listIndex < 0
    const char* traditional = nullptr;  // code 4 when listIndex < 0
};

// The text the hint line takes for a hint, or nothing when it stays as it is (codes other
// than 1 to 4, or a list that lacks the item).
std::optional<QString> HintText(const HintSpec& hint, const LanguageCode& languageCode,
                                const QStringList& hintCh, const QStringList& hintEng);

// The welcome text shown when the pointer crosses the title strip.
const HintSpec& WelcomeHint();

// A module item of the navigation column.
struct ItemSpec {
    int group;              // 1..4
    const char* icon;       // object name of the icon
    const char* label;      // object name of its caption label
    const char* caption;    // caption before a language file is applied
    const char* id;         // item id ("8", "9", ...)
    const char* normal;     // normal picture
    const char* highlight;  // highlighted picture
    int arrow;              // arrow position (Top within the group's panel)
    const char* page;       // page opened, or "" for none
    const HintSpec* hint;   // nullptr: the item leaves the hint line alone
};

// A level tab.
struct TabSpec {
    const char* image;             // Image1..Image4
    const char* label;             // lbl_cj, lbl_zj, lbl_gj, lbl_wl
    const char* caption;           // caption before a language file is applied
    const char* panel;             // pan1, pan2, pan3, Pan4
    const char* page;              // default page
    int defaultItem;               // index into Items()
    bool runsDefaultItem = false;  // opening the tab also clicks its default item
};

// A toolbar icon.
struct ToolSpec {
    const char* icon;
    const char* id;
    const char* normal;
    const char* highlight;
    const char* tooltip;  // "" when the program sets it (addresses) or there is none
    HintSpec hint;
};

// The tables, in column order.
const QList<ItemSpec>& Items();
const QList<TabSpec>& Tabs();  // index 0 is tab "1"
const QList<ToolSpec>& Tools();
int ItemIndex(const QString& iconName);  // -1 when unknown
int ToolIndex(const QString& iconName);

// Top positions of the movable tabs and their labels after a tab is opened.
struct TabTops {
    int Image2 = 0, Image3 = 0, Image4 = 0;
    int lbl_zj = 0, lbl_gj = 0, lbl_wl = 0;
};
// The tabs up to `tab` sit under Image1, the others at the bottom of the column, above
// the bar Image23 whose Top is given.
TabTops OpenedTabTops(int tab, int image23Top);

// The pictures, label colours and arrows of the column and toolbar, and the rules that
// change them. HighlightedItemId and CurrentLevelTab are the program's shared values.
class NavigationModel {
public:
    NavigationModel(QString& highlightedItemId, QString& currentLevelTab);

    enum class TabResult {
        Nothing,    // the open tab 1 again
        BlankOnly,  // the open tab 2..4 again: only the example view is blanked
        Opened,     // the tab opened; its default item is selected
    };
    TabResult clickTab(int tab);
    void clickItem(int index);
    // Pointer over an item's icon or its label.
    void hoverItem(int index);
    // The caption label of the practice item has a handler of its own.
    void hoverPracticeLabel();
    void hoverPanel(int group);
    void hoverTool(int index);
    void hoverToolbarStrip();
    void hoverTitleStrip();

    const QString& itemPicture(int index) const { return itemPictures_[index]; }
    bool labelHovered(int index) const { return labelBlue_[index]; }
    const QString& toolPicture(int index) const { return toolPictures_[index]; }
    int arrow(int group) const { return arrows_[group - 1]; }
    // The item of a group whose arrow position the group's arrow holds, or -1.
    int selectedItem(int group) const;
    bool isSelected(int index) const;
    int openTab() const { return currentLevelTab_.toInt(); }

private:
    void showNormal(int index);
    void showHighlighted(int index);
    // The module item whose id is highlightedItemId, or -1 (toolbar ids and "0" give -1).
    int highlightedItem() const;

    QString& highlightedItemId_;
    QString& currentLevelTab_;
    QStringList itemPictures_;
    QList<bool> labelBlue_;
    QStringList toolPictures_;
    int arrows_[4];
};

}  // namespace velmora::nav
