#pragma once

#include <QString>

#include "app/text_stores.h"
#include "services/ini_file.h"
#include "services/platform.h"
#include "services/program_folder.h"
#include "services/site_settings.h"

namespace velmora {

// What the pages share for the whole run: the program folder, the platform, the text
// stores and the small global values of the shell.
class AppContext {
public:
    AppContext(ProgramPaths paths, Platform& platform)
        : paths_(std::move(paths)), platform_(platform) {}

    const ProgramPaths& paths() const { return paths_; }
    QString path(const QString& relative) const { return paths_.path(relative); }
    Platform& platform() const { return platform_; }

    // option.ini, opened afresh for every access.
    IniFile options() const { return IniFile(paths_.path(QStringLiteral("option.ini"))); }
    SiteSettings site() const { return SiteSettings::Load(options()); }

    TextStores stores;

    // Navigation state.
    QString HighlightedItemId = QStringLiteral("0");
    QString CurrentLevelTab = QStringLiteral("1");
    // Position of the shown character in the 3500-character list.
    int CharListPosition = 1;

private:
    ProgramPaths paths_;
    Platform& platform_;
};

}  // namespace velmora
