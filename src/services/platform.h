#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace velmora {

// Everything that would block a test or reach the desktop goes through here. The program
// installs a Qt-backed implementation; tests install a fake that records what was asked.
class Platform {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    // Buttons of a message box, and its answers.
    enum Button : int { Ok = 1, Yes = 2, No = 4, Cancel = 8 };

    virtual ~Platform() = default;

    // Shows a modal message box; an empty caption means the program's default caption.
    // Returns the button chosen (Ok for a box that only informs).
    virtual Button messageBox(const QString& text, const QString& caption, Icon icon,
                              int buttons) = 0;

    // Opens a web address or a "mailto:" link with the desktop's default program.
    virtual bool openUrl(const QString& url) = 0;

    // The system's default language as a 16-bit Windows-style id (1033, 1028, 2052, 1041...).
    virtual std::uint16_t systemLanguageId() = 0;

    // Whether a web request can get through at all (the update window, the lesson download,
    // the dictionary and the translator ask before they try).
    virtual bool isOnline() = 0;

    // A uniformly distributed integer from 0 to bound - 1.
    virtual int randomBelow(int bound) = 0;

    // Bytes from the system's cryptographic random source (for secrets such as a password).
    virtual QByteArray secureRandomBytes(int count);

    // The name the learner logged in with; empty when the system does not say.
    virtual QString loginName();

    // File dialogs; an empty text when the learner cancels.
    virtual QString getOpenFileName(const QString& caption, const QString& folder,
                                    const QString& filter) = 0;
    virtual QString getSaveFileName(const QString& caption, const QString& folder,
                                    const QString& filter) = 0;
};

// The language id a locale name maps to: zh_TW/zh_HK 1028, zh_CN/zh_SG 2052, ja 1041, else 1033.
std::uint16_t LanguageIdForLocale(const QString& localeName);

}  // namespace velmora
