/*
 * Tests the plain functions behind the writing page. They split a lesson line into one string per
 * UTF-16 code unit, name a character's animation from a sound-name table and a lesson index, give
 * a saved drawing exactly one .bmp ending, and supply the fixed lesson and character lists.
 */
#include <gtest/gtest.h>

#include "pages/characters/writing_model.h"
#include "pinyin/char_tables.h"

namespace velmora::writing {
namespace {

TEST(WritingModel, EveryCodeUnitOfTheLessonLineIsOneCharacter) {
    // A space is an item of its own; a character beyond the BMP gives its two halves.
    const QStringList lines = {QStringLiteral("一二"), QStringLiteral("人 口"),
                               QStringLiteral("山\U00020000水")};
    EXPECT_EQ(LessonCharacters(lines, 1),
              (QStringList{QStringLiteral("人"), QStringLiteral(" "), QStringLiteral("口")}));
    // The third line's supplementary character is two code units, so the list has four items, with
    // its halves at indices 1 and 2.
    const std::optional<QStringList> third = LessonCharacters(lines, 2);
    ASSERT_TRUE(third);
    ASSERT_EQ(third->size(), 4);
    EXPECT_TRUE(third->at(1).at(0).isHighSurrogate());
    EXPECT_TRUE(third->at(2).at(0).isLowSurrogate());
    EXPECT_EQ(LessonCharacters({QString()}, 0), QStringList());
}

TEST(WritingModel, ALessonBeyondTheListHasNoCharacters) {
    const QStringList lines = {QStringLiteral("一"), QStringLiteral("二")};
    // An index out of range on either side, or an empty line list, gives no value rather than an
    // empty list.
    EXPECT_FALSE(LessonCharacters(lines, 2));
    EXPECT_FALSE(LessonCharacters(lines, -1));
    EXPECT_FALSE(LessonCharacters({}, 0));
}

TEST(WritingModel, AnimationNamesJoinTheSoundNameAndTheLessonIndex) {
    // The table text is a run of space-separated entries, each a character followed directly by
    // its sound name.
    const CharEntryTable ws(QStringLiteral(" 中zhong1 国guo2 长chuangchuang2 "));
    struct Case {
        QChar character;
        int lesson;
        const char* name;
    };
    const Case cases[] = {
        {QChar(u'中'), 0, "zhong1_0"}, {QChar(u'中'), 1, "zhong1_1"},
        {QChar(u'国'), 9, "guo2_9"},   {QChar(u'水'), 3, "_3"},  // no entry
        {QChar(u'长'), 2, "_2"},  // an entry too long for the bounded look-up
    };
    for (const Case& c : cases) {
        // A character without a usable entry still gets the lesson suffix, giving names such as
        // "_3".
        EXPECT_EQ(AnimationName(ws, c.character, c.lesson), QString::fromLatin1(c.name)) << c.name;
    }
}

TEST(WritingModel, BlanksAroundTheAnimationNameGo) {
    const CharEntryTable ws(QStringLiteral(" 中\tzhong1 "));
    EXPECT_EQ(AnimationName(ws, QChar(u'中'), 0), QStringLiteral("zhong1_0"));
}

TEST(WritingModel, ASavedDrawingEndsInBmpOnce) {
    // The .bmp check ignores case and looks at the file name only, so dir.bmp/a still gains an
    // ending.
    const std::pair<const char*, const char*> cases[] = {
        {"a", "a.bmp"},
        {"/tmp/a.bmp", "/tmp/a.bmp"},
        {"/tmp/A.BMP", "/tmp/A.BMP"},
        {"a.Bmp", "a.Bmp"},
        {"a.bmp.txt", "a.bmp.txt.bmp"},
        {"a.png", "a.png.bmp"},
        {"dir.bmp/a", "dir.bmp/a.bmp"},
    };
    for (const auto& [chosen, file] : cases) {
        EXPECT_EQ(BitmapFileName(QString::fromLatin1(chosen)), QString::fromLatin1(file)) << chosen;
    }
}

TEST(WritingModel, TheChooserNamesTenLessons) {
    EXPECT_EQ(DesignLessonNames().size(), kLessonCount);
    EXPECT_EQ(DesignLessonNames().first(), QStringLiteral("第一课"));
    EXPECT_EQ(DesignLessonNames().last(), QStringLiteral("第十课"));
    EXPECT_EQ(EnglishLessonNames().first(), QStringLiteral("Lesson 1"));
    EXPECT_EQ(EnglishLessonNames().last(), QStringLiteral("Lesson 10"));
    EXPECT_EQ(DesignCharacters().size(), 28);
    EXPECT_EQ(DesignCharacters().first(), QStringLiteral("一"));
    EXPECT_EQ(DesignCharacters().last(), QStringLiteral("水"));
}

}  // namespace
}  // namespace velmora::writing
