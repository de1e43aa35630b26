#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The look-ups and text rules behind the four pronunciation pages: the description table
// of initials and finals, the model sounds, the syllable tables of the spelling page and
// the exercise formats of the practice page. The pages only bind these to their controls.
namespace velmora::pron {

// The index of a grid cell: the grids are 15 rows high and counted column by column.
inline int CellIndex(int column, int row) {
    return column * 15 + row;
}

// ---- Description table (initials and finals) ----

// The record of `key` as the description memo shows it: the table from the first key line
// "|" + key on, cut before the next "|". A key without a record gives an empty text (a key
// line must hold the whole key: ian does not find iang).
QString DescriptionRecord(const QString& table, const QString& key);

// One example word: two characters and their pinyin, syllables separated by spaces.
struct Example {
    QString word;
    QString pinyin;
};

// An example as the table writes it ("奔波bēn_bō").
Example ParseExample(const QString& entry);

// A record split into what the memo shows and its examples.
struct RecordView {
    QString memoText;         // the record without its example line
    QList<Example> examples;  // in table order
};

// Splits a record at its example line "[a,b,...]": the examples are the text between the
// first "[" and the first "]" split at commas and white space, and the memo keeps the text
// before "[". A record whose "[" is missing (or is its first character) keeps its whole text
// and has no examples.
RecordView SplitRecord(const QString& record);

// How the example entries share their box: up to `perRow` entries a row (the initials page
// puts four to a row, the finals page three), fewer when the box is too narrow for them,
// so that the box never scrolls sideways; the columns share the box's whole width.
inline constexpr int kInitialExamplesPerRow = 4;
inline constexpr int kFinalExamplesPerRow = 3;
struct ExampleColumns {
    int columns;
    int width;  // of each column
};
inline ExampleColumns ArrangeExamples(int boxWidth, int entryWidth, int perRow) {
    const int fit = entryWidth > 0 ? boxWidth / entryWidth : perRow;
    const int columns = fit < 1 ? 1 : (fit > perRow ? perRow : fit);
    return {columns, boxWidth / columns};
}

// ---- Initials ----

inline constexpr int kInitialCount = 21;
// The model sound file of initial `index` (0..20), "bo1.mp3" for b; empty beyond.
QString InitialModelSound(int index);

// ---- Finals ----

inline constexpr int kFinalCount = 36;
// The model sound file of final `index` (0..35), "a1.mp3" for a; empty beyond.
QString FinalModelSound(int index);
// Whether the lesson button is enabled for final `index`.
bool FinalLessonEnabled(int index);

// The caption of the lesson buttons for a cell text.
QString LessonCaption(const QString& cellText);

// ---- Syllable spelling ----

// The syllables listed for an initial (or a, o, e, y) in the syllable table: the record found
// by the first key + "@", each syllable followed by one space. A key without a record gives
// nothing.
QStringList SyllablesOf(const QString& table, const QString& key);

// A syllable's entry in the character-and-tone table.
struct SyllableEntry {
    bool found = false;
    QString character;  // the one character read with it
    QString soundName;  // numbered sound name ("ba1", "lv3", "lue4"); empty without a tone
};
// Looks a syllable up by the first " " + syllable. Its sound name is the syllable with the
// tone digit, ü written v, except lüe, whose sound is lue4.
SyllableEntry LookupSyllable(const QString& table, const QString& syllable);

// ---- Practice ----

inline constexpr int kSlotCount = 28;
inline constexpr int kSpeakerCount = 14;

// The contents of the practice grid: 28 word and pinyin slots and which speakers show.
struct PracticeGrid {
    std::array<QString, kSlotCount> words;
    std::array<QString, kSlotCount> pinyins;
    std::array<bool, kSpeakerCount> speakers{};
};

// Fills the grid from the lines of a word-list file: line j gives slot j (its first two
// characters the word, the next fifteen at most its pinyin); lines beyond the 28 slots are
// left out. Speakers 0 to (last line)/2 show, speaker 0 even for an empty list.
PracticeGrid FillFromWordList(const QStringList& lines);

// The outcome of reading one line of the polyphonic-character file.
struct PolyphonicFill {
    PracticeGrid grid;  // cleared when the line cannot be read
    bool ok = false;    // false when the line does not start with a digit
};
// Fills the grid from one line of the polyphonic-character file: a digit (the readings),
// then per reading "(" reading ")" and its examples word[pinyin]... up to the next "(".
// Reading k takes pinyin slot 8k and its examples the slots 8k+1, 2, 3, 5, 6, 7; the grid
// holds four readings, six examples for each of the first three and three for the fourth,
// and what does not fit is left out. Only the first 300 characters after the digit count.
PolyphonicFill FillFromPolyphonicLine(const QString& line);

// The text speaker j speaks from the pinyin slots: slots 2j and 2j + 1 joined by a space;
// in polyphonic mode speakers 0, 4 and 8 speak the six example slots of their reading and
// speaker 12 the slots 25 to 27, joined by single spaces.
QString SpeakerText(const std::array<QString, kSlotCount>& pinyins, int j, bool polyphonic);

// The exercise lists and their files (relative to the program folder).
const QStringList& ComparisonExercises();
const QStringList& DiscriminationExercises();
const QStringList& PolyphonicCharacters();
QString ComparisonFile(const QString& item);
QString DiscriminationFile(const QString& item);
QString PolyphonicFile();
// The word list loaded when the practice page is entered.
QString FirstExerciseFile();

}  // namespace velmora::pron
