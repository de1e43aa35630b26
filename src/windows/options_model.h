#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "app/interface_language.h"
#include "app/startup.h"
#include "services/language_file.h"

namespace velmora {

class IniFile;
class ProgramPaths;

// What creating the options dialog takes from option.ini and the language files, step by
// step. A step that fails (a language file that cannot be read, a value that is not a
// whole number) ends the reading: the dialog keeps what was set so far and says "Has an
// error!".
struct OptionsDialogSetup {
    std::optional<LanguageText> language;  // the dialog's captions
    std::optional<int> titleIndex;         // item of the title list
    std::optional<int> languageCode;       // which language radio button is checked
    std::optional<bool> checkUpdate;       // chk_update
    std::optional<int> dictionary;         // 1: radio_dict1, 2: radio_dict2
    std::optional<bool> autoSearch;        // chkSousuo
    bool failed = false;
};
OptionsDialogSetup ReadOptionsDialogSetup(const ProgramPaths& paths,
                                          std::uint16_t systemLanguageId);

// The choices of the dialog when the learner confirms.
struct OptionsChoice {
    int languageCode = 0;  // "0".."4" by the checked radio button
    bool checkUpdate = false;
    bool dictionary1 = true;  // radio_dict1 (Dr.eye) checked, else radio_dict2 (Google)
    bool autoSearch = false;
};

// The first three writes of OK: the update check, the dictionary, the automatic look-up.
void StoreOptions(const IniFile& options, const OptionsChoice& choice);
// What the main window's dictionary label says for the choice.
QString DictionaryLabelText(bool dictionary1);
// The main window's language action for a code: "0" follows the system as at start-up.
LanguageAction OptionsLanguageAction(int languageCode, std::uint16_t systemLanguageId);

}  // namespace velmora
