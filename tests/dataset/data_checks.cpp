/*
 * Helpers for tests over the built data set: locating files under VELMORA_DATA_DIR, loading
 * tables, deriving the sound names asked for by the syllable player and the spelling page, and
 * collecting syllables from the built-in tables and characters from the 3500 list.
 */
#include "data_checks.h"

#include <QDir>
#include <QRegularExpression>

#include "pinyin/notation.h"
#include "resources/builtin_tables.h"
#include "services/text_files.h"

namespace velmora::testing {

QString DataPath(const QString& relative) {
    return QDir(QStringLiteral(VELMORA_DATA_DIR)).filePath(relative);
}

QString LoadTable(const QString& relative, bool scrambled) {
    const QString text = LoadUnicodeText(DataPath(relative), true);
    return scrambled ? DescrambleText(text) : text;
}

namespace {

// Marked form of a final in a tone (a or e first, then the o of ou, else the last vowel).
QString Mark(const QString& letters, int tone) {
    // Indexed by tone: tone 0 has no mark, and tones 1 to 4 each have their combining mark.
    static const QString marks[] = {QString(), QStringLiteral("\u0304"), QStringLiteral("\u0301"),
                                    QStringLiteral("\u030C"), QStringLiteral("\u0300")};
    QString plain = letters;
    plain.replace(QLatin1Char('v'), QStringLiteral("ü"));
    if (tone == 0) return plain;
    qsizetype at = plain.indexOf(QRegularExpression(QStringLiteral("[ae]")));
    if (at < 0) at = plain.indexOf(QStringLiteral("ou"));
    if (at < 0) at = plain.lastIndexOf(QRegularExpression(QStringLiteral("[iouü]")));
    // The mark goes right after the chosen vowel, and NFC composes the pair. For example, "hao" in
    // tone 3 finds a at index 1 and gives "hǎo".
    return (plain.left(at + 1) + marks[tone] + plain.mid(at + 1))
        .normalized(QString::NormalizationForm_C);
}

}  // namespace

QString PlayerSoundName(const QString& marked) {
    return NumberedSyllable(ReplaceScriptG(marked.normalized(QString::NormalizationForm_C)));
}

QStringList SpellingSoundNames(const QString& syllable) {
    QStringList names;
    for (int tone = 0; tone <= 4; ++tone) {
        // "lüe" gets "lue4" in every tone, and the duplicates are dropped below.
        QString name = syllable == QStringLiteral("lüe") ? QStringLiteral("lue4")
                                                         : syllable + QString::number(tone);
        names << name.replace(QStringLiteral("ü"), QStringLiteral("v"));
        names << PlayerSoundName(Mark(syllable, tone));
    }
    // Empty names come from PlayerSoundName when no tail matches.
    names.removeAll(QString());
    names.removeDuplicates();
    return names;
}

QStringList SpellingSyllables() {
    QSet<QString> set;
    const QString byInitial = BuiltinTableText(QStringLiteral("syllables_by_initial"));
    const QStringList records = byInitial.split(QLatin1Char('@'));
    // The '@'-separated records are taken from index 2 onward, every second one, and each is a
    // whitespace-separated list of syllables.
    for (qsizetype i = 2; i < records.size(); i += 2)
        for (const QString& s :
             records[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            set.insert(s);
    const QString characters = BuiltinTableText(QStringLiteral("syllable_characters"));
    // Captures the letters between a space and a following CJK character.
    static const QRegularExpression entry(QStringLiteral(" ([a-zêü]+)[\\x{3400}-\\x{9fff}]"));
    for (auto it = entry.globalMatch(characters); it.hasNext();) set.insert(it.next().captured(1));
    QStringList out(set.begin(), set.end());
    out.sort();
    return out;
}

QStringList DescriptionSyllables() {
    QStringList out;
    const QString table = BuiltinTableText(QStringLiteral("descriptions"));
    static const QRegularExpression line(QStringLiteral("\\[([^\\]\\r\\n]*)\\]"));
    for (auto it = line.globalMatch(table); it.hasNext();) {
        for (const QString& example : it.next().captured(1).split(
                 QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts))
            out << example.mid(2).split(QLatin1Char('_'), Qt::SkipEmptyParts);
    }
    return out;
}

QStringList CommonCharacters() {
    const QString list = LoadTable(QStringLiteral("xxnr/3500.txt"), false);
    QStringList out;
    // Takes every second character, skipping the separator that follows each character.
    for (qsizetype i = 0; i < list.size(); i += 2) out << list.mid(i, 1);
    return out;
}

}  // namespace velmora::testing
