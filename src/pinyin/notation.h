#pragma once

#include <QString>
#include <QStringView>

namespace velmora {

// The tone table (TntMemo8): entries "key digit (marked form) /", the key being a final
// with ü written as v; built into the program.
const QString& ToneTableText();

// The script g (U+0261) some data texts write for g.
inline constexpr char16_t kScriptG = u'\u0261';

// Every script g replaced by g, as shown or played.
QString ReplaceScriptG(QString text);

// The numbered form of one tone-marked syllable (mā -> ma1, nǚ -> nv3, neutral lü -> lü0),
// found through the longest tail of the syllable that the tone table holds as a marked
// form; an erhua syllable gets its r before the digit (nǎr -> nar3). Empty when no tail
// matches (a bare m, a capital marked vowel, punctuation glued on).
QString NumberedSyllable(QStringView syllable, QStringView toneTable = ToneTableText());

}  // namespace velmora
