/*
 * Tests the options settings without building the dialog: ReadOptionsDialogSetup reads a temporary
 * program folder and a system language code into optional fields and stops at the first failing
 * step; StoreOptions writes a choice to option.ini; OptionsLanguageAction picks the main window's
 * language from a stored code and a system code.
 */
#include "windows/options_model.h"

#include <gtest/gtest.h>

#include "services/ini_file.h"
#include "support/program_folder_fixture.h"

using namespace velmora;
using velmora::testing::TempProgramFolder;

namespace {

// Each file's only caption is its language's name, so reading group_dict's caption tells which
// file was loaded.
void WriteLanguageFiles(const TempProgramFolder& folder) {
    for (const char* name : {"English", "Simplified Chinese", "Traditional Chinese", "Japanese"}) {
        folder.writeText(QStringLiteral("language/%1.ini").arg(QLatin1String(name)),
                         QStringLiteral("group_dict.Caption =%1\r\n").arg(QLatin1String(name)));
    }
}

}  // namespace

TEST(ReadOptionsDialogSetup, WithoutOptionIniFollowsTheSystem) {
    TempProgramFolder folder;
    WriteLanguageFiles(folder);
    // There is no option.ini: with system code 1041 the Japanese file loads while the stored code
    // reads 0.
    const OptionsDialogSetup setup = ReadOptionsDialogSetup(folder.paths(), 1041);
    EXPECT_FALSE(setup.failed);
    ASSERT_TRUE(setup.language);
    EXPECT_EQ(setup.language->caption("group_dict"), QStringLiteral("Japanese"));
    EXPECT_EQ(setup.titleIndex, 0);  // "设置"
    EXPECT_EQ(setup.languageCode, 0);
    EXPECT_EQ(setup.checkUpdate, false);
    EXPECT_EQ(setup.dictionary, 1);
    EXPECT_EQ(setup.autoSearch, false);
}

TEST(ReadOptionsDialogSetup, StoredValues) {
    struct Case {
        const char* what;
        QString options;
        std::optional<QString> language;
        std::optional<int> title;
        std::optional<int> code;
        std::optional<bool> update;
        std::optional<int> dictionary;
        std::optional<bool> autoSearch;
    };
    // nullopt expects a field left unset; the out-of-range case leaves every field unset without
    // marking a failure.
    const QList<Case> cases = {
        {"Japanese code", "[language]\nlanguage=1\n", "Japanese", 2, 1, false, 1, false},
        {"everything on",
         "[language]\nlanguage=4\n[start]\nupdate=1\n[dict]\nselect=2\nautosearch=1\n",
         "Traditional Chinese", 1, 4, true, 2, true},
        {"out-of-range numbers keep the design",
         "[language]\nlanguage=9\n[start]\nupdate=7\n[dict]\nselect=5\nautosearch=3\n",
         std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        TempProgramFolder folder;
        WriteLanguageFiles(folder);
        folder.writeText("option.ini", c.options);
        const OptionsDialogSetup setup = ReadOptionsDialogSetup(folder.paths(), 2052);
        EXPECT_FALSE(setup.failed) << c.what;
        // Comparing the caption text lets an unset language meet nullopt directly.
        EXPECT_EQ(
            setup.language ? std::optional(*setup.language->caption("group_dict")) : std::nullopt,
            c.language)
            << c.what;
        EXPECT_EQ(setup.titleIndex, c.title) << c.what;
        EXPECT_EQ(setup.languageCode, c.code) << c.what;
        EXPECT_EQ(setup.checkUpdate, c.update) << c.what;
        EXPECT_EQ(setup.dictionary, c.dictionary) << c.what;
        EXPECT_EQ(setup.autoSearch, c.autoSearch) << c.what;
    }
}

// A step that fails ends the reading; what came before it stays.
TEST(ReadOptionsDialogSetup, AFailingStepStopsTheRest) {
    {
        // With no language files the first step fails, so even the update flag stays unset.
        TempProgramFolder folder;  // no language files at all
        const OptionsDialogSetup setup = ReadOptionsDialogSetup(folder.paths(), 1033);
        EXPECT_TRUE(setup.failed);
        EXPECT_FALSE(setup.language);
        EXPECT_FALSE(setup.checkUpdate);
    }
    {
        TempProgramFolder folder;
        WriteLanguageFiles(folder);
        // 'yes' is not a number, so reading stops there: code 3 is kept, but select=2 is never
        // read.
        folder.writeText("option.ini",
                         "[language]\nlanguage=3\n[start]\nupdate=yes\n[dict]\nselect=2\n");
        const OptionsDialogSetup setup = ReadOptionsDialogSetup(folder.paths(), 1033);
        EXPECT_TRUE(setup.failed);
        EXPECT_EQ(setup.languageCode, 3);
        EXPECT_FALSE(setup.checkUpdate);
        EXPECT_FALSE(setup.dictionary);
    }
    {
        TempProgramFolder folder;
        folder.writeText("language/Simplified Chinese.ini", "a.Caption =b");
        // Code 3 needs English.ini; its load fails before the code is recorded.
        folder.writeText("option.ini", "[language]\nlanguage=3\n");  // English.ini missing
        const OptionsDialogSetup setup = ReadOptionsDialogSetup(folder.paths(), 1033);
        EXPECT_TRUE(setup.failed);
        EXPECT_FALSE(setup.languageCode);
    }
}

TEST(StoreOptions, WritesTheThreeKeys) {
    TempProgramFolder folder;
    const IniFile options(folder.path("option.ini"));
    // From the first call to the second, the first field goes from 2 to 0 and the middle two swap.
    // select reads 2, then 1, so it follows the third field, not the first.
    StoreOptions(options, OptionsChoice{2, true, false, true});
    EXPECT_EQ(options.read("start", "update", ""), "1");
    EXPECT_EQ(options.read("dict", "select", ""), "2");
    EXPECT_EQ(options.read("dict", "autosearch", ""), "1");
    StoreOptions(options, OptionsChoice{0, false, true, false});
    EXPECT_EQ(options.read("start", "update", ""), "0");
    EXPECT_EQ(options.read("dict", "select", ""), "1");
    EXPECT_EQ(options.read("dict", "autosearch", ""), "0");
    // The label text is chosen by the boolean alone.
    EXPECT_EQ(DictionaryLabelText(true), "Search with Dr.eye");
    EXPECT_EQ(DictionaryLabelText(false), "Search with google");
}

TEST(OptionsLanguageAction, FollowingTheSystemNeverGivesJapanese) {
    // Stored 0 follows the system, yet 1041 yields English; only stored code 1 gives Japanese.
    EXPECT_EQ(OptionsLanguageAction(0, 1041), LanguageAction::English);
    EXPECT_EQ(OptionsLanguageAction(0, 1028), LanguageAction::TraditionalChinese);
    EXPECT_EQ(OptionsLanguageAction(0, 2052), LanguageAction::SimplifiedChinese);
    EXPECT_EQ(OptionsLanguageAction(1, 2052), LanguageAction::Japanese);
}
