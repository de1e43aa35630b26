/*
 * Checks ConvertToPinyin, the character-by-character conversion, against fixed expectations and
 * against reference::ConvertToPinyin, a plain search over the same four-entry table. Every test
 * shares one Converter built from Table. Most tests drive the ConversionControl hooks. A Recorder
 * logs each events pass and progress step and cancels at a chosen pass. The tests then check where
 * the output stops, whether the run completed, and that a conversion started inside an events pass
 * leaves the outer one intact.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "conversion_recorder.h"
#include "pinyin/conversion.h"
#include "reference_lookups.h"

namespace velmora {
namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QString& Table() {
    // Each entry is a space, the character, then its reading with a trailing space. The readings
    // store script g (U+0261); the cancel cases show that only a completed conversion turns it
    // into g.
    static const QString table = U(" 中zhōnɡ 国ɡuó 学xué 习xí \r\n");
    return table;
}

const PinyinConverter& Converter() {
    static const PinyinConverter converter(Table());
    return converter;
}

struct Case {
    const char* name;
    QString source;
    ConversionMode mode;
    QString expected;
};

TEST(ConvertToPinyin, Examples) {
    const ConversionMode full = ConversionMode::FullPinyin;
    const ConversionMode chars = ConversionMode::CharsWithPinyin;
    // Every reading keeps its trailing space, so 中国 gives "zhōng guó " and a source space between
    // the two shows as two spaces. Units the table lacks, including each half of a surrogate pair
    // and NUL, are copied one at a time.
    const Case cases[] = {
        {"empty source", QString(), full, QString()},
        {"sentence", U("中国。"), full, U("zhōng guó 。")},
        {"sentence with characters", U("中国。"), chars, U("中zhōng 国guó 。")},
        {"a space follows the last reading", U("中国"), full, U("zhōng guó ")},
        {"two lines keep CR LF", U("中国\r\n学习"), full, U("zhōng guó \r\nxué xí ")},
        {"one space stays one", U("中 国"), full, U("zhōng  guó ")},
        {"what the table lacks is copied", U("Hi, 2 人!\t"), full, U("Hi, 2 人!\t")},
        {"surrogate pair and lone halves", U("𠀀中") + QChar(0xD800) + QChar(0xDC00) + U("x"),
         chars, U("𠀀中zhōng ") + QChar(0xD800) + QChar(0xDC00) + U("x")},
        {"NUL", U("中") + QChar(0) + U("国"), full, U("zhōng ") + QChar(0) + U("guó ")},
        {"a script g of the source becomes g too", U("ɡ中"), full, U("gzhōng ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConversionResult result = ConvertToPinyin(Converter(), c.source, c.mode);
        EXPECT_TRUE(result.completed);
        EXPECT_EQ(result.output, c.expected);
        EXPECT_EQ(result.output, reference::ConvertToPinyin(Table(), c.source, c.mode));
    }
}

TEST(ConvertToPinyin, LetsEventsRunThenReportsEveryStep) {
    testing::Recorder r;
    const ConversionResult result =
        ConvertToPinyin(Converter(), U("中a国"), ConversionMode::FullPinyin, r.control());
    EXPECT_TRUE(result.completed);
    // One events pass comes before each progress report, and there is one step per source unit,
    // the copied 'a' included.
    EXPECT_EQ(r.log, QStringList({"events", "step 1", "events", "step 2", "events", "step 3"}));
}

TEST(ConvertToPinyin, CancelEndsAfterTheStepWhoseEventsSetIt) {
    struct CancelCase {
        const char* name;
        int cancelAtPass;
        ConversionMode mode;
        QString expected;
        bool completed;
    };
    // A cancel is noticed only after the step whose events set it, so pass 3 still emits xué. That
    // output keeps the stored script g. A cancel set during the last step's events comes too late
    // to stop anything.
    const CancelCase cases[] = {
        {"after the third step: as stored", 3, ConversionMode::FullPinyin, U("zhōnɡ ɡuó xué "),
         false},
        {"after the first step", 1, ConversionMode::CharsWithPinyin, U("中zhōnɡ "), false},
        {"in the last step's events the conversion still completes", 4, ConversionMode::FullPinyin,
         U("zhōng guó xué xí "), true},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::Recorder r;
        r.cancelAtPass = c.cancelAtPass;
        const ConversionResult result =
            ConvertToPinyin(Converter(), U("中国学习"), c.mode, r.control());
        EXPECT_EQ(result.output, c.expected);
        EXPECT_EQ(result.completed, c.completed);
    }
}

TEST(ConvertToPinyin, CancelledBeforeTheFirstStep) {
    testing::Recorder r;
    // Already cancelled on entry, the conversion stops before any events pass or step and emits
    // nothing.
    r.cancelled = true;
    const ConversionResult result =
        ConvertToPinyin(Converter(), U("中国"), ConversionMode::FullPinyin, r.control());
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.output, QString());
    EXPECT_TRUE(r.log.isEmpty());
    // With nothing to convert there is no step at which to stop.
    EXPECT_TRUE(
        ConvertToPinyin(Converter(), QString(), ConversionMode::FullPinyin, r.control()).completed);
}

TEST(ConvertToPinyin, PacedByTimeGivesTheSameText) {
    const QString line = U("中国学习，Hi\r\n");
    QString source;
    while (source.size() < 300000) source += line;
    int passes = 0;
    qsizetype lastStep = 0;
    bool increasing = true;
    ConversionControl control;
    control.eventIntervalMs = 1;
    control.cancelled = [] { return false; };
    control.processEvents = [&passes] { ++passes; };
    control.progress = [&](qsizetype step) {
        // Steps must rise strictly and never exceed the source length. lastStep is reset after
        // each mode, so the second run is checked from zero again.
        increasing = increasing && step > lastStep && step <= source.size();
        lastStep = step;
    };
    for (const ConversionMode mode :
         {ConversionMode::FullPinyin, ConversionMode::CharsWithPinyin}) {
        const ConversionResult result = ConvertToPinyin(Converter(), source, mode, control);
        EXPECT_TRUE(result.completed);
        EXPECT_EQ(result.output, Converter().convert(source, mode, true));
        EXPECT_EQ(result.output, reference::ConvertToPinyin(Table(), source, mode));
        lastStep = 0;
    }
    EXPECT_TRUE(increasing);
}

TEST(ConvertToPinyin, AConversionStartedDuringEventsRunsOnItsOwn) {
    ConversionResult inner;
    bool started = false;
    ConversionControl control;
    control.eventIntervalMs = 0;
    // started lets only the first events pass launch the inner conversion. The inner run's own
    // events passes then return at once, so nesting stops at one level.
    control.processEvents = [&] {
        if (started) return;
        started = true;
        inner = ConvertToPinyin(Converter(), U("学习"), ConversionMode::CharsWithPinyin, control);
    };
    const ConversionResult outer =
        ConvertToPinyin(Converter(), U("中国"), ConversionMode::FullPinyin, control);
    EXPECT_EQ(inner.output, U("学xué 习xí "));
    EXPECT_EQ(outer.output, U("zhōng guó "));
}

}  // namespace
}  // namespace velmora
