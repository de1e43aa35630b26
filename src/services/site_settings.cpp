#include "services/site_settings.h"

#include "services/ini_file.h"

namespace velmora {

SiteSettings SiteSettings::Defaults() {
    SiteSettings s;
    s.webSite = QStringLiteral("https://www.velmora.example");
    s.supportEmail = QStringLiteral("support@velmora.example");
    s.updateHost = QStringLiteral("https://update.velmora.example");
    s.downloadHost = QStringLiteral("https://www.velmora.example");
    s.flashHost = QStringLiteral("https://www.velmora.example");
    return s;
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
    return s;
}

}  // namespace velmora
