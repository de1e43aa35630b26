#include <gtest/gtest.h>
#include <sys/stat.h>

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
    EXPECT_EQ(ReadAll(folder.path("option.ini")), QByteArray("; keep me\r\n"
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

TEST(IniFile, WriteChangesNoOtherByte) {
    // A GB 18030 comment, a Latin-1 value and LF line ends stay exactly as they were; only
    // the changed line and the added lines are new bytes.
    TempProgramFolder folder;
    const QByteArray before(
        "; \xD6\xD0\xCE\xC4\xC9\xE8\xD6\xC3\n"  // 中文设置 in GB 18030
        "[dict]\n"
        "name=caf\xE9\n"  // Latin-1
        "select=1\n"
        "[start]\n"
        "update=0");  // no line break at the end
    folder.writeBytes("option.ini", before);
    const IniFile ini(folder.path("option.ini"));
    ASSERT_TRUE(ini.write("dict", "select", "2"));
    QByteArray expected = before;
    expected.replace("select=1", "select=2");
    EXPECT_EQ(ReadAll(folder.path("option.ini")), expected);

    ASSERT_TRUE(ini.write("start", "extra", "1"));
    ASSERT_TRUE(ini.write("language", "language", "2"));
    EXPECT_EQ(ReadAll(folder.path("option.ini")), expected + "\nextra=1\n[language]\nlanguage=2\n");
    EXPECT_EQ(ini.read("dict", "select", "1"), "2");
    EXPECT_EQ(ini.read("language", "language", "3"), "2");
}

TEST(IniFile, Utf16FileStaysUtf16) {
    TempProgramFolder folder;
    const QByteArray before =
        testing::Utf16LeWithMark(QStringLiteral("; 设置\r\n[start]\r\nupdate=0\r\n"));
    folder.writeBytes("option.ini", before);
    const IniFile ini(folder.path("option.ini"));
    ASSERT_TRUE(ini.write("start", "update", "1"));
    EXPECT_EQ(ReadAll(folder.path("option.ini")),
              testing::Utf16LeWithMark(QStringLiteral("; 设置\r\n[start]\r\nupdate=1\r\n")));
    EXPECT_EQ(ini.read("start", "update", "0"), "1");
}

TEST(IniFile, Utf16FileCutInsideAUnitIsLeftAlone) {
    // A stray last byte would put a new line out of step with every unit before it: the
    // write fails rather than report a value that does not read back.
    TempProgramFolder folder;
    for (const char* head : {"\xFF\xFE", "\xFE\xFF"}) {
        SCOPED_TRACE(head[0] == '\xFF' ? "little-endian" : "big-endian");
        QByteArray before =
            testing::Utf16LeWithMark(QStringLiteral("[start]\r\nupdate=0\r\n")).mid(2) + 'x';
        if (head[0] == '\xFE') {
            for (qsizetype i = 0; i + 1 < before.size(); i += 2)
                std::swap(before[i], before[i + 1]);
        }
        before.prepend(head, 2);
        folder.writeBytes("option.ini", before);
        const IniFile ini(folder.path("option.ini"));
        EXPECT_FALSE(ini.write("site", "web", "http://127.0.0.1"));
        EXPECT_EQ(ReadAll(folder.path("option.ini")), before);
        EXPECT_EQ(ini.read("start", "update", ""), "0");
    }
}

TEST(IniFile, FileThatCannotBeReadIsLeftAlone) {
    // An option.ini that is there but cannot be read must not become a file holding only
    // the new key: a FIFO (which would also block a reader) and a file too large to be ours.
    TempProgramFolder folder;
    const QString fifo = folder.path("fifo/option.ini");
    folder.writeText("fifo/keep.txt", "x");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QByteArray huge = "[start]\r\nupdate=0\r\n" + QByteArray(2 * 1024 * 1024, ';');
    folder.writeBytes("huge/option.ini", huge);

    for (const QString& path : {fifo, folder.path("huge/option.ini")}) {
        const IniFile ini(path);
        EXPECT_FALSE(ini.write("start", "update", "1")) << path.toStdString();
        EXPECT_EQ(ini.read("start", "update", "default"), "default");
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(ReadAll(folder.path("huge/option.ini")), huge);
}

}  // namespace
}  // namespace velmora
