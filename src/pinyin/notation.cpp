#include "pinyin/notation.h"

#include "resources/builtin_tables.h"

namespace velmora {

const QString& ToneTableText() {
    static const QString text = BuiltinTableText(QStringLiteral("tone_table"));
    return text;
}

QString ReplaceScriptG(QString text) {
    text.replace(QChar(kScriptG), QLatin1Char('g'));
    return text;
}

QString NumberedSyllable(QStringView syllable, QStringView toneTable) {
    const qsizetype length = syllable.size();
    QString pattern;
    pattern.reserve(length + 2);
    for (qsizetype k = length; k >= 1; --k) {
        // The longest tail that stands as "(tail)" in the table wins: āng before ā.
        pattern.clear();
        pattern += QLatin1Char('(');
        pattern += syllable.right(k);
        pattern += QLatin1Char(')');
        const qsizetype p = toneTable.indexOf(pattern);
        if (p < 0) continue;
        // Key and marked form have the same length, so the k + 1 units before "(" are
        // the entry's key and its tone digit.
        const qsizetype from = qMax<qsizetype>(0, p - (k + 1));
        QString numbered = syllable.left(length - k).toString();
        numbered += toneTable.mid(from, p - from);
        // The neutral tone keeps the letters as written (lü0, not lv0).
        if (numbered.contains(QLatin1Char('0'))) numbered = syllable.toString() + QLatin1Char('0');
        return numbered;
    }
    // Erhua (nǎr, huār): the syllable without its r names the sound, the r going back in
    // before the digit (nar3, huar1); a neutral one keeps its letters (huar0).
    if (length > 1 && syllable.endsWith(QLatin1Char('r'))) {
        const QString base = NumberedSyllable(syllable.left(length - 1), toneTable);
        if (base.isEmpty()) return {};
        if (base.endsWith(QLatin1Char('0'))) return syllable.toString() + QLatin1Char('0');
        return base.left(base.size() - 1) + QLatin1Char('r') + base.right(1);
    }
    return {};
}

}  // namespace velmora
