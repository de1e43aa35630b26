/*
 * Reads the site addresses from section [site] of option.ini and opens one of them with the
 * desktop. Load falls back key by key to a default-constructed SiteSettings, so a key left out of
 * the file gives an empty address. OpenSiteAddress turns an empty address into a message that
 * names the key to set.
 */
#include "services/site_settings.h"

#include "services/ini_file.h"
#include "services/platform.h"

namespace velmora {

SiteSettings SiteSettings::Defaults() {
    return SiteSettings();
}

SiteSettings SiteSettings::Load(const IniFile& options) {
    const SiteSettings d = Defaults();
    const QString section = QStringLiteral("site");
    SiteSettings s;
    s.webSite = options.read(section, QStringLiteral("web"), d.webSite);
    s.supportEmail = options.read(section, QStringLiteral("email"), d.supportEmail);
    s.updateHost = options.read(section, QStringLiteral("update"), d.updateHost);
    s.downloadHost = options.read(section, QStringLiteral("download"), d.downloadHost);
    s.flashHost = options.read(section, QStringLiteral("flash"), d.flashHost);
    s.accountEmail = options.read(section, QStringLiteral("account"), d.accountEmail);
    s.drEyeHost = options.read(section, QStringLiteral("dreye"), d.drEyeHost);
    s.googleHost = options.read(section, QStringLiteral("google"), d.googleHost);
    return s;
}

void OpenSiteAddress(Platform& platform, const QString& url, const QString& key) {
    // An empty address is never passed to openUrl. The message names the key, such as "update", so
    // the learner knows what to add.
    if (url.isEmpty()) {
        platform.messageBox(
            QStringLiteral("No address is set for this link. Enter it in option.ini, section "
                           "[site], key \"%1\".")
                .arg(key),
            QString(), Platform::Icon::Information, Platform::Ok);
        return;
    }
    platform.openUrl(url);
}

}  // namespace velmora
