#include <gtest/gtest.h>

#include <QFile>

#include "services/ini_file.h"
#include "support/program_folder_fixture.h"

namespace velmora {
namespace {

using testing::TempProgramFolder;

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(IniFile, ReadsByTheFormatRules) {
    TempProgramFolder folder;
    folder.writeText("option.ini",
                     "; settings\r\n"
                     "[START]\r\n"
                     "Update = 1  \r\n"
                     "[language]\r\n"
                     "language=\"2\"\r\n"
                     "[dict]\r\n"
                     "select='1'\r\n"
                     "odd=\"x'\r\n"
                     "eq=a=b\r\n"
                     "[empty]\r\n");
    const IniFile ini(folder.path("option.ini"));
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"start", "update", "1"},        // names without regard to case, value trimmed
        {"Language", "LANGUAGE", "2"},   // a pair of double quotes removed
        {"dict", "select", "1"},         // a pair of single quotes removed
        {"dict", "odd", "\"x'"},         // quotes that do not match stay
        {"dict", "eq", "a=b"},           // the value starts after the first '='
        {"dict", "autosearch", "dflt"},  // absent key
        {"nosuch", "update", "dflt"},    // absent section
        {"empty", "x", "dflt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.read(c.section, c.key, "dflt"), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    }
}

TEST(IniFile, MissingFileGivesDefaults) {
    TempProgramFolder folder;
    const IniFile ini(folder.path("option.ini"));
    EXPECT_EQ(ini.read("language", "language", "3"), "3");
    EXPECT_EQ(ini.read("Version", "Version", "4.51"), "4.51");
}

TEST(IniFile, WriteReplacesTheKeyAndKeepsEveryOtherLine) {
    TempProgramFolder folder;
    folder.writeText("option.ini",
                     "; keep me\r\n"
                     "[language]\r\n"
                     "Language = 3\r\n"
                     "\r\n"
                     "[start]\r\n"
                     "update=0\r\n");
    const IniFile ini(folder.path("option.ini"));
    ASSERT_TRUE(ini.write("LANGUAGE", "language", "1"));
    EXPECT_EQ(ReadAll(folder.path("option.ini")),
              QByteArray("; keep me\r\n"
                         "[language]\r\n"
                         "language=1\r\n"
                         "\r\n"
                         "[start]\r\n"
                         "update=0\r\n"));
    EXPECT_EQ(ini.read("language", "language", "3"), "1");
}

TEST(IniFile, WriteCreatesFileSectionAndKey) {
    TempProgramFolder folder;
    const IniFile ini(folder.path("option.ini"));
    ASSERT_TRUE(ini.write("dzxx", "wz", "8"));
    ASSERT_TRUE(ini.write("start", "update", "1"));
    ASSERT_TRUE(ini.write("dzxx", "extra", "x"));
    EXPECT_EQ(ReadAll(folder.path("option.ini")),
              QByteArray("[dzxx]\r\nwz=8\r\nextra=x\r\n[start]\r\nupdate=1\r\n"));
    EXPECT_EQ(ini.read("dzxx", "wz", "-1"), "8");
}

TEST(IniFile, NewKeyGoesAfterTheSectionsLastEntry) {
    TempProgramFolder folder;
    folder.writeText("option.ini", "[dict]\r\nselect=1\r\n\r\n[start]\r\nupdate=0\r\n");
    const IniFile ini(folder.path("option.ini"));
    ASSERT_TRUE(ini.write("dict", "autosearch", "1"));
    EXPECT_EQ(ReadAll(folder.path("option.ini")),
              QByteArray("[dict]\r\nselect=1\r\nautosearch=1\r\n\r\n[start]\r\nupdate=0\r\n"));
}

TEST(IniFile, ReadOnlyFolderFailsSilently) {
    // /proc takes no new files, whoever runs the test.
    const IniFile ini("/proc/velmora-option.ini");
    EXPECT_FALSE(ini.write("start", "update", "1"));
    EXPECT_EQ(ini.read("start", "update", "0"), "0");
}

TEST(IniFile, FailedWriteLeavesTheFileWhole) {
    // A target that is a folder cannot be replaced: the write fails and nothing is lost.
    TempProgramFolder folder;
    folder.writeText("option.ini/keep.txt", "x");
    const IniFile ini(folder.path("option.ini"));
    EXPECT_FALSE(ini.write("start", "update", "1"));
    EXPECT_EQ(ReadAll(folder.path("option.ini/keep.txt")), QByteArray("x"));
}

}  // namespace
}  // namespace velmora
