/*
 * Checks the picture-card model's helpers without a window: ParseCardLine splitting a
 * "name,english,pinyin" line, the builders of card file paths, and ThumbnailRow's paging through
 * cards eight at a time. Each test walks a table of cases and tags every failure with its input.
 */
#include "pages/characters/picture_cards_model.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace {

// Turns UTF-8 literals into QString, so expected values can hold Chinese text and tone-marked
// pinyin.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

TEST(ParseCardLine, SplitsAtTheFirstTwoCommas) {
    struct Case {
        const char* line;
        CardLine expected;
    };
    // In the last case the pinyin "huǒ chē zhàn huǒ chē zhàn" is 25 units. Keeping the first 20
    // leaves "huǒ chē zhàn huǒ chē", so the cut falls after a whole syllable. An empty line and
    // ",," both give a card whose three fields are all empty.
    const Case cases[] = {
        {"苹果,Apple,píng guǒ", {U("苹果"), U("Apple"), U("píng guǒ")}},
        {"苹果,Apple,píng guǒ ", {U("苹果"), U("Apple"), U("píng guǒ ")}},
        {"苹果", {U("苹果"), {}, {}}},                // no comma
        {"苹果,Apple", {U("苹果"), U("Apple"), {}}},  // one comma
        {"", {}},
        {",,", {}},
        // A third comma belongs to the pinyin.
        {"苹果,Apple,píng,guǒ", {U("苹果"), U("Apple"), U("píng,guǒ")}},
        // The pinyin is read as at most 20 units.
        {"火车站,Railway station,huǒ chē zhàn huǒ chē zhàn",
         {U("火车站"), U("Railway station"), U("huǒ chē zhàn huǒ chē")}},
    };
    for (const Case& c : cases) {
        const CardLine card = ParseCardLine(U(c.line));
        EXPECT_EQ(card.name, c.expected.name) << c.line;
        EXPECT_EQ(card.english, c.expected.english) << c.line;
        EXPECT_EQ(card.pinyin, c.expected.pinyin) << c.line;
    }
}

TEST(CardFiles, NamesFollowTheCategory) {
    // The paths use backslashes. The category name appears both as the folder and as the file
    // prefix, and the picture number is not padded.
    EXPECT_EQ(CardListFile(), U("data\\picture\\card_list.txt"));
    EXPECT_EQ(CategoryListFile(U("fruit")), U("data\\picture\\fruit\\fruit-list.txt"));
    EXPECT_EQ(CardPictureFile(U("fruit"), 12), U("data\\picture\\fruit\\fruit-12.jpg"));
}

TEST(ThumbnailRow, PagesEightCardsAtATime) {
    struct Case {
        int cards;
        bool nextAtStart;
        int rows;  // rows reached by the next-row button
    };
    // 12 and 16 cards take two rows, and 17 takes a third row holding only card 17. Eight cards or
    // fewer, including none, stay on one row with the next-row button off from the start.
    const Case cases[] = {{12, true, 2}, {8, false, 1}, {2, false, 1},
                          {16, true, 2}, {17, true, 3}, {0, false, 1}};
    for (const Case& c : cases) {
        // Card k exists only for 1..cards; next() is handed this test.
        const auto exists = [&c](int k) { return k >= 1 && k <= c.cards; };
        ThumbnailRow row;
        row.reset(c.cards);
        EXPECT_EQ(row.first(), 1) << c.cards;
        EXPECT_FALSE(row.previousEnabled()) << c.cards;
        EXPECT_EQ(row.nextEnabled(), c.nextAtStart) << c.cards;
        int rows = 1;
        // The bound of 10 rows ends the loop even if the next-row button never turns off.
        while (row.nextEnabled() && rows < 10) {
            row.next(exists);
            ++rows;
            // Row n starts at card 8(n-1)+1, so row 2 starts at 9 and row 3 at 17.
            EXPECT_EQ(row.first(), 8 * (rows - 1) + 1) << c.cards;
            EXPECT_TRUE(row.previousEnabled()) << c.cards;
        }
        EXPECT_EQ(rows, c.rows) << c.cards;
        // Back to the first row, which disables the previous-row button.
        while (row.previousEnabled()) row.previous();
        EXPECT_EQ(row.first(), 1) << c.cards;
        EXPECT_EQ(row.nextEnabled(), c.rows > 1) << c.cards;
    }
}
