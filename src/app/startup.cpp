#include "app/startup.h"

#include <QDir>
#include <QFileInfo>

#include "app/app_context.h"
#include "services/web.h"

namespace velmora {

QString LanguageFileName(LanguageAction action) {
    switch (action) {
        case LanguageAction::English: return QStringLiteral("english");
        case LanguageAction::SimplifiedChinese: return QStringLiteral("Simplified Chinese");
        case LanguageAction::TraditionalChinese: return QStringLiteral("Traditional Chinese");
        case LanguageAction::Japanese: return QStringLiteral("Japanese");
        case LanguageAction::None: break;
    }
    return QString();
}

int LanguageComboIndex(LanguageAction action) {
    switch (action) {
        case LanguageAction::English: return 0;
        case LanguageAction::SimplifiedChinese: return 1;
        case LanguageAction::TraditionalChinese: return 2;
        case LanguageAction::Japanese: return 3;
        case LanguageAction::None: break;
    }
    return -1;
}

LanguageAction StartupLanguageAction(const QString& code, std::uint16_t systemLanguageId) {
    bool ok = false;
    const int value = code.trimmed().toInt(&ok);
    if (!ok) return LanguageAction::English;
    switch (value) {
        case 0:
            if (systemLanguageId == 1028) return LanguageAction::TraditionalChinese;
            if (systemLanguageId == 2052) return LanguageAction::SimplifiedChinese;
            return LanguageAction::English;
        case 1: return LanguageAction::Japanese;
        case 2: return LanguageAction::SimplifiedChinese;
        case 3: return LanguageAction::English;
        case 4: return LanguageAction::TraditionalChinese;
        default: return LanguageAction::None;
    }
}

bool IsNewerVersion(const QString& latest, const QString& current) {
    return QString::compare(latest, current, Qt::CaseSensitive) > 0;
}

QString UpdatePromptText(const QString& current, const QString& latest) {
    return QStringLiteral("Current version:") + current + QStringLiteral(" ,") +
           QStringLiteral("Newest version:") + latest + QStringLiteral(".") +
           QStringLiteral("\r\n") + QStringLiteral("Do you update now?");
}

void StartupUpdateCheck(AppContext& context, const QString& currentVersion) {
    if (context.options().read(QStringLiteral("start"), QStringLiteral("update"),
                               QStringLiteral("0")) == QLatin1String("0")) {
        return;
    }
    const SiteSettings site = context.site();
    const QString target = context.path(QStringLiteral("update\\update.ini"));
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir()) return;
    if (!DownloadUrlToFile(site.updatePageUrl(), target)) return;
    const QString latest = IniFile(target).read(QStringLiteral("Version"),
                                                QStringLiteral("latest version"),
                                                QStringLiteral("1"));
    if (!IsNewerVersion(latest, currentVersion)) return;
    const auto answer = context.platform().messageBox(
        UpdatePromptText(currentVersion, latest), QStringLiteral("license"),
        Platform::Icon::Question, Platform::Yes | Platform::No);
    if (answer == Platform::Yes) context.platform().openUrl(site.downloadPageUrl());
}

}  // namespace velmora
