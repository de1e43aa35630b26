/*
 * Draws a twelve-spoke turning wheel and steps it on a timer, whose interval comes from the speed.
 * A timer tick moves the dark spoke on by one and asks for a repaint, and the paint fades the
 * other spokes by how far they lag. The wheel ignores the mouse, and its timer runs only between
 * show and hide.
 */
#include "dictionary/busy_picture.h"

#include <QPainter>
#include <QtMath>

#include "app/theme.h"

namespace velmora {

BusyPicture::BusyPicture(QWidget* parent, const QString& objectName) : QWidget(parent) {
    setObjectName(objectName);
    // Clicks fall through to whatever lies under the wheel.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % kSpokes;
        update();
    });
    setSpeed(100);
}

void BusyPicture::setSpeed(int percent) {
    // 2400 / 12 * 100 is 20000, divided by the percentage: 100 gives 200 ms a step (12 steps, 2.4
    // s a turn), 500 gives 40 ms. Above 2000 the 10 ms floor holds, and zero or less counts as 1.
    timer_.setInterval(qMax(10, 2400 / kSpokes * 100 / qMax(1, percent)));
}

void BusyPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    p.translate(width() / 2.0, height() / 2.0);
    const qreal outer = side / 2.0 - 1;
    const qreal inner = outer * 0.45;
    QPen pen(theme::Teal(), qMax<qreal>(1.5, side / 10.0), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the wheel's step is darkest; the ones behind it fade.
        const int age = (step_ - i + kSpokes) % kSpokes;
        QColor c = theme::Teal();
        // Age 0 gives full opacity and age 11 gives 0.2, in even steps between.
        c.setAlphaF(1.0 - 0.8 * age / (kSpokes - 1));
        pen.setColor(c);
        p.setPen(pen);
        // Spoke 0 points straight up. Since y grows downward, rising i and a rising step go
        // clockwise.
        const qreal a = 2 * M_PI * i / kSpokes - M_PI / 2;
        p.drawLine(QPointF(qCos(a) * inner, qSin(a) * inner),
                   QPointF(qCos(a) * outer, qSin(a) * outer));
    }
}

void BusyPicture::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timer_.start();
}

void BusyPicture::hideEvent(QHideEvent* event) {
    timer_.stop();
    QWidget::hideEvent(event);
}

}  // namespace velmora
