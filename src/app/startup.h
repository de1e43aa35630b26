#pragma once

#include <QString>
#include <cstdint>

namespace velmora {

class AppContext;

// The language action start-up runs for a stored language code.
enum class LanguageAction { None, English, SimplifiedChinese, TraditionalChinese, Japanese };

// The language file an action loads ("english", "Simplified Chinese", ...), and the index
// it gives the language chooser.
QString LanguageFileName(LanguageAction action);
int LanguageComboIndex(LanguageAction action);

// Code "0" follows the system language id; "1".."4" choose directly; any other whole
// number applies nothing. A code that is not a whole number falls back to English so
// that start-up always leaves the window in a known language.
LanguageAction StartupLanguageAction(const QString& code, std::uint16_t systemLanguageId);

// The update check compares version texts by UTF-16 code units, not as numbers.
bool IsNewerVersion(const QString& latest, const QString& current);

QString UpdatePromptText(const QString& current, const QString& latest);

// Consults the maker's update page when option.ini asks for it and offers the download
// page when it names a newer version. Every failure ends the check silently.
void StartupUpdateCheck(AppContext& context, const QString& currentVersion);

}  // namespace velmora
