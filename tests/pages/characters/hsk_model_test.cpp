/*
 * Tests the HSK table helpers without any widgets: ShowHskRecord cuts one numbered record of the
 * table text into its fields, HskRecordCount finds how many numbered records the table holds,
 * HskStepper moves through record numbers in order or at random using the platform's random
 * source, and HskFieldGeometryFor gives the field positions for each interface language. Record,
 * Word and Table build synthetic tables whose words contain no digits, so each record number can
 * be found only at its own record. The stepper tests check the numbers returned and the enabled
 * state of the previous and next steps, and check through FakePlatform::randomBounds which random
 * bounds were requested.
 */
#include "pages/characters/hsk_model.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

using namespace velmora;
using velmora::testing::FakePlatform;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A record as the table holds it: number, word, the four "/" fields, one closing unit, "\".
QString Record(int n, const QString& word, const QString& english = QStringLiteral("meaning")) {
    // Gives fields of the form number, word, "/名 /", pinyin "/cí/", English, and "/ n. ", then a
    // space, a backslash and CR LF.
    return QString::number(n) + word + U("/名 /cí/") + english + U("/ n. ") +
           QStringLiteral(" \\\r\n");
}

// The word of record n: its digits spelt as letters (12 -> "wbc"), since the table holds
// digits only in the record numbers.
QString Word(int n) {
    QString word = QStringLiteral("w");
    // Each decimal digit d becomes the letter at 'a' + d: 12 becomes 1 → b and 2 → c, giving
    // "wbc".
    for (const QChar d : QString::number(n)) word += QChar(u'a' + d.digitValue());
    return word;
}

QString Table(int count) {
    QString text;
    // Records are numbered from 1 with no gaps, matching what HskRecordCount counts.
    for (int n = 1; n <= count; ++n) text += Record(n, Word(n));
    return text;
}

}  // namespace

TEST(ShowHskRecord, CutsTheFirstRecordIntoItsFields) {
    const QString table =
        U("1学习/动、名 /xué xí/learn; study/ v. 、n.  \\\r\n2你好/叹 /nǐ hǎo/hello/ int.  \\\r\n");
    const HskRecordView first = ShowHskRecord(table, 1);
    EXPECT_EQ(first.number, QStringLiteral("1"));
    EXPECT_EQ(first.word, U("学习"));
    // The part of speech joins the Chinese field with the English closing field in parentheses,
    // keeping the closing field's spaces: "动、名 " + "( v. 、n. )".
    EXPECT_EQ(first.partOfSpeech, U("动、名 ( v. 、n. )"));
    EXPECT_EQ(first.pinyin, U("xué xí"));
    EXPECT_EQ(first.english, U("learn; study"));
    const HskRecordView second = ShowHskRecord(table, 2);
    EXPECT_EQ(second.word, U("你好"));
    EXPECT_EQ(second.partOfSpeech, U("叹 ( int. )"));
}

TEST(ShowHskRecord, FindsEachNumberAtItsOwnRecord) {
    const QString table = Table(120);
    // These numbers include ones whose digits begin larger numbers (1 and 12, 10 and 101), so
    // finding "1" must not stop at the start of 10, 11 or 100.
    for (int n : {1, 2, 9, 10, 11, 12, 21, 99, 100, 101, 112, 120}) {
        const HskRecordView view = ShowHskRecord(table, n);
        EXPECT_EQ(view.number, QString::number(n)) << n;
        EXPECT_EQ(view.word, Word(n)) << n;
        EXPECT_EQ(view.partOfSpeech, U("名 ( n. )")) << n;
    }
}

TEST(ShowHskRecord, BadTablesGiveThePredictableResult) {
    struct Case {
        const char* name;
        QString table;
        int n;
        HskRecordView expected;
    };
    const Case cases[] = {
        {"empty table", QString(), 1, {{}, {}, U("()"), {}, {}}},
        {"record without a backslash",
         U("1学习/动 /xué xí/learn/ v. X"),
         1,
         {{}, {}, U("()"), {}, {}}},
        // The table's very last unit is never read, so a last "\" closes nothing.
        {"backslash as the last unit",
         U("1学习/动 /xué xí/learn/ v.  \\"),
         1,
         {{}, {}, U("()"), {}, {}}},
        // A number the table lacks reads from the table's start, as the page always has.
        {"missing number",
         U("1学/动 /xué/learn/ v.  \\\r\n"),
         7,
         {U("1"), U("学"), U("动 ( v. )"), U("xué"), U("learn")}},
        // Digits inside a field: record 3 is found inside record 1.
        {"digits in a field",
         U("1三/数 /sān/number 3/ num.  \\2四/数 /sì/four/ num.  \\3五/数 /wǔ/five/ num.  \\\r\n"),
         3,
         {U("3"), {}, U("( num. )"), {}, {}}},
    };
    for (const Case& c : cases) {
        const HskRecordView view = ShowHskRecord(c.table, c.n);
        EXPECT_EQ(view.number, c.expected.number) << c.name;
        EXPECT_EQ(view.word, c.expected.word) << c.name;
        EXPECT_EQ(view.partOfSpeech, c.expected.partOfSpeech) << c.name;
        EXPECT_EQ(view.pinyin, c.expected.pinyin) << c.name;
        EXPECT_EQ(view.english, c.expected.english) << c.name;
    }
}

TEST(HskRecordCount, CountsTheNumbersInOrderUpToTheFirstGap) {
    EXPECT_EQ(HskRecordCount(Table(1033)), 1033);
    EXPECT_EQ(HskRecordCount(QString()), 0);
    // Numbers 1, 2 and 4: the count stops at 2 because 3 is missing.
    EXPECT_EQ(HskRecordCount(Record(1, U("学")) + Record(2, U("习")) + Record(4, U("好"))), 2);
}

TEST(HskStepper, OrderModeStepsAndStopsAtBothEnds) {
    FakePlatform platform;
    HskStepper stepper(1033);
    // Before any step the number is 0 and there is no previous record.
    EXPECT_EQ(stepper.number(), 0);
    EXPECT_FALSE(stepper.previousEnabled());
    EXPECT_EQ(stepper.forward(platform), 1);
    EXPECT_TRUE(stepper.previousEnabled());

    // Back at record 1: record 1 again, the back button disabled.
    EXPECT_EQ(stepper.backward(platform), 1);
    EXPECT_FALSE(stepper.previousEnabled());
    EXPECT_TRUE(stepper.nextEnabled());

    for (int n = 2; n <= 1032; ++n) ASSERT_EQ(stepper.forward(platform), n);
    EXPECT_EQ(stepper.forward(platform), 1033);
    // Reaching the last record does not disable the next step yet. A further forward step returns
    // 1033 again and only then disables it.
    EXPECT_TRUE(stepper.nextEnabled());
    EXPECT_EQ(stepper.forward(platform), 1033);
    EXPECT_FALSE(stepper.nextEnabled());
    EXPECT_TRUE(stepper.previousEnabled());
    EXPECT_EQ(stepper.backward(platform), 1032);
    EXPECT_TRUE(stepper.nextEnabled());
    // Order mode must never draw a random number.
    EXPECT_TRUE(platform.randomBounds.isEmpty());
}

TEST(HskStepper, RandomModeDrawsEveryRecordAndOrderModeRestartsAtTwo) {
    FakePlatform platform;
    HskStepper stepper(1033);
    stepper.mode = HskStepper::Mode::Random;
    // Each draw is within [0, count), and the record is the draw + 1: 0 → 1, 1032 → 1033, 499 →
    // 500.
    platform.randoms = {0, 1032, 499};
    EXPECT_EQ(stepper.forward(platform), 1);
    EXPECT_EQ(stepper.backward(platform), 1033);
    EXPECT_TRUE(stepper.nextEnabled());
    EXPECT_TRUE(stepper.previousEnabled());
    EXPECT_EQ(stepper.forward(platform), 500);
    // The bound passed is the record count every time, whichever direction stepped.
    EXPECT_EQ(platform.randomBounds, (QList<int>{1033, 1033, 1033}));

    stepper.chooseOrderMode();
    // Back in order mode the next step gives 2, not the record after 500.
    EXPECT_EQ(stepper.forward(platform), 2);
}

TEST(HskStepper, AnEmptyTableNeverLeavesZero) {
    FakePlatform platform;
    for (const HskStepper::Mode mode : {HskStepper::Mode::Order, HskStepper::Mode::Random}) {
        HskStepper stepper(0);
        stepper.mode = mode;
        // With no records both steps stay at 0 in both modes, and random mode draws nothing.
        EXPECT_EQ(stepper.forward(platform), 0);
        EXPECT_EQ(stepper.backward(platform), 0);
    }
    EXPECT_TRUE(platform.randomBounds.isEmpty());
}

TEST(HskFieldGeometry, EnglishMovesTheFieldsRightAndJapaneseKeepsThem) {
    EXPECT_EQ(HskFieldGeometryFor(LanguageAction::English)->left, 128);
    EXPECT_EQ(HskFieldGeometryFor(LanguageAction::English)->width, 176);
    for (const LanguageAction chinese :
         {LanguageAction::SimplifiedChinese, LanguageAction::TraditionalChinese}) {
        EXPECT_EQ(HskFieldGeometryFor(chinese)->left, 60);
        EXPECT_EQ(HskFieldGeometryFor(chinese)->width, 245);
    }
    // Japanese and no language give no geometry at all, so callers leave the fields where they
    // are.
    EXPECT_FALSE(HskFieldGeometryFor(LanguageAction::Japanese).has_value());
    EXPECT_FALSE(HskFieldGeometryFor(LanguageAction::None).has_value());
}
