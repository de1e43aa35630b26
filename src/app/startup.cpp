/*
 * Maps a stored language code to a start-up language action, its file name and chooser index,
 * compares version texts, and runs the update check. StartupUpdateCheck::start reads option.ini
 * and the site's update URL and starts the background fetch. The fetch's finished signal reaches
 * answer, which hands the page to AnswerUpdatePage and then emits finished whatever the outcome.
 * The dictionary choice is read from option.ini and written back as its number.
 */
#include "app/startup.h"

#include <QDir>
#include <QFileInfo>

#include "app/app_context.h"
#include "services/text_files.h"
#include "services/web.h"

namespace velmora {

QString LanguageFileName(LanguageAction action) {
    switch (action) {
        case LanguageAction::English:
            return QStringLiteral("english");
        case LanguageAction::SimplifiedChinese:
            return QStringLiteral("Simplified Chinese");
        case LanguageAction::TraditionalChinese:
            return QStringLiteral("Traditional Chinese");
        case LanguageAction::Japanese:
            return QStringLiteral("Japanese");
        case LanguageAction::None:
            break;
    }
    // None, and any value not listed, gives an empty name.
    return QString();
}

// The indices follow the order of the items in the language chooser built by WindowFrame: English,
// simplified, traditional, Japanese; None gives -1.
int LanguageComboIndex(LanguageAction action) {
    switch (action) {
        case LanguageAction::English:
            return 0;
        case LanguageAction::SimplifiedChinese:
            return 1;
        case LanguageAction::TraditionalChinese:
            return 2;
        case LanguageAction::Japanese:
            return 3;
        case LanguageAction::None:
            break;
    }
    return -1;
}

LanguageAction StartupLanguageAction(const LanguageCode& code, std::uint16_t systemLanguageId) {
    if (!code.value()) return LanguageAction::English;
    switch (*code.value()) {
        case LanguageCode::kFollowSystem:
            if (systemLanguageId == 1028) return LanguageAction::TraditionalChinese;
            if (systemLanguageId == 2052) return LanguageAction::SimplifiedChinese;
            return LanguageAction::English;
        case LanguageCode::kJapanese:
            return LanguageAction::Japanese;
        case LanguageCode::kSimplifiedChinese:
            return LanguageAction::SimplifiedChinese;
        case LanguageCode::kEnglish:
            return LanguageAction::English;
        case LanguageCode::kTraditionalChinese:
            return LanguageAction::TraditionalChinese;
        default:
            return LanguageAction::None;
    }
}

bool IsNewerVersion(const QString& latest, const QString& current) {
    // Example: "1.10" against "1.9" differs first at the third character, where '1' < '9', so 1.10
    // is not taken as newer.
    return QString::compare(latest, current, Qt::CaseSensitive) > 0;
}

QString UpdatePromptText(const QString& current, const QString& latest) {
    // Example: current "2.1" and latest "2.3" give "Current version:2.1 ,Newest version:2.3."
    // followed by CR LF and the question.
    return QStringLiteral("Current version:") + current + QStringLiteral(" ,") +
           QStringLiteral("Newest version:") + latest + QStringLiteral(".") +
           QStringLiteral("\r\n") + QStringLiteral("Do you update now?");
}

StartupUpdateCheck::StartupUpdateCheck(AppContext& context, QString currentVersion, QObject* parent)
    : QObject(parent), context_(context), currentVersion_(std::move(currentVersion)) {
    connect(&fetch_, &BackgroundFetch::finished, this, &StartupUpdateCheck::answer);
}

bool StartupUpdateCheck::start() {
    // A fetch already under way is not restarted, and the call reports false.
    if (fetch_.running()) return false;
    // A missing key reads as "0", so the check runs only when option.ini sets start/update to some
    // other text.
    if (context_.options().read(QStringLiteral("start"), QStringLiteral("update"),
                                QStringLiteral("0")) == QLatin1String("0")) {
        return false;
    }
    const QString url = context_.site().updatePageUrl();
    if (url.isEmpty()) return false;
    return fetch_.start(url, kUpdatePageLimit);
}

void StartupUpdateCheck::answer(const std::optional<QByteArray>& page) {
    AnswerUpdatePage(context_, currentVersion_, page);
    emit finished();
}

void AnswerUpdatePage(AppContext& context, const QString& currentVersion,
                      const std::optional<QByteArray>& page) {
    if (!page) return;
    const QString target = context.path(QStringLiteral("update\\update.ini"));
    // The update folder must already exist; it is never created here.
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir()) return;
    if (!WriteFileAtomically(target, *page)) return;
    const QString latest = IniFile(target).read(
        QStringLiteral("Version"), QStringLiteral("latest version"), QStringLiteral("1"));
    if (!IsNewerVersion(latest, currentVersion)) return;
    // The site settings are copied before the question blocks, and only a Yes opens the download
    // page.
    const SiteSettings site = context.site();
    const auto answer = context.platform().messageBox(
        UpdatePromptText(currentVersion, latest), QStringLiteral("license"),
        Platform::Icon::Question, Platform::Yes | Platform::No);
    if (answer == Platform::Yes) context.platform().openUrl(site.downloadPageUrl());
}

DictionaryChoice ReadDictionaryChoice(const IniFile& options) {
    // Only the exact text "2" picks the first branch; a missing key reads as "1" and, like any
    // other text, picks the second.
    return options.read(QStringLiteral("dict"), QStringLiteral("select"), QStringLiteral("1")) ==
                   QLatin1String("2")
               ? DictionaryChoice::Google
               : DictionaryChoice::DrEye;
}

QString DictionaryChoiceText(DictionaryChoice choice) {
    return QString::number(static_cast<int>(choice));
}

}  // namespace velmora
