// The reading page's files in the built data set, read the way the page cuts them: every
// title of the three built-in lists must find a text of its own.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "data_checks.h"
#include "pages/characters/reading_model.h"
#include "resources/builtin_tables.h"
#include "services/text_files.h"

namespace velmora::testing {
namespace {

// The page's own cuts.
using reading::CutJoke;
using reading::CutPoem;

// The whole poem file as one string, which CutPoem cuts poems out of.
QString Poems() {
    return LoadTable(QStringLiteral("Poems/poems.txt"), false);
}
QString Jokes() {
    return LoadTable(QStringLiteral("xiaohua/joke.txt"), false);
}

TEST(ReadingPoems, ChosenPoemsLieBetweenTheirNumbers) {
    const QString poems = Poems();
    ASSERT_FALSE(poems.isEmpty());
    struct Case {
        int number;
        QString next;
        QString starts;
    };
    // Each case gives a poem's number, the three-digit number expected after its text, and the
    // text's start: title, author, a blank line, then the first line.
    const Case cases[] = {
        {1, QStringLiteral("002"),
         QStringLiteral("感遇四首之一\n张九龄\n\n兰叶春葳蕤，桂华秋皎洁。")},
        {10, QStringLiteral("011"), QStringLiteral("佳人\n杜甫\n\n绝代有佳人，幽居在空谷。")},
        {320, QStringLiteral("321"),
         QStringLiteral("金缕衣\n杜秋娘\n\n劝君莫惜金缕衣，劝君惜取少年时。")},
    };
    for (const Case& c : cases) {
        const QString text = CutPoem(poems, c.number);
        EXPECT_TRUE(text.startsWith(c.starts)) << c.number;
        // The text is followed by exactly one unit, then the next number.
        const qsizetype at = poems.indexOf(text);
        // The text is located by its first occurrence in the file; the one unit after it is
        // skipped, so poem 10's text must be followed by "011".
        EXPECT_EQ(poems.mid(at + text.size() + 1, 3), c.next) << c.number;
    }
    // "321" follows the last poem and no "322" exists, so that number closes poem 320.
    EXPECT_TRUE(poems.endsWith(QStringLiteral("花开堪折直须折，莫待无花空折枝。\n321")));
    EXPECT_FALSE(poems.contains(QStringLiteral("322")));
}

// No poem text out of all 320 may contain an ASCII digit, so no cut takes in part of a number.
TEST(ReadingPoems, TextsHoldNoDigits) {
    const QString poems = Poems();
    for (int k = 1; k <= 320; ++k) {
        const QString text = CutPoem(poems, k);
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[0-9]")))) << k;
    }
}

TEST(ReadingJokes, ChosenJokesStartAtTheirMarkersWithTheirSpacing) {
    const QString jokes = Jokes();
    ASSERT_FALSE(jokes.isEmpty());
    struct Case {
        int index;
        QString marker;  // the marker and the units the page skips after it
        QString title;
    };
    // The markers are followed by differing spacing: "\r\n" for joke 0, "\n" for joke 12, nothing
    // for joke 103.
    const Case cases[] = {
        {0, QStringLiteral("[0]\r\n"), QStringLiteral("换靴子")},
        {12, QStringLiteral("[12]\n"), QStringLiteral("写万字")},
        {103, QStringLiteral("[103]"), QStringLiteral("谁的心更好")},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(jokes.contains(c.marker + c.title + QLatin1Char('\n'))) << c.index;
        // CutJoke must skip the marker and its spacing and start right at the title.
        EXPECT_TRUE(CutJoke(jokes, c.index).startsWith(c.title + QLatin1Char('\n'))) << c.index;
    }
    // After the last joke stands one unit and the closing "[".
    EXPECT_TRUE(CutJoke(jokes, 103).endsWith(QStringLiteral("哥哥说：“你先让。”")));
    EXPECT_TRUE(jokes.endsWith(QStringLiteral("你先让。”\n[")));
}

// Every title of the three lists has a non-empty text that begins with the title and is not
// another title's text.
TEST(ReadingTitles, EveryTitleShowsATextOfItsOwn) {
    // The three lists together hold 32 + 320 + 104 = 456 titles, the count checked by shown at the
    // end.
    const QStringList idioms = BuiltinTableLines(QStringLiteral("kyyd_idioms"));
    const QStringList poemTitles = BuiltinTableLines(QStringLiteral("kyyd_poems"));
    const QStringList jokeTitles = BuiltinTableLines(QStringLiteral("kyyd_jokes"));
    ASSERT_EQ(idioms.size(), 32);
    ASSERT_EQ(poemTitles.size(), 320);
    ASSERT_EQ(jokeTitles.size(), 104);
    EXPECT_EQ(idioms.first(), QStringLiteral("百发百中"));
    EXPECT_EQ(idioms.last(), QStringLiteral("枕戈待旦"));
    EXPECT_EQ(poemTitles.first(), QStringLiteral("(张九龄)感遇四首之一"));
    EXPECT_EQ(poemTitles.last(), QStringLiteral("(杜秋娘)金缕衣"));
    EXPECT_EQ(jokeTitles.first(), QStringLiteral("换靴子"));
    EXPECT_EQ(jokeTitles.last(), QStringLiteral("谁的心更好"));

    // One set across all three lists, so a text repeated in another list fails too.
    QSet<QString> seen;
    int shown = 0;
    for (qsizetype i = 0; i < idioms.size(); ++i) {
        // Idiom files are named by their index from 0; each must have more than 10 lines and open
        // with its idiom.
        const auto lines = ReadLineList(DataPath(QStringLiteral("cygs/%1.txt").arg(i)));
        ASSERT_TRUE(lines.has_value()) << i;
        ASSERT_GT(lines->size(), 10) << i;
        EXPECT_EQ(lines->first(), idioms[i]) << i;
        EXPECT_FALSE(seen.contains(lines->join(QLatin1Char('\n')))) << i;
        seen.insert(lines->join(QLatin1Char('\n')));
        ++shown;
    }
    const QString poems = Poems();
    // Poem titles read "(author)title"; the text must begin with the title, then the author, then
    // a blank line, the reverse order.
    const QRegularExpression authorTitle(QStringLiteral("^\\(([^()]+)\\)(.+)$"));
    for (qsizetype k = 0; k < poemTitles.size(); ++k) {
        const QRegularExpressionMatch m = authorTitle.match(poemTitles[k]);
        ASSERT_TRUE(m.hasMatch()) << poemTitles[k].toStdString();
        // Poem numbers start at 1, list indexes at 0.
        const QString text = CutPoem(poems, static_cast<int>(k) + 1);
        EXPECT_TRUE(text.startsWith(m.captured(2) + QLatin1Char('\n') + m.captured(1) +
                                    QStringLiteral("\n\n")))
            << poemTitles[k].toStdString();
        // Longer than the whole title entry by more than 10 units, so the text is more than a
        // heading.
        EXPECT_GT(text.size(), m.captured(0).size() + 10) << poemTitles[k].toStdString();
        EXPECT_FALSE(seen.contains(text)) << poemTitles[k].toStdString();
        seen.insert(text);
        ++shown;
    }
    const QString jokes = Jokes();
    for (qsizetype i = 0; i < jokeTitles.size(); ++i) {
        // Jokes are cut by index from 0; each text opens with its title and a blank line.
        const QString text = CutJoke(jokes, static_cast<int>(i));
        EXPECT_TRUE(text.startsWith(jokeTitles[i] + QStringLiteral("\n\n")))
            << jokeTitles[i].toStdString();
        EXPECT_GT(text.size(), jokeTitles[i].size() + 10) << jokeTitles[i].toStdString();
        EXPECT_FALSE(seen.contains(text)) << jokeTitles[i].toStdString();
        seen.insert(text);
        ++shown;
    }
    EXPECT_EQ(shown, 456);
}

// The twister file must match the built-in table line for line.
TEST(ReadingTwisters, FileMatchesTheBuiltInText) {
    const auto lines = ReadLineList(DataPath(QStringLiteral("cygs/rkl.txt")));
    ASSERT_TRUE(lines.has_value());
    const QStringList builtIn = BuiltinTableLines(QStringLiteral("kyyd_rkl"));
    EXPECT_EQ(*lines, builtIn);
    ASSERT_GE(builtIn.size(), 133);
    EXPECT_EQ(builtIn.first(), QStringLiteral("【声母】 "));
    EXPECT_TRUE(builtIn.contains(QStringLiteral("【韵母】 ")));
    // Each twister line of Chinese is followed by its pinyin line, which starts with a
    // capital like every sentence.
    for (qsizetype i = 0; i + 1 < builtIn.size(); ++i) {
        // A line holding a full-width comma is taken as Chinese text; the next line must begin
        // with a capital letter, with or without a tone mark.
        if (!builtIn[i].contains(QStringLiteral("，"))) continue;
        EXPECT_TRUE(builtIn[i + 1].contains(
            QRegularExpression(QStringLiteral("^[A-ZĀÁǍÀĒÉĚÈĪÍǏÌŌÓǑÒŪÚǓÙ]"))))
            << builtIn[i].toStdString();
    }
}

}  // namespace
}  // namespace velmora::testing
