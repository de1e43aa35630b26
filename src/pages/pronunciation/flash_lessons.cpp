/*
 * Names the animated lessons of initials and finals, places them in the data folder, and fetches a
 * missing one. FetchLesson downloads within kLessonLimit, drops the result when cancelled, accepts
 * only bytes IsPlayableLesson approves, then writes them atomically after creating the folder.
 */
#include "pages/pronunciation/flash_lessons.h"

#include <QDir>
#include <QFileInfo>

#include "services/program_folder.h"
#include "services/swf_reader.h"
#include "services/text_files.h"

namespace velmora::flash {

QString LessonNameOfInitial(const QString& cellText) {
    return cellText;
}

QString LessonNameOfFinal(const QString& cellText) {
    QString name = cellText;
    // Example: the final "üe" becomes the lesson name "ve".
    name.replace(QChar(u'ü'), QLatin1Char('v'));
    return name;
}

QString LocalLessonFile(const ProgramPaths& paths, const QString& name) {
    return paths.path(QStringLiteral("data/pinyin/") + name + QStringLiteral(".swf"));
}

bool IsPlayableLesson(const QByteArray& bytes) {
    // The size limit is checked first because it costs nothing; only the FWS and CWS signatures
    // pass, and the whole movie must then parse.
    if (bytes.size() > kLessonLimit) return false;
    if (!bytes.startsWith("FWS") && !bytes.startsWith("CWS")) return false;
    swf::Limits limits;
    limits.fileBytes = kLessonLimit;
    return swf::ReadSwf(bytes, limits).movie != nullptr;
}

FetchResult FetchLesson(const QString& url, const QString& file, const DownloadOptions& options) {
    const std::optional<QByteArray> body = DownloadUrl(url, kLessonLimit, options);
    // The cancel flag is read even when a body arrived, so a cancelled fetch never writes a file.
    if (options.cancel && options.cancel->load()) return FetchResult::Cancelled;
    if (!body || !IsPlayableLesson(*body)) return FetchResult::Failed;
    // The data/pinyin folder is created on demand so the first saved lesson has somewhere to go.
    QDir().mkpath(QFileInfo(file).absolutePath());
    return WriteFileAtomically(file, *body) ? FetchResult::Saved : FetchResult::Failed;
}

}  // namespace velmora::flash
