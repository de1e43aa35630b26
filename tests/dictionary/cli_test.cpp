/*
 * Runs the velmora-dict tool as a child process against a temporary program folder that holds the
 * small test dictionary, then checks its exit status, standard output and standard error. Found
 * words print with status 0. If any word has no entry the status is 1, but the found words still
 * print. Usage errors or a damaged dictionary file give status 2 and no output.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include "fixture.h"
#include "support/program_folder_fixture.h"

namespace velmora {
namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

struct DictFixture {
    testing::TempProgramFolder folder;
    // Each fixture writes its own copy of the small dictionary, so a test that overwrites the file
    // only damages its own folder.
    DictFixture() { folder.writeBytes("data/dict/cedict.bin", testing::SmallDictionary().bytes()); }

    ToolRun run(const QStringList& args) const {
        QProcess process;
        process.start(QStringLiteral(VELMORA_DICT_TOOL),
                      QStringList{"--data", folder.folder()} + args);
        // If the tool is still running after 60 s, this fails the test but still returns whatever
        // output was read.
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
};

TEST(VelmoraDictTool, LooksUpChineseAndEnglish) {
    DictFixture f;
    // The traditional input 中國人民 matches the longest headword 中国人, and 行 prints one block per
    // reading, separated by a blank line.
    const ToolRun chinese = f.run({U("中國人民"), U("行")});
    EXPECT_EQ(chinese.status, 0);
    EXPECT_EQ(chinese.out,
              U("中国人 [中國人] Zhōng guó rén\n1. Chinese person\n\n"
                "行 xíng\n1. to walk\n2. capable\n\n行 háng\n1. row\n2. line of business\n"));
    EXPECT_EQ(chinese.err, QString());

    // With --max 2, "to study" lists two words while "box" has only one match.
    const ToolRun english = f.run({"--en", "--max", "2", "to study", "box"});
    EXPECT_EQ(english.status, 0);
    EXPECT_EQ(english.out,
              U("学习 [學習] xué xí\n1. to learn\n2. to study\n\n研究 yán jiū\n1. research\n"
                "2. to study\n\n盒子 hé zi\n1. box\n"));
}

TEST(VelmoraDictTool, WordsNotFoundGiveStatus1AndTheRestIsShown) {
    DictFixture f;
    const ToolRun r = f.run({U("文"), U("朋友")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, U("朋友 péng you\n1. friend\n2. CL:個|个[ge4]\n"));
    EXPECT_TRUE(r.err.contains(U("no entry for 文"))) << r.err.toStdString();
}

TEST(VelmoraDictTool, TroubleGivesStatus2) {
    DictFixture f;
    for (const QStringList& args :
         {QStringList{}, QStringList{"--max", "0", "x"}, QStringList{"--bad"}}) {
        const ToolRun r = f.run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains("usage: velmora-dict")) << r.err.toStdString();
    }
    // The file still begins like a dictionary header but is followed by garbage.
    f.folder.writeBytes("data/dict/cedict.bin", "VMDICT\r\n garbage");
    const ToolRun damaged = f.run({U("中国")});
    EXPECT_EQ(damaged.status, 2);
    EXPECT_TRUE(damaged.err.contains("not a sound dictionary file")) << damaged.err.toStdString();
    EXPECT_TRUE(damaged.out.isEmpty());
}

}  // namespace
}  // namespace velmora
