/*
 * Puts Platform on the Qt desktop. Message boxes are mapped between the Platform icon and button
 * flags and Qt's enums. URLs go to QDesktopServices and the language id to LanguageIdForLocale.
 * Online checks go to IsOnline, random numbers to the global generator, and file choice to
 * QFileDialog. Dialogs are parented to the optional owner window.
 */
#include "services/qt_platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QUrl>

#include "services/web.h"

namespace velmora {

Platform::Button QtPlatform::messageBox(const QString& text, const QString& caption, Icon icon,
                                        int buttons) {
    // owner_ is a QPointer, so once the owner window is destroyed it reads as null and the box
    // opens without a parent.
    QMessageBox box(owner_);
    // Texts may come from outside (a server's update page): never read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowTitle(caption.isEmpty() ? QApplication::applicationDisplayName() : caption);
    switch (icon) {
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::None:
            break;
    }
    QMessageBox::StandardButtons standard;
    if (buttons & Ok) standard |= QMessageBox::Ok;
    if (buttons & Yes) standard |= QMessageBox::Yes;
    if (buttons & No) standard |= QMessageBox::No;
    if (buttons & Cancel) standard |= QMessageBox::Cancel;
    // Zero, or flags with no known bit, still give one Ok button, so the box can always be closed
    // by a choice.
    if (standard == QMessageBox::NoButton) standard = QMessageBox::Ok;
    box.setStandardButtons(standard);
    // The box is kept above other windows so it is not hidden behind the window that raised it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Yes;
        case QMessageBox::No:
            return No;
        case QMessageBox::Cancel:
            return Cancel;
        // Ok and any other exec result (for instance a box closed in a way that maps to no listed
        // button) are reported as Ok.
        default:
            return Ok;
    }
}

bool QtPlatform::openUrl(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}

std::uint16_t QtPlatform::systemLanguageId() {
    // QLocale::system().name() gives forms such as "zh_TW" or "en_US", which LanguageIdForLocale
    // parses.
    return LanguageIdForLocale(QLocale::system().name());
}

bool QtPlatform::isOnline() {
    return IsOnline();
}

int QtPlatform::randomBelow(int bound) {
    // QRandomGenerator::bounded needs a positive bound, so 0 and negative bounds return 0 without
    // calling it.
    return bound > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(bound)) : 0;
}

QString QtPlatform::getOpenFileName(const QString& caption, const QString& folder,
                                    const QString& filter) {
    // Passing owner_ makes the dialog modal to that window when it is set.
    return QFileDialog::getOpenFileName(owner_, caption, folder, filter);
}

QString QtPlatform::getSaveFileName(const QString& caption, const QString& folder,
                                    const QString& filter) {
    return QFileDialog::getSaveFileName(owner_, caption, folder, filter);
}

}  // namespace velmora
