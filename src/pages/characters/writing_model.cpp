/*
 * Stateless helpers for the writing page: fixed lesson and character lists, splitting a lesson
 * line into one-character items, and building the names of stroke animations and saved bitmaps.
 */
#include "pages/characters/writing_model.h"

#include "pinyin/char_tables.h"

namespace velmora::writing {

QStringList DesignLessonNames() {
    return {QStringLiteral("第一课"), QStringLiteral("第二课"), QStringLiteral("第三课"),
            QStringLiteral("第四课"), QStringLiteral("第五课"), QStringLiteral("第六课"),
            QStringLiteral("第七课"), QStringLiteral("第八课"), QStringLiteral("第九课"),
            QStringLiteral("第十课")};
}

QStringList EnglishLessonNames() {
    QStringList names;
    // Counts up to kLessonCount, from "Lesson 1" to "Lesson 10".
    for (int i = 1; i <= kLessonCount; ++i) names << QStringLiteral("Lesson %1").arg(i);
    return names;
}

QStringList DesignCharacters() {
    const QString first =
        QStringLiteral("一二三十人入八九七大天口日月山田土工上下小中王文火木手水");
    QStringList out;
    for (const QChar c : first) out << QString(c);
    return out;
}

std::optional<QStringList> LessonCharacters(const QStringList& lines, int lesson) {
    // A lesson out of range gives nullopt rather than an empty list, so the caller can tell the
    // two apart.
    if (lesson < 0 || lesson >= lines.size()) return std::nullopt;
    QStringList out;
    for (const QChar c : lines[lesson]) out << QString(c);
    return out;
}

QString AnimationName(const CharEntryTable& ws, QChar character, int lesson) {
    QString name =
        ws.LookupCharEntryBounded(character) + QLatin1Char('_') + QString::number(lesson);
    // Trimmed as the platform trims: blanks and control characters at both ends.
    qsizetype begin = 0;
    // Code units up to 0x20, the space and the C0 controls, are dropped from each end: " ab\t"
    // becomes "ab".
    qsizetype end = name.size();
    while (begin < end && name[begin].unicode() <= 0x20) ++begin;
    while (end > begin && name[end - 1].unicode() <= 0x20) --end;
    return name.mid(begin, end - begin);
}

QString BitmapFileName(const QString& chosen) {
    // "x.BMP" stays as it is; "x.png" becomes "x.png.bmp".
    if (chosen.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) return chosen;
    return chosen + QStringLiteral(".bmp");
}

}  // namespace velmora::writing
