/*
 * Implements the pronunciation look-ups as pure functions over text tables and exercise lines.
 * Descriptions are found by "|" + key, syllable lists by key + "@", and characters with their
 * tones by " " + syllable. The practice grid is filled either from a word list, one slot per line,
 * or from one polyphonic line, one reading per 8 slots. SpeakerText then reads the filled pinyin
 * slots back out. Nothing here keeps state between calls; the exercise lists are function-local
 * statics built on first use.
 */
#include "pages/pronunciation/pronunciation_model.h"

#include <QRegularExpression>

namespace velmora::pron {

namespace {

// Model sounds of the initials, in grid order: the initial with the vowel it is taught with.
constexpr const char* kInitialSounds[kInitialCount] = {
    "bo1", "po1", "mo1", "fo1",  "de1",  "te1",  "ne1", "le1", "ge1", "ke1", "he1",
    "ji1", "qi1", "xi1", "zhi1", "chi1", "shi1", "ri1", "zi1", "ci1", "si1"};

// Model sounds of the finals (their stand-alone spelling) and whether a lesson exists.
struct FinalSpec {
    const char* sound;
    bool lesson;
};
constexpr FinalSpec kFinals[kFinalCount] = {
    {"a1", true},    {"o1", true},     {"e1", true},     {"yi1", true},    {"wu1", true},
    {"yu1", true},   {"er2", true},    {"ai1", true},    {"ei1", true},    {"ao1", true},
    {"ou1", true},   {"an1", true},    {"en1", true},    {"ya1", false},   {"ye1", true},
    {"yin1", true},  {"wa1", false},   {"wo1", false},   {"yue1", true},   {"yun1", true},
    {"ang1", true},  {"eng1", true},   {"ong1", true},   {"yao1", false},  {"you1", false},
    {"yan1", false}, {"ying1", true},  {"wai1", false},  {"wei1", false},  {"wan1", false},
    {"wen1", false}, {"yuan1", false}, {"yang1", false}, {"yong1", false}, {"wang1", false},
    {"weng1", false}};

// The slots of a reading's examples skip the first column of its second row.
int ExampleSlot(int reading, int c) {
    // Reading k's examples c = 1.. start at 8k + 1; the second row's first column (8k + 4) is
    // skipped. For k = 0 the examples land in slots 1, 2, 3, 5, 6, 7, and for k = 1 in slots 9,
    // 10, 11, 13, 14, 15.
    int slot = 8 * reading + c;
    switch (slot) {
        case 4:
        case 5:
        case 6:
        case 7:
        case 12:
        case 13:
        case 14:
        case 20:
        case 21:
        case 22:
        case 24:
            ++slot;
            break;
        default:
            break;
    }
    return slot;
}

bool IsAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

QString DescriptionRecord(const QString& table, const QString& key) {
    // The key line must hold the whole key, so that ian (which has no record) does not
    // find iang. From just after the "|" (or, for a missing key, from the table's start) up
    // to the next "|": a missing key thus yields the empty text before the first record.
    const QString needle = QLatin1Char('|') + key;
    // Each hit is checked for what follows it: a match ends only at the table's end or at a line
    // break. "|ian" found inside "|iang" sees "g" after it and moves on.
    qsizetype bar = table.indexOf(needle);
    while (bar >= 0) {
        const qsizetype after = bar + needle.size();
        if (after >= table.size() || table.at(after) == QLatin1Char('\r') ||
            table.at(after) == QLatin1Char('\n')) {
            break;
        }
        bar = table.indexOf(needle, bar + 1);
    }
    // When nothing matched, bar is -1, so mid(0) takes the whole table and the cut below leaves
    // the text before its first "|".
    QString record = table.mid(bar + 1);
    const qsizetype next = record.indexOf(QLatin1Char('|'));
    if (next >= 0) record.truncate(next);
    return record;
}

Example ParseExample(const QString& entry) {
    // "奔波bēn_bō" gives the word "奔波" and the pinyin "bēn bō": the word is always exactly two
    // characters.
    QString pinyin = entry.mid(2);
    pinyin.replace(QLatin1Char('_'), QLatin1Char(' '));
    return {entry.left(2), pinyin};
}

RecordView SplitRecord(const QString& record) {
    RecordView view;
    const qsizetype open = record.indexOf(QLatin1Char('['));
    // -1 (no "[") and 0 (a record that starts with "[") both fall here, so neither yields
    // examples.
    if (open < 1) {
        view.memoText = record;
        return view;
    }
    const qsizetype close = record.indexOf(QLatin1Char(']'));
    // A "]" missing or before "[" leaves no examples, but the memo is still cut at "[".
    if (close > open) {
        static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
        const QStringList entries =
            record.mid(open + 1, close - open - 1).split(separators, Qt::SkipEmptyParts);
        for (const QString& entry : entries) view.examples.append(ParseExample(entry));
    }
    view.memoText = record.left(open);
    return view;
}

QString InitialModelSound(int index) {
    if (index < 0 || index >= kInitialCount) return {};
    return QString::fromLatin1(kInitialSounds[index]) + QStringLiteral(".mp3");
}

QString FinalModelSound(int index) {
    if (index < 0 || index >= kFinalCount) return {};
    return QString::fromLatin1(kFinals[index].sound) + QStringLiteral(".mp3");
}

bool FinalLessonEnabled(int index) {
    return index >= 0 && index < kFinalCount && kFinals[index].lesson;
}

QString LessonCaption(const QString& cellText) {
    return QStringLiteral("View Lesson About - ") + cellText;
}

QStringList SyllablesOf(const QString& table, const QString& key) {
    QStringList out;
    if (key.isEmpty()) return out;
    // Only the first occurrence of key + "@" is used. The record runs from just after the "@" up
    // to the next "@".
    const qsizetype at = table.indexOf(key + QLatin1Char('@'));
    if (at < 0) return out;
    QString piece = table.mid(at + key.size() + 1);
    const qsizetype end = piece.indexOf(QLatin1Char('@'));
    if (end >= 0) piece.truncate(end);
    // Each syllable ends at its space; text after the last space (the line break) is not one.
    qsizetype from = 0;
    // For a piece "ba bo bi \r\np" this yields ba, bo and bi. The tail after the last space (the
    // line break and the next key) is dropped.
    for (;;) {
        const qsizetype space = piece.indexOf(QLatin1Char(' '), from);
        if (space < 0) break;
        out.append(piece.mid(from, space - from));
        from = space + 1;
    }
    return out;
}

SyllableEntry LookupSyllable(const QString& table, const QString& syllable) {
    SyllableEntry entry;
    if (syllable.isEmpty()) return entry;
    const qsizetype at = table.indexOf(QLatin1Char(' ') + syllable);
    if (at < 0) return entry;
    // The table writes each syllable directly followed by its one character and then a tone digit.
    // For " ba巴1", charAt points at 巴 and the tone is 1.
    const qsizetype charAt = at + 1 + syllable.size();
    entry.found = true;
    entry.character = table.mid(charAt, 1);
    // Reading past the end gives a null QChar, which is no digit, so the entry keeps its character
    // but gets no sound name.
    const QChar tone = charAt + 1 < table.size() ? table.at(charAt + 1) : QChar();
    if (!IsAsciiDigit(tone)) return entry;
    QString name = syllable + tone;
    // The recorded file of lüe is named without the v.
    if (syllable == QStringLiteral("lüe")) name = QStringLiteral("lue4");
    name.replace(QStringLiteral("ü"), QStringLiteral("v"));
    entry.soundName = name;
    return entry;
}

PracticeGrid FillFromWordList(const QStringList& lines) {
    PracticeGrid grid;
    // last is the index of the last slot filled: 5 lines give 4, 40 lines give 27, and an empty
    // list gives -1.
    const int last = static_cast<int>(qMin<qsizetype>(lines.size(), kSlotCount)) - 1;
    for (int j = 0; j <= last; ++j) {
        grid.words[j] = lines[j].left(2);
        grid.pinyins[j] = lines[j].mid(2, 15);
    }
    // Each speaker covers two slots, so 5 lines (last = 4) show speakers 0 to 2. qMax keeps
    // speaker 0 for an empty list.
    for (int s = 0; s <= qMax(0, last) / 2; ++s) grid.speakers[s] = true;
    return grid;
}

PolyphonicFill FillFromPolyphonicLine(const QString& line) {
    PolyphonicFill fill;
    if (line.isEmpty() || !IsAsciiDigit(line.at(0))) return fill;
    fill.ok = true;
    PracticeGrid& grid = fill.grid;
    // A leading digit above 4 is capped at 4, the number of readings the grid holds. "0" reads as
    // ok with an empty grid.
    const int readings = qMin(line.at(0).digitValue(), 4);
    // Speaker 4k is the speaker of reading k's row pair (slots 8k to 8k + 7).
    for (int k = 0; k < readings; ++k) grid.speakers[4 * k] = true;

    QString rest = line.mid(1, 300);
    for (int k = 0; k < readings; ++k) {
        const qsizetype open = rest.indexOf(QLatin1Char('('));
        const qsizetype close = open < 0 ? -1 : rest.indexOf(QLatin1Char(')'), open);
        if (close < 0) break;
        // For "2(bēi)背包[bēi bāo]…(bèi)…", reading 0 puts "bēi" in slot 0.
        grid.pinyins[8 * k] = rest.mid(open + 1, close - open - 1);
        rest = rest.mid(close + 1);
        // A reading's examples run up to the next "("; without one they are not shown.
        const qsizetype next = rest.indexOf(QLatin1Char('('));
        // Without a later "(", the text after the last reading is dropped, so that reading shows
        // only its pinyin.
        QString examples = next < 0 ? QString() : rest.left(next);
        rest = next < 0 ? QString() : rest.mid(next);

        const int maxExamples = k < 3 ? 6 : 3;
        for (int c = 1; c <= maxExamples && !examples.isEmpty(); ++c) {
            const qsizetype bracket = examples.indexOf(QLatin1Char('['));
            const qsizetype endBracket =
                bracket < 0 ? -1 : examples.indexOf(QLatin1Char(']'), bracket);
            if (endBracket < 0) break;
            const int slot = ExampleSlot(k, c);
            // The word is all text before "[", so anything between entries becomes part of the
            // next word. Here "背包" lands in slot 1 with "bēi bāo".
            grid.words[slot] = examples.left(bracket);
            grid.pinyins[slot] = examples.mid(bracket + 1, endBracket - bracket - 1);
            examples = examples.mid(endBracket + 1);
        }
    }
    return fill;
}

QString SpeakerText(const std::array<QString, kSlotCount>& pinyins, int j, bool polyphonic) {
    if (j < 0 || j >= kSpeakerCount) return {};
    // In polyphonic mode speakers 0, 4, 8 and 12 stand for whole readings; other speakers keep the
    // pair rule below.
    if (polyphonic && j % 4 == 0) {
        const int k = j / 4;
        const QList<int> sources =
            k < 3 ? QList<int>{8 * k + 1, 8 * k + 2, 8 * k + 3, 8 * k + 5, 8 * k + 6, 8 * k + 7}
                  : QList<int>{25, 26, 27};
        QStringList parts;
        for (int slot : sources) parts.append(pinyins[slot]);
        return parts.join(QLatin1Char(' '));
    }
    // Speaker j covers slots 2j and 2j + 1: speaker 5 speaks slots 10 and 11, and speaker 13
    // speaks slots 26 and 27.
    return pinyins[2 * j] + QLatin1Char(' ') + pinyins[2 * j + 1];
}

const QStringList& ComparisonExercises() {
    static const QStringList items = {
        QStringLiteral("an-an"),   QStringLiteral("an-ang"),  QStringLiteral("ang-an"),
        QStringLiteral("ang-ang"), QStringLiteral("c-ch"),    QStringLiteral("ch-c"),
        QStringLiteral("en-en"),   QStringLiteral("en-eng"),  QStringLiteral("eng-en"),
        QStringLiteral("eng-eng"), QStringLiteral("in-in"),   QStringLiteral("in-ing"),
        QStringLiteral("ing-in"),  QStringLiteral("ing-ing"), QStringLiteral("l-l"),
        QStringLiteral("l-n"),     QStringLiteral("n-l"),     QStringLiteral("n-n"),
        QStringLiteral("ong-ong"), QStringLiteral("s-sh"),    QStringLiteral("sh-s"),
        QStringLiteral("z-zh"),    QStringLiteral("zh-z")};
    return items;
}

const QStringList& DiscriminationExercises() {
    static const QStringList items = {QStringLiteral("an-ang"), QStringLiteral("ch-c"),
                                      QStringLiteral("en-eng"), QStringLiteral("j-zh"),
                                      QStringLiteral("n-l"),    QStringLiteral("q-ch"),
                                      QStringLiteral("sh-s"),   QStringLiteral("uan-uang"),
                                      QStringLiteral("zh-z"),   QStringLiteral("x-sh")};
    return items;
}

const QStringList& PolyphonicCharacters() {
    static const QStringList items =
        QStringLiteral(
            "阿 背 奔 别 屏 卜 刨 参 藏 曾 差 颤 场 朝 称 重 臭 处 畜 揣 传 创 答 "
            "担 弹 当 倒 的 得 调 恶 分 缝 干 更 勾 行 好")
            .split(QLatin1Char(' '));
    return items;
}

// Each item maps to a path relative to the program folder, written with backslashes: "an-an"
// becomes data\exercise\an-an.txt.
QString ComparisonFile(const QString& item) {
    return QStringLiteral("data\\exercise\\") + item + QStringLiteral(".txt");
}

QString DiscriminationFile(const QString& item) {
    return QStringLiteral("data\\exercise\\by\\") + item + QStringLiteral(".txt");
}

QString PolyphonicFile() {
    return QStringLiteral("data\\exercise\\dyz\\dyz.txt");
}

QString FirstExerciseFile() {
    // This is the first comparison item, so the page opens on data\exercise\an-an.txt.
    return ComparisonFile(ComparisonExercises().first());
}

}  // namespace velmora::pron
