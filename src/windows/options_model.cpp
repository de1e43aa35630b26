/*
 * Reads the options dialog's starting state from option.ini and the language files, and turns the
 * dialog's choices back into option.ini values. ReadOptionsDialogSetup reads in a fixed order and
 * returns at the first failure with the fields set so far. StoreOptions writes values in the same
 * forms the reader accepts.
 */
#include "windows/options_model.h"

#include "services/ini_file.h"
#include "services/program_folder.h"

namespace velmora {

namespace {

// A stored value as a whole number; nothing when it is not one.
std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    // Surrounding blanks are dropped and only base 10 counts: " 1 " gives 1, while "" or "1.0"
    // gives nothing.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

OptionsDialogSetup ReadOptionsDialogSetup(const ProgramPaths& paths,
                                          std::uint16_t systemLanguageId) {
    OptionsDialogSetup setup;
    const IniFile options(paths.path(QStringLiteral("option.ini")));
    // A missing key yields its fallback, so a step fails only on a present value that is not a
    // whole number.
    auto read = [&](const char* section, const char* key, const char* fallback) {
        return WholeNumber(options.read(QString::fromLatin1(section), QString::fromLatin1(key),
                                        QString::fromLatin1(fallback)));
    };

    // The Simplified Chinese file is the dialog's working text: without it nothing loads.
    if (!LoadLanguageFile(paths, QStringLiteral("Simplified Chinese")).ok()) {
        setup.failed = true;
        return setup;
    }
    const std::optional<int> code = read("language", "language", "0");
    if (!code) {
        setup.failed = true;
        return setup;
    }
    // When DialogLanguageFor gives no language, the captions and title are left alone, but the
    // code is still recorded below.
    if (const std::optional<DialogLanguage> language = DialogLanguageFor(*code, systemLanguageId)) {
        LanguageFile file = LoadLanguageFile(paths, language->fileName);
        if (!file.ok()) {
            setup.failed = true;
            return setup;
        }
        setup.language = std::move(file.text);
        setup.titleIndex = language->titleIndex;
    }
    // Out-of-range numbers are not failures: a code of 7, an update of 2 or a dictionary of 0 just
    // leaves that control at its default.
    if (*code >= 0 && *code <= 4) setup.languageCode = *code;

    const std::optional<int> update = read("start", "update", "0");
    if (!update) {
        setup.failed = true;
        return setup;
    }
    if (*update == 0 || *update == 1) setup.checkUpdate = *update == 1;

    const std::optional<int> select = read("dict", "select", "1");
    if (!select) {
        setup.failed = true;
        return setup;
    }
    if (*select == 1 || *select == 2) setup.dictionary = *select;

    const std::optional<int> autoSearch = read("dict", "autosearch", "0");
    if (!autoSearch) {
        setup.failed = true;
        return setup;
    }
    if (*autoSearch == 0 || *autoSearch == 1) setup.autoSearch = *autoSearch == 1;
    return setup;
}

void StoreOptions(const IniFile& options, const OptionsChoice& choice) {
    options.write(QStringLiteral("start"), QStringLiteral("update"),
                  choice.checkUpdate ? QStringLiteral("1") : QStringLiteral("0"));
    // The dictionary is stored as 1 or 2, never 0, matching the values the reader accepts.
    options.write(QStringLiteral("dict"), QStringLiteral("select"),
                  choice.dictionary1 ? QStringLiteral("1") : QStringLiteral("2"));
    options.write(QStringLiteral("dict"), QStringLiteral("autosearch"),
                  choice.autoSearch ? QStringLiteral("1") : QStringLiteral("0"));
}

QString DictionaryLabelText(bool dictionary1) {
    return dictionary1 ? QStringLiteral("Search with Dr.eye")
                       : QStringLiteral("Search with google");
}

LanguageAction OptionsLanguageAction(int languageCode, std::uint16_t systemLanguageId) {
    return StartupLanguageAction(LanguageCode(languageCode), systemLanguageId);
}

}  // namespace velmora
