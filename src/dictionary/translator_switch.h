#pragma once

#include <QObject>
#include <QPointer>

#include "dictionary/translator_window.h"

namespace velmora {

class MainWindow;

// The main window's switch of the cursor translator: the image imgQuci, whose hint holds the
// state ("open" while the translator is closed, "close" while it is open), and the hover
// text lblQuci beside it. Each opening makes a new translator window; closing destroys it.
class TranslatorSwitch : public QObject {
    Q_OBJECT
public:
    explicit TranslatorSwitch(MainWindow& main);
    ~TranslatorSwitch() override;

    void imgQuciClick();
    void imgQuciMouseMove();
    void imgQuciMouseLeave();

    // The hint of imgQuci.
    QString hint() const;
    // The open translator, null while it is closed.
    TForm7* translator() const { return translator_; }

    // Makes the grabber of each new translator (tests feed reports themselves).
    TForm7::GrabberFactory grabberFactory;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHint(const QString& hint);
    // The close button of the translator: the switch goes back to "open".
    void translatorClosed();

    MainWindow& main_;
    // The frame's controls go before the switch when the main window is destroyed.
    QPointer<QWidget> image_;
    QPointer<QWidget> label_;
    QPointer<TForm7> translator_;
};

}  // namespace velmora
