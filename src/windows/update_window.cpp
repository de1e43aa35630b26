/*
 * Builds the update dialog and runs its version check. The constructor lays out a narrow picture
 * band beside a column that holds a status label, the two version rows and two buttons, then
 * TntFormCreate reads the current version and the interface language from the options and applies
 * that language's captions. btn_nextClick starts a BackgroundFetch of the update page, whose
 * finished signal reaches PageArrived; PageArrived hands the page to FinishUpdateCheck, shows both
 * versions, asks or reports, then emits checkEnded and closes. Every close, however it comes,
 * cancels the fetch first.
 */
#include "windows/update_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/interface_language.h"
#include "app/language_walk.h"
#include "services/background_fetch.h"
#include "services/language_file.h"
#include "windows/dialog_band.h"
#include "windows/update_check.h"

namespace velmora {

namespace {

// The dialog's fixed size in pixels, and the width of the picture band at its left.
constexpr int kWidth = 440;
constexpr int kHeight = 230;
constexpr int kPictureWidth = 112;

// The object name set here is the key the language files use for a caption (an entry reads
// "name.Caption ="), so it must be unique and stable.
QLabel* Label(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

// CustomizeWindowHint with only the title and close hints gives a title bar with a close button
// and no minimize or maximize button.
TAutoUpdate::TAutoUpdate(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      context_(context) {
    setObjectName(QStringLiteral("TAutoUpdate"));
    // The dialog deletes itself once closed, so no pointer to it may be used after close(),
    // including the close() at the end of PageArrived.
    setAttribute(Qt::WA_DeleteOnClose);
    // Non-modal, so the main window stays usable while the check runs.
    setWindowModality(Qt::NonModal);
    setWindowTitle(QStringLiteral("Update"));
    // The fetch is a child of the dialog, so it is destroyed with it.
    IdHTTP1 = new BackgroundFetch(this);
    IdHTTP1->setObjectName(QStringLiteral("IdHTTP1"));
    connect(IdHTTP1, &BackgroundFetch::finished, this, &TAutoUpdate::PageArrived);

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The picture at the left: the update sign on the frame's band.
    auto* side = new DialogBand(this, QStringLiteral("Panel1"));
    side->setTextLeft(kPictureWidth);  // no name on this narrow band
    side->setFixedWidth(kPictureWidth);
    TntImage1 = new ImageControl(side, QStringLiteral("TntImage1"), QStringLiteral("sj2"));
    // Centres the 56-pixel image in the 112-pixel band: x = (112 - 56) / 2 = 28.
    TntImage1->setGeometry((kPictureWidth - 56) / 2, 36, 56, 56);
    root->addWidget(side);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(18, 16, 16, 14);
    body->setSpacing(10);
    root->addLayout(body, 1);

    lbl_bz1 = Label(this, "lbl_bz1", QStringLiteral("登录升级网站查找升级版本"));
    lbl_bz1->setEnabled(false);
    lbl_bz1->setWordWrap(true);
    body->addWidget(lbl_bz1);

    // The versions: each value 5 pixels right of its caption (placed after the language).
    auto* versions = new QWidget(this);
    versions->setObjectName(QStringLiteral("Panel2"));
    lbl_ver1 = Label(versions, "lbl_ver1", QStringLiteral("当前版本："));
    oldver = Label(versions, "oldver", QString());
    lbl_ver2 = Label(versions, "lbl_ver2", QStringLiteral("最新版本："));
    newver = Label(versions, "newver", QString());
    for (QLabel* value : {oldver, newver}) {
        // The version values are content, so the language files carry no entry for them and
        // ApplyCaptions leaves them alone.
        MarkCaptionAsContent(value);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
    }
    // The latest-version row stays hidden until a check answers; PageArrived shows it.
    lbl_ver2->hide();
    newver->hide();
    // Panel2 has no layout, because PlaceVersions positions its labels by hand, so the height of
    // both rows is reserved here. With a font height of 16 this is 46, and the second row spans 26
    // to about 42.
    versions->setMinimumHeight(2 * fontMetrics().height() + 14);
    body->addWidget(versions);
    body->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_next = new QPushButton(QStringLiteral("检测"), this);
    btn_next->setObjectName(QStringLiteral("btn_next"));
    btn_update3 = new QPushButton(QStringLiteral("取消"), this);
    btn_update3->setObjectName(QStringLiteral("btn_update3"));
    for (QPushButton* b : {btn_next, btn_update3}) {
        b->setFlat(true);
        b->setMinimumWidth(88);
        b->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(b);
    }
    // Enter starts the check.
    btn_next->setDefault(true);
    body->addLayout(buttons);

    connect(btn_next, &QPushButton::clicked, this, &TAutoUpdate::btn_nextClick);
    connect(btn_update3, &QPushButton::clicked, this, &TAutoUpdate::btn_update3Click);

    setFixedSize(kWidth, kHeight);
    // Centres the dialog on the parent's screen, or on the primary screen when there is no parent
    // or it has no screen; if neither exists, the position is left as it is.
    if (const QScreen* screen =
            parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen()) {
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        screen->availableGeometry()));
    }
    // Runs last, once every named child exists, because ApplyCaptions finds its components among
    // the children.
    TntFormCreate();
}

TAutoUpdate::~TAutoUpdate() = default;

bool TAutoUpdate::checking() const {
    return IdHTTP1->running();
}

void TAutoUpdate::TntFormCreate() {
    // With no "Ver" value in the options, the shown current version is "4.51".
    const IniFile options = context_.options();
    oldver->setText(
        options.read(QStringLiteral("Ver"), QStringLiteral("new"), QStringLiteral("4.51")));
    // The default code "3" is the one the language chooser gives for English.
    const LanguageCode code = LanguageCode::FromText(
        options.read(QStringLiteral("language"), QStringLiteral("language"), QStringLiteral("3")));
    // An unreadable code, or one that DialogLanguageFor rejects, leaves the captions as designed.
    if (code.value()) {
        if (const std::optional<DialogLanguage> language =
                DialogLanguageFor(*code.value(), context_.platform().systemLanguageId())) {
            const LanguageFile file = LoadLanguageFile(context_.paths(), language->fileName);
            if (file.ok()) {
                ApplyCaptions(this, *file.text, MenuItems::Skip);
            } else {
                // When the file cannot be loaded, its error is shown and the designed captions
                // stay.
                context_.platform().messageBox(file.error, QString(), Platform::Icon::Error,
                                               Platform::Ok);
            }
        }
    }
    // Placed after the captions, so the widths are measured on the translated text.
    PlaceVersions();
}

void TAutoUpdate::PlaceVersions() {
    // Each value 5 pixels right of its caption, so translated captions never cover it.
    const int rowHeight = fontMetrics().height() + 4;
    int top = 0;
    for (auto [caption, value] : {std::pair{lbl_ver1, oldver}, std::pair{lbl_ver2, newver}}) {
        // Without a layout, adjustSize is what sizes each label to its text. For example, a
        // 70-pixel caption puts its value at x 75.
        caption->adjustSize();
        value->adjustSize();
        caption->move(0, top);
        value->move(caption->x() + caption->width() + 5, top);
        top += rowHeight + 6;
    }
}

void TAutoUpdate::btn_nextClick() {
    // The button is disabled while a fetch runs, but this method is public and can be called
    // directly, so it guards again.
    if (IdHTTP1->running()) return;
    Platform& platform = context_.platform();
    // When offline, no fetch is started and the button stays enabled.
    if (!platform.isOnline()) {
        platform.messageBox(QStringLiteral("Please connect to the network first!"),
                            QStringLiteral("info"), Platform::Icon::Information, Platform::Ok);
        return;
    }
    const QString url = context_.site().updatePageUrl();
    if (url.isEmpty()) {
        // No update host in option.ini: say so rather than fail without a reason.
        OpenSiteAddress(platform, url, QStringLiteral("update"));
        return;
    }
    // The button and the busy cursor are restored in PageArrived. The page limit and timeouts_
    // (the defaults unless setTimeouts was called) go to the fetch.
    btn_next->setEnabled(false);
    setCursor(Qt::BusyCursor);
    IdHTTP1->start(url, kUpdatePageLimit, timeouts_);
}

void TAutoUpdate::PageArrived(const std::optional<QByteArray>& page) {
    // Restored before anything else, so every outcome, including a failed download, leaves the
    // window ready for another try.
    btn_next->setEnabled(true);
    unsetCursor();
    Platform& platform = context_.platform();
    // Compares against the version on show, which is the one TntFormCreate read.
    const UpdateCheckResult result = FinishUpdateCheck(context_.paths(), page, oldver->text());
    // On failure the window stays open, so the user can check again.
    if (result.outcome == UpdateCheckResult::Outcome::DownloadFailed) {
        platform.messageBox(QStringLiteral("Download update info file failed."),
                            QStringLiteral("error"), Platform::Icon::Error, Platform::Ok);
        emit checkEnded();
        return;
    }
    for (QLabel* l : {lbl_ver1, lbl_ver2, oldver, newver}) l->show();
    // Empty when the page had no version; the row then shows a blank value.
    newver->setText(result.latest);
    // Placed again because newver's width changed with its new text.
    PlaceVersions();
    if (result.outcome == UpdateCheckResult::Outcome::Newer) {
        const Platform::Button answer = platform.messageBox(
            UpdateWindowPromptText(oldver->text(), result.latest), QStringLiteral("license"),
            Platform::Icon::Question, Platform::Yes | Platform::No);
        if (answer == Platform::Yes) {
            // Hidden before the download page opens; the close below ends the window either way.
            hide();
            OpenSiteAddress(platform, context_.site().downloadPageUrl(),
                            QStringLiteral("download"));
        }
    } else {
        platform.messageBox(QStringLiteral("You are using a newest version."),
                            QStringLiteral("Update"), Platform::Icon::Information, Platform::Ok);
    }
    // Emitted before close(), while the dialog is certainly still alive.
    emit checkEnded();
    close();
}

void TAutoUpdate::btn_update3Click() {
    close();
}

void TAutoUpdate::closeEvent(QCloseEvent* event) {
    // The fetch ends with the window; its answer never arrives.
    IdHTTP1->cancel();
    QDialog::closeEvent(event);
}

}  // namespace velmora
