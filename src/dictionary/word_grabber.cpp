/*
 * Turns changes of the primary selection into wordGrabbed reports. Each change restarts a
 * single-shot settle timer, and only when it fires does report read the selection and the pointer
 * position. The translator window is held through a QPointer, so once that window is destroyed the
 * own-window check is skipped and every selection is reported.
 */
#include "dictionary/word_grabber.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QWidget>

#include "dictionary/translator_model.h"

namespace velmora {

SelectionGrabber::SelectionGrabber(QWidget* translator, QObject* parent)
    : WordGrabber(parent), translator_(translator) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &SelectionGrabber::report);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Without selection support no handler is connected, so the settle timer never starts and
    // nothing is reported.
    if (!clipboard->supportsSelection()) return;
    connect(clipboard, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Selection) settle_.start();
    });
}

void SelectionGrabber::report() {
    const QPoint pointer = QCursor::pos();
    // A selection in the translator's own memo is no new word.
    if (translator_) {
        const QWidget* under = QApplication::widgetAt(pointer);
        if (under && under->window() == translator_->window()) return;
    }
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
    if (text.isEmpty()) return;
    const qsizetype index = FirstTranslatorCharacter(text);
    emit wordGrabbed(pointer.x(), pointer.y(), text, index < 0 ? 0 : static_cast<int>(index));
}

}  // namespace velmora
