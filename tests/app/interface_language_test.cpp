/*
 * Checks the tables behind the interface language: what each language action carries (its file
 * name, its chooser index and optional layout steps), how LanguageLayout builds up steps so that
 * later actions keep what they leave unset, how chooser indices map to option codes and actions,
 * and which DialogLanguage a code and a system language id select. Each test walks a table of
 * cases and tags every failure with the file name, index or code.
 */
#include "app/interface_language.h"

#include <gtest/gtest.h>

using namespace velmora;

TEST(LanguageSteps, EachActionHasItsFileIndexAndExtraSteps) {
    struct Case {
        LanguageAction action;
        QString file;
        int index;
        std::optional<int> radioLeft;
        std::optional<HskFieldPlace> hsk;
        bool lessonNames;
    };
    // Only English turns on the English lesson names; Japanese alone places neither the radio
    // button nor the HSK fields.
    const QList<Case> cases = {
        {LanguageAction::English, "english", 0, 2, HskFieldPlace{176, 128}, true},
        {LanguageAction::SimplifiedChinese, "Simplified Chinese", 1, 24, HskFieldPlace{245, 60},
         false},
        {LanguageAction::TraditionalChinese, "Traditional Chinese", 2, 24, HskFieldPlace{245, 60},
         false},
        {LanguageAction::Japanese, "Japanese", 3, std::nullopt, std::nullopt, false},
    };
    // Each expectation names its file, so a failure shows which action it came from.
    for (const Case& c : cases) {
        const LanguageStep step = LanguageSteps(c.action);
        EXPECT_EQ(step.fileName, c.file);
        EXPECT_EQ(step.comboIndex, c.index) << c.file.toStdString();
        EXPECT_EQ(step.radioPyzh1Left, c.radioLeft) << c.file.toStdString();
        EXPECT_EQ(step.hskFields, c.hsk) << c.file.toStdString();
        EXPECT_EQ(step.englishLessonNames, c.lessonNames) << c.file.toStdString();
    }
}

// What a page built later takes: the English lesson names stay once English was chosen,
// Japanese moves nothing and keeps what the action before it placed.
TEST(LanguageLayout, LaterActionsKeepWhatTheyDoNotSet) {
    LanguageLayout layout;
    layout.apply(LanguageSteps(LanguageAction::English));
    // The English lesson names stay on here, although the Simplified Chinese step has them off, so
    // apply never clears them.
    layout.apply(LanguageSteps(LanguageAction::SimplifiedChinese));
    EXPECT_TRUE(layout.englishLessonNames);
    EXPECT_EQ(layout.radioPyzh1Left, 24);
    // Japanese sets neither position, so the 24 and {245, 60} from Simplified Chinese remain.
    layout.apply(LanguageSteps(LanguageAction::Japanese));
    EXPECT_EQ(layout.current, LanguageAction::Japanese);
    EXPECT_EQ(layout.radioPyzh1Left, 24);
    EXPECT_EQ(layout.hskFields, (HskFieldPlace{245, 60}));
    EXPECT_TRUE(layout.englishLessonNames);

    // A fresh layout given only Traditional Chinese never turns the English names on.
    LanguageLayout chinese;
    chinese.apply(LanguageSteps(LanguageAction::TraditionalChinese));
    EXPECT_FALSE(chinese.englishLessonNames);
    EXPECT_EQ(EnglishLessonNames().first(), "Lesson 1");
    EXPECT_EQ(EnglishLessonNames().last(), "Lesson 10");
    EXPECT_EQ(EnglishLessonNames().size(), 10);
}

TEST(ComboBoxChoice, IndexGivesCodeAndAction) {
    const QStringList items = LanguageChooserItems();
    ASSERT_EQ(items, QStringList({"English", "简体中文", "繁體中文", "日本語"}));
    // The codes do not follow the index order: index 0 is code "3", English.
    const QList<std::pair<QString, LanguageAction>> expected = {
        {"3", LanguageAction::English},
        {"2", LanguageAction::SimplifiedChinese},
        {"4", LanguageAction::TraditionalChinese},
        {"1", LanguageAction::Japanese},
    };
    for (int i = 0; i < 4; ++i) {
        const std::optional<LanguageChoice> choice = ComboBoxChoice(i);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->code.text(), expected[i].first) << i;
        EXPECT_EQ(choice->action, expected[i].second) << i;
    }
    // Indices outside 0 to 3 give no choice.
    EXPECT_FALSE(ComboBoxChoice(-1));
    EXPECT_FALSE(ComboBoxChoice(4));
}

TEST(DialogLanguageFor, CodesAndSystemLanguages) {
    struct Case {
        int code;
        std::uint16_t system;
        std::optional<DialogLanguage> expected;
    };
    // Only code 0 follows the system language id; codes 1 to 4 ignore it, and 5 and -1 select
    // nothing.
    const QList<Case> cases = {
        {0, 1028, DialogLanguage{"Traditional Chinese", 1}},
        {0, 2052, DialogLanguage{"Simplified Chinese", 0}},
        {0, 1041, DialogLanguage{"Japanese", 0}},  // the Japanese file, titled "设置"
        {0, 1033, DialogLanguage{"English", 2}},
        {0, 3076, DialogLanguage{"English", 2}},   // Hong Kong: compared whole
        {1, 2052, DialogLanguage{"Japanese", 2}},  // titled "Option"
        {2, 1033, DialogLanguage{"Simplified Chinese", 0}},
        {3, 2052, DialogLanguage{"English", 2}},
        {4, 1033, DialogLanguage{"Traditional Chinese", 1}},
        {5, 1033, std::nullopt},
        {-1, 1033, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DialogLanguageFor(c.code, c.system), c.expected) << c.code << " " << c.system;
    }
}
