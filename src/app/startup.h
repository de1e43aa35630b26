#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

#include "app/language_code.h"
#include "services/background_fetch.h"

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
LanguageAction StartupLanguageAction(const LanguageCode& code, std::uint16_t systemLanguageId);

// The update check compares version texts by UTF-16 code units, not as numbers.
bool IsNewerVersion(const QString& latest, const QString& current);

QString UpdatePromptText(const QString& current, const QString& latest);

// The start-up update check. When option.ini asks for it, the maker's update page is
// fetched on a thread of its own, so that a slow or stalled host never holds the window
// back; once the page is in, it is stored as update\update.ini and, when it names a newer
// version, the question is asked on the interface thread. Every failure ends the check
// silently. Destroying the check (quitting) cancels a fetch under way at once.
class StartupUpdateCheck : public QObject {
    Q_OBJECT
public:
    StartupUpdateCheck(AppContext& context, QString currentVersion, QObject* parent = nullptr);

    // Starts the fetch when option.ini asks for a check; false (and no fetch) otherwise.
    bool start();

signals:
    // The check is over: answered, failed or found nothing newer.
    void finished();

private:
    void answer(const std::optional<QByteArray>& page);

    AppContext& context_;
    QString currentVersion_;
    BackgroundFetch fetch_;
};

// What the check does with the page once it is in (nothing when the fetch failed).
void AnswerUpdatePage(AppContext& context, const QString& currentVersion,
                      const std::optional<QByteArray>& page);

}  // namespace velmora
