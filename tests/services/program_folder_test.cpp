/*
 * Tests how ProgramPaths resolves relative paths inside a temporary program folder made by
 * TempProgramFolder. Backslashes, a leading slash and any letter case lead to the file as it is
 * spelled on disk, while components that do not exist keep the caller's spelling. The folder
 * string always ends with a separator. Each directory listing is reused until the directory
 * changes, which the last test counts through FolderListingsMade.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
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
    // Each row gives a spelling a caller might use and the on-disk path it must resolve to; the
    // resolved file must also exist.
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
    // Nothing of this path exists, so every component comes back as written, with only its
    // separators changed.
    EXPECT_EQ(paths.path("missing\\Sub\\File.txt"), folder.path("missing/Sub/File.txt"));
}

TEST(ProgramPaths, FolderAlwaysEndsWithSeparator) {
    EXPECT_EQ(ProgramPaths("/tmp/x").folder(), QString("/tmp/x/"));
    EXPECT_EQ(ProgramPaths("/tmp/x/").folder(), QString("/tmp/x/"));
}

// Puts a folder's change time a minute back, as for a folder not touched since install.
void AgeFolder(const QString& path) {
    // utimensat takes two times, access then modification, and both are set to the same moment one
    // minute back; flag 0 follows symlinks.
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 60;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

TEST(ResolvePath, ListsAFolderOnceUntilItChanges) {
    testing::TempProgramFolder folder;
    folder.writeText("data/mp3/ba1.mp3", "x");
    // The empty name ages the program folder itself, so all three folders on the way to ba1.mp3
    // look older than any later write.
    for (const char* f : {"data/mp3", "data", ""}) AgeFolder(folder.path(f));
    const ProgramPaths paths = folder.paths();

    const qint64 before = FolderListingsMade();
    // A missing file is looked up twice; the second look-up uses the listings the first one made.
    EXPECT_EQ(paths.path("data/mp3/zzz9.mp3"), folder.path("data/mp3/zzz9.mp3"));
    EXPECT_EQ(paths.path("data/mp3/zzz9.mp3"), folder.path("data/mp3/zzz9.mp3"));
    // A case-insensitive look-up of an existing file reuses the same listings.
    EXPECT_EQ(paths.path("DATA/MP3/BA1.MP3"), folder.path("data/mp3/ba1.mp3"));
    EXPECT_EQ(paths.path("DATA/MP3/BA1.MP3"), folder.path("data/mp3/ba1.mp3"));
    // Four look-ups make only three listings, one for each folder on the path.
    EXPECT_EQ(FolderListingsMade() - before, 3);  // data/mp3, the program folder, data: once each

    // A new file changes the folder: the next look-up sees it.
    folder.writeText("data/mp3/Bo1.mp3", "x");
    // Writing Bo1.mp3 gives data/mp3 a newer time than the aged one, so its stale listing is
    // replaced and the new spelling is found.
    EXPECT_EQ(paths.path("data/mp3/bo1.mp3"), folder.path("data/mp3/Bo1.mp3"));
}

}  // namespace
}  // namespace velmora
