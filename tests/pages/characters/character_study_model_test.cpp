/*
 * Checks the character-study model without a page. CharList reads characters at the odd positions
 * of a space-separated text, and CharListStepper walks those positions in order or at random,
 * asking the platform for random numbers. A bookmark value saves and reopens the stepper's place,
 * while ParseBookmark turns stored text into such a value. ShowStudyChar builds a character's view
 * from the four tables, and IsPlainSoundName guards the sound name it yields. FakePlatform
 * supplies draws from its randoms list and records each bound asked for in randomBounds.
 */
#include "pages/characters/character_study_model.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

using namespace velmora;
using velmora::testing::FakePlatform;

namespace {

// A list of `count` characters, each followed by a space; character k is U+4E00 + k - 1.
QString ListText(int count) {
    QString text;
    // Each character is followed by one space, so character k lands at position 2k - 1: 1, 3, 5
    // for three characters.
    for (int k = 0; k < count; ++k) text += QChar(0x4E00 + k) + QStringLiteral(" ");
    return text;
}

QString CharK(int k) {
    // One-based, matching ListText: CharK(1) is U+4E00.
    return QString(QChar(0x4E00 + k - 1));
}

}  // namespace

TEST(CharList, ReadsOddPositionsAndNothingPastTheEnd) {
    const CharList list(ListText(3));
    EXPECT_EQ(list.count(), 3);
    // The last position of a three-character list is 2 * 3 - 1 = 5.
    EXPECT_EQ(list.lastPosition(), 5);
    EXPECT_EQ(list.at(1), CharK(1));
    EXPECT_EQ(list.at(5), CharK(3));
    EXPECT_EQ(list.at(-1), CharK(1));  // below 1 reads position 1
    // Position 7 is past the last character at 5 and reads as empty.
    EXPECT_EQ(list.at(7), QString());
    EXPECT_EQ(list.at(1000000), QString());
    // A text of odd length: its last character has no separator and still counts.
    const CharList odd(ListText(2) + QChar(0x4E09));
    EXPECT_EQ(odd.count(), 3);
    EXPECT_EQ(odd.at(5), QString(QChar(0x4E09)));
    // A default list has no characters, and every position reads empty.
    EXPECT_EQ(CharList().count(), 0);
    EXPECT_EQ(CharList().at(1), QString());
}

TEST(CharListStepper, OrderModeWalksTheWholeListAndStopsAtItsEnd) {
    const CharList list(ListText(3500));
    CharListStepper stepper(list);
    FakePlatform platform;
    // A fresh stepper shows the first character, so there is nothing to go back to.
    EXPECT_FALSE(stepper.previousEnabled());

    CharListStepper::Step step = stepper.next(platform);
    EXPECT_EQ(stepper.position(), 3);
    EXPECT_EQ(step.character, CharK(2));
    EXPECT_TRUE(stepper.previousEnabled());
    EXPECT_TRUE(stepper.nextEnabled());

    // Step i shows character i + 1, and Next stays enabled until the step that shows character
    // 3500 (i = 3499).
    for (int i = 2; i <= 3499; ++i) {
        step = stepper.next(platform);
        ASSERT_FALSE(step.endReached) << i;
        ASSERT_EQ(step.character, CharK(i + 1)) << i;
        ASSERT_EQ(stepper.nextEnabled(), i < 3499) << i;
    }
    EXPECT_EQ(stepper.position(), 6999);

    // A further step (a timer tick) finds nothing and stays on the last character.
    step = stepper.next(platform);
    EXPECT_TRUE(step.endReached);
    EXPECT_EQ(stepper.position(), 6999);
    EXPECT_FALSE(stepper.nextEnabled());
    // Order mode never asks for a random number.
    EXPECT_TRUE(platform.randomBounds.isEmpty());
}

TEST(CharListStepper, PreviousAtTheSecondCharacterDisablesPrevious) {
    const CharList list(ListText(3500));
    CharListStepper stepper(list);
    FakePlatform platform;
    // Two steps reach character 3; one step back leaves Previous enabled, and a second reaches
    // position 1 and disables it.
    stepper.next(platform);
    stepper.next(platform);
    EXPECT_EQ(stepper.previous(platform).character, CharK(2));
    EXPECT_TRUE(stepper.previousEnabled());
    const CharListStepper::Step step = stepper.previous(platform);
    EXPECT_EQ(stepper.position(), 1);
    EXPECT_EQ(step.character, CharK(1));
    EXPECT_FALSE(stepper.previousEnabled());
    EXPECT_TRUE(stepper.nextEnabled());
}

TEST(CharListStepper, RandomStepsStayWithinTheList) {
    const CharList list(ListText(3500));
    CharListStepper stepper(list);
    stepper.mode = CharListStepper::Mode::Random;
    struct Case {
        int draw;
        bool forward;
        int position;
        QString character;
        bool previousEnabled;
    };
    // The stepper is shared, so each case starts where the last ended. A forward draw d shows
    // character d + 1 at 2d + 1 (3498 gives 6997); a backward draw shows character d at 2d - 1
    // (3498 gives 6995).
    const Case cases[] = {
        {0, true, 1, CharK(1), true},
        {3498, true, 6997, CharK(3499), true},  // the last character is never drawn
        {0, false, -1, CharK(1), false},        // -1 shows the first character
        {1, false, 1, CharK(1), false},
        {3498, false, 6995, CharK(3498), false},  // only a forward step enables Previous
    };
    for (const Case& c : cases) {
        // A fresh platform per case, so randomBounds holds only this case's draw.
        FakePlatform platform;
        platform.randoms = {c.draw};
        const CharListStepper::Step step =
            c.forward ? stepper.next(platform) : stepper.previous(platform);
        // The bound is 3499, one less than the count, whatever the position.
        EXPECT_EQ(platform.randomBounds, QList<int>{3499}) << c.draw;
        EXPECT_EQ(stepper.position(), c.position) << c.draw;
        EXPECT_EQ(step.character, c.character) << c.draw;
        EXPECT_EQ(stepper.previousEnabled(), c.previousEnabled) << c.draw;
        // In random mode Next stays enabled even after these draws.
        EXPECT_TRUE(stepper.nextEnabled()) << c.draw;
    }
}

TEST(CharListStepper, ShortAndEmptyListsEndInsteadOfRepeating) {
    for (const CharListStepper::Mode mode :
         {CharListStepper::Mode::Order, CharListStepper::Mode::Random}) {
        // Both modes must end at once on an empty list rather than loop.
        const CharList empty;
        CharListStepper stepper(empty);
        stepper.mode = mode;
        FakePlatform platform;
        const CharListStepper::Step step = stepper.next(platform);
        EXPECT_TRUE(step.endReached);
        EXPECT_TRUE(step.character.isEmpty());
        EXPECT_FALSE(stepper.nextEnabled());
        // Back from nothing shows nothing and stays in range.
        EXPECT_TRUE(stepper.previous(platform).character.isEmpty());
        EXPECT_FALSE(stepper.previousEnabled());
    }

    const CharList three(ListText(3));
    CharListStepper stepper(three);
    FakePlatform platform;
    EXPECT_EQ(stepper.next(platform).character, CharK(2));
    EXPECT_EQ(stepper.next(platform).character, CharK(3));
    EXPECT_FALSE(stepper.nextEnabled());
    // With three characters, the third step finds the end and stays at position 5.
    EXPECT_TRUE(stepper.next(platform).endReached);
    EXPECT_EQ(stepper.position(), 5);

    // Random draws in a short list never reach past it.
    stepper.mode = CharListStepper::Mode::Random;
    platform.randoms = {1};
    EXPECT_EQ(stepper.next(platform).character, CharK(2));
    // For three characters the bound is 3 - 1 = 2, so draw 1 shows character 2.
    EXPECT_EQ(platform.randomBounds.last(), 2);
}

TEST(CharListStepper, BookmarkRoundTripsAndOutOfRangeValuesAreKeptInside) {
    const CharList list(ListText(3500));
    FakePlatform platform;
    struct Case {
        int value;
        QString shown;
    };
    // A reopened value plus one step lands on an odd position: 6997 gives 6999, which is character
    // 3500.
    const Case cases[] = {
        {-1, CharK(1)},                        // saved at the first character
        {1, CharK(2)},                         // saved at the second
        {6997, CharK(3500)},                   // saved at the last
        {999999, CharK(3500)},                 // far past the end: the last character
        {-50, CharK(1)},       {4, CharK(3)},  // an even value: the character it stands after
    };
    for (const Case& c : cases) {
        CharListStepper stepper(list);
        stepper.openBookmark(c.value);
        EXPECT_EQ(stepper.next(platform).character, c.shown) << c.value;
        EXPECT_EQ(stepper.position() % 2, 1) << c.value;
    }

    CharListStepper stepper(list);
    // The bookmark value is two less than the position: -1 at position 1, and 1 at position 3.
    EXPECT_EQ(stepper.bookmarkValue(), -1);
    stepper.next(platform);
    EXPECT_EQ(stepper.bookmarkValue(), 1);
    const int saved = stepper.bookmarkValue();
    CharListStepper reopened(list);
    reopened.openBookmark(saved);
    reopened.next(platform);
    // Reopening the saved 1 and stepping returns to position 3.
    EXPECT_EQ(reopened.position(), 3);
}

TEST(ParseBookmark, AcceptsWholeNumbersOnly) {
    // Surrounding spaces are accepted, so " 25 " parses.
    EXPECT_EQ(ParseBookmark(QStringLiteral("-1")), -1);
    EXPECT_EQ(ParseBookmark(QStringLiteral(" 25 ")), 25);
    EXPECT_EQ(ParseBookmark(QStringLiteral("999999")), 999999);
    // Empty text, a fraction, trailing letters and a fourteen-digit number are all refused, while
    // 999999 passes.
    for (const char* bad : {"abc", "", "1.5", "12abc", "99999999999999"}) {
        EXPECT_EQ(ParseBookmark(QString::fromLatin1(bad)), std::nullopt) << bad;
    }
    // The error message quotes the refused text in single quotes.
    EXPECT_TRUE(BookmarkErrorMessage(QStringLiteral("abc")).contains(QStringLiteral("'abc'")));
}

TEST(ShowStudyChar, FillsTheExplanationAndDiffersByDirection) {
    // The four texts follow the shapes of py.txt, ws.txt, hzjm.txt and dzjm.txt in the page test:
    // readings with the script g, sound names, an explanation table under a header row, and all
    // readings.
    const CharTables tables(
        QString::fromUtf8(" 国ɡuó 一yī \r\n"), QString::fromUtf8(" 国guo2 一yi1 \r\n"),
        QString::fromUtf8("部首 笔画 结构 英语 组词\r\n国 囗 8 全包围 国 country [国家\r\n"),
        QString::fromUtf8("国ɡuó\r\n"));
    // U+56FD is 国, the only character with an explanation row.
    const StudyCharView next = ShowStudyChar(tables, QChar(0x56FD), StepDirection::Next);
    // Stepping forward replaces the script ɡ with a plain g, while stepping back keeps the reading
    // as stored.
    EXPECT_EQ(next.reading, QString::fromUtf8("guó"));
    EXPECT_EQ(next.soundName, QStringLiteral("guo2"));
    EXPECT_EQ(next.details.radical, QString::fromUtf8("囗"));
    EXPECT_EQ(next.details.strokes, QStringLiteral("8"));
    // The words are the text after '[' in the explanation row.
    EXPECT_EQ(next.details.words, QString::fromUtf8("国家"));
    EXPECT_EQ(next.readings, QString::fromUtf8("ɡuó"));  // all readings as stored
    const StudyCharView previous = ShowStudyChar(tables, QChar(0x56FD), StepDirection::Previous);
    EXPECT_EQ(previous.reading, QString::fromUtf8("ɡuó"));

    // Without a line of all readings, the box takes the reading shown above the character.
    const StudyCharView one = ShowStudyChar(tables, QChar(0x4E00), StepDirection::Next);
    EXPECT_EQ(one.readings, QString::fromUtf8("yī"));
    // A character missing from every table: empty texts and no sound.
    const StudyCharView none = ShowStudyChar(tables, QChar(0x9F98), StepDirection::Next);
    EXPECT_TRUE(none.reading.isEmpty());
    EXPECT_TRUE(none.soundName.isEmpty());
    EXPECT_TRUE(none.readings.isEmpty());
}

TEST(IsPlainSoundName, RefusesNamesThatLeadOutOfTheSoundFolder) {
    // An empty name counts as plain.
    for (const char* plain : {"guo2", "", "lv4"})
        EXPECT_TRUE(IsPlainSoundName(QString::fromLatin1(plain))) << plain;
    // Parent references, either slash and a tab are refused.
    for (const char* bad : {"../option", "a/b", "a\\b", "..", "a\tb"}) {
        EXPECT_FALSE(IsPlainSoundName(QString::fromLatin1(bad))) << bad;
    }
    // As the page test shows, Next reports in English and Previous in Chinese.
    EXPECT_NE(StudyCharSoundError(StepDirection::Next),
              StudyCharSoundError(StepDirection::Previous));
}
