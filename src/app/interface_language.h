#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "app/language_code.h"
#include "app/startup.h"

namespace velmora {

// Width and left of the four HSK fields (hsk_xh, hsk_py, hsk_cx, hsk_english).
struct HskFieldPlace {
    int width = 0;
    int left = 0;
    bool operator==(const HskFieldPlace&) const = default;
};

// What a main-window language action does besides replacing captions.
struct LanguageStep {
    LanguageAction action = LanguageAction::None;
    QString fileName;     // the language file it loads
    int comboIndex = -1;  // the index it gives ComboBox1
    std::optional<int> radioPyzh1Left;
    std::optional<HskFieldPlace> hskFields;
    bool englishLessonNames = false;  // TntComboBox1 refilled with "Lesson 1" ... "Lesson 10"
};
LanguageStep LanguageSteps(LanguageAction action);

// The writing-lesson chooser's items after the English action.
QStringList EnglishLessonNames();

// The language chooser ComboBox1: items "English", "简体中文", "繁體中文", "日本語"; the code
// stored and the action run for an index (nothing for an index out of range).
struct LanguageChoice {
    LanguageCode code;
    LanguageAction action = LanguageAction::None;
};
std::optional<LanguageChoice> ComboBoxChoice(int index);
QStringList LanguageChooserItems();

// The state the language actions of a run leave on controls of pages that may not be
// built yet: each later action overrides what it sets and keeps what it does not (the
// Japanese action moves nothing; the lesson names, once English, stay English). A page
// that is built later takes these when it is built.
struct LanguageLayout {
    LanguageAction current = LanguageAction::None;
    std::optional<int> radioPyzh1Left;
    std::optional<HskFieldPlace> hskFields;
    bool englishLessonNames = false;

    void apply(const LanguageStep& step);
};

// The language of the options dialog and of the update window for a stored code: the file
// to apply, and for the options dialog the item of its title list (0 "设置", 1 "設置",
// 2 "Option"). Code "0" follows the system language, which for these two windows also
// knows Japanese (1041). Nothing for another number or a text that is not one.
struct DialogLanguage {
    QString fileName;
    int titleIndex = -1;
    bool operator==(const DialogLanguage&) const = default;
};
std::optional<DialogLanguage> DialogLanguageFor(int code, std::uint16_t systemLanguageId);

}  // namespace velmora
