/*
 * Google Test cases for the navigation model's functions and state, with no widgets involved.
 * HintText picks a hint from a language code and two string lists; here the lists are ch0..ch19
 * and tw0..tw19, so the chosen text shows which list and index were used. OpenedTabTops gives the
 * tops of tabs and labels. NavigationModel writes the highlighted item id and the current tab into
 * two strings that the fixture owns, and its click, hover and tab calls change item and tool
 * pictures, arrows and label hover flags.
 */
#include <gtest/gtest.h>

#include "app/navigation_model.h"

namespace velmora::nav {
namespace {

const QStringList kChinese = [] {
    QStringList l;
    for (int i = 0; i < 20; ++i) l << QStringLiteral("ch%1").arg(i);
    return l;
}();
const QStringList kTraditional = [] {
    QStringList l;
    for (int i = 0; i < 20; ++i) l << QStringLiteral("tw%1").arg(i);
    return l;
}();

// Look up a hint by icon name. ItemHint dereferences the item's hint pointer, so it suits only
// items that have a hint.
const HintSpec& ToolHint(const char* icon) {
    return Tools()[ToolIndex(QString::fromLatin1(icon))].hint;
}
const HintSpec& ItemHint(const char* icon) {
    return *Items()[ItemIndex(QString::fromLatin1(icon))].hint;
}

// Code 3 gives the English text and, for most hints, 1 gives a second English text. Code 2 takes
// the simplified list's entry at the hint's index and 4 takes the traditional list's entry, e.g.
// Img_sz uses index 1 (ch1, tw1) and Img_hsk uses 13. Codes 0, 7 and a non-number give nullopt,
// which leaves the hint line unchanged.
TEST(HintText, ChoosesByLanguageCode) {
    struct Case {
        const HintSpec* hint;
        const char* code;
        std::optional<QString> expected;
    };
    const HintSpec& sz = ToolHint("Img_sz");
    const HintSpec& hsk = ItemHint("Img_hsk");
    const HintSpec& account = ItemHint("img_account");
    const Case cases[] = {
        {&sz, "3", QStringLiteral("Option")},
        {&sz, "1", QStringLiteral("Preferences")},
        {&sz, "2", QStringLiteral("ch1")},
        {&sz, "4", QStringLiteral("tw1")},
        {&sz, "0", std::nullopt},
        {&sz, "7", std::nullopt},
        {&sz, "x", std::nullopt},
        {&hsk, "1", QStringLiteral("Learn words about HSK")},
        {&hsk, "2", QStringLiteral("ch13")},
        // The welcome text: code 1 shows the Chinese list's item.
        {&WelcomeHint(), "3", QStringLiteral("Welcome to use Velmora")},
        {&WelcomeHint(), "1", QStringLiteral("ch0")},
        {&WelcomeHint(), "4", QStringLiteral("tw0")},
        // The web-resources items carry their own texts.
        {&account, "3", QStringLiteral("Apply for an account on the Velmora web site")},
        {&account, "2", QStringLiteral("申请Velmora网站账号")},
        {&account, "4", QStringLiteral("申請Velmora網站帳號")},
    };
    for (const Case& c : cases) {
        // The failure message names the code and the hint's English text, or an empty string where
        // a hint has none.
        EXPECT_EQ(HintText(*c.hint, LanguageCode::FromText(QString::fromLatin1(c.code)), kChinese,
                           kTraditional),
                  c.expected)
            << c.code << " " << (c.hint->english ? c.hint->english : "");
    }
}

TEST(HintText, ShortListLeavesTheLineAlone) {
    // With code 2 and a one-entry Chinese list, Img_zd's index lies past the end of the list, so
    // no text is chosen.
    EXPECT_EQ(HintText(ItemHint("Img_zd"), LanguageCode(2), {QStringLiteral("only")}, {}),
              std::nullopt);
}

// Tabs up to the open one stack from the top in steps of 28 (88, 116, 144). The rest stack upward
// from Image23 at 693, e.g. 693 - 3 * 28 = 609, then 637 and 665. Each label sits 5 to 7 pixels
// below its tab.
TEST(OpenedTabTops, StacksTabsUpToTheOpenOne) {
    struct Case {
        int tab;
        TabTops expected;
    };
    // Image23 at 693 (a 1024 x 768 window).
    const Case cases[] = {
        {1, {609, 637, 665, 615, 643, 672}},
        {2, {88, 637, 665, 95, 643, 672}},
        {3, {88, 116, 665, 95, 121, 672}},
        {4, {88, 116, 144, 95, 121, 150}},
    };
    for (const Case& c : cases) {
        const TabTops t = OpenedTabTops(c.tab, 693);
        EXPECT_EQ(t.Image2, c.expected.Image2) << c.tab;
        EXPECT_EQ(t.Image3, c.expected.Image3) << c.tab;
        EXPECT_EQ(t.Image4, c.expected.Image4) << c.tab;
        EXPECT_EQ(t.lbl_zj, c.expected.lbl_zj) << c.tab;
        EXPECT_EQ(t.lbl_gj, c.expected.lbl_gj) << c.tab;
        EXPECT_EQ(t.lbl_wl, c.expected.lbl_wl) << c.tab;
    }
}

// highlighted and tab are declared before model because members are built in declaration order and
// the model is given both strings. The tests read them afterwards to see what the model wrote.
class NavigationModelTest : public ::testing::Test {
protected:
    QString highlighted = QStringLiteral("0");
    QString tab = QStringLiteral("1");
    NavigationModel model{highlighted, tab};

    // Turn an icon name into its item index, and read that item's current picture name.
    int at(const char* icon) const { return ItemIndex(QString::fromLatin1(icon)); }
    QString picture(const char* icon) const { return model.itemPicture(at(icon)); }
};

// Defaults before any input, such as group 2's arrow at 14 and tool 5 showing help1.
TEST_F(NavigationModelTest, StartsWithEachGroupsDefaultSelected) {
    EXPECT_EQ(picture("Img_smxx"), "8");
    EXPECT_EQ(picture("Img_ymxx"), "h17");
    EXPECT_EQ(picture("Img_ktsz"), "4");
    EXPECT_EQ(picture("TntImage4"), "dh1");
    EXPECT_EQ(picture("img_account"), "account");
    EXPECT_EQ(picture("img_online"), "site2");
    EXPECT_EQ(model.arrow(2), 14);
    EXPECT_EQ(model.toolPicture(5), "help1");
}

TEST_F(NavigationModelTest, ClickMovesTheArrowAndTheHighlight) {
    // Clicking Img_hsk moves group 2's arrow to 276 and selects the item. It also turns the former
    // default Img_ktsz to h4 and writes the item's id 14 into highlighted.
    model.clickItem(at("Img_hsk"));
    EXPECT_EQ(model.arrow(2), 276);
    EXPECT_EQ(model.selectedItem(2), at("Img_hsk"));
    EXPECT_EQ(picture("Img_hsk"), "14");
    EXPECT_EQ(picture("Img_ktsz"), "h4");
    EXPECT_EQ(highlighted, "14");
}

TEST_F(NavigationModelTest, HoverInGroupTwoKeepsTheSelectedItem) {
    // In group 2 a hover lights the hovered item and its label and sets highlighted to its id
    // (12), while the clicked Img_hsk keeps its selected picture.
    model.clickItem(at("Img_hsk"));
    model.hoverItem(at("Img_dzxx"));
    EXPECT_EQ(picture("Img_dzxx"), "3");
    EXPECT_EQ(picture("Img_hsk"), "14");
    EXPECT_EQ(picture("Img_ktsz"), "h4");
    EXPECT_EQ(picture("Img_pyzh"), "h1");
    EXPECT_EQ(picture("Img_xxhz"), "h6");
    EXPECT_EQ(highlighted, "12");
    EXPECT_TRUE(model.labelHovered(at("Img_dzxx")));
    EXPECT_FALSE(model.labelHovered(at("Img_hsk")));
}

TEST_F(NavigationModelTest, HoverInGroupThreeReturnsTheLastItemUnlessSelected) {
    // In group 3, moving from img_pylx to Img_zd returns img_pylx to h19. Once img_pylx has been
    // clicked, it keeps 19 when another item is hovered.
    model.hoverItem(at("img_pylx"));
    EXPECT_EQ(picture("img_pylx"), "19");
    model.hoverItem(at("Img_zd"));
    EXPECT_EQ(picture("img_pylx"), "h19");
    EXPECT_EQ(picture("Img_zd"), "9");

    model.clickItem(at("img_pylx"));
    model.hoverItem(at("Img_zd"));
    EXPECT_EQ(picture("img_pylx"), "19");
}

TEST_F(NavigationModelTest, HoverInGroupOneLeavesOtherItemsAndSkipsTheSelected) {
    // Group 1 hovers light the item and set highlighted to its id, e.g. 9 for Img_ymxx and 10 for
    // Img_pd. The last hover, onto the selected Img_smxx, leaves highlighted at 10.
    model.hoverItem(at("Img_ymxx"));
    EXPECT_EQ(picture("Img_ymxx"), "17");
    EXPECT_EQ(highlighted, "9");
    // Straight onto the next item: the previous one keeps its picture in groups 1 and 4.
    model.hoverItem(at("Img_pd"));
    EXPECT_EQ(picture("Img_ymxx"), "17");
    EXPECT_EQ(picture("Img_pd"), "16");
    // The selected item does not take the highlight id.
    model.hoverItem(at("Img_smxx"));
    EXPECT_EQ(highlighted, "10");
}

TEST_F(NavigationModelTest, PanelResetsOnlyItsOwnHighlightedItem) {
    // hoverPanel(n) resets only an item hovered in group n. Panel 2 leaves Img_ymxx lit but still
    // clears highlighted to 0, while panel 1 returns Img_pd to h16 and clears its label.
    model.hoverItem(at("Img_ymxx"));
    model.hoverPanel(2);
    EXPECT_EQ(picture("Img_ymxx"), "17");
    EXPECT_EQ(highlighted, "0");
    model.hoverItem(at("Img_pd"));
    model.hoverPanel(1);
    EXPECT_EQ(picture("Img_pd"), "h16");
    EXPECT_FALSE(model.labelHovered(at("Img_pd")));
    // The selected item stays highlighted.
    EXPECT_EQ(picture("Img_smxx"), "8");
}

TEST_F(NavigationModelTest, TitleStripResetsToolbarItemsAndLabels) {
    // Hovering tool 2 lights it (zy2) and sets highlighted to 4. The title strip then resets the
    // tools, the hovered item, its label and highlighted.
    model.hoverTool(2);
    EXPECT_EQ(model.toolPicture(2), "zy2");
    EXPECT_EQ(highlighted, "4");
    model.hoverItem(at("Img_kyyd"));
    model.hoverTitleStrip();
    EXPECT_EQ(model.toolPicture(2), "zy1");
    EXPECT_EQ(picture("Img_kyyd"), "h15");
    EXPECT_FALSE(model.labelHovered(at("Img_kyyd")));
    EXPECT_EQ(highlighted, "0");
}

TEST_F(NavigationModelTest, ToolbarStripResetsTheIcons) {
    // The toolbar strip puts hovered tools back, e.g. sz2 to sz1 and help2 to help1, and clears
    // highlighted.
    model.hoverTool(0);
    model.hoverTool(5);
    EXPECT_EQ(model.toolPicture(0), "sz2");
    EXPECT_EQ(model.toolPicture(5), "help2");
    model.hoverToolbarStrip();
    EXPECT_EQ(model.toolPicture(0), "sz1");
    EXPECT_EQ(model.toolPicture(5), "help1");
    EXPECT_EQ(highlighted, "0");
}

TEST_F(NavigationModelTest, PracticeLabelOnlyTurnsItselfBlue) {
    // hoverPracticeLabel marks img_pylx's label as hovered without clearing Img_zd's label and
    // without changing highlighted from Img_zd's 18.
    model.hoverItem(at("Img_zd"));
    model.hoverPracticeLabel();
    EXPECT_TRUE(model.labelHovered(at("img_pylx")));
    EXPECT_TRUE(model.labelHovered(at("Img_zd")));
    EXPECT_EQ(highlighted, "18");
}

TEST_F(NavigationModelTest, TabsOpenOnTheirDefaultItem) {
    // clickTab on the open tab 1 does nothing, and on the open tab 3 it only blanks. On a closed
    // tab it opens the tab, writes the tab number and resets that group to its default item with
    // the arrow at 14, which undoes the earlier Img_pyzh click.
    EXPECT_EQ(model.clickTab(1), NavigationModel::TabResult::Nothing);
    model.clickTab(2);
    model.clickItem(at("Img_pyzh"));
    model.clickTab(3);
    EXPECT_EQ(model.clickTab(3), NavigationModel::TabResult::BlankOnly);
    EXPECT_EQ(model.clickTab(2), NavigationModel::TabResult::Opened);
    EXPECT_EQ(tab, "2");
    EXPECT_EQ(model.arrow(2), 14);
    EXPECT_EQ(picture("Img_ktsz"), "4");
    // After reopening, each other group-2 item shows the normal picture from its spec.
    for (const char* icon : {"Img_dzxx", "Img_pyzh", "Img_xxhz", "Img_hsk"}) {
        EXPECT_EQ(picture(icon), QString::fromLatin1(Items()[at(icon)].normal)) << icon;
    }
}

}  // namespace
}  // namespace velmora::nav
