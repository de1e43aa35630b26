/*
 * Gives Platform its two shared defaults and maps locale names to language ids. The random bytes
 * come from Qt's system generator. The login name comes from the password database, with the USER
 * variable as the fallback.
 */
#include "services/platform.h"

#include <pwd.h>
#include <unistd.h>

#include <QRandomGenerator>

namespace velmora {

QByteArray Platform::secureRandomBytes(int count) {
    QByteArray bytes(qMax(0, count), Qt::Uninitialized);
    // QRandomGenerator::system() reads the kernel's cryptographic source.
    for (char& b : bytes) b = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return bytes;
}

QString Platform::loginName() {
    // getpwuid can return null, or an entry with no name, for a uid that has no entry; both cases
    // fall through to USER, which may itself be empty.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) {
        return QString::fromLocal8Bit(pw->pw_name);
    }
    return qEnvironmentVariable("USER");
}

std::uint16_t LanguageIdForLocale(const QString& localeName) {
    // Underscores and dashes are treated alike: "zh-hk" becomes "zh_hk", giving lang "zh" and rest
    // "HK", which returns 1028.
    QString name = localeName;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString lang = name.section(QLatin1Char('_'), 0, 0).toLower();
    // The rest is compared by prefix, so script forms such as "zh_Hant_TW" (rest "HANT_TW") also
    // match.
    const QString rest = name.section(QLatin1Char('_'), 1).toUpper();
    if (lang == QLatin1String("zh")) {
        if (rest.startsWith(QLatin1String("TW")) || rest.startsWith(QLatin1String("HK")) ||
            rest.startsWith(QLatin1String("MO")) || rest.startsWith(QLatin1String("HANT"))) {
            return 1028;
        }
        if (rest.startsWith(QLatin1String("CN")) || rest.startsWith(QLatin1String("SG")) ||
            rest.startsWith(QLatin1String("HANS"))) {
            return 2052;
        }
        // A bare "zh", or one with an unknown region, gets the same id as every unlisted language.
        return 1033;
    }
    if (lang == QLatin1String("ja")) return 1041;
    return 1033;
}

}  // namespace velmora
