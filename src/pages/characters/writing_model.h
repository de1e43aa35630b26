#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

class CharEntryTable;

// The rules behind the writing page (xxhz): its lesson list, the names of its stroke
// animations and the file name a drawing is saved under.
namespace writing {

// The lesson list and the animation shown when the page opens, under the program folder.
inline constexpr const char* kLessonListFile = "data\\swf\\xxhz.txt";
inline constexpr const char* kOpeningAnimation = "data\\swf\\zhong1_1.swf";
inline constexpr int kLessonCount = 10;

// The lesson chooser's items as designed, and as the English language action sets them.
QStringList DesignLessonNames();
QStringList EnglishLessonNames();
// The character list as designed: the characters of the first lesson.
QStringList DesignCharacters();

// The characters of lesson `lesson` (from 0): every UTF-16 unit of line `lesson` is one
// item, a space included. Nothing when the list has no such line.
std::optional<QStringList> LessonCharacters(const QStringList& lines, int lesson);

// The animation's file name without folder and extension: the character's bounded ws.txt
// entry, "_" and the lesson's index from 0, without surrounding blanks and control
// characters ("zhong1_0" for 中 in the first lesson; "_0" without an entry).
QString AnimationName(const CharEntryTable& ws, QChar character, int lesson);

// The file a drawing is saved to: the chosen name with ".bmp" added, unless it already
// ends in ".bmp" (in any case).
QString BitmapFileName(const QString& chosen);

}  // namespace writing
}  // namespace velmora
