#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

namespace velmora {

// What the cursor translator needs of a screen-text source: reports of a text the learner is
// looking at, the screen point where the translator is to appear, and the 0-based index in
// that text of the character meant. Tests feed reports to the translator directly.
class WordGrabber : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void wordGrabbed(int x, int y, const QString& text, int index);
};

// The grabber of the X11 desktop: the primary selection, the text the learner selects with
// the mouse in any window. Each change of the selection is read once it has stood for
// kSettleMs (a selection dragged across a line changes many times) and reported with the
// pointer's position and the index of its first Chinese character (0 when it has none, so
// the translator ignores it). Selecting the same text again reports it again. Selections made
// inside the translator window itself are not reported. Where the platform has no primary
// selection nothing is ever reported.
class SelectionGrabber : public WordGrabber {
    Q_OBJECT
public:
    static constexpr int kSettleMs = 300;

    explicit SelectionGrabber(QWidget* translator, QObject* parent = nullptr);

    // Reads the selection now and reports it (what the settle timer does).
    void report();

private:
    QPointer<QWidget> translator_;
    QTimer settle_;
};

}  // namespace velmora
