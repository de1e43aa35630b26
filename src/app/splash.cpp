/*
 * Builds the splash window, a fixed 640×478 frameless top-most window holding one clickable
 * picture and two hidden labels, and runs a one-second timer that closes it once the counter from
 * TickCounter reaches 8. ShowPainted is the start-up path and ShowAboutBox the modal one; every
 * close passes through closeEvent, which emits closed.
 */
#include "app/splash.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "app/controls.h"

namespace velmora {

namespace {

// Used by PlacementFor: (1023 − 648) / 2 = 187.5 rounds to 188, and (1025 − 648) / 2 = 188.5 also
// rounds to 188.
int RoundHalfEven(double v) {
    return static_cast<int>(std::nearbyint(v));  // default rounding mode: to nearest even
}

}  // namespace

Tsplash::Tsplash(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Window) {
    setObjectName(QStringLiteral("Tsplash"));
    // A closed splash is kept alive, since ShowAboutBox's splash lives on the stack and must not
    // be deleted by Qt when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    picture_ = new ImageControl(this, QStringLiteral("TntImage1"), QStringLiteral("splash"));
    picture_->setGeometry(0, 0, 640, 478);
    connect(picture_, &ImageControl::clicked, this, &Tsplash::TntImage1Click);
    auto* ver = new QLabel(this);
    ver->setObjectName(QStringLiteral("ver"));
    ver->hide();
    auto* memo = new QLabel(this);
    memo->setObjectName(QStringLiteral("TntMemo1"));
    memo->hide();
    setFixedSize(640, 478);
    timer_.setObjectName(QStringLiteral("Timer1"));
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &Tsplash::Timer1Timer);
    timer_.start();
}

int& Tsplash::TickCounter() {
    static int counter = 0;
    return counter;
}

QPoint Tsplash::PlacementFor(const QSize& screen) {
    return QPoint(RoundHalfEven((screen.width() - 648) / 2.0),
                  RoundHalfEven((screen.height() - 468) / 2.0));
}

void Tsplash::placeOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) move(PlacementFor(screen->size()));
}

void Tsplash::ShowPainted() {
    show();
    QElapsedTimer waited;
    waited.start();
    // Each pass handles at most 10 ms of pending non-input events, and the loop gives up after one
    // second even if the window is never exposed.
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
    repaint();
    // Hands the painted picture to the window system now, not after start-up.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tsplash::paintEvent(QPaintEvent* event) {
    painted_ = true;
    QWidget::paintEvent(event);
}

void Tsplash::Timer1Timer() {
    int& ticks = TickCounter();
    ++ticks;
    if (ticks >= 8) {
        timer_.stop();
        // Resetting to 1, not 0, means the next splash of the run closes on its seventh tick.
        ticks = 1;
        close();
    }
}

void Tsplash::ShowAboutBox() {
    Tsplash about;
    about.setWindowModality(Qt::ApplicationModal);
    about.placeOnScreen();
    QEventLoop loop;
    connect(&about, &Tsplash::closed, &loop, &QEventLoop::quit);
    about.show();
    // The loop runs only if show left the window visible, so a failed show never blocks here.
    if (about.isVisible()) loop.exec();
}

void Tsplash::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A closed splash holds no rendering of its picture.
    picture_->dropRendering();
    emit closed();
}

void Tsplash::mousePressEvent(QMouseEvent* event) {
    // Only the left button closes the splash; other buttons are ignored.
    if (event->button() == Qt::LeftButton) FormClick();
}

}  // namespace velmora
