#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The reading page's texts: where its files lie, its built-in title lists and tongue
// twisters, and how a poem or a joke is cut from its collection file. The page only binds
// these to its controls.
namespace velmora::reading {

// The files, relative to the program folder.
inline const QString kPoemsPath = QStringLiteral("data\\Poems\\poems.txt");
inline const QString kJokesPath = QStringLiteral("data\\xiaohua\\joke.txt");
inline const QString kTwistersPath = QStringLiteral("data\\cygs\\rkl.txt");
// The story of the idiom with this index in the title list, counted from 0.
QString IdiomStoryPath(int index);

// A poem or a joke is cut from a window of this many code units after its mark.
inline constexpr qsizetype kCutWindow = 4000;

// The poem with this number (its title's index from 0, plus 1): the text after the number
// written with three digits and one separator unit, up to the unit before the next poem's
// number, which is not shown. Empty when the next number does not occur within the window,
// and when the poem's own number does not occur at all.
QString CutPoem(QStringView poems, int number);

// The joke with this index: the text from the fifth unit after the "[" of its marker
// "[index]" (the marker and the units after it take five) up to the unit before the next
// "[", which is not shown. Empty when no "[" follows within the window, and when the
// marker does not occur at all.
QString CutJoke(QStringView jokes, int index);

// The title lists built into the page, in the order of the files.
QStringList IdiomTitles();
QStringList PoemTitles();
QStringList JokeTitles();
// The tongue-twister text the page holds until the file replaces it.
QStringList BuiltinTwisters();

}  // namespace velmora::reading
