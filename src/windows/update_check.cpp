#include "windows/update_check.h"

#include <QFileInfo>

#include "app/startup.h"
#include "services/ini_file.h"
#include "services/program_folder.h"
#include "services/text_files.h"

namespace velmora {

UpdateCheckResult FinishUpdateCheck(const ProgramPaths& paths,
                                    const std::optional<QByteArray>& page,
                                    const QString& currentVersion) {
    UpdateCheckResult result;
    // With no page, no update folder or a failed write, the default result is returned and the
    // comparison is skipped.
    if (!page) return result;
    const QString folder = paths.path(QStringLiteral("update"));
    if (!QFileInfo(folder).isDir()) return result;
    const QString target = paths.path(QStringLiteral("update\\update.ini"));
    // The page as text, written back in the program's code page with a line break after it.
    const QByteArray text = (DecodeText(*page) + QStringLiteral("\r\n")).toUtf8();
    if (!WriteFileAtomically(target, text)) return result;

    const IniFile file(target);
    const QString section = QStringLiteral("Version");
    result.latest = file.read(section, QStringLiteral("latest version"), QString());
    file.eraseSection(section);
    // A missing key leaves latest empty before IsNewerVersion compares it.
    result.outcome = IsNewerVersion(result.latest, currentVersion)
                         ? UpdateCheckResult::Outcome::Newer
                         : UpdateCheckResult::Outcome::Newest;
    return result;
}

QString UpdateWindowPromptText(const QString& current, const QString& latest) {
    return QStringLiteral("Current version:") + current + QStringLiteral(" ,") +
           QStringLiteral("Newest version:") + latest + QStringLiteral("\r\n") +
           QStringLiteral("Do you update from website now ?");
}

}  // namespace velmora
