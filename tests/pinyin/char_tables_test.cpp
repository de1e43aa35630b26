/*
 * GoogleTest cases check the indexed look-ups of the character tables and of PinyinConverter
 * against plain-search definitions in the reference namespace. They also pin down results on small
 * hand-made texts. ExpectSameAsPlainSearch builds every indexed table from one text and runs the
 * chosen look-ups for each unit that UnitsToCheck picks. It reports at most five mismatches. The
 * crafted tables aim at edges such as missing spaces, duplicate entries, surrogate halves and
 * fixed windows of 10, 15, 28 and 200 units. A second test repeats the comparison on the real data
 * set when it is present.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "pinyin/char_tables.h"
#include "reference_lookups.h"
#include "services/text_files.h"

namespace velmora {
namespace {

// Builds text from UTF-8 literals, since tables and expectations hold Chinese characters and
// accented letters.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Takes only the first UTF-16 unit, so for a character outside the basic plane it returns the high
// surrogate.
QChar C(const char* utf8) {
    return QString::fromUtf8(utf8).at(0);
}

// A line of n units made of ASCII letters.
QString Letters(int n) {
    QString s;
    // Cycles through a to z, so Letters(28) is the whole alphabet followed by ab.
    for (int i = 0; i < n; ++i) s += QChar(u'a' + i % 26);
    return s;
}

// Every code unit once, CR, space and both surrogate halves included.
QString AllUnits() {
    // Qt::Uninitialized skips filling the string, because the loop then writes every one of its
    // 0x10000 positions.
    QString s(0x10000, Qt::Uninitialized);
    for (int u = 0; u < 0x10000; ++u) s[u] = QChar(static_cast<char16_t>(u));
    return s;
}

// Joins the five fields with | so two CharDetails compare, and print, as one string.
QString Show(const CharDetails& d) {
    return QStringList({d.radical, d.strokes, d.structure, d.english, d.words})
        .join(QLatin1Char('|'));
}

// Pads to four hex digits, so the unit 0x41 shows as U+0041.
QString Hex(QChar c) {
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
}

// The look-ups a comparison runs.
enum Lookups : unsigned {
    kEntry = 1,       // LookupCharEntry and its bounded variant
    kDetails = 2,     // LookupCharDetails
    kReadings = 4,    // LookupAllReadings
    kConversion = 8,  // the conversion of a text holding all the units
    // kAll is the union of the four bits above.
    kAll = 15,
};

// Compares the chosen look-ups with their plain-search definitions for every unit given,
// on one table text.
void ExpectSameAsPlainSearch(const QString& table, const QList<QChar>& units,
                             unsigned lookups = kAll) {
    // All three tables are built from the same text even when the chosen look-ups need only one of
    // them.
    const CharEntryTable entries(table);
    const CharDetailsTable details(table);
    const AllReadingsTable readings(table);
    int reported = 0;
    auto check = [&reported](const char* lookup, QChar c, const QString& indexed,
                             const QString& plain) {
        // An equal pair returns without counting. Only the first five mismatches are reported;
        // later ones just raise the count, so a large table does not flood the output.
        if (indexed == plain || ++reported > 5) return;
        ADD_FAILURE() << lookup << " of " << Hex(c).toStdString() << ": indexed \""
                      << indexed.toStdString() << "\", plain search \"" << plain.toStdString()
                      << '"';
    };
    for (const QChar c : units) {
        if (lookups & kEntry) {
            check("LookupCharEntry", c, entries.LookupCharEntry(c),
                  reference::LookupCharEntry(table, c));
            check("LookupCharEntryBounded", c, entries.LookupCharEntryBounded(c),
                  reference::LookupCharEntryBounded(table, c));
        }
        if (lookups & kDetails) {
            check("LookupCharDetails", c, Show(details.LookupCharDetails(c)),
                  Show(reference::LookupCharDetails(table, c)));
        }
        if (lookups & kReadings) {
            check("LookupAllReadings", c, readings.LookupAllReadings(c),
                  reference::LookupAllReadings(table, c));
        }
    }
    if (!(lookups & kConversion)) return;
    // The conversion runs once over all the chosen units joined into one text, in both modes with
    // the third argument true. Each result must equal the reference conversion exactly.
    const PinyinConverter converter(table);
    QString source;
    for (const QChar c : units) source += c;
    for (const ConversionMode mode :
         {ConversionMode::FullPinyin, ConversionMode::CharsWithPinyin}) {
        // A failure prints only the mode, not the two texts.
        EXPECT_TRUE(converter.convert(source, mode, true) ==
                    reference::ConvertToPinyin(table, source, mode))
            << "conversion in mode " << int(mode);
    }
}

// The units a table holds (every one, or every n-th of them in order of first occurrence),
// the ASCII range, the surrogate edges and a spread of the rest (all absent units are looked
// up the same way).
QList<QChar> UnitsToCheck(const QString& table, int everyNth = 1) {
    // seen keeps the returned list free of duplicates while keeping the order in which units were
    // added.
    QSet<char16_t> seen;
    QList<QChar> units;
    auto add = [&](char16_t u) {
        if (!seen.contains(u)) {
            seen.insert(u);
            units.append(QChar(u));
        }
    };
    // held counts the distinct units met so far, and a new unit is taken when that count is a
    // multiple of everyNth. With everyNth 5, the 1st, 6th, 11th and so on distinct units are kept.
    QSet<char16_t> held;
    for (const QChar c : table) {
        if (!held.contains(c.unicode()) && held.size() % everyNth == 0) add(c.unicode());
        held.insert(c.unicode());
    }
    // These units are added whether or not the table holds them.
    for (char16_t u : {0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xFFFF, 0x0261, 0x4E00}) add(u);
    // The step is 1 while u is below 0x80 and 97 after, so past ASCII the units are 0x80, 0xE1,
    // 0x142 and so on.
    for (int u = 0; u < 0x10000; u += u < 0x80 ? 1 : 97) add(static_cast<char16_t>(u));
    return units;
}

// The name feeds SCOPED_TRACE, so a failure shows which crafted text it came from.
struct CraftedTable {
    const char* name;
    QString text;
};

QList<CraftedTable> CraftedTables() {
    // Built here and spliced into the odd details case, where it follows a record cut short after
    // its stroke count.
    const QString longRecord = U("\r\n长 长 4 独体 long ") + Letters(190) + U(" [长度\r\n");
    // Each text targets one edge of the format; the comparison only requires indexed and plain
    // search to agree on it, not any particular result.
    return {
        {"empty", QString()},
        {"one space", U(" ")},
        {"readings", U(" 中zhōnɡ 国ɡuó 学xué 习xí \r\n")},
        {"duplicates, first wins", U(" 中zhōnɡ 中zhòng 国ɡuó 中zhǒng \r\n")},
        {"closing space is the last unit", U(" 中zhōnɡ 国ɡuó ")},
        {"last reading without its space", U(" 中zhōnɡ 国ɡuó")},
        {"no leading space", U("中zhōnɡ 国ɡuó \r\n")},
        {"the only space is the last unit", U("中zhōnɡ ")},
        {"a character inside a reading", U(" o哦 中zhōnɡ z字 \r\n")},
        {"readings around the 15-unit window", U(" 甲") + Letters(12) + U(" 乙") + Letters(13) +
                                                   U(" 丙") + Letters(14) + U(" 丁") + Letters(15) +
                                                   U(" 戊\r\n")},
        {"entries around the 10-unit window", U(" 中zhong1 长chang2ab 短duan3abcd 好hao3 \r\n")},
        {"surrogate halves", U(" 𠀀hē 𠀁xī 中zhōnɡ \r\n")},
        {"line feed after a space", U(" 中zhōnɡ \n国ɡuó \r\n")},
        {"NUL and script g", U(" 中zhōnɡ ") + QChar(0) + U("ɡa ɡ \r\n")},
        {"details", U("部首 笔画 结构 英语 组词\r\n一 一 1 独体 一 one [一个 一些\r\n二 二 2 独体 "
                      "two [二月\r\n"
                      "中|丨 4 独体 middle; centre [中国 中间\r\n")},
        {"odd details",
         U("\r\n缺 缺少空格\r\n括 扌 9 左右 no bracket here\r\n方 方 4 独体 [\r\n圆 囗 10 ") +
             longRecord + U("\r\n末 木 5 独体 end [末尾")},
        {"all readings", U("中zhōng zhòng\r\n甲") + Letters(28) + U("\r\n乙") + Letters(29) +
                             U("\r\n丙") + Letters(27) + U("\r\r\n丁dīng")},
        {"only line breaks", U("\r\n\r\n\r\n")},
    };
}

// Each crafted table is compared with all four look-ups, on every unit it holds plus the fixed
// spread.
TEST(CharTables, IndexedLookupsEqualPlainSearchOnCraftedTables) {
    for (const CraftedTable& table : CraftedTables()) {
        SCOPED_TRACE(table.name);
        ExpectSameAsPlainSearch(table.text, UnitsToCheck(table.text));
    }
}

// When py/py.txt is absent under the build-time data folder, the test is skipped rather than
// failed.
TEST(CharTables, IndexedLookupsEqualPlainSearchOnTheDataSet) {
    const QString dir = QStringLiteral(VELMORA_TEST_DATA_DIR);
    if (!QFileInfo(dir + QStringLiteral("/py/py.txt")).isFile()) {
        GTEST_SKIP() << "no data set at " << dir.toStdString();
    }
    // Each table with the look-ups the program makes in it; a spread of the characters of
    // the large tables keeps the plain searches affordable.
    struct DataTable {
        const char* name;
        unsigned lookups;
        int everyNth;
    };
    // Every fifth distinct unit of the three large tables is checked, while dzjm.txt is checked in
    // full.
    const DataTable tables[] = {
        {"py/py.txt", kEntry | kConversion, 5},
        {"py/ws.txt", kEntry, 5},
        {"py/hzjm.txt", kDetails, 5},
        {"py/dzjm.txt", kReadings, 1},
    };
    for (const DataTable& t : tables) {
        SCOPED_TRACE(t.name);
        // Each file is loaded as Unicode text and descrambled before use; an empty result fails
        // this table and ends the test.
        const QString table =
            DescrambleText(LoadUnicodeText(dir + QLatin1Char('/') + QLatin1String(t.name), true));
        ASSERT_FALSE(table.isEmpty());
        ExpectSameAsPlainSearch(table, UnitsToCheck(table, t.everyNth), t.lookups);
    }
}

TEST(CharTables, ReadingsAsStored) {
    // Readings come back unchanged from the table text, and a character with no entry gives an
    // empty string.
    const CharEntryTable py(U(" 中zhōnɡ 国ɡuó 学xué \r\n"));
    EXPECT_EQ(py.LookupCharEntry(C("中")), U("zhōnɡ"));
    EXPECT_EQ(py.LookupCharEntry(C("国")), U("ɡuó"));
    EXPECT_EQ(py.LookupCharEntry(C("学")), U("xué"));
    EXPECT_EQ(py.LookupCharEntry(C("习")), QString());
}

// The entry for 国 is found when CR or CR LF follows its closing space, but not when that space is
// the text's last unit.
TEST(CharTables, LastEntryNeedsAUnitAfterItsSpace) {
    EXPECT_EQ(CharEntryTable(U(" 中zhōnɡ 国ɡuó \r\n")).LookupCharEntry(C("国")), U("ɡuó"));
    EXPECT_EQ(CharEntryTable(U(" 中zhōnɡ 国ɡuó ")).LookupCharEntry(C("国")), QString());
    EXPECT_EQ(CharEntryTable(U(" 中zhōnɡ 国ɡuó \r")).LookupCharEntry(C("国")), U("ɡuó"));
}

// chang2ab, 8 units, is found by the bounded look-up and duan3abcd, 9 units, is not, although the
// unbounded look-up still finds it.
TEST(CharTables, BoundedEntryMustCloseWithinTenUnits) {
    const CharEntryTable ws(U(" 中zhong1 长chang2ab 短duan3abcd \r\n"));
    EXPECT_EQ(ws.LookupCharEntryBounded(C("中")), U("zhong1"));
    EXPECT_EQ(ws.LookupCharEntryBounded(C("长")), U("chang2ab"));
    EXPECT_EQ(ws.LookupCharEntryBounded(C("短")), QString());
    EXPECT_EQ(ws.LookupCharEntry(C("短")), U("duan3abcd"));
}

// A line whose readings run to 28 units comes back whole, while one of 29 units gives an empty
// string, as does a character absent from the table.
TEST(CharTables, AllReadingsUpToTwentyEightUnits) {
    const QString r28 = Letters(28);
    const QString r29 = Letters(29);
    const AllReadingsTable dzjm(U("中zhōng zhòng\r\n甲") + r28 + U("\r\n乙") + r29 + U("\r\n"));
    EXPECT_EQ(dzjm.LookupAllReadings(C("中")), U("zhōng zhòng"));
    EXPECT_EQ(dzjm.LookupAllReadings(C("甲")), r28);
    EXPECT_EQ(dzjm.LookupAllReadings(C("乙")), QString());
    EXPECT_EQ(dzjm.LookupAllReadings(C("丙")), QString());
}

// The first line holds column names; in the record the English field runs up to the [ and so keeps
// the leading 一, while the words run to the line's end.
TEST(CharTables, DetailsOfTheFirstCharacter) {
    const CharDetailsTable hzjm(
        U("部首 笔画 结构 英语 组词\r\n一 一 1 独体 一 one [一个 一些 一样\r\n"));
    const CharDetails d = hzjm.LookupCharDetails(C("一"));
    EXPECT_EQ(d.radical, U("一"));
    EXPECT_EQ(d.strokes, U("1"));
    EXPECT_EQ(d.structure, U("独体"));
    EXPECT_EQ(d.english, U("一 one"));
    EXPECT_EQ(d.words, U("一个 一些 一样"));
}

TEST(CharTables, DetailsFieldWithoutItsSpaceIsEmpty) {
    // No space and no "[": every field starts at the same place, and the words run to the
    // line's end.
    const CharDetailsTable hzjm(U("\r\n缺 缺少空格\r\n"));
    // Only words is set, so every other field of the expected details stays empty.
    CharDetails expected;
    expected.words = U("缺少空格");
    EXPECT_EQ(Show(hzjm.LookupCharDetails(C("缺"))), Show(expected));
    // A record longer than the 200-unit window loses its words.
    const CharDetailsTable longRecord(U("\r\n长 长 4 独体 long ") + Letters(190) + U(" [长度\r\n"));
    EXPECT_EQ(longRecord.LookupCharDetails(C("长")).words, QString());
    EXPECT_EQ(longRecord.LookupCharDetails(C("长")).radical, U("长"));
}

// A default CharTables holds no text, so every look-up gives an empty result and conversion copies
// its input.
TEST(CharTables, MissingTablesGiveEmptyLookups) {
    const CharTables tables;
    EXPECT_EQ(LookupCharEntry(tables.py, C("中")), QString());
    EXPECT_EQ(LookupCharEntryBounded(tables.ws, C("中")), QString());
    EXPECT_EQ(Show(LookupCharDetails(tables, C("中"))), Show(CharDetails{}));
    EXPECT_EQ(LookupAllReadings(tables, C("中")), QString());
    EXPECT_EQ(tables.converter.convert(U("中国。"), ConversionMode::FullPinyin, true), U("中国。"));
    // Even across every code unit, conversion changes only U+0261, which becomes an ASCII g.
    const QString all = AllUnits();
    EXPECT_EQ(tables.converter.convert(all, ConversionMode::CharsWithPinyin, true),
              QString(all).replace(QChar(0x0261), QLatin1Char('g')));
}

}  // namespace
}  // namespace velmora
