#include "pages/characters/reading_model.h"

#include <algorithm>

#include "resources/builtin_tables.h"

namespace velmora::reading {

namespace {

// The units of the window from `start` (counted from 0) up to the unit before `end` of the
// window, which is the first unit of the next mark; empty when the mark is not found.
QString CutBefore(QStringView text, qsizetype start, QStringView endMark) {
    if (start >= text.size()) return {};
    const QStringView window = text.sliced(start, std::min(kCutWindow, text.size() - start));
    const qsizetype end = window.indexOf(endMark);
    if (end < 1) return {};
    return window.first(end - 1).toString();
}

QString ThreeDigits(int n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

}  // namespace

QString IdiomStoryPath(int index) {
    return QStringLiteral("data\\cygs\\%1.txt").arg(index);
}

QString CutPoem(QStringView poems, int number) {
    const qsizetype at = poems.indexOf(ThreeDigits(number));
    // A number that is not there would cut from the start of the file: show nothing.
    if (at < 0) return {};
    return CutBefore(poems, at + 4, ThreeDigits(number + 1));
}

QString CutJoke(QStringView jokes, int index) {
    const qsizetype at = jokes.indexOf(QStringLiteral("[%1]").arg(index));
    if (at < 0) return {};
    return CutBefore(jokes, at + 5, u"[");
}

QStringList IdiomTitles() {
    return BuiltinTableLines(QStringLiteral("kyyd_idioms"));
}

QStringList PoemTitles() {
    return BuiltinTableLines(QStringLiteral("kyyd_poems"));
}

QStringList JokeTitles() {
    return BuiltinTableLines(QStringLiteral("kyyd_jokes"));
}

QStringList BuiltinTwisters() {
    return BuiltinTableLines(QStringLiteral("kyyd_rkl"));
}

}  // namespace velmora::reading
