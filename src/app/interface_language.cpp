/*
 * Turns interface-language actions and stored language codes into what they change: the language
 * file, the chooser index, the left of radioPyzh1, the HSK field place and the lesson names.
 * LanguageSteps describes one action, and LanguageLayout::apply folds the steps in the order the
 * actions run, so a later step overrides only what it sets. ComboBoxChoice maps a chooser index to
 * a code and action in the item order of LanguageChooserItems. DialogLanguageFor picks the file
 * and title index for the options and update windows.
 */
#include "app/interface_language.h"

namespace velmora {

// Fields an action does not move stay unset, so apply keeps the earlier values; Japanese gives
// only its file name and combo index.
LanguageStep LanguageSteps(LanguageAction action) {
    LanguageStep step;
    step.action = action;
    step.fileName = LanguageFileName(action);
    step.comboIndex = LanguageComboIndex(action);
    switch (action) {
        case LanguageAction::English:
            step.radioPyzh1Left = 2;
            step.hskFields = HskFieldPlace{176, 128};
            step.englishLessonNames = true;
            break;
        case LanguageAction::SimplifiedChinese:
        case LanguageAction::TraditionalChinese:
            step.radioPyzh1Left = 24;
            step.hskFields = HskFieldPlace{245, 60};
            break;
        case LanguageAction::Japanese:
        case LanguageAction::None:
            break;
    }
    return step;
}

QStringList EnglishLessonNames() {
    QStringList names;
    for (int i = 1; i <= 10; ++i) names << QStringLiteral("Lesson %1").arg(i);
    return names;
}

// Indices follow the order of LanguageChooserItems; -1 (no selection) or 4 gives nothing.
std::optional<LanguageChoice> ComboBoxChoice(int index) {
    switch (index) {
        case 0:
            return LanguageChoice{LanguageCode(LanguageCode::kEnglish), LanguageAction::English};
        case 1:
            return LanguageChoice{LanguageCode(LanguageCode::kSimplifiedChinese),
                                  LanguageAction::SimplifiedChinese};
        case 2:
            return LanguageChoice{LanguageCode(LanguageCode::kTraditionalChinese),
                                  LanguageAction::TraditionalChinese};
        case 3:
            return LanguageChoice{LanguageCode(LanguageCode::kJapanese), LanguageAction::Japanese};
        default:
            return std::nullopt;
    }
}

QStringList LanguageChooserItems() {
    return {QStringLiteral("English"), QStringLiteral("简体中文"), QStringLiteral("繁體中文"),
            QStringLiteral("日本語")};
}

void LanguageLayout::apply(const LanguageStep& step) {
    current = step.action;
    // Unset fields keep the last placement: English then Japanese leaves the left at 2.
    if (step.radioPyzh1Left) radioPyzh1Left = step.radioPyzh1Left;
    if (step.hskFields) hskFields = step.hskFields;
    // The OR makes the English lesson names stick once any step sets them.
    englishLessonNames = englishLessonNames || step.englishLessonNames;
}

std::optional<DialogLanguage> DialogLanguageFor(int code, std::uint16_t systemLanguageId) {
    const DialogLanguage english{QStringLiteral("English"), 2};
    const DialogLanguage simplified{QStringLiteral("Simplified Chinese"), 0};
    const DialogLanguage traditional{QStringLiteral("Traditional Chinese"), 1};
    switch (code) {
        case LanguageCode::kFollowSystem:
            // Only three system ids are told apart; any other gets English with title index 2.
            switch (systemLanguageId) {
                case 1028:
                    return traditional;
                case 2052:
                    return simplified;
                // A Japanese system gets the Japanese file under the Simplified Chinese title.
                case 1041:
                    return DialogLanguage{QStringLiteral("Japanese"), 0};
                default:
                    return english;
            }
        case LanguageCode::kJapanese:
            return DialogLanguage{QStringLiteral("Japanese"), 2};
        case LanguageCode::kSimplifiedChinese:
            return simplified;
        case LanguageCode::kEnglish:
            return english;
        case LanguageCode::kTraditionalChinese:
            return traditional;
        // Any other number, such as 5 or -1, gives nothing.
        default:
            return std::nullopt;
    }
}

}  // namespace velmora
