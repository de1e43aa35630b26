/*
 * Paints the band at the top of the small windows and makes the one-pixel border lines those
 * windows use.
 */
#include "windows/dialog_band.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/theme.h"

namespace velmora {

DialogBand::DialogBand(QWidget* parent, const QString& objectName) : QWidget(parent) {
    setObjectName(objectName);
}

void DialogBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The gradient runs left to right across the full width. A 3-pixel stripe is painted along the
    // bottom, and the name is centred vertically in the space above it, starting textLeft_ pixels
    // in.
    QLinearGradient ground(0, 0, width(), 0);
    ground.setColorAt(0, theme::FrameDark());
    ground.setColorAt(1, theme::TealDeep());
    p.fillRect(rect(), ground);
    p.fillRect(QRect(0, height() - 3, width(), 3), QColor(0xee, 0x9b, 0x2f));
    QFont name = font();
    name.setPixelSize(20);
    name.setBold(true);
    p.setFont(name);
    p.setPen(theme::OnFrame());
    p.drawText(QRect(textLeft_, 0, width() - textLeft_, height() - 3),
               Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Velmora"));
}

QWidget* HairLine(QWidget* parent, const QString& objectName) {
    auto* line = new QWidget(parent);
    line->setObjectName(objectName);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, theme::Border());
    line->setPalette(pal);
    line->setFixedHeight(1);
    return line;
}

}  // namespace velmora
