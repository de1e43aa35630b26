#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace velmora::testing {

// A file of the built data set.
QString DataPath(const QString& relative);

// A whole-text table, descrambled when it is stored scrambled.
QString LoadTable(const QString& relative, bool scrambled);

// The sound name the syllable player asks for a tone-marked syllable (the longest tail that
// is a marked final of the tone table names the final; a neutral syllable keeps its letters
// and gets "0"); empty when no tail matches.
QString PlayerSoundName(const QString& syllable);

// The names the spelling page asks for a syllable of its tables in each tone.
QStringList SpellingSoundNames(const QString& syllable);

// Every syllable of the two built-in spelling tables.
QStringList SpellingSyllables();

// The syllables of the description table's example words.
QStringList DescriptionSyllables();

// The characters of the 3500 list, in order.
QStringList CommonCharacters();

}  // namespace velmora::testing
