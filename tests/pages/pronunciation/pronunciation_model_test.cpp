/*
 * Checks the pure functions of the pron namespace with gtest, against the built-in tables and
 * against short hand-written strings. Description records are found by key in a bar-separated
 * table and split into memo text and bracketed examples, and ArrangeExamples turns a box width
 * into columns. Index and syllable lookups map to sound file names, and the practice functions
 * fill a 28-slot, 14-speaker grid from a word list or a polyphonic line. The built-in tables are
 * read through function-local statics, so each one is loaded once and shared by every test that
 * uses it.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "pages/pronunciation/pronunciation_model.h"
#include "resources/builtin_tables.h"

using namespace velmora;
using namespace velmora::pron;

namespace {

const QString& Descriptions() {
    static const QString text = BuiltinTableText(QStringLiteral("descriptions"));
    return text;
}
const QString& Syllables() {
    static const QString text = BuiltinTableText(QStringLiteral("syllables_by_initial"));
    return text;
}
// Trims the stored table and then puts exactly one space at each end, whatever whitespace the
// table itself starts or ends with.
const QString& Characters() {
    static const QString text = QLatin1Char(' ') +
                                BuiltinTableText(QStringLiteral("syllable_characters")).trimmed() +
                                QLatin1Char(' ');
    return text;
}

// Shorthand for literals holding tone-marked letters or Han characters.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QStringList Words(const QList<Example>& examples) {
    QStringList out;
    for (const Example& e : examples) out << e.word;
    return out;
}

}  // namespace

// ---- Description table ----

TEST(DescriptionTable, HoldsTheSixtyOneRecordsInLookupOrder) {
    // A key is the text between a bar and the next \r\n that holds no further bar, so each record
    // starts as "|key\r\n"; the 61 keys must appear in exactly this order.
    QStringList keys;
    static const QRegularExpression key(QStringLiteral("\\|([^\\r\\n|]+)\\r\\n"));
    for (auto it = key.globalMatch(Descriptions()); it.hasNext();) keys << it.next().captured(1);
    const QStringList expected =
        U("a o e i p u ü b m f d t n l g k h j q x z c s zh ch sh r y w ai ao an ang ou ong "
          "ei en er eng ie iu in ing ui un üe ün ia ua uo uai uan uang iao iou iang iong üan "
          "uei uen ueng")
            .split(QLatin1Char(' '));
    EXPECT_EQ(keys, expected);
    // The table closes with a bar after its last record.
    EXPECT_TRUE(Descriptions().trimmed().endsWith(QLatin1Char('|')));
}

TEST(DescriptionTable, RecordOfBIsAsQuoted) {
    // A record runs from its key up to the next bar, keeping the blank line, the two memo lines
    // with their trailing spaces and the bracketed examples, whose syllables are joined by
    // underscores.
    const QString expected =
        U("b\r\n\r\n"
          "发音时，双唇紧闭，口腔蓄气，然后气流冲破双唇阻碍，在口腔发生共鸣而发声。  \r\n"
          "Close tightly your lips with air in your mouth; then the breath break through your "
          "lips and make resonance inside the oral cavity.  \r\n"
          "[奔波bēn_bō,摆布bǎi_bù,宝贝bǎo_bèi,包办bāo_bàn,标兵biāo_bīng,白布bái_bù,"
          "辨别biàn_bié,卑鄙bēi_bǐ]\r\n");
    EXPECT_EQ(DescriptionRecord(Descriptions(), QStringLiteral("b")), expected);
}

TEST(DescriptionTable, ExampleCountsPerRecord) {
    const QStringList initials = U("b p m f d t n l g k h j q x zh ch sh r z c s").split(' ');
    // Each of the 21 initials has eight examples.
    for (const QString& key : initials) {
        EXPECT_EQ(SplitRecord(DescriptionRecord(Descriptions(), key)).examples.size(), 8)
            << key.toStdString();
    }
    // Exact counts for keys that differ from their group: y and w have none.
    const QList<std::pair<const char*, int>> exact = {
        {"y", 0}, {"w", 0}, {"er", 3}, {"in", 3}, {"uai", 2}, {"ueng", 1}, {"iong", 4}};
    for (const auto& [key, count] : exact) {
        EXPECT_EQ(SplitRecord(DescriptionRecord(Descriptions(), U(key))).examples.size(), count)
            << key;
    }
    // Finals have between one and six examples each.
    const QStringList finals = U("a o e i u ü er ai ei ao ou an en ia ie in ua uo üe ün ang eng "
                                 "ong iao iou ing uai uei uan uen üan iang iong uang ueng")
                                   .split(' ');
    for (const QString& key : finals) {
        const qsizetype n = SplitRecord(DescriptionRecord(Descriptions(), key)).examples.size();
        EXPECT_TRUE(n >= 1 && n <= 6) << key.toStdString() << " has " << n;
    }
}

TEST(DescriptionTable, EveryExampleIsTwoCharactersAndTwoMarkedSyllables) {
    // A syllable is lower-case letters, with or without tone marks, and nothing else.
    static const QRegularExpression syllable(QStringLiteral("^[a-zàáèéìíòóùúüāēěīōūǎǐǒǔǖǘǚǜ]+$"));
    static const QRegularExpression record(QStringLiteral("\\|([^\\r\\n|]+)\\r\\n"));
    for (auto it = record.globalMatch(Descriptions()); it.hasNext();) {
        const QString key = it.next().captured(1);
        for (const Example& e : SplitRecord(DescriptionRecord(Descriptions(), key)).examples) {
            ASSERT_EQ(e.word.size(), 2) << key.toStdString();
            EXPECT_TRUE(e.word.at(0).script() == QChar::Script_Han &&
                        e.word.at(1).script() == QChar::Script_Han)
                << e.word.toStdString();
            // The underscore in the table has become the single space between two syllables.
            const QStringList parts = e.pinyin.split(QLatin1Char(' '));
            ASSERT_EQ(parts.size(), 2) << e.pinyin.toStdString();
            for (const QString& p : parts) {
                EXPECT_TRUE(syllable.match(p).hasMatch()) << e.pinyin.toStdString();
            }
        }
    }
}

TEST(DescriptionTable, LookupTakesTheFirstRecordOfTheKey) {
    // "z" comes before "zh", "an" before "ang", "i" before "ia".
    EXPECT_TRUE(DescriptionRecord(Descriptions(), QStringLiteral("z")).startsWith(U("z\r\n")));
    // The first example of the z record is 自尊, so the record found is z's own and not zh's.
    EXPECT_EQ(
        Words(SplitRecord(DescriptionRecord(Descriptions(), QStringLiteral("z"))).examples).first(),
        U("自尊"));
    EXPECT_TRUE(DescriptionRecord(Descriptions(), QStringLiteral("an")).startsWith(U("an\r\n")));
    EXPECT_TRUE(DescriptionRecord(Descriptions(), QStringLiteral("i")).startsWith(U("i\r\n")));
}

TEST(DescriptionTable, AKeyWithoutARecordGivesAnEmptyMemo) {
    // ian has no record; the record of iang, which begins with its letters, is not taken.
    EXPECT_EQ(DescriptionRecord(Descriptions(), QStringLiteral("ian")), QString());
    EXPECT_EQ(DescriptionRecord(Descriptions(), QStringLiteral("x")).left(3),
              QStringLiteral("x\r\n"));
    // The same holds in a tiny table: key "a" does not match the record "ab".
    EXPECT_EQ(DescriptionRecord(QStringLiteral("|ab\r\n\r\nt\r\n|"), QStringLiteral("a")),
              QString());
    // An empty record splits into an empty memo and no examples.
    const RecordView view = SplitRecord(QString());
    EXPECT_TRUE(view.memoText.isEmpty());
    EXPECT_TRUE(view.examples.isEmpty());
}

TEST(RecordSplit, ExamplesAreCutFromTheMemo) {
    const RecordView view = SplitRecord(DescriptionRecord(Descriptions(), QStringLiteral("ch")));
    ASSERT_EQ(view.examples.size(), 8);
    EXPECT_EQ(view.examples[0].word, U("车床"));
    // The underscore of chē_chuáng is turned into a space, and the memo keeps everything before
    // the bracket.
    EXPECT_EQ(view.examples[0].pinyin, U("chē chuáng"));
    EXPECT_FALSE(view.memoText.contains(QLatin1Char('[')));
    EXPECT_TRUE(view.memoText.startsWith(U("ch\r\n\r\n发音时")));

    const RecordView b = SplitRecord(DescriptionRecord(Descriptions(), QStringLiteral("b")));
    EXPECT_EQ(b.examples[5].word, U("白布"));
    EXPECT_EQ(b.examples[5].pinyin, U("bái bù"));
}

// Examples are separated by a comma, a space or a tab, and "x,y" after the closing bracket is
// dropped; the memo is the record up to the bracket.
TEST(RecordSplit, SplitsAtCommasAndWhiteSpaceAndIgnoresTextAfterTheBracket) {
    const RecordView view =
        SplitRecord(U("k\r\n\r\nzh\r\nen\r\n[妈妈mā_ma, 爸爸bà_ba\t哥哥gē_ge] x,y"));
    EXPECT_EQ(Words(view.examples), QStringList({U("妈妈"), U("爸爸"), U("哥哥")}));
    EXPECT_EQ(view.memoText, U("k\r\n\r\nzh\r\nen\r\n"));
}

// A bracket at position 0, or no bracket at all, leaves the whole record as memo and no examples.
TEST(RecordSplit, ABracketAtTheStartOrNoneKeepsTheWholeRecord) {
    for (const QString& record : {U("[妈妈mā_ma]"), U("y\r\n\r\ntext\r\n")}) {
        const RecordView view = SplitRecord(record);
        EXPECT_EQ(view.memoText, record);
        EXPECT_TRUE(view.examples.isEmpty());
    }
}

TEST(ArrangeExamples, KeepsThePartsRowsWhenTheyFitAndNeverScrollsSideways) {
    struct Case {
        int boxWidth, entryWidth, perRow;
        int columns, width;
    };
    // The expected values fit this rule: columns is perRow capped at the number of whole entries
    // that fit, but at least one, and width is the box width divided by columns. So 420 / 200
    // gives 2 columns of 210, 150 / 200 gives 1 column of 150, and an entry width of 0 keeps
    // perRow, so 1000 / 3 gives 333.
    const Case cases[] = {
        {840, 200, 4, 4, 210},   // the designed four to a row
        {1500, 200, 4, 4, 375},  // a wide window spreads them out
        {420, 200, 4, 2, 210},   // 800 x 600: two to a row
        {150, 200, 4, 1, 150},   // narrower than one entry: one column, no wider than the box
        {720, 240, 3, 3, 240},   // finals: three to a row
        {1000, 0, 3, 3, 333},
    };
    for (const Case& c : cases) {
        const ExampleColumns got = ArrangeExamples(c.boxWidth, c.entryWidth, c.perRow);
        EXPECT_EQ(got.columns, c.columns) << c.boxWidth << " " << c.entryWidth;
        EXPECT_EQ(got.width, c.width) << c.boxWidth << " " << c.entryWidth;
    }
}

// ---- Model sounds ----

TEST(ModelSounds, InitialsAndFinals) {
    // Initial indexes 0 to 20 have model sounds; index 21, one past them, has none.
    EXPECT_EQ(InitialModelSound(0), QStringLiteral("bo1.mp3"));
    EXPECT_EQ(InitialModelSound(15), QStringLiteral("chi1.mp3"));
    EXPECT_EQ(InitialModelSound(20), QStringLiteral("si1.mp3"));
    EXPECT_EQ(InitialModelSound(21), QString());
    // CellIndex(1, 0) is index 15, the cell whose model sound is chi1.mp3.
    EXPECT_EQ(CellIndex(1, 0), 15);

    struct Case {
        int index;
        const char* sound;
        bool lesson;
    };
    // Final indexes 0 to 35 have model sounds; only some of them have a lesson, and index 36 has
    // neither.
    for (const Case& c :
         {Case{0, "a1.mp3", true}, Case{3, "yi1.mp3", true}, Case{5, "yu1.mp3", true},
          Case{6, "er2.mp3", true}, Case{13, "ya1.mp3", false}, Case{18, "yue1.mp3", true},
          Case{25, "yan1.mp3", false}, Case{26, "ying1.mp3", true}, Case{29, "wan1.mp3", false},
          Case{33, "yong1.mp3", false}, Case{35, "weng1.mp3", false}}) {
        EXPECT_EQ(FinalModelSound(c.index), QString::fromLatin1(c.sound)) << c.index;
        EXPECT_EQ(FinalLessonEnabled(c.index), c.lesson) << c.index;
    }
    EXPECT_EQ(FinalModelSound(36), QString());
    EXPECT_FALSE(FinalLessonEnabled(36));
    EXPECT_EQ(LessonCaption(QStringLiteral("ch")), QStringLiteral("View Lesson About - ch"));
}

// ---- Syllable spelling ----

TEST(SyllableTable, ListsTheSyllablesOfAKey) {
    // A key lists only its own syllables: h has 19 syllables and none of them belongs to zh, l
    // includes the ü forms, and an unknown or empty key gives an empty list.
    EXPECT_EQ(SyllablesOf(Syllables(), QStringLiteral("o")), QStringList({"o", "ou"}));
    const QStringList h = SyllablesOf(Syllables(), QStringLiteral("h"));
    EXPECT_EQ(h.size(), 19);
    EXPECT_EQ(h.first(), QStringLiteral("ha"));
    EXPECT_FALSE(h.contains(QStringLiteral("zhe")));
    const QStringList l = SyllablesOf(Syllables(), QStringLiteral("l"));
    EXPECT_EQ(l.size(), 25);
    EXPECT_TRUE(l.contains(U("lü")));
    EXPECT_TRUE(l.contains(U("lüe")));
    EXPECT_EQ(SyllablesOf(Syllables(), QStringLiteral("b")).last(), QStringLiteral("bu"));
    EXPECT_EQ(SyllablesOf(Syllables(), QStringLiteral("zh")).size(), 20);
    EXPECT_TRUE(SyllablesOf(Syllables(), QStringLiteral("v")).isEmpty());
    EXPECT_TRUE(SyllablesOf(Syllables(), QString()).isEmpty());
}

TEST(SyllableTable, ASyllableWithoutItsSpaceIsNotListed) {
    // Each listed syllable must be followed by a space: xa is listed, xb ends at \r\n and is
    // dropped.
    EXPECT_EQ(SyllablesOf(QStringLiteral("@x@xa xb\r\n@"), QStringLiteral("x")),
              QStringList({"xa"}));
}

TEST(CharacterTable, CharacterAndSoundName) {
    struct Case {
        const char* syllable;
        const char* character;
        const char* sound;
    };
    // Sound names write ü as v in lü and nü (lv3, nv3) but as u in lüe (lue4), and a neutral tone
    // is 0, as in me0.
    for (const Case& c :
         {Case{"ba", "巴", "ba1"}, Case{"bu", "不", "bu4"}, Case{"de", "德", "de2"},
          Case{"me", "么", "me0"}, Case{"lü", "旅", "lv3"}, Case{"nü", "女", "nv3"},
          Case{"lüe", "略", "lue4"}, Case{"e", "鹅", "e2"}, Case{"zhuo", "桌", "zhuo1"}}) {
        const SyllableEntry entry = LookupSyllable(Characters(), U(c.syllable));
        EXPECT_TRUE(entry.found) << c.syllable;
        EXPECT_EQ(entry.character, U(c.character)) << c.syllable;
        EXPECT_EQ(entry.soundName, U(c.sound)) << c.syllable;
    }
    EXPECT_FALSE(LookupSyllable(Characters(), QStringLiteral("xyz")).found);
    // An entry without a tone digit names no sound.
    const SyllableEntry kei = LookupSyllable(Characters(), QStringLiteral("kei"));
    EXPECT_TRUE(kei.found);
    EXPECT_TRUE(kei.soundName.isEmpty());
}

TEST(CharacterTable, EverySyllableOfTheSyllableTableHasAToneDigit) {
    // Keys are the letters between two @ signs; each syllable listed under any of them needs one
    // Han character and a sound name.
    static const QRegularExpression key(QStringLiteral("@([a-zü]+)@"));
    for (auto it = key.globalMatch(Syllables()); it.hasNext();) {
        const QString k = it.next().captured(1);
        for (const QString& s : SyllablesOf(Syllables(), k)) {
            // Its own entry, not a longer syllable that begins with it.
            const SyllableEntry entry = LookupSyllable(Characters(), s);
            ASSERT_EQ(entry.character.size(), 1) << s.toStdString();
            EXPECT_EQ(entry.character.at(0).script(), QChar::Script_Han) << s.toStdString();
            EXPECT_FALSE(entry.soundName.isEmpty()) << s.toStdString();
        }
    }
}

// ---- Practice ----

TEST(WordList, FillsOneSlotPerLineAndAPairPerSpeaker) {
    QStringList lines;
    // Ten lines fill slots 0 to 9, and speakers 0 to 4 show, one per pair of slots; speaker 3
    // reads slots 6 and 7 joined by a space.
    for (int i = 0; i < 10; ++i) lines << U("安然") + QStringLiteral("an%1 ran").arg(i);
    const PracticeGrid grid = FillFromWordList(lines);
    for (int i = 0; i < kSlotCount; ++i) {
        EXPECT_EQ(grid.words[i].isEmpty(), i >= 10) << i;
        EXPECT_EQ(grid.pinyins[i].isEmpty(), i >= 10) << i;
    }
    EXPECT_EQ(grid.pinyins[6], QStringLiteral("an6 ran"));
    for (int j = 0; j < kSpeakerCount; ++j) EXPECT_EQ(grid.speakers[j], j <= 4) << j;
    EXPECT_EQ(SpeakerText(grid.pinyins, 3, false), QStringLiteral("an6 ran an7 ran"));
}

TEST(WordList, SpeakersFollowTheLastLine) {
    struct Case {
        int lines;
        int lastSpeaker;
    };
    // The expected values follow lastSpeaker = (lines - 1) / 2, capped at 13 and at least 0: 5
    // lines give 2, and both 28 and 30 lines give 13; even an empty list shows speaker 0.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{5, 2}, Case{28, 13}, Case{30, 13}}) {
        QStringList lines;
        for (int i = 0; i < c.lines; ++i) lines << QStringLiteral("xx%1").arg(i);
        const PracticeGrid grid = FillFromWordList(lines);
        for (int j = 0; j < kSpeakerCount; ++j) {
            EXPECT_EQ(grid.speakers[j], j <= c.lastSpeaker) << c.lines << " lines, speaker " << j;
        }
    }
}

// The word is the first two characters and the reading is the rest cut to 15 characters, so "cháng
// chéng cháng chéng" keeps "cháng chéng chá"; lines past 27 are dropped.
TEST(WordList, LinesBeyondTheGridAreLeftOutAndPinyinIsCutAtFifteen) {
    QStringList lines;
    for (int i = 0; i < 30; ++i) lines << QStringLiteral("w%1p%1").arg(i, 2, 10, QLatin1Char('0'));
    lines[0] = U("长城cháng chéng cháng chéng");
    const PracticeGrid grid = FillFromWordList(lines);
    EXPECT_EQ(grid.words[0], U("长城"));
    EXPECT_EQ(grid.pinyins[0], U("cháng chéng chá"));
    EXPECT_EQ(grid.words[27], QStringLiteral("w2"));
    EXPECT_EQ(grid.pinyins[27], QStringLiteral("7p27"));
}

TEST(PolyphonicLine, ReadingsAndTheirExamples) {
    // The count digit comes first, each reading sits in parentheses and each example is a word
    // followed by its reading in brackets.
    const PolyphonicFill fill =
        FillFromPolyphonicLine(U("2(hǎo)好人[hǎo rén]好看[hǎo kàn](hào)爱好[ài hào]("));
    ASSERT_TRUE(fill.ok);
    const PracticeGrid& g = fill.grid;
    EXPECT_EQ(g.pinyins[0], U("hǎo"));
    EXPECT_EQ(g.words[0], QString());
    EXPECT_EQ(g.words[1], U("好人"));
    EXPECT_EQ(g.pinyins[1], U("hǎo rén"));
    EXPECT_EQ(g.words[2], U("好看"));
    EXPECT_EQ(g.pinyins[2], U("hǎo kàn"));
    EXPECT_EQ(g.pinyins[8], U("hào"));
    EXPECT_EQ(g.words[9], U("爱好"));
    EXPECT_EQ(g.pinyins[9], U("ài hào"));
    // A reading's speaker joins its six example slots (1, 2, 3, 5, 6, 7) with single spaces, so
    // two filled slots plus four empty ones leave four trailing blanks, and speaker 4's one
    // example leaves five.
    for (int j = 0; j < kSpeakerCount; ++j) EXPECT_EQ(g.speakers[j], j == 0 || j == 4) << j;
    EXPECT_EQ(SpeakerText(g.pinyins, 0, true), U("hǎo rén hǎo kàn    "));
    EXPECT_EQ(SpeakerText(g.pinyins, 4, true), U("ài hào     "));
}

// Examples fill slots 1, 2, 3, 5, 6 and 7, skipping slot 4; the seventh example has no slot.
TEST(PolyphonicLine, ExamplesSkipTheFirstColumnOfTheSecondRow) {
    QString line = QStringLiteral("1(a)");
    for (int c = 1; c <= 7; ++c) line += QStringLiteral("w%1[p%1]").arg(c);
    line += QLatin1Char('(');
    const PracticeGrid g = FillFromPolyphonicLine(line).grid;
    const QList<int> expected = {1, 2, 3, 5, 6, 7};
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(g.pinyins[expected[i]], QStringLiteral("p%1").arg(i + 1));
    }
    // The seventh example does not fit; slot 4 and the next reading's slot stay empty.
    EXPECT_EQ(g.words[4], QString());
    EXPECT_EQ(g.pinyins[8], QString());
    EXPECT_EQ(SpeakerText(g.pinyins, 0, true), QStringLiteral("p1 p2 p3 p4 p5 p6"));
}

TEST(PolyphonicLine, AtMostFourReadingsAndThreeExamplesForTheFourth) {
    // The count digit 6 asks for six readings, but readings sit only at slots 0, 8, 16 and 24. The
    // third reading's five examples fill 17, 18, 19, 21 and 22, leaving 23 empty, and the fourth
    // reading has room only for 25 to 27, so speakers 0, 4, 8 and 12 lead readings.
    QString line = QStringLiteral("6");
    for (int k = 0; k < 6; ++k) {
        line += QStringLiteral("(r%1)").arg(k);
        for (int c = 1; c <= 5; ++c) line += QStringLiteral("w[%1%2]").arg(k).arg(c);
    }
    line += QLatin1Char('(');
    const PracticeGrid g = FillFromPolyphonicLine(line).grid;
    EXPECT_EQ(g.pinyins[24], QStringLiteral("r3"));
    EXPECT_EQ(g.pinyins[25], QStringLiteral("31"));
    EXPECT_EQ(g.pinyins[27], QStringLiteral("33"));
    EXPECT_EQ(g.pinyins[16], QStringLiteral("r2"));
    EXPECT_EQ(g.pinyins[22], QStringLiteral("25"));
    EXPECT_EQ(g.pinyins[23], QString());
    for (int j = 0; j < kSpeakerCount; ++j) EXPECT_EQ(g.speakers[j], j % 4 == 0) << j;
    EXPECT_EQ(SpeakerText(g.pinyins, 12, true), QStringLiteral("31 32 33"));
    // Speakers other than the readings' keep the pair rule.
    EXPECT_EQ(SpeakerText(g.pinyins, 1, true), QStringLiteral("02 03"));
}

TEST(PolyphonicLine, TheLastReadingNeedsAFollowingParenthesis) {
    // The reading still fills slot 0, but its example is not taken without a parenthesis after it.
    const PracticeGrid g = FillFromPolyphonicLine(U("1(hǎo)好人[hǎo rén]")).grid;
    EXPECT_EQ(g.pinyins[0], U("hǎo"));
    EXPECT_EQ(g.words[1], QString());
}

TEST(PolyphonicLine, OnlyThreeHundredCharactersAfterTheDigitAreRead) {
    // The second reading lies past the first 300 characters, so slot 8 stays empty; speaker 4 is
    // still expected to show.
    const QString filler = QStringLiteral("x[y]").repeated(80);  // 320 characters
    const PracticeGrid g =
        FillFromPolyphonicLine(QStringLiteral("2(a)w[p]") + filler + QStringLiteral("(b)v[q]("))
            .grid;
    EXPECT_EQ(g.pinyins[0], QStringLiteral("a"));
    EXPECT_EQ(g.pinyins[8], QString());
    EXPECT_TRUE(g.speakers[4]);
}

TEST(PolyphonicLine, ALineWithoutALeadingDigitIsRejected) {
    // Both a line that starts with a parenthesis and an empty line give ok false, with every
    // reading empty and no speaker shown.
    for (const QString& line : {U("(hǎo)好人[hǎo rén]("), QString()}) {
        const PolyphonicFill fill = FillFromPolyphonicLine(line);
        EXPECT_FALSE(fill.ok);
        for (int j = 0; j < kSpeakerCount; ++j) EXPECT_FALSE(fill.grid.speakers[j]);
        for (const QString& p : fill.grid.pinyins) EXPECT_TRUE(p.isEmpty());
    }
}

TEST(ExerciseLists, ItemsAndFiles) {
    // The list sizes match the page's three lists; file names are relative paths with backslashes,
    // in data\exercise for comparisons and in data\exercise\by for discrimination.
    EXPECT_EQ(ComparisonExercises().size(), 23);
    EXPECT_EQ(DiscriminationExercises().size(), 10);
    EXPECT_EQ(PolyphonicCharacters().size(), 38);
    EXPECT_EQ(PolyphonicCharacters().last(), U("好"));
    EXPECT_EQ(ComparisonFile(QStringLiteral("en-eng")),
              QStringLiteral("data\\exercise\\en-eng.txt"));
    EXPECT_EQ(DiscriminationFile(QStringLiteral("x-sh")),
              QStringLiteral("data\\exercise\\by\\x-sh.txt"));
}
