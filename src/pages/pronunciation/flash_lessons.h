#pragma once

#include <QByteArray>
#include <QString>

#include "services/web.h"

namespace velmora {

class ProgramPaths;

// The animated pronunciation lessons of the initials and finals: their names, where they
// live in the data folder, and fetching one that is missing from the flash host.
namespace flash {

// The largest lesson taken from the host; ours are a few hundred kilobytes.
inline constexpr qint64 kLessonLimit = 8 << 20;

// The lesson of an initial is named by the initial; that of a final by the final with
// every "ü" written "v" (üe: ve).
QString LessonNameOfInitial(const QString& cellText);
QString LessonNameOfFinal(const QString& cellText);

// The lesson file in the data folder: data/pinyin/<name>.swf under the program folder.
QString LocalLessonFile(const ProgramPaths& paths, const QString& name);

// Whether bytes may be kept as a lesson: an SWF (by its signature) that the player reads
// whole, within the size limit.
bool IsPlayableLesson(const QByteArray& bytes);

enum class FetchResult {
    Saved,      // the lesson is in the data folder
    Failed,     // no answer, an error status, not a lesson, too large, too slow: nothing saved
    Cancelled,  // stopped from outside: nothing saved
};

// Fetches `url` into memory and, when it is a playable lesson, saves it as `file` whole
// (a temporary file renamed into place) or not at all. Blocks; run it on a worker thread.
FetchResult FetchLesson(const QString& url, const QString& file, const DownloadOptions& options);

}  // namespace flash
}  // namespace velmora
