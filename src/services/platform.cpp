#include "services/platform.h"

namespace velmora {

std::uint16_t LanguageIdForLocale(const QString& localeName) {
    QString name = localeName;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString lang = name.section(QLatin1Char('_'), 0, 0).toLower();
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
        return 1033;
    }
    if (lang == QLatin1String("ja")) return 1041;
    return 1033;
}

}  // namespace velmora
