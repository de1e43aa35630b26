/*
 * Drives the main window's translator switch. A click on imgQuci toggles between making a new
 * TForm7 and tearing the open one down, and the image's "hint" property is the one record of that
 * state, with the picture name following it. The translator's own close button reports back
 * through closedByButton, so the switch returns to "open". Hovering shows lblQuci, and an event
 * filter on imgQuci hides it again on Leave.
 */
#include "dictionary/translator_switch.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>

#include "app/controls.h"
#include "app/main_window.h"
#include "app/window_frame.h"
#include "dictionary/translator_model.h"

namespace velmora {

namespace {

// The dynamic property on imgQuci that holds "open" or "close", so the state lives on the control
// itself.
const char* const kHintProperty = "hint";

}  // namespace

TranslatorSwitch::TranslatorSwitch(MainWindow& main) : QObject(&main), main_(main) {
    setObjectName(QStringLiteral("TranslatorSwitch"));
    WindowFrame& frame = *main.frame();
    image_ = frame.imgQuci;
    label_ = frame.lblQuci;
    setHint(QStringLiteral("open"));
    connect(frame.imgQuci, &ImageControl::clicked, this, &TranslatorSwitch::imgQuciClick);
    connect(frame.imgQuci, &ImageControl::mouseMoved, this, &TranslatorSwitch::imgQuciMouseMove);
    frame.imgQuci->installEventFilter(this);
}

TranslatorSwitch::~TranslatorSwitch() {
    // The translator has no owner window: it goes with the main window.
    delete translator_.data();
}

QString TranslatorSwitch::hint() const {
    return main_.frame()->imgQuci->property(kHintProperty).toString();
}

void TranslatorSwitch::setHint(const QString& hint) {
    main_.frame()->imgQuci->setProperty(kHintProperty, hint);
}

void TranslatorSwitch::imgQuciClick() {
    ImageControl* img = main_.frame()->imgQuci;
    if (hint() == QLatin1String("open")) {
        setHint(QStringLiteral("close"));
        img->setPictureName(QStringLiteral("QUCI1"));
        // A window closed by its own button may still be on its way out.
        if (translator_) translator_->deleteLater();
        translator_ = new TForm7(main_.context(), grabberFactory);
        connect(translator_, &TForm7::closedByButton, this, &TranslatorSwitch::translatorClosed);
        translator_->show();
    } else {
        setHint(QStringLiteral("open"));
        img->setPictureName(QStringLiteral("QUCI2"));
        if (translator_) {
            // The grabber goes before close, so no word report reaches a window that is about to
            // be deleted.
            translator_->releaseGrabber();
            translator_->close();
            translator_->deleteLater();
            translator_ = nullptr;
        }
    }
}

void TranslatorSwitch::translatorClosed() {
    setHint(QStringLiteral("open"));
    main_.frame()->imgQuci->setPictureName(QStringLiteral("QUCI2"));
    if (translator_) {
        translator_->deleteLater();
        translator_ = nullptr;
    }
}

void TranslatorSwitch::imgQuciMouseMove() {
    QLabel* label = main_.frame()->lblQuci;
    const QString text =
        TranslatorSwitchText(main_.ComboBox1->currentIndex(), hint() != QLatin1String("open"));
    // An empty text, for an index with no texts, leaves the label showing what it last showed.
    if (!text.isEmpty()) label->setText(text);
    label->show();
}

void TranslatorSwitch::imgQuciMouseLeave() {
    if (label_) label_->hide();
}

bool TranslatorSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Leave && image_ && watched == image_) imgQuciMouseLeave();
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora
