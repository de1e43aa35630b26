#pragma once

#include <QString>

namespace velmora {

class IniFile;
class Platform;

// Where the maker's pages live. Each address is a setting in option.ini, section "site".
// Velmora has no servers of its own, so none has a default: an address that is not set
// gives an empty URL, and nothing is fetched or opened.
struct SiteSettings {
    QString webSite;       // key "web"
    QString supportEmail;  // key "email"
    QString updateHost;    // key "update": serves /sybupdate/update.htm
    QString downloadHost;  // key "download": serves /download.aspx
    QString flashHost;     // key "flash": serves /pinyinflash/<name>.swf
    QString accountEmail;  // key "account": where account requests are mailed
    QString drEyeHost;     // key "dreye": the Dr.eye web dictionary, serves /ews/...
    QString googleHost;    // key "google": the Google web translator, serves /translate_t

    static SiteSettings Defaults();
    static SiteSettings Load(const IniFile& options);

    QString updatePageUrl() const {
        return Join(updateHost, QStringLiteral("/sybupdate/update.htm"));
    }
    QString downloadPageUrl() const { return Join(downloadHost, QStringLiteral("/download.aspx")); }
    QString flashLessonUrl(const QString& name) const {
        return Join(flashHost, QStringLiteral("/pinyinflash/") + name + QStringLiteral(".swf"));
    }
    QString supportMailto() const { return Join(QStringLiteral("mailto:"), supportEmail, true); }

private:
    static QString Join(const QString& a, const QString& b, bool needsB = false) {
        return (needsB ? b : a).isEmpty() ? QString() : a + b;
    }
};

// Opens one of the site's addresses with the desktop; when option.ini sets none, tells the
// learner so instead of doing nothing. `key` is the setting's key in section "site".
void OpenSiteAddress(Platform& platform, const QString& url, const QString& key);

}  // namespace velmora
