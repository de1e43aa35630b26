/*
 * Checks LanguageIdForLocale against a table: zh_TW and zh_HK give 1028, zh_CN, zh_SG and
 * zh-Hans-CN give 2052, ja_JP and ja give 1041, and the other locales shown, C and the empty
 * string included, give 1033.
 */
#include <gtest/gtest.h>

#include "services/platform.h"

namespace velmora {
namespace {

TEST(LanguageIdForLocale, MapsLocalesToWindowsIds) {
    struct Case {
        const char* locale;
        int id;
    };
    const Case cases[] = {
        {"zh_TW", 1028},      {"zh_HK", 1028}, {"zh_CN", 2052}, {"zh_SG", 2052},
        {"zh-Hans-CN", 2052}, {"ja_JP", 1041}, {"ja", 1041},    {"en_US", 1033},
        {"de_DE", 1033},      {"C", 1033},     {"", 1033},
    };
    for (const Case& c : cases) {
        // The locale is streamed into the failure message so a failing row can be told apart.
        EXPECT_EQ(LanguageIdForLocale(QString::fromLatin1(c.locale)), c.id) << c.locale;
    }
}

}  // namespace
}  // namespace velmora
