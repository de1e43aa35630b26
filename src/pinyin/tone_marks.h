#pragma once

#include <QString>
#include <QStringView>

namespace velmora {

// The tone-marked form of one numbered syllable as dictionaries write it: "zhong1" ->
// "zhōng", "lu:e4" and "lve4" -> "lüè", "Ma5" -> "Ma", "ng2" -> "ńg". The mark goes on a
// or e, else on the o of ou, else on the last vowel, else on the first m or n. Anything
// that is not letters followed by a tone digit 1 to 5 is given back unchanged.
QString MarkSyllable(QStringView numbered);

// The same for every blank-separated syllable of a reading: "Zhong1 guo2" -> "Zhōng guó".
QString MarkPinyin(QStringView numbered);

// The tone of a numbered syllable: 1 to 4, 5 for the neutral tone, 0 when it has no digit.
int SyllableTone(QStringView numbered);

// The tone of a tone-marked syllable: 1 to 4 by its mark, 5 when it has letters and no mark,
// 0 when it is empty.
int MarkedTone(QStringView marked);

}  // namespace velmora
