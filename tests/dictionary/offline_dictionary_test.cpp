/*
 * Checks the offline dictionary reader with GoogleTest: Chinese look-ups by longest headword,
 * ranked English look-ups, answer formatting and tone marks, all on the small fixture dictionary.
 * Damaged copies of its file bytes must be refused with a reason, and under random damage any file
 * that still opens must keep its reads inside the file. A last group runs on the data set's built
 * dictionary and is skipped when none exists.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QtEndian>
#include <functional>
#include <random>

#include "dictionary/offline_dictionary.h"
#include "fixture.h"
#include "pinyin/tone_marks.h"
#include "support/program_folder_fixture.h"

namespace velmora {
namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Builds the fixture bytes and opens them; on failure the error is reported and a null pointer
// returned, so callers still ASSERT_TRUE before use.
std::shared_ptr<const OfflineDictionary> Small() {
    QString error;
    auto d = OfflineDictionary::fromBytes(testing::SmallDictionary().bytes(), &error);
    EXPECT_TRUE(d) << error.toStdString();
    return d;
}

// Simplified headwords in result order, for comparing rankings.
QStringList Headwords(const QList<DictionaryEntry>& entries) {
    QStringList out;
    for (const DictionaryEntry& e : entries) out << e.simplified;
    return out;
}

TEST(OfflineDictionary, ChineseFindsTheLongestHeadwordAtTheStart) {
    const auto d = Small();
    ASSERT_TRUE(d);
    struct Case {
        const char* text;
        qsizetype length;
        QStringList readings;
    };
    // Only the start of the text is matched: 中国人民 gives 中国人 (3), 中文 falls back to 中 alone, and 文中
    // gives nothing since no headword starts with 文.
    const Case cases[] = {
        {"中国人民", 3, {"Zhōng guó rén"}},
        {"中国", 2, {"Zhōng guó"}},
        {"中國", 2, {"Zhōng guó"}},  // traditional
        {"中文", 1, {"zhōng"}},
        {"行李", 1, {"xíng", "háng"}},  // every reading
        {"文中", 0, {}},
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ChineseMatch m = d->lookupChinese(U(c.text));
        EXPECT_EQ(m.length, c.length);
        QStringList readings;
        for (const DictionaryEntry& e : m.entries) readings << e.pinyin();
        EXPECT_EQ(readings, c.readings);
    }
    // A traditional query returns the entry holding both forms.
    const ChineseMatch m = d->lookupChinese(U("中國"));
    ASSERT_EQ(m.entries.size(), 1);
    EXPECT_EQ(m.entries[0].simplified, U("中国"));
    EXPECT_EQ(m.entries[0].traditional, U("中國"));
    EXPECT_EQ(m.entries[0].meanings, QStringList{"China"});
}

TEST(OfflineDictionary, EnglishRanksExactSensesThenPhrasesThenWords) {
    const auto d = Small();
    ASSERT_TRUE(d);
    struct Case {
        const char* query;
        QStringList headwords;
    };
    // Matching ignores case (FRIEND) and plurals find their singular (friends, boxes); 故 ranks
    // third because "friend" is the last of its five senses, 友好 last because "friend" is only one
    // word of a longer sense.
    const Case cases[] = {
        // An early sense that is the word (brackets aside), by rank; a late one; the rest.
        {"friend", {U("朋友"), U("盆友"), U("故"), U("友好")}},
        {"FRIEND", {U("朋友"), U("盆友"), U("故"), U("友好")}},
        // "to" may be missing; then the phrase, then all words in one sense.
        {"to study", {U("学习"), U("研究"), U("书房"), U("用功"), U("温书")}},
        {"study", {U("学习"), U("研究"), U("书房"), U("用功"), U("温书")}},
        {"friends", {U("朋友"), U("盆友"), U("故"), U("友好")}},
        {"boxes", {U("盒子")}},
        {"study hard", {U("用功")}},
        {"ge4", {}},  // pinyin in square brackets is no English word
        {"friend xyzzy", {}},
        {"", {}},
        {"?!", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(Headwords(d->lookupEnglish(U(c.query))), c.headwords);
    }
    // The second argument caps the count and keeps the top of the ranking.
    EXPECT_EQ(Headwords(d->lookupEnglish(U("friend"), 2)), QStringList({U("朋友"), U("盆友")}));
    EXPECT_EQ(Headwords(d->lookupEnglish(U("to study"), 1)), QStringList({U("学习")}));
}

// Entries are separated by a blank line; the traditional form appears in brackets only when it
// differs, so 行 has none.
TEST(OfflineDictionary, FormatsPinyinAndNumberedMeanings) {
    const auto d = Small();
    ASSERT_TRUE(d);
    const DictionaryAnswer xing = FormatAnswer(d->lookupChinese(U("行")).entries);
    EXPECT_EQ(xing.pinyin, U("xíng / háng"));
    EXPECT_EQ(xing.meanings,
              U("行 xíng\n1. to walk\n2. capable\n\n行 háng\n1. row\n2. line of business\n"));
    const DictionaryAnswer china = FormatAnswer(d->lookupChinese(U("中國")).entries);
    EXPECT_EQ(china.meanings, U("中国 [中國] Zhōng guó\n1. China\n"));
    // No entries give an empty answer.
    EXPECT_TRUE(FormatAnswer({}).isEmpty());
}

// Both u: and v stand for ü; tone 5 drops the digit and adds no mark; syllables without a vowel
// take the mark on m or n (ńg, ḿ); input that is no such syllable, such as 3 or x1y, comes back
// unchanged.
TEST(ToneMarks, NumberedSyllablesAsDictionariesMarkThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"zhong1", "zhōng"},
        {"Zhong1", "Zhōng"},
        {"lu:e4", "lüè"},
        {"lve4", "lüè"},
        {"nu:3", "nǚ"},
        {"gou3", "gǒu"},
        {"liu2", "liú"},
        {"gui4", "guì"},
        {"ma5", "ma"},
        {"r5", "r"},
        {"er2", "ér"},
        {"ng2", "ńg"},
        {"m2", "ḿ"},
        {"A1", "Ā"},
        {"C", "C"},
        {"3", "3"},
        {"", ""},
        {"x1y", "x1y"},
    };
    for (const auto& [numbered, marked] : cases) {
        EXPECT_EQ(MarkSyllable(U(numbered)), U(marked)) << numbered;
    }
    // Each space-separated syllable is marked; other tokens such as · stay as they are.
    EXPECT_EQ(MarkPinyin(U("Zhong1 guo2 ren2")), U("Zhōng guó rén"));
    EXPECT_EQ(MarkPinyin(U("ka3 er3 · ma3")), U("kǎ ěr · mǎ"));
    // MarkedTone reads the tone back from the mark: 5 when unmarked, 0 for an empty string.
    EXPECT_EQ(MarkedTone(U("gè")), 4);
    EXPECT_EQ(MarkedTone(U("ma")), 5);
    EXPECT_EQ(MarkedTone(QString()), 0);
}

// Offsets of the header and of each section of a fixture file.
quint32 HeaderU32(const QByteArray& bytes, int at) {
    // Reads a little-endian 32-bit value at a byte offset; the damages below use magic at byte 0,
    // version at 8, section count at 12 and entry count at 20.
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint32 SectionOffset(const QByteArray& bytes, int section) {
    // The section table starts at byte 24 with eight bytes per section, the offset here and the
    // size four bytes later; kEntries (2), for example, has its offset at 40 and its size at 44.
    return HeaderU32(bytes, 24 + section * 8);
}
// Overwrites four bytes in place, little-endian, without changing the array's size.
void Put(QByteArray& bytes, qsizetype at, quint32 value) {
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

// Order of the section table; twelve sections, so header and table span 24 + 12 * 8 = 120 bytes,
// the "header only" cut.
enum Section {
    kUnits,
    kPool,
    kEntries,
    kSenses,
    kSyllables,
    kKeys,
    kKeyPostings,
    kReadings,
    kNodes,
    kEdges,
    kWords,
    kWordPostings
};

// Each damage starts from a copy of a file that opens, so any refusal comes from that damage
// alone, and each refusal must give the "not a sound dictionary file: " reason.
TEST(OfflineDictionary, RefusesDamagedFiles) {
    testing::FixtureDictionary fixture = testing::SmallDictionary();
    fixture.readings[U("中国")] = U("zhong1 guo2");
    const QByteArray good = fixture.bytes();
    ASSERT_TRUE(OfflineDictionary::fromBytes(good));

    struct Damage {
        const char* name;
        std::function<void(QByteArray&)> apply;
    };
    const Damage damages[] = {
        {"empty", [](QByteArray& b) { b.clear(); }},
        {"shorter than the header", [](QByteArray& b) { b.truncate(40); }},
        {"header only", [](QByteArray& b) { b.truncate(24 + 12 * 8); }},
        {"last byte missing", [](QByteArray& b) { b.chop(1); }},
        {"half", [](QByteArray& b) { b.truncate(b.size() / 2); }},
        {"wrong magic", [](QByteArray& b) { b[0] = 'X'; }},
        {"unknown version", [](QByteArray& b) { Put(b, 8, 2); }},
        {"wrong section count", [](QByteArray& b) { Put(b, 12, 11); }},
        {"entry count", [](QByteArray& b) { Put(b, 20, HeaderU32(b, 20) + 1); }},
        {"section beyond the end", [](QByteArray& b) { Put(b, 24 + kWords * 8, b.size()); }},
        {"section size",
         [](QByteArray& b) { Put(b, 28 + kEntries * 8, HeaderU32(b, 28 + kEntries * 8) - 4); }},
        {"huge section", [](QByteArray& b) { Put(b, 28 + kPool * 8, 0xFFFFFFF0u); }},
        {"headword offset", [](QByteArray& b) { Put(b, SectionOffset(b, kEntries), 0x00FFFFFF); }},
        {"headword length",
         [](QByteArray& b) { Put(b, SectionOffset(b, kEntries) + 8, 0xFFFF0002); }},
        {"pinyin length",
         [](QByteArray& b) { Put(b, SectionOffset(b, kEntries) + 16, 0x7FFFFFFF); }},
        {"sense count", [](QByteArray& b) { Put(b, SectionOffset(b, kEntries) + 24, 0xFFFFFFFF); }},
        {"senses backwards",
         [](QByteArray& b) {
             // The first sense record's two values become 5 then 0, running backwards.
             Put(b, SectionOffset(b, kSenses) + 4, 0);
             Put(b, SectionOffset(b, kSenses), 5);
         }},
        {"key posting", [](QByteArray& b) { Put(b, SectionOffset(b, kKeyPostings), 999); }},
        {"key postings range",
         [](QByteArray& b) { Put(b, SectionOffset(b, kKeys) + 4, 0xFFFFFFFF); }},
        {"reading range", [](QByteArray& b) { Put(b, SectionOffset(b, kKeys) + 8, 0xFFFFFFF0u); }},
        {"syllable id",
         [](QByteArray& b) {
             // Overwrites the first 16-bit syllable id of the readings section with 900.
             qToLittleEndian<quint16>(900, b.data() + SectionOffset(b, kReadings));
         }},
        {"edge to nowhere", [](QByteArray& b) { Put(b, SectionOffset(b, kEdges) + 4, 99999); }},
        {"edge back to the root", [](QByteArray& b) { Put(b, SectionOffset(b, kEdges) + 4, 0); }},
        {"two edges to one node",
         [](QByteArray& b) {
             // Points the second edge at the first edge's target node.
             Put(b, SectionOffset(b, kEdges) + 12, HeaderU32(b, SectionOffset(b, kEdges) + 4));
         }},
        {"edges unsorted", [](QByteArray& b) { Put(b, SectionOffset(b, kEdges), 0xFFFF); }},
        {"edge range", [](QByteArray& b) { Put(b, SectionOffset(b, kNodes) + 4, 0x10000000); }},
        {"node key", [](QByteArray& b) { Put(b, SectionOffset(b, kNodes) + 12 + 8, 5000); }},
        {"key of another length", [](QByteArray& b) { Put(b, SectionOffset(b, kKeys) + 12, 7); }},
        {"word range", [](QByteArray& b) { Put(b, SectionOffset(b, kWords) + 4, 0x7FFFFFFF); }},
        {"word posting", [](QByteArray& b) { Put(b, SectionOffset(b, kWordPostings), 999); }},
        {"words out of order",
         [](QByteArray& b) {
             // Swaps the first two 16-byte word records.
             const qsizetype at = SectionOffset(b, kWords);
             const QByteArray first = b.mid(at, 16);
             b.replace(at, 16, b.mid(at + 16, 16));
             b.replace(at + 16, 16, first);
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        QByteArray bytes = good;
        d.apply(bytes);
        QString error;
        EXPECT_FALSE(OfflineDictionary::fromBytes(bytes, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("not a sound dictionary file: ")))
            << error.toStdString();
    }
}

// Whatever bytes a damaged file holds, opening it either fails or gives look-ups that stay
// within the file (the sanitizer builds watch every read).
TEST(OfflineDictionary, RandomDamageNeverReadsOutsideTheFile) {
    testing::FixtureDictionary fixture = testing::SmallDictionary();
    fixture.readings[U("中国")] = U("zhong1 guo2");
    fixture.readings[U("行")] = U("xing2");
    const QByteArray good = fixture.bytes();
    // A fixed seed, so every run applies the same 3000 damages.
    std::mt19937 random(20240611u);
    int opened = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = good;
        // One to four bytes per round, each set to a random value at a random position.
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f) {
            bytes[static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size()))] =
                static_cast<char>(random());
        }
        const auto d = OfflineDictionary::fromBytes(bytes);
        // Files refused on opening are skipped; only opened ones are exercised.
        if (!d) continue;
        ++opened;
        // Results are ignored: the look-ups, every entry and each syllable of each word found in
        // 中国人 are read only so each read gets checked.
        for (const char* text : {"中国人", "中國", "行李", "朋友"}) d->lookupChinese(U(text));
        for (const char* query : {"friend", "to study", "friends", "box"})
            d->lookupEnglish(U(query));
        for (qsizetype i = 0; i < d->entryCount(); ++i) d->entry(i);
        // wordsAt fills at most kMaxWordLength records into this array, and its count bounds the
        // loop below.
        OfflineDictionary::Word words[OfflineDictionary::kMaxWordLength];
        const int found = d->wordsAt(U("中国人"), true, words);
        for (int w = 0; w < found; ++w) {
            for (std::uint32_t k = 0; k < words[w].length; ++k)
                d->syllable(d->readingSyllable(words[w].key, k));
        }
    }
    // Most damage lands in strings, which stay readable.
    EXPECT_GT(opened, 100);
}

// A missing path fails with the path in the message; the file written to data/dict/cedict.bin is
// the one kOfflineDictionaryPath resolves to in the program folder.
TEST(OfflineDictionary, OpenSaysWhyAFileCannotBeUsed) {
    testing::TempProgramFolder folder;
    QString error;
    EXPECT_FALSE(OfflineDictionary::open(folder.path("missing.bin"), &error));
    EXPECT_TRUE(error.contains("missing.bin")) << error.toStdString();
    folder.writeBytes("data/dict/cedict.bin", testing::SmallDictionary().bytes());
    const auto d = OfflineDictionary::open(folder.paths().path(kOfflineDictionaryPath), &error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->lookupChinese(U("朋友")).entries.size(), 1);
}

// The data set's dictionary, when one has been built.
class BuiltDictionary : public ::testing::Test {
protected:
    // Adjacent string literals join VELMORA_TEST_DATA_DIR with the file name at compile time;
    // without the file every test of this fixture is skipped, not failed.
    void SetUp() override {
        const QString path = QStringLiteral(VELMORA_TEST_DATA_DIR "/dict/cedict.bin");
        if (!QFileInfo::exists(path)) GTEST_SKIP() << "no data set built";
        QString error;
        dictionary_ = OfflineDictionary::open(path, &error);
        ASSERT_TRUE(dictionary_) << error.toStdString();
    }
    std::shared_ptr<const OfflineDictionary> dictionary_;
};

TEST_F(BuiltDictionary, AnswersCommonLookups) {
    const ChineseMatch china = dictionary_->lookupChinese(U("中国"));
    EXPECT_EQ(china.length, 2);
    ASSERT_FALSE(china.entries.isEmpty());
    EXPECT_EQ(china.entries[0].pinyin(), U("Zhōng guó"));
    EXPECT_TRUE(china.entries[0].meanings.contains("China"));

    // Traditional input with more text after it: only 學習 matches, length 2.
    const ChineseMatch study = dictionary_->lookupChinese(U("學習漢語"));
    EXPECT_EQ(study.length, 2);
    ASSERT_FALSE(study.entries.isEmpty());
    EXPECT_EQ(study.entries[0].pinyin(), U("xué xí"));
    EXPECT_TRUE(study.entries[0].meanings.contains("to study"));

    QStringList readings;
    for (const DictionaryEntry& e : dictionary_->lookupChinese(U("行")).entries)
        readings << e.pinyin();
    EXPECT_EQ(readings.first(), U("xíng"));  // the reading of running text first
    EXPECT_TRUE(readings.contains(U("háng")));

    // Capped at three, the first must be 朋友; for "to study" the top five need only contain both
    // words, in any order.
    const QStringList friendWords = Headwords(dictionary_->lookupEnglish(U("friend"), 3));
    EXPECT_EQ(friendWords.value(0), U("朋友"));
    const QStringList studyWords = Headwords(dictionary_->lookupEnglish(U("to study"), 5));
    EXPECT_TRUE(studyWords.contains(U("学习"))) << studyWords.join(' ').toStdString();
    EXPECT_TRUE(studyWords.contains(U("研究"))) << studyWords.join(' ').toStdString();
}

}  // namespace
}  // namespace velmora
