#pragma once

#include <QString>
#include <QStringView>

namespace velmora {

// The cursor translator explains the characters of the common CJK block only.
inline bool IsTranslatorCharacter(QChar c) {
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5;
}

// The index of the first such character of a text; -1 when it has none.
qsizetype FirstTranslatorCharacter(QStringView text);

// A reading as the translator shows it: the data's "ɡ" (U+0261) as "g".
QString ShownReading(QString reading);

// The translator's texts.
inline const QString kSearchingText = QStringLiteral("Searching\u2026\u2026");
inline const QString kConnectText = QStringLiteral("Please connect to the network!");

// The hover text of lblQuci for the language chooser's index and the translator's state
// (hint "open": closed); nothing for an index it has no text for.
QString TranslatorSwitchText(int languageIndex, bool translatorOpen);

// Hides the translator after it has been left alone for a while: every report starts the
// count again at 1, every second adds one, and past kIdleSeconds the window goes.
class IdleCount {
public:
    static constexpr int kIdleSeconds = 10;
    void report() { count_ = 1; }
    // One second passed; true when the window is to go (the count starts again).
    bool tick() {
        if (++count_ <= kIdleSeconds) return false;
        count_ = 1;
        return true;
    }
    int count() const { return count_; }

private:
    int count_ = 1;
};

}  // namespace velmora
