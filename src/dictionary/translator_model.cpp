/*
 * Helpers for the cursor translator: the first character it can explain in a text, a reading made
 * fit to show, and the switch's hover text by language and state.
 */
#include "dictionary/translator_model.h"

namespace velmora {

qsizetype FirstTranslatorCharacter(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsTranslatorCharacter(text[i])) return i;
    }
    return -1;
}

QString ShownReading(QString reading) {
    reading.replace(QChar(0x0261), QLatin1Char('g'));
    return reading;
}

QString TranslatorSwitchText(int languageIndex, bool translatorOpen) {
    static const char* const kTexts[4][2] = {
        {"Open cursor translator", "Close cursor translator"},
        {"打开屏幕取词", "关闭屏幕取词"},
        {"打開螢幕取詞", "關閉螢幕取詞"},
        {"オープンカーソル翻訳", "閉じるカーソル翻訳"},
    };
    // Only rows 0 to 3 of kTexts exist; any other index, such as -1, gives an empty string.
    if (languageIndex < 0 || languageIndex > 3) return QString();
    return QString::fromUtf8(kTexts[languageIndex][translatorOpen ? 1 : 0]);
}

}  // namespace velmora
