#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace velmora {

class ProgramPaths;

// The update window's check, once the update page has been fetched (or has failed).
struct UpdateCheckResult {
    enum class Outcome {
        DownloadFailed,  // no page, or update\update.ini could not be written
        Newer,           // the site names a newer version
        Newest,          // it does not (also for a page without the version)
    };
    Outcome outcome = Outcome::DownloadFailed;
    QString latest;  // "latest version" of the page, empty when it has none
};

// Stores the page's text and a line break as update\update.ini (the folder update must
// exist; nothing is written anywhere else), reads "Version" / "latest version" from it,
// erases the section "Version", and compares the version with the current one as text.
UpdateCheckResult FinishUpdateCheck(const ProgramPaths& paths,
                                    const std::optional<QByteArray>& page,
                                    const QString& currentVersion);

// The update window's question for a newer version.
QString UpdateWindowPromptText(const QString& current, const QString& latest);

}  // namespace velmora
