#include <gtest/gtest.h>

#include <QFileInfo>

#include "services/program_folder.h"
#include "support/program_folder_fixture.h"

namespace velmora {
namespace {

TEST(ResolvePath, FindsFilesWithoutRegardToCaseAndSeparators) {
    testing::TempProgramFolder folder;
    folder.writeText("language/English.ini", "x");
    folder.writeText("data/pinyin/k.txt", "k");
    const ProgramPaths paths = folder.paths();

    struct Case {
        const char* relative;
        const char* expected;
    };
    const Case cases[] = {
        {"language\\english.ini", "language/English.ini"},
        {"language\\English.ini", "language/English.ini"},
        {"LANGUAGE/ENGLISH.INI", "language/English.ini"},
        {"data/pinyin/k.txt", "data/pinyin/k.txt"},
        {"/data/pinyin/K.TXT", "data/pinyin/k.txt"},
        {"Data\\PinYin\\k.txt", "data/pinyin/k.txt"},
    };
    for (const Case& c : cases) {
        const QString resolved = paths.path(QString::fromUtf8(c.relative));
        EXPECT_EQ(resolved, folder.path(QString::fromUtf8(c.expected))) << c.relative;
        EXPECT_TRUE(QFileInfo::exists(resolved)) << c.relative;
    }
}

TEST(ResolvePath, KeepsMissingComponentsAsWritten) {
    testing::TempProgramFolder folder;
    folder.writeText("Update/old.ini", "x");
    const ProgramPaths paths = folder.paths();
    // The existing folder is found; the new file keeps the spelling the caller gave.
    EXPECT_EQ(paths.path("update\\New.ini"), folder.path("Update/New.ini"));
    EXPECT_EQ(paths.path("missing\\Sub\\File.txt"), folder.path("missing/Sub/File.txt"));
}

TEST(ProgramPaths, FolderAlwaysEndsWithSeparator) {
    EXPECT_EQ(ProgramPaths("/tmp/x").folder(), QString("/tmp/x/"));
    EXPECT_EQ(ProgramPaths("/tmp/x/").folder(), QString("/tmp/x/"));
}

}  // namespace
}  // namespace velmora
