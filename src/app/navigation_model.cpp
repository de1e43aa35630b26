/*
 * Holds the navigation tables (module items, level tabs, toolbar tools and their hints), the
 * tab-position arithmetic and NavigationModel, which decides the picture, caption colour and arrow
 * top of every item and tool. Callers report clicks and pointer moves through the click and hover
 * methods. Each of those updates the pictures and the shared HighlightedItemId and CurrentLevelTab
 * strings, which the model holds by reference, and callers then read the getters.
 * HighlightedItemId holds an item id, a tool id or "0" for none. A group's selected item is the
 * one whose arrow top equals the group's arrow.
 */
#include "app/navigation_model.h"

namespace velmora::nav {

namespace {

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Hints of the items that have one. The web-resources items have no text in the hint
// lists, so theirs are written out here in the three languages the hint line speaks.
const HintSpec kHintInitials{7, "Study initials"};
// Fields in order: listIndex, English text, code1 text, code1FromChinese, and the simplified and
// traditional texts; a list index makes the Chinese codes read the hint lists instead of literal
// texts.
const HintSpec kHintFinals{8, "Study finals"};
const HintSpec kHintSpelling{9, "Spell initials and finals"};
const HintSpec kHintCards{18, "Flash card"};
const HintSpec kHintCharacters{11, "Learn Chinese"};
const HintSpec kHintConversion{15, "Transform Chinese to PinYin"};
const HintSpec kHintWriting{12, "Learn how to write Chinese"};
const HintSpec kHintHsk{13, "Learn words about HSK"};
const HintSpec kHintPractice{14, "Read aloud exercise"};
const HintSpec kHintDictionary{19, "Chinese-English directory"};
const HintSpec kHintReading{16, "Read idiom story,enjoy poetry and joke."};
// listIndex -1 makes the two Chinese codes use the literal simplified and traditional texts given
// here.
const HintSpec kHintAccount{-1,
                            "Apply for an account on the Velmora web site",
                            nullptr,
                            false,
                            "申请Velmora网站账号",
                            "申請Velmora網站帳號"};
const HintSpec kHintOnline{-1,
                           "Learn online at the Velmora web site",
                           nullptr,
                           false,
                           "访问Velmora在线学习网站",
                           "訪問Velmora線上學習網站"};
// Item 0 of hint_ch serves both Simplified Chinese and code 1, since code1FromChinese is set.
const HintSpec kHintWelcome{0, "Welcome to use Velmora", nullptr, true};

}  // namespace

std::optional<QString> HintText(const HintSpec& hint, const LanguageCode& languageCode,
                                const QStringList& hintCh, const QStringList& hintEng) {
    // With no language code yet, the hint line stays as it is.
    if (!languageCode.value()) return std::nullopt;
    const int code = *languageCode.value();
    auto listItem = [&hint](const QStringList& list) -> std::optional<QString> {
        // Out-of-range indices, -1 included, give nothing rather than reading the list; listIndex
        // 7 with six entries in hintCh yields nothing.
        if (hint.listIndex < 0 || hint.listIndex >= list.size()) return std::nullopt;
        return list[hint.listIndex];
    };
    switch (code) {
        case LanguageCode::kJapanese:
            // kHintWelcome shows hint_ch item 0 here; other hints show code1 if set, else the
            // English text.
            if (hint.code1FromChinese) return listItem(hintCh);
            return Utf8(hint.code1 ? hint.code1 : hint.english);
        case LanguageCode::kSimplifiedChinese:
            // Only the two web-resource hints have a negative list index, so only they use the
            // literal simplified text.
            return hint.listIndex >= 0 ? listItem(hintCh) : std::optional(Utf8(hint.simplified));
        case LanguageCode::kEnglish:
            return Utf8(hint.english);
        case LanguageCode::kTraditionalChinese:
            // With a list index, this code reads hintEng rather than hintCh.
            return hint.listIndex >= 0 ? listItem(hintEng) : std::optional(Utf8(hint.traditional));
        // Any other code leaves the hint line unchanged.
        default:
            return std::nullopt;
    }
}

const HintSpec& WelcomeHint() {
    return kHintWelcome;
}

const QList<ItemSpec>& Items() {
    // Fields: group, icon name, label name, caption, id, normal and highlighted pictures, arrow
    // top, page and hint. Items are listed group by group, and Tabs() and ItemIndex rely on this
    // order. Arrow tops differ within each group, which selectedItem relies on. The last item's
    // empty page makes NavigationColumn open the web site.
    static const QList<ItemSpec> items = {
        {1, "Img_smxx", "lbl_smxx", "声母学习", "8", "h8", "8", 22, "smxx", &kHintInitials},
        {1, "Img_ymxx", "lbl_ymxx", "韵母学习", "9", "h17", "17", 102, "ymxx", &kHintFinals},
        {1, "Img_pd", "lbl_pd", "拼读练习", "10", "h16", "16", 190, "pd", &kHintSpelling},
        {2, "Img_ktsz", "lbl_ktsz", "看图识字", "11", "h4", "4", 14, "ktsz", &kHintCards},
        {2, "Img_dzxx", "lbl_dzxx", "单字学习", "12", "h3", "3", 81, "dzxx", &kHintCharacters},
        {2, "Img_pyzh", "lbl_pyzh", "拼音转换", "23", "h1", "1", 147, "pyzh", &kHintConversion},
        {2, "Img_xxhz", "lbl_xxhz", "学写汉字", "13", "h6", "6", 215, "xxhz", &kHintWriting},
        {2, "Img_hsk", "lbl_hsk", "HSK词汇", "14", "h14", "14", 276, "hsk", &kHintHsk},
        {3, "TntImage4", "lbl_kc", "日常对话", "22", "dh2", "dh1", 18, "dh", nullptr},
        {3, "img_lesson", "lbl_lesson", "汉语课程", "15", "h10", "10", 75, "kecheng", nullptr},
        {3, "img_pylx", "lbl_pylx", "朗读练习", "16", "h19", "19", 138, "pylx", &kHintPractice},
        {3, "Img_zd", "lbl_zd", "汉英词典", "18", "h9", "9", 208, "zd", &kHintDictionary},
        {3, "Img_kyyd", "lbl_kyyd", "课外阅读", "19", "h15", "15", 266, "kyyd", &kHintReading},
        {4, "img_account", "lbl_Account", "申请账号", "30", "account2", "account", 15, "account",
         &kHintAccount},
        {4, "img_online", "lbl_online", "在线学习", "31", "site2", "site", 93, "", &kHintOnline},
    };
    return items;
}

const QList<TabSpec>& Tabs() {
    // defaultItem indexes Items(): 0, 3, 8 and 13 are the first items of groups 1..4, and only tab
    // 3 sets runsDefaultItem.
    static const QList<TabSpec> tabs = {
        {"Image1", "lbl_cj", "初级", "pan1", "smxx", 0},
        {"Image2", "lbl_zj", "中级", "pan2", "ktsz", 3},
        {"Image3", "lbl_gj", "高级", "pan3", "dh", 8, true},
        {"Image4", "lbl_wl", "网络资源", "Pan4", "account", 13},
    };
    return tabs;
}

const QList<ToolSpec>& Tools() {
    // Tool ids 1, 2, 4, 5, 6 and 7 differ from every item id, so one HighlightedItemId string can
    // name either without highlightedItem mistaking a tool for an item.
    static const QList<ToolSpec> tools = {
        {"Img_sz", "1", "sz1", "sz2", "Option", {1, "Option", "Preferences"}},
        {"Img_sj", "2", "sj1", "sj2", "Update", {2, "Update online"}},
        {"Img_zy", "4", "zy1", "zy2", "", {4, "Visit Velmora web site"}},
        {"Img_email", "5", "email1", "email2", "", {5, "Send email to us"}},
        {"Img_about", "6", "about1", "about2", "About", {6, "About Velmora"}},
        {"img_help", "7", "help1", "help2", "", {17, "Help"}},
    };
    return tools;
}

// Linear search by the icon's object name, returning -1 when no entry matches.
int ItemIndex(const QString& iconName) {
    const QList<ItemSpec>& items = Items();
    for (int i = 0; i < items.size(); ++i) {
        if (iconName == QLatin1String(items[i].icon)) return i;
    }
    return -1;
}

int ToolIndex(const QString& iconName) {
    const QList<ToolSpec>& tools = Tools();
    for (int i = 0; i < tools.size(); ++i) {
        if (iconName == QLatin1String(tools[i].icon)) return i;
    }
    return -1;
}

TabTops OpenedTabTops(int tab, int image23Top) {
    TabTops t;
    // Tabs above the open one (and the open one) stack under Image1 at 60.
    t.Image2 = 88;
    t.lbl_zj = 95;
    t.Image3 = 116;
    t.lbl_gj = 121;
    t.Image4 = 144;
    t.lbl_wl = 150;
    // The others sit at the bottom, each 28 above the next.
    if (tab < 4) {
        // Built bottom-up from Image23: with image23Top 500 and tab 2, lbl_wl is 479, Image4 472,
        // Image3 444 and lbl_gj 450, while Image2 keeps 88 and lbl_zj 95. Tab 4 keeps all the
        // fixed tops.
        t.lbl_wl = image23Top - 21;
        t.Image4 = t.lbl_wl - 7;
    }
    if (tab < 3) {
        t.Image3 = t.Image4 - 28;
        t.lbl_gj = t.Image3 + 6;
    }
    if (tab < 2) {
        t.Image2 = t.Image3 - 28;
        t.lbl_zj = t.Image2 + 6;
    }
    return t;
}

NavigationModel::NavigationModel(QString& highlightedItemId, QString& currentLevelTab)
    : highlightedItemId_(highlightedItemId), currentLevelTab_(currentLevelTab) {
    const QList<ItemSpec>& items = Items();
    // Each group's arrow starts on its tab's default item, so those items start selected; arrows_
    // must be filled before the next loop because isSelected reads it.
    for (int t = 0; t < 4; ++t) arrows_[t] = items[Tabs()[t].defaultItem].arrow;
    for (int i = 0; i < items.size(); ++i) {
        itemPictures_.append(Utf8(isSelected(i) ? items[i].highlight : items[i].normal));
        labelBlue_.append(false);
    }
    for (const ToolSpec& tool : Tools()) toolPictures_.append(Utf8(tool.normal));
}

int NavigationModel::selectedItem(int group) const {
    const QList<ItemSpec>& items = Items();
    for (int i = 0; i < items.size(); ++i) {
        // Arrow tops are distinct within a group, so at most one item matches.
        if (items[i].group == group && items[i].arrow == arrows_[group - 1]) return i;
    }
    return -1;
}

bool NavigationModel::isSelected(int index) const {
    // For example, item 4 (group 2, arrow 81) is selected while group 2's arrow is 81.
    return selectedItem(Items()[index].group) == index;
}

void NavigationModel::showNormal(int index) {
    itemPictures_[index] = Utf8(Items()[index].normal);
}

void NavigationModel::showHighlighted(int index) {
    itemPictures_[index] = Utf8(Items()[index].highlight);
}

int NavigationModel::highlightedItem() const {
    const QList<ItemSpec>& items = Items();
    for (int i = 0; i < items.size(); ++i) {
        if (highlightedItemId_ == QLatin1String(items[i].id)) return i;
    }
    return -1;
}

NavigationModel::TabResult NavigationModel::clickTab(int tab) {
    // Re-clicking the open tab changes no state; the caller acts on the result.
    if (currentLevelTab_ == QString::number(tab)) {
        return tab == 1 ? TabResult::Nothing : TabResult::BlankOnly;
    }
    // Opening a tab resets its group to the default item: clickTab(2) sets group 2's arrow to 14,
    // highlights item 3 and shows items 4..7 normal. HighlightedItemId and the other groups are
    // untouched.
    currentLevelTab_ = QString::number(tab);
    const QList<ItemSpec>& items = Items();
    const int chosen = Tabs()[tab - 1].defaultItem;
    arrows_[tab - 1] = items[chosen].arrow;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].group != tab) continue;
        if (i == chosen) {
            showHighlighted(i);
        } else {
            showNormal(i);
        }
    }
    return TabResult::Opened;
}

void NavigationModel::clickItem(int index) {
    const ItemSpec& item = Items()[index];
    const int previous = selectedItem(item.group);
    // The group's previous selection loses its highlight; the clicked item is highlighted even if
    // it was already selected, and its id is recorded.
    if (previous >= 0 && previous != index) showNormal(previous);
    arrows_[item.group - 1] = item.arrow;
    showHighlighted(index);
    highlightedItemId_ = Utf8(item.id);
}

void NavigationModel::hoverItem(int index) {
    const QList<ItemSpec>& items = Items();
    const ItemSpec& item = items[index];
    for (int i = 0; i < items.size(); ++i) {
        // Only the hovered caption of its group turns blue; captions of other groups keep their
        // colour.
        if (items[i].group == item.group) labelBlue_[i] = (i == index);
    }
    const QString id = Utf8(item.id);
    // Groups 1 and 4 highlight the hovered item unless it is selected or already highlighted, and
    // they dim nothing here. An earlier hover highlight stays until hoverPanel or hoverTitleStrip,
    // and hovering a selected item does not record its id.
    if (item.group == 1 || item.group == 4) {
        if (!isSelected(index) && highlightedItemId_ != id) {
            showHighlighted(index);
            highlightedItemId_ = id;
        }
        return;
    }
    // Groups 2 and 3 highlight the hovered item and dim every other unselected item of the group,
    // leaving at most the hovered and the selected item highlighted.
    if (highlightedItemId_ != id) {
        showHighlighted(index);
        for (int i = 0; i < items.size(); ++i) {
            if (i != index && items[i].group == item.group && !isSelected(i)) showNormal(i);
        }
        highlightedItemId_ = id;
    }
}

void NavigationModel::hoverPracticeLabel() {
    // Only this caption turns blue; pictures and HighlightedItemId stay as they are.
    labelBlue_[ItemIndex(QStringLiteral("img_pylx"))] = true;
}

void NavigationModel::hoverPanel(int group) {
    const QList<ItemSpec>& items = Items();
    for (int i = 0; i < items.size(); ++i) {
        // Moving onto the panel background turns the whole group's captions black.
        if (items[i].group == group) labelBlue_[i] = false;
    }
    if (highlightedItemId_ == QLatin1String("0")) return;
    const int h = highlightedItem();
    // The hover highlight is dropped only when it belongs to this group and is not the selected
    // item, yet the id becomes "0" even when it named a tool or another group's item.
    if (h >= 0 && items[h].group == group && !isSelected(h)) showNormal(h);
    highlightedItemId_ = QStringLiteral("0");
}

void NavigationModel::hoverTool(int index) {
    const ToolSpec& tool = Tools()[index];
    const QString id = Utf8(tool.id);
    // Re-hovering the same tool changes no picture; hovering another tool highlights it without
    // restoring the previous one, which hoverToolbarStrip or hoverTitleStrip does.
    if (highlightedItemId_ != id) toolPictures_[index] = Utf8(tool.highlight);
    highlightedItemId_ = id;
}

void NavigationModel::hoverToolbarStrip() {
    const QList<ToolSpec>& tools = Tools();
    // Every tool picture returns to normal and nothing stays highlighted; item pictures are not
    // touched.
    for (int i = 0; i < tools.size(); ++i) toolPictures_[i] = Utf8(tools[i].normal);
    highlightedItemId_ = QStringLiteral("0");
}

void NavigationModel::hoverTitleStrip() {
    for (int i = 0; i < labelBlue_.size(); ++i) labelBlue_[i] = false;
    // When something is highlighted, the tools go back to normal and a highlighted item is dimmed
    // unless it is selected; captions turn black in any case.
    if (highlightedItemId_ != QLatin1String("0")) {
        const QList<ToolSpec>& tools = Tools();
        for (int i = 0; i < tools.size(); ++i) toolPictures_[i] = Utf8(tools[i].normal);
        const int h = highlightedItem();
        if (h >= 0 && !isSelected(h)) showNormal(h);
    }
    highlightedItemId_ = QStringLiteral("0");
}

}  // namespace velmora::nav
