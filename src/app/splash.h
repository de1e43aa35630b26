#pragma once

#include <QTimer>
#include <QWidget>

namespace velmora {

class ImageControl;

// The splash window, also used as the About box. It closes on a click, on the 8th tick of
// its one-second timer, or when the program closes it at the end of start-up.
class Tsplash : public QWidget {
    Q_OBJECT
public:
    explicit Tsplash(QWidget* parent = nullptr);

    // The tick counter shared by every splash window of the run.
    static int& TickCounter();

    // left = round((screen width - 648) / 2), top = round((screen height - 468) / 2),
    // halves rounded to even.
    static QPoint PlacementFor(const QSize& screen);
    void placeOnScreen();

    // Shows the splash and paints it before returning: waits (up to a second) until the
    // window system has mapped it, then paints and flushes. Start-up work that follows on
    // this thread then runs behind a finished picture.
    void ShowPainted();
    // Whether the splash has painted itself at least once.
    bool painted() const { return painted_; }

    QTimer* Timer1() { return &timer_; }

    // The About box: a new splash placed as at start and shown modally until it closes
    // (on a click, or when the shared tick counter reaches 8).
    static void ShowAboutBox();

    void FormClick() { close(); }
    void TntImage1Click() { close(); }
    void Timer1Timer();

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ImageControl* picture_;
    QTimer timer_;
    bool painted_ = false;
};

}  // namespace velmora
