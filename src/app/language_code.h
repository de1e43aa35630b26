#pragma once

#include <QString>
#include <optional>

namespace velmora {

class IniFile;

// The interface-language code as option.ini stores it: "0" follow the system, "1" Japanese,
// "2" Simplified Chinese, "3" English, "4" Traditional Chinese. Held as a number; the text
// is kept only to show it (the hidden edit yy) and to store it.
class LanguageCode {
public:
    static constexpr int kFollowSystem = 0;
    static constexpr int kJapanese = 1;
    static constexpr int kSimplifiedChinese = 2;
    static constexpr int kEnglish = 3;
    static constexpr int kTraditionalChinese = 4;

    LanguageCode() : LanguageCode(kEnglish) {}
    explicit LanguageCode(int value) : value_(value), text_(QString::number(value)) {}
    // A stored text: a whole number, or anything else (which has no value).
    static LanguageCode FromText(const QString& text) {
        LanguageCode code;
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        code.value_ = ok ? std::optional<int>(value) : std::nullopt;
        code.text_ = text;
        return code;
    }

    // The code's number; nothing when the stored text is not a whole number.
    std::optional<int> value() const { return value_; }
    // The text as stored and shown.
    const QString& text() const { return text_; }

private:
    std::optional<int> value_;
    QString text_;
};

// Which web dictionary look-ups use (option.ini section "dict", key "select": "1" or "2").
enum class DictionaryChoice { DrEye = 1, Google = 2 };
// Read afresh for every look-up; anything but "2" chooses the Dr.eye dictionary.
DictionaryChoice ReadDictionaryChoice(const IniFile& options);
QString DictionaryChoiceText(DictionaryChoice choice);

}  // namespace velmora
