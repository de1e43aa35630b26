#pragma once

#include <QString>

namespace velmora {

class IniFile;

// Where the maker's pages live. Each address is a setting in option.ini, section "site";
// the defaults below are the one place they are written down.
struct SiteSettings {
    QString webSite;       // key "web"
    QString supportEmail;  // key "email"
    QString updateHost;    // key "update": serves /sybupdate/update.htm
    QString downloadHost;  // key "download": serves /download.aspx
    QString flashHost;     // key "flash": serves /pinyinflash/<name>.swf

    static SiteSettings Defaults();
    static SiteSettings Load(const IniFile& options);

    QString updatePageUrl() const { return updateHost + QStringLiteral("/sybupdate/update.htm"); }
    QString downloadPageUrl() const { return downloadHost + QStringLiteral("/download.aspx"); }
    QString flashLessonUrl(const QString& name) const {
        return flashHost + QStringLiteral("/pinyinflash/") + name + QStringLiteral(".swf");
    }
    QString supportMailto() const { return QStringLiteral("mailto:") + supportEmail; }
};

}  // namespace velmora
