// Checks the built data set against the grammars its readers rely on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "data_checks.h"
#include "pages/pronunciation/pronunciation_model.h"
#include "pinyin/notation.h"
#include "services/text_files.h"

namespace velmora::testing {
namespace {

// Matches a whole syllable string of lower-case letters, tone-marked vowels, ü, ê and its marked
// forms, the script g, the combining marks U+0300 to U+030C and marked m and n. It admits no
// digit, space or capital, so a numbered form such as "zhong1" fails, and a capitalised syllable
// must be lowered before matching (see the HSK test).
const QRegularExpression kMarkedSyllable(
    QStringLiteral("^[a-zāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜüêếềɡ\\x{0300}-\\x{030C}ḿńňǹ]+$"));

// Paths are taken relative to the data set root that DataPath resolves, not to the source tree
// that SourceText reads.
bool FileExists(const QString& relative) {
    return QFileInfo::exists(DataPath(relative));
}

// The list holds 3500 characters at indices 0, 2, 4 and so on. The units between them are not
// examined. Each character must lie at or above U+3400, the start of CJK Extension A, and none may
// repeat.
TEST(CharacterList, Holds3500DistinctCharactersAtOddPositions) {
    const QString list = LoadTable(QStringLiteral("xxnr/3500.txt"), false);
    // 7000 is 2 × 3500. The assertion stops the test before a shorter list is indexed out of
    // range.
    ASSERT_EQ(list.size(), 7000);
    EXPECT_EQ(list.at(0), QChar(0x4E00));
    QSet<QChar> seen;
    for (qsizetype i = 0; i < list.size(); i += 2) {
        EXPECT_GE(list.at(i).unicode(), 0x3400) << i;
        EXPECT_FALSE(seen.contains(list.at(i))) << i;
        seen.insert(list.at(i));
    }
}

// py.txt and ws.txt: a run of " " + character + entry, a closing space and one more unit.
void CheckEntryTable(const QString& table, int maxEntry, const QRegularExpression& entryForm) {
    // An empty table would make the at(0) check below read out of range, so the test stops here
    // first.
    ASSERT_FALSE(table.isEmpty());
    ASSERT_EQ(table.at(0), QLatin1Char(' '));
    ASSERT_TRUE(table.endsWith(QStringLiteral(" \r\n")));
    // Dropping the closing " \r\n" and then the leading space leaves single-space-separated
    // entries. For " 中zhōnɡ 女nǚ \r\n" that gives ["中zhōnɡ", "女nǚ"]. An extra space would produce
    // an empty entry, which the size check rejects.
    const QString body = table.left(table.size() - 3);
    const QStringList entries = body.mid(1).split(QLatin1Char(' '));
    for (const QString& e : entries) {
        ASSERT_GE(e.size(), 2) << e.toStdString();
        // The character is counted as one UTF-16 unit, so maxEntry bounds the reading alone. For
        // "中zhōnɡ" the reading is 5 units, within py.txt's 13.
        EXPECT_LE(e.size() - 1, maxEntry) << e.toStdString();
        EXPECT_TRUE(entryForm.match(e.mid(1)).hasMatch()) << e.toStdString();
    }
    // The first occurrence of each common character must start an entry: it comes after the
    // leading space (p > 0), follows a separator, and has at least one reading unit before the
    // next space. For " 中zhōnɡ " the next space is 6 units past p. The later lookups that take the
    // first indexOf hit rely on this.
    for (const QString& c : CommonCharacters()) {
        const qsizetype p = table.indexOf(c);
        ASSERT_GT(p, 0) << c.toStdString();
        EXPECT_EQ(table.at(p - 1), QLatin1Char(' ')) << c.toStdString();
        const qsizetype end = table.indexOf(QLatin1Char(' '), p);
        EXPECT_GT(end, p + 1) << c.toStdString();
    }
}

TEST(ReadingTable, EntriesFollowTheGrammar) {
    const QString py = LoadTable(QStringLiteral("py/py.txt"), true);
    // py.txt readings are tone-marked and at most 13 units long.
    CheckEntryTable(py, 13, kMarkedSyllable);
    // g is written with the script letter throughout.
    EXPECT_FALSE(py.contains(QLatin1Char('g')));
    // The spaces on both sides make this a whole entry, not a prefix of a longer one.
    EXPECT_TRUE(py.contains(QStringLiteral(" 中zhōnɡ ")));
}

TEST(SoundNameTable, EntriesAreNumberedSyllables) {
    const QString ws = LoadTable(QStringLiteral("py/ws.txt"), true);
    // ws.txt readings are numbered syllables of at most 8 units, ending in a tone digit 0 to 4. ü
    // may be written v, as in "nv3".
    CheckEntryTable(ws, 8, QRegularExpression(QStringLiteral("^[a-zvüê]+[0-4]$")));
    EXPECT_TRUE(ws.contains(QStringLiteral(" 中zhong1 ")));
    EXPECT_TRUE(ws.contains(QStringLiteral(" 女nv3 ")));
}

TEST(ReadingTables, CoverMoreThanTheCommonCharacters) {
    const QString py = LoadTable(QStringLiteral("py/py.txt"), true);
    // Rare characters are converted too.
    EXPECT_GT(py.count(QLatin1Char(' ')), 20000);
}

TEST(DetailTable, EveryCommonCharacterHasAParsableRecord) {
    const QString hzjm = LoadTable(QStringLiteral("py/hzjm.txt"), true);
    ASSERT_FALSE(hzjm.isEmpty());
    // The first line is taken up to the first CRLF.
    const QString firstLine = hzjm.left(hzjm.indexOf(QStringLiteral("\r\n")));
    EXPECT_FALSE(firstLine.contains(QLatin1Char('[')));  // a heading, not a record
    EXPECT_TRUE(hzjm.endsWith(QStringLiteral("\r\n")));
    static const QSet<QString> structures = {QStringLiteral("独体"),   QStringLiteral("左右"),
                                             QStringLiteral("上下"),   QStringLiteral("半包围"),
                                             QStringLiteral("全包围"), QStringLiteral("品字"),
                                             QStringLiteral("上中下"), QStringLiteral("左中右")};
    for (const QString& c : CommonCharacters()) {
        // Searching for CRLF plus the character finds a record that starts a line. The heading
        // line is never matched because no CRLF precedes it.
        const qsizetype d = hzjm.indexOf(QStringLiteral("\r\n") + c);
        ASSERT_GE(d, 0) << c.toStdString();
        const qsizetype lineEnd = hzjm.indexOf(QStringLiteral("\r\n"), d + 2);
        // The field text skips the CRLF, the character and one separator unit. For "\r\n一 一 1 独体 一
        // one" it starts at "一 1 独体 …". parts[0] is the field that the radical test below
        // compares, parts[1] must be all digits and parts[2] one of the eight structures.
        const QString fields = hzjm.mid(d + 4, lineEnd - d - 4);
        EXPECT_LE(fields.size() + 2, 200) << c.toStdString();  // the window holds the line break
        const QStringList parts = fields.split(QLatin1Char(' '));
        ASSERT_GE(parts.size(), 4) << c.toStdString();
        EXPECT_FALSE(parts[0].isEmpty()) << c.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+$")).match(parts[1]).hasMatch())
            << c.toStdString();
        EXPECT_TRUE(structures.contains(parts[2])) << c.toStdString();
        // The word list opens with '[' after a space, never at the start of the fields.
        const qsizetype bracket = fields.indexOf(QLatin1Char('['));
        ASSERT_GT(bracket, 0) << c.toStdString();
        EXPECT_EQ(fields.at(bracket - 1), QLatin1Char(' ')) << c.toStdString();
    }
    // A spot check of the full head of the first record.
    EXPECT_TRUE(hzjm.contains(QStringLiteral("\r\n一 一 1 独体 一 one")));
}

TEST(AllReadingsTable, LinesFitTheWindowAndCharactersComeFirst) {
    const QString dzjm = LoadTable(QStringLiteral("py/dzjm.txt"), true);
    ASSERT_TRUE(dzjm.endsWith(QStringLiteral("\r\n")));
    // Removing the final CRLF before splitting keeps an empty last line out of the list.
    const QStringList lines = dzjm.left(dzjm.size() - 2).split(QStringLiteral("\r\n"));
    EXPECT_GT(lines.size(), 300);
    qsizetype start = 0;
    for (const QString& line : lines) {
        ASSERT_GE(line.size(), 2);
        // The character is one unit, so each line carries at most 28 units of readings.
        EXPECT_LE(line.size() - 1, 28) << line.toStdString();
        // The lookup takes the first occurrence of the character: it must be this line's.
        EXPECT_EQ(dzjm.indexOf(line.at(0)), start) << line.toStdString();
        // Each following line starts 2 units later for its CRLF. "中zhōng zhòng" starts at 0, so
        // the next line starts at 14.
        start += line.size() + 2;
        // The split keeps empty parts, so a doubled or trailing space gives an empty reading that
        // fails the match.
        for (const QString& r : line.mid(1).split(QLatin1Char(' ')))
            EXPECT_TRUE(kMarkedSyllable.match(r).hasMatch()) << line.toStdString();
    }
    EXPECT_TRUE(dzjm.contains(QStringLiteral("\r\n中zhōng zhòng\r\n")));
}

TEST(HskTable, Holds1033RecordsThatTheLookupFinds) {
    const QString cs = LoadTable(QStringLiteral("hsk/cs.txt"), true);
    ASSERT_FALSE(cs.isEmpty());
    // Digits stand only in the record numbers, 1 to 1033 in order.
    int expected = 1;
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    for (auto it = digits.globalMatch(cs); it.hasNext(); ++expected)
        ASSERT_EQ(it.next().captured().toInt(), expected);
    EXPECT_EQ(expected - 1, 1033);
    for (int n = 1; n <= 1033; ++n) {
        const QString k = QString::number(n);
        // The first "k" in the file is record n's own number. Digit runs are exactly the numbers
        // in order, and any run containing k as a substring is either k itself or a larger number
        // that comes later. For example, "12" cannot first appear inside "112".
        const qsizetype p = cs.indexOf(k);
        const qsizetype end = cs.indexOf(QLatin1Char('\\'), p);
        ASSERT_GT(end, p) << n;
        const QString record = cs.mid(p + k.size(), end - p - k.size());
        // A record splits on its four slashes into word, part of speech, pinyin, meaning and a
        // last field. "学习/动、名 /xué xí/learn; study/ v. 、n.  " gives "学习", "动、名 ", "xué xí",
        // "learn; study" and " v. 、n.  ".
        const QStringList fields = record.split(QLatin1Char('/'));
        ASSERT_EQ(fields.size(), 5) << record.toStdString();
        EXPECT_FALSE(fields[0].isEmpty()) << n;
        EXPECT_TRUE(fields[1].endsWith(QLatin1Char(' '))) << n;
        // A proper name starts with a capital (Zhōng guó); the rest is lower case.
        for (const QString& s : fields[2].split(QLatin1Char(' ')))
            EXPECT_TRUE(kMarkedSyllable.match(s.left(1).toLower() + s.mid(1)).hasMatch())
                << record.toStdString();
        EXPECT_FALSE(fields[3].isEmpty()) << n;
        EXPECT_TRUE(fields[4].startsWith(QLatin1Char(' ')) &&
                    fields[4].endsWith(QStringLiteral("  ")))
            << n;
        // Every record but the last is followed by CRLF after its backslash.
        if (n < 1033) {
            EXPECT_EQ(cs.mid(end + 1, 2), QStringLiteral("\r\n")) << n;
        }
    }
    EXPECT_TRUE(cs.startsWith(QStringLiteral("1学习/动、名 /xué xí/learn; study/ v. 、n.  \\")));
}

// The record of an HSK word: number, part of speech, pinyin and meaning.
struct HskRecord {
    // Stays 0 when FindHskWord does not find the word, which the callers' number > 0 checks catch.
    int number = 0;
    QString pos, pinyin, english;
};
HskRecord FindHskWord(const QString& cs, const QString& word) {
    // Scans the records in file order and returns the first whose word equals the given one, or a
    // default record (number 0) if none does. Each match ends at the slash after the meaning. The
    // next match starts at the next record number, since digits appear nowhere else.
    static const QRegularExpression record(
        QStringLiteral("([0-9]+)([^/0-9]+)/([^/]*)/([^/]*)/([^/]*)/"));
    for (auto it = record.globalMatch(cs); it.hasNext();) {
        const auto m = it.next();
        // The comparison is exact, so a word that is only part of a longer entry does not match.
        if (m.captured(2) == word)
            return {m.captured(1).toInt(), m.captured(3), m.captured(4), m.captured(5)};
    }
    return {};
}

TEST(HskTable, EveryWordOfTheFirstThreeLevelsComesBeforeLevelFour) {
    const QString cs = LoadTable(QStringLiteral("hsk/cs.txt"), true);
    for (const char* w : {"花园", "以后", "祝", "字典", "信", "这儿", "那儿"}) {
        const HskRecord r = FindHskWord(cs, QString::fromUtf8(w));
        EXPECT_GT(r.number, 0) << w;
        EXPECT_LE(r.number, 620) << w;  // levels 1 to 3 hold about 610 words
    }
}

TEST(HskTable, ReviewedMeaningsAndPartsOfSpeech) {
    const QString cs = LoadTable(QStringLiteral("hsk/cs.txt"), true);
    // The expected part of speech keeps the trailing space that every such field has. The meaning
    // need only start with the expected text.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"第一", "数 ", "first"},      {"大家", "代 ", "everyone"},
        {"帅", "形 ", "handsome"},     {"饿", "形 ", "hungry"},
        {"个", "量 ", "measure word"}, {"千万", "副、数 ", "be sure to"},
        {"来自", "动 ", "come from"},  {"竟然", "副 ", "unexpectedly"},
        {"星期", "名 ", "week"},
    };
    for (const auto& [word, pos, meaning] : cases) {
        const HskRecord r = FindHskWord(cs, QString::fromUtf8(word));
        EXPECT_EQ(r.pos, QString::fromUtf8(pos)) << word;
        EXPECT_TRUE(r.english.startsWith(QString::fromUtf8(meaning)))
            << word << ": " << r.english.toStdString();
    }
    // The whole file must be free of these patterns, including any vertical bar. The failure
    // message shows the first hit.
    static const QRegularExpression wrong(QStringLiteral("prostitute|From:|\\|"));
    EXPECT_FALSE(wrong.match(cs).hasMatch()) << wrong.match(cs).captured().toStdString();
}

// A committed file of the source tree, as UTF-8 text.
QString SourceText(const QString& relative) {
    // Reads from the source directory fixed at build time, not from the built data set. A file
    // that will not open gives an empty string.
    QFile file(QDir(QStringLiteral(VELMORA_SOURCE_DIR)).filePath(relative));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The reading a page shows for a character (py.txt entry, script g as plain g).
QString MainReading(const QString& py, const QString& c) {
    // The first " "+c starts c's entry, as CheckEntryTable shows for the common characters. The
    // reading runs from two units past that space to the next space. " 中zhōnɡ " gives "zhōng" once
    // the script g is replaced. An absent character gives an empty string.
    const qsizetype p = py.indexOf(QLatin1Char(' ') + c);
    if (p < 0) return {};
    const qsizetype end = py.indexOf(QLatin1Char(' '), p + 2);
    return py.mid(p + 2, end - p - 2).replace(QChar(0x0261), QLatin1Char('g'));
}

TEST(ReadingTable, TheCommonestCharactersReadAsTheReviewedTableSays) {
    const QString py = LoadTable(QStringLiteral("py/py.txt"), true);
    const QString table = SourceText(QStringLiteral("tests/dataset/main_readings.txt"));
    QStringList entries;
    // Lines starting with '#' are skipped. The rest hold space-separated entries, each a character
    // followed by its expected reading.
    for (const QString& line : table.split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1Char('#')))
            entries << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // An unreadable file gives no entries, so this count also fails on a missing file.
    ASSERT_EQ(entries.size(), 300);
    QStringList moved;
    for (const QString& e : entries) {
        const QString c = e.left(1), want = e.mid(1);
        // Mismatches are collected so one run reports all of them, each as "c: found not wanted".
        if (MainReading(py, c) != want)
            moved << c + QStringLiteral(": ") + MainReading(py, c) + QStringLiteral(" not ") + want;
    }
    EXPECT_TRUE(moved.isEmpty()) << moved.join(QStringLiteral(", ")).toStdString();
}

TEST(ReadingTable, ParticlesReadInTheNeutralTone) {
    const QString py = LoadTable(QStringLiteral("py/py.txt"), true);
    // Each particle's main reading is the bare toneless syllable.
    const std::pair<const char*, const char*> cases[] = {{"的", "de"}, {"了", "le"}, {"着", "zhe"},
                                                         {"吗", "ma"}, {"呢", "ne"}, {"吧", "ba"},
                                                         {"么", "me"}, {"们", "men"}};
    for (const auto& [c, reading] : cases)
        EXPECT_EQ(MainReading(py, QString::fromUtf8(c)), QString::fromUtf8(reading)) << c;
}

TEST(AllReadingsTable, TheMainReadingComesFirst) {
    const QString py = LoadTable(QStringLiteral("py/py.txt"), true);
    const QString dzjm = LoadTable(QStringLiteral("py/dzjm.txt"), true);
    for (const QString& line : dzjm.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        // dzjm.txt writes plain g while py.txt uses the script g. MainReading's replacement is
        // what lets the two readings compare equal.
        const QString first = line.mid(1).section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(first, MainReading(py, line.left(1))) << line.toStdString();
    }
}

// The details record of a character, split into head (up to "[") and words.
std::pair<QString, QString> DetailRecord(const QString& hzjm, const QString& c) {
    // The line starts after the CRLF that precedes the character. The head keeps everything before
    // '[', including the character and a trailing space. The words are everything after '['.
    const qsizetype d = hzjm.indexOf(QStringLiteral("\r\n") + c);
    const QString line = hzjm.mid(d + 2, hzjm.indexOf(QStringLiteral("\r\n"), d + 2) - d - 2);
    const qsizetype bracket = line.indexOf(QLatin1Char('['));
    return {line.left(bracket), line.mid(bracket + 1)};
}

TEST(DetailTable, GlossesAreWholeAndWordsCarryTheirPinyin) {
    const QString hzjm = LoadTable(QStringLiteral("py/hzjm.txt"), true);
    // A word item is 2 to 4 CJK characters followed by its pinyin in parentheses. The pinyin may
    // contain capitals, marked capitals and apostrophes.
    static const QRegularExpression item(QStringLiteral(
        "^[\\x{4e00}-\\x{9fff}]{2,4}\\([A-Za-zāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜüĀÁǍÀĒÉĚÈŌÓǑÒ']+\\)$"));
    // Matches a gloss that ends on "a", "an" or "the", optionally followed by whitespace.
    static const QRegularExpression cutOff(QStringLiteral("\\b(a|an|the)\\s*$"));
    for (const QString& c : CommonCharacters()) {
        const auto [head, words] = DetailRecord(hzjm, c);
        // English: the traditional form, then the gloss, with no cross-reference and not cut
        // off after an article ("surname of a").
        const QString english = head.section(QLatin1Char(' '), 4).trimmed();
        const QString gloss = english.section(QLatin1Char(' '), 1);
        EXPECT_FALSE(gloss.contains(QLatin1Char('|'))) << head.toStdString();
        // Any CJK character in the gloss counts as a cross-reference.
        EXPECT_FALSE(gloss.contains(QRegularExpression(QStringLiteral("[\\x{3400}-\\x{9fff}]"))))
            << head.toStdString();
        EXPECT_FALSE(cutOff.match(gloss).hasMatch()) << head.toStdString();
        for (const QString& w : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            EXPECT_TRUE(item.match(w).hasMatch()) << c.toStdString() << ": " << w.toStdString();
            // Each listed word must contain the character it is listed under.
            EXPECT_TRUE(w.contains(c)) << c.toStdString() << ": " << w.toStdString();
        }
    }
}

TEST(DetailTable, EverydayWordsFirstAndNoRudeOnes) {
    const QString hzjm = LoadTable(QStringLiteral("py/hzjm.txt"), true);
    // The first word shown for a character, and one that must not be there.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"很", nullptr, "很多"},         {"捡", "捡起(jiǎnqǐ)", nullptr}, {"的", nullptr, "他妈的"},
        {"蛋", "鸡蛋(jīdàn)", "王八蛋"}, {"混", nullptr, "混蛋"},         {"做", nullptr, "做爱"},
        {"杂", nullptr, "杂种"},         {"乙", "甲乙(jiǎyǐ)", nullptr},  {"澳", nullptr, nullptr},
    };
    // Each case gives a character, the word its list must start with (or null) and a word its list
    // must not hold (or null). Even a case with both null still requires a non-empty word list.
    for (const auto& [c, first, absent] : cases) {
        const QString words = DetailRecord(hzjm, QString::fromUtf8(c)).second;
        EXPECT_FALSE(words.isEmpty()) << c;
        if (first) {
            EXPECT_TRUE(words.startsWith(QString::fromUtf8(first)))
                << c << ": " << words.toStdString();
        }
        if (absent) {
            EXPECT_FALSE(words.contains(QString::fromUtf8(absent)))
                << c << ": " << words.toStdString();
        }
    }
    // Everyday words before jargon; places allowed.
    EXPECT_TRUE(
        DetailRecord(hzjm, QStringLiteral("澳")).second.contains(QStringLiteral("澳门(Àomén)")));
    const QString blocked = SourceText(QStringLiteral("content/characters/blocked-words.txt"));
    // Blank lines and '#' lines of the blocked list are skipped. A blocked word fails only where
    // it appears as a listed item, that is, directly followed by '('.
    for (const QString& word : blocked.split(QLatin1Char('\n'))) {
        if (word.isEmpty() || word.startsWith(QLatin1Char('#'))) continue;
        EXPECT_FALSE(hzjm.contains(word + QLatin1Char('('))) << word.toStdString();
    }
}

TEST(DetailTable, StructuresAndRadicalsOfCharactersThatAreRadicalsThemselves) {
    const QString hzjm = LoadTable(QStringLiteral("py/hzjm.txt"), true);
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"竹", "竹", "左右"}, {"穴", "穴", "上下"}, {"言", "言", "上下"}, {"内", "冂", "半包围"},
        {"元", "二", "上下"}, {"禹", "丿", "独体"}, {"玫", "王", "左右"}, {"餐", "食", "上下"},
        {"释", "釆", "左右"}, {"一", "一", "独体"}, {"好", "女", "左右"},
    };
    for (const auto& [c, radical, structure] : cases) {
        // The head splits into the character, radical, a number and structure, so f[1] and f[3]
        // are what the page shows.
        const QStringList f =
            DetailRecord(hzjm, QString::fromUtf8(c)).first.split(QLatin1Char(' '));
        ASSERT_GE(f.size(), 4) << c;
        EXPECT_EQ(f[1], QString::fromUtf8(radical)) << c;
        EXPECT_EQ(f[3], QString::fromUtf8(structure)) << c;
    }
}

TEST(PictureCards, ListsFollowTheGrammarAndEveryCardHasItsPicture) {
    const auto categories = ReadLineList(DataPath(QStringLiteral("picture/card_list.txt")));
    ASSERT_TRUE(categories.has_value());
    ASSERT_GE(categories->size(), 8);
    EXPECT_EQ(categories->first(), QStringLiteral("fruit"));
    for (const QString& c : *categories) {
        // Each category's list lives at picture/<c>/<c>-list.txt.
        const auto lines = ReadLineList(DataPath(QStringLiteral("picture/%1/%1-list.txt").arg(c)));
        ASSERT_TRUE(lines.has_value()) << c.toStdString();
        EXPECT_GE(lines->size(), 8) << c.toStdString();
        // Line k (counting from 1) must have picture <c>-k.jpg, so the line and picture numbering
        // line up.
        for (qsizetype k = 1; k <= lines->size(); ++k) {
            const QString& line = lines->at(k - 1);
            const QStringList f = line.split(QLatin1Char(','));
            ASSERT_EQ(f.size(), 3) << line.toStdString();
            // Fields 1 and 2, joined by one separator, fit in 30 units, and field 2 alone fits in
            // 20.
            EXPECT_LE(f[1].size() + 1 + f[2].size(), 30) << line.toStdString();
            EXPECT_LE(f[2].size(), 20) << line.toStdString();
            EXPECT_TRUE(FileExists(QStringLiteral("picture/%1/%1-%2.jpg").arg(c).arg(k)))
                << line.toStdString();
        }
        // No picture may exist past the last line, so a list shorter than its pictures fails.
        EXPECT_FALSE(
            FileExists(QStringLiteral("picture/%1/%1-%2.jpg").arg(c).arg(lines->size() + 1)));
    }
}

TEST(MouthPictures, EveryInitialAndSimpleFinalHasOne) {
    // These are 21 initials and 5 simple finals.
    for (const char* name : {"b", "p",  "m",  "f",  "d", "t", "n", "l", "g", "k", "h", "j", "q",
                             "x", "zh", "ch", "sh", "r", "z", "c", "s", "a", "o", "e", "i", "u"})
        EXPECT_TRUE(FileExists(QStringLiteral("bmp/%1.bmp").arg(QLatin1String(name)))) << name;
}

TEST(Exercises, ListsKeepTheirLineFormats) {
    const QDir dir(DataPath(QStringLiteral("exercise")));
    ASSERT_TRUE(FileExists(QStringLiteral("exercise/an-an.txt")));
    ASSERT_TRUE(FileExists(QStringLiteral("exercise/dyz/dyz.txt")));
    // An exercise line starts with two CJK characters, then non-blank runs separated by single
    // spaces.
    static const QRegularExpression word(QStringLiteral("^[\\x{3400}-\\x{9fff}]{2}\\S+( \\S+)*$"));
    // A polyphonic line has a digit 1 to 4, then one or more groups made of "(…)" followed by one
    // or more "text[…]". The line ends with "(".
    static const QRegularExpression polyphonic(
        QStringLiteral("^[1-4](\\([^()]+\\)([^\\[\\]()]+\\[[^\\]]+\\])+)+\\($"));
    // The "^" replacement prefixes each name found in the by folder with "by/", so every name is
    // relative to the exercise folder.
    for (const QString& rel : dir.entryList({QStringLiteral("*.txt")}, QDir::Files) +
                                  QDir(dir.filePath(QStringLiteral("by")))
                                      .entryList({QStringLiteral("*.txt")}, QDir::Files)
                                      .replaceInStrings(QRegularExpression(QStringLiteral("^")),
                                                        QStringLiteral("by/"))) {
        const auto lines = ReadLineList(dir.filePath(rel));
        ASSERT_TRUE(lines.has_value()) << rel.toStdString();
        for (const QString& line : *lines)
            EXPECT_TRUE(word.match(line).hasMatch())
                << rel.toStdString() << ": " << line.toStdString();
    }
    const auto dyz = ReadLineList(dir.filePath(QStringLiteral("dyz/dyz.txt")));
    ASSERT_TRUE(dyz.has_value());
    for (const QString& line : *dyz)
        EXPECT_TRUE(polyphonic.match(line).hasMatch()) << line.toStdString();
}

// Declared here because the test below calls it before its definition.
void ExpectSound(const QString& name, const std::string& from);

// Every comparison and discrimination exercise the practice page lists has its file, fills
// its grid word by word, and every syllable a speaker says has its sound.
TEST(Exercises, EveryListedExerciseFillsItsGridAndSounds) {
    // items refers to the page's exercise list, file maps an item to its path as the page writes
    // it, and name labels failure messages.
    struct Kind {
        const QStringList& items;
        QString (*file)(const QString&);
        const char* name;
    };
    const Kind kinds[] = {
        {pron::ComparisonExercises(), &pron::ComparisonFile, "comparison"},
        {pron::DiscriminationExercises(), &pron::DiscriminationFile, "discrimination"}};
    for (const Kind& kind : kinds) {
        ASSERT_FALSE(kind.items.isEmpty()) << kind.name;
        for (const QString& item : kind.items) {
            // The page's path starts with "data\" and uses backslashes. Stripping the prefix and
            // turning backslashes into slashes gives a path DataPath accepts.
            const QString relative =
                kind.file(item).mid(QStringLiteral("data\\").size()).replace('\\', '/');
            const auto lines = ReadLineList(DataPath(relative));
            ASSERT_TRUE(lines.has_value()) << kind.name << " " << relative.toStdString();
            EXPECT_EQ(lines->size(), pron::kSlotCount) << relative.toStdString();
            // FillFromWordList lays the lines out into the grid of kSlotCount slots.
            const pron::PracticeGrid grid = pron::FillFromWordList(*lines);
            for (int i = 0; i < pron::kSlotCount; ++i) {
                EXPECT_EQ(grid.words[i].size(), 2) << relative.toStdString() << " slot " << i;
                for (const QString& syllable :
                     grid.pinyins[i].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    // Each syllable has its script g replaced and is converted to a numbered form.
                    // An empty result means it could not be converted; it is reported and not
                    // looked up as a sound.
                    const QString numbered = NumberedSyllable(ReplaceScriptG(syllable));
                    EXPECT_FALSE(numbered.isEmpty())
                        << relative.toStdString() << " " << syllable.toStdString();
                    if (!numbered.isEmpty()) ExpectSound(numbered, relative.toStdString());
                }
            }
            // Every speaker entry of the filled grid must be set.
            for (int j = 0; j < pron::kSpeakerCount; ++j)
                EXPECT_TRUE(grid.speakers[j]) << relative.toStdString();
        }
    }
}

TEST(OtherFiles, ClickSoundsStandByPageAndNoticeExist) {
    for (const char* f : {"mp3/sound1.wav", "mp3/sound2.wav", "pinyin/k.txt", "NOTICE"})
        EXPECT_TRUE(FileExists(QLatin1String(f))) << f;
}

// Every syllable a page can ask for has its sound.
void ExpectSound(const QString& name, const std::string& from) {
    // The sound for a numbered name lives at mp3/<name>.mp3. from tells which caller asked for it.
    EXPECT_TRUE(FileExists(QStringLiteral("mp3/%1.mp3").arg(name)))
        << name.toStdString() << " (" << from << ")";
}

TEST(SyllableSounds, SpellingTablesHaveEveryToneUnderEveryName) {
    const QStringList syllables = SpellingSyllables();
    // The spelling tables must give more than 400 syllables, and each yields its set of sound
    // names.
    ASSERT_GT(syllables.size(), 400);
    for (const QString& s : syllables)
        for (const QString& name : SpellingSoundNames(s))
            ExpectSound(name, "spelling " + s.toStdString());
    // Alternative spellings of ü ("lue4" and "lve4") and a neutral-tone name are looked up as they
    // stand.
    for (const char* name :
         {"lue4", "lve4", "nve4", "lv3", "nv3", "lü0", "bo1", "zhi1", "er2", "yue1"})
        ExpectSound(QString::fromUtf8(name), "named");
}

TEST(SyllableSounds, EverySyllableOfTheTextsHasItsSound) {
    QStringList marked = DescriptionSyllables();
    const QString cs = LoadTable(QStringLiteral("hsk/cs.txt"), true);
    // HSK records are split on their closing backslash. Only well-formed five-field records add
    // their pinyin syllables.
    for (const QString& record : cs.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        const QStringList f = record.split(QLatin1Char('/'));
        if (f.size() == 5) marked << f[2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    const auto categories =
        ReadLineList(DataPath(QStringLiteral("picture/card_list.txt"))).value_or(QStringList());
    for (const QString& c : categories)
        for (const QString& line :
             ReadLineList(DataPath(QStringLiteral("picture/%1/%1-list.txt").arg(c)))
                 .value_or(QStringList()))
            marked << line.section(QLatin1Char(','), 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QDir ex(DataPath(QStringLiteral("exercise")));
    for (const QString& rel : ex.entryList({QStringLiteral("*.txt")}, QDir::Files))
        for (const QString& line : ReadLineList(ex.filePath(rel)).value_or(QStringList()))
            marked << line.mid(2, 15).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& line :
         ReadLineList(ex.filePath(QStringLiteral("dyz/dyz.txt"))).value_or(QStringList())) {
        // Captures the text inside each (…) or […] group of a polyphonic line.
        static const QRegularExpression group(QStringLiteral("[\\(\\[]([^\\)\\]]*)[\\)\\]]"));
        for (auto it = group.globalMatch(line); it.hasNext();)
            marked << it.next().captured(1).split(QLatin1Char(' '));
    }
    // More than 1500 syllables guards against a source that silently yielded nothing.
    ASSERT_GT(marked.size(), 1500);
    for (const QString& s : marked) {
        const QString name = PlayerSoundName(s);
        if (!name.isEmpty()) ExpectSound(name, s.toStdString());  // erhua syllables name no file
    }
}

TEST(SyllableSounds, TheSingleCharacterPageFindsEveryCommonCharactersSound) {
    const QString ws = LoadTable(QStringLiteral("py/ws.txt"), true);
    for (const QString& c : CommonCharacters()) {
        const qsizetype p = ws.indexOf(c);
        // The entry runs from just after the first occurrence of c to the next space. " 中zhong1 "
        // gives "zhong1", looked up as mp3/zhong1.mp3.
        const QString entry = ws.mid(p + 1, ws.indexOf(QLatin1Char(' '), p) - p - 1);
        ExpectSound(entry, c.toStdString());
    }
}

}  // namespace
}  // namespace velmora::testing
