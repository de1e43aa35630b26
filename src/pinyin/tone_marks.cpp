/*
 * Turns numbered pinyin into tone-marked pinyin and reads the tone back from either form.
 * MarkSyllable rewrites u: and v as ü and keeps only letters. It inserts a combining mark from
 * kToneMarks after the chosen letter, then composes the result with NFC. MarkPinyin applies
 * MarkSyllable to each blank-separated piece, and MarkedTone decomposes with NFD to look for those
 * same marks.
 */
#include "pinyin/tone_marks.h"

namespace velmora {

namespace {

// Combining macron, acute, caron and grave, indexed by tone minus one, so tone 3 picks U+030C.
constexpr char16_t kToneMarks[] = {u'\u0304', u'\u0301', u'\u030C', u'\u0300'};

bool IsAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool IsVowel(QChar lower) {
    return lower == QLatin1Char('i') || lower == QLatin1Char('o') || lower == QLatin1Char('u') ||
           lower == QChar(u'ü');
}

}  // namespace

int SyllableTone(QStringView numbered) {
    if (numbered.isEmpty()) return 0;
    // Only the last unit counts: "ma3" gives 3, while "ma" or "ma6" gives 0.
    const char16_t last = numbered.back().unicode();
    return last >= u'1' && last <= u'5' ? last - u'0' : 0;
}

int MarkedTone(QStringView marked) {
    // Decomposition splits a precomposed letter such as ā into a plus U+0304, so one scan finds
    // every mark.
    const QString plain = marked.toString().normalized(QString::NormalizationForm_D);
    for (const QChar c : plain) {
        for (int t = 0; t < 4; ++t) {
            if (c.unicode() == kToneMarks[t]) return t + 1;
        }
    }
    return marked.trimmed().isEmpty() ? 0 : 5;
}

QString MarkSyllable(QStringView numbered) {
    const int tone = SyllableTone(numbered);
    // A lone digit such as "3" has no letters and comes back unchanged.
    if (tone == 0 || numbered.size() < 2) return numbered.toString();
    QString letters;
    letters.reserve(numbered.size());
    const QStringView body = numbered.chopped(1);
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('u') && i + 1 < body.size() && body[i + 1] == QLatin1Char(':')) {
            letters += QChar(u'ü');
            ++i;
        } else if (c == QLatin1Char('U') && i + 1 < body.size() &&
                   body[i + 1] == QLatin1Char(':')) {
            letters += QChar(u'Ü');
            ++i;
        } else if (c == QLatin1Char('v')) {
            letters += QChar(u'ü');
        } else if (c == QLatin1Char('V')) {
            letters += QChar(u'Ü');
        } else if (IsAsciiLetter(c) || c == QChar(u'ü') || c == QChar(u'Ü') || c == QChar(u'ê') ||
                   c == QChar(u'Ê')) {
            letters += c;
        } else {
            return numbered.toString();
        }
    }
    if (tone == 5) return letters;

    const QString lower = letters.toLower();
    qsizetype at = -1;
    // The first a, e or ê wins, so "xue2" puts its mark on the e.
    for (qsizetype i = 0; i < lower.size() && at < 0; ++i) {
        if (lower[i] == QLatin1Char('a') || lower[i] == QLatin1Char('e') || lower[i] == QChar(u'ê'))
            at = i;
    }
    if (at < 0) {
        const qsizetype ou = lower.indexOf(QLatin1String("ou"));
        if (ou >= 0) at = ou;
    }
    // The last vowel is taken from the end: for "gui4" this is the i, giving "guì".
    for (qsizetype i = lower.size() - 1; i >= 0 && at < 0; --i) {
        if (IsVowel(lower[i])) at = i;
    }
    for (qsizetype i = 0; i < lower.size() && at < 0; ++i) {
        if (lower[i] == QLatin1Char('m') || lower[i] == QLatin1Char('n')) at = i;
    }
    if (at < 0) return letters;
    // For "zhong1" there is no a or e and no ou, so the o at index 2 is chosen. The mark goes in
    // at index 3, and NFC composes the pair into "zhōng".
    letters.insert(at + 1, QChar(kToneMarks[tone - 1]));
    return letters.normalized(QString::NormalizationForm_C);
}

QString MarkPinyin(QStringView numbered) {
    QString out;
    out.reserve(numbered.size());
    qsizetype start = 0;
    // The test uses <= so that a trailing blank still yields a final empty piece: "a1 " becomes "ā
    // ".
    while (start <= numbered.size()) {
        qsizetype end = numbered.indexOf(QLatin1Char(' '), start);
        if (end < 0) end = numbered.size();
        if (start > 0) out += QLatin1Char(' ');
        out += MarkSyllable(numbered.sliced(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace velmora
