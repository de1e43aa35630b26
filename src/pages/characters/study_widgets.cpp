/*
 * Small builders and layout helpers for the study pages' controls, plus a label that draws one
 * large character. Each builder sets the control's object name. Radio and Check also join the
 * parent's layout when it has one, so inside a box made by Group they line up one under another.
 * SetGroupRow and GroupRowWidth let a page measure whether a group's items fit on one row before
 * choosing that arrangement. MemoHeightFor sizes a memo to its text.
 */
#include "pages/characters/study_widgets.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QIcon>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtMath>

namespace velmora::study {

QFont PixelFont(const QString& family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Scales whichever size the font was given in. A pixel-sized font keeps pixels, rounded, so 20
// pixels grown by 1.25 gives 25; any other font scales its point size.
QFont Grown(QFont font, double factor) {
    if (font.pixelSize() > 0) {
        font.setPixelSize(qRound(font.pixelSize() * factor));
    } else {
        font.setPointSizeF(font.pointSizeF() * factor);
    }
    return font;
}

QLabel* Label(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QRadioButton* Radio(QWidget* parent, const char* name, const char* text) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
    radio->setObjectName(QString::fromLatin1(name));
    if (parent->layout()) parent->layout()->addWidget(radio);
    return radio;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* text, bool checked) {
    auto* check = new QCheckBox(QString::fromUtf8(text), parent);
    check->setObjectName(QString::fromLatin1(name));
    check->setChecked(checked);
    if (parent->layout()) parent->layout()->addWidget(check);
    return check;
}

QGroupBox* Group(QWidget* parent, const char* name, const char* title) {
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    group->setObjectName(QString::fromLatin1(name));
    // This vertical layout is what Radio and Check add to, and what SetGroupRow later turns.
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(10, 4, 10, 6);
    column->setSpacing(2);
    return group;
}

QPlainTextEdit* ReadOnlyMemo(QWidget* parent, const char* name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    return memo;
}

void SetGroupRow(QGroupBox* group, bool sideBySide) {
    if (auto* box = qobject_cast<QBoxLayout*>(group->layout())) {
        // Items keep to the group's start; the room left over stays at its end.
        if (box->count() == 0 || !box->itemAt(box->count() - 1)->spacerItem()) box->addStretch(1);
        box->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        box->setSpacing(sideBySide ? 18 : 2);
        // invalidate drops the layout's cached sizes, so the next size hint reflects the new
        // direction and spacing.
        box->invalidate();
    }
}

int GroupRowWidth(QGroupBox* group) {
    auto* box = qobject_cast<QBoxLayout*>(group->layout());
    if (!box) return group->sizeHint().width();
    // Switches to a row, reads the hint, then switches back to the direction it had, so the group
    // is left as it was.
    const QBoxLayout::Direction was = box->direction();
    SetGroupRow(group, true);
    const int width = group->sizeHint().width();
    SetGroupRow(group, was == QBoxLayout::LeftToRight);
    return width;
}

int GroupHeight(QGroupBox* group) {
    return group->sizeHint().height();
}

int MemoHeightFor(const QPlainTextEdit* memo, int width, const QString& text) {
    // The inner text width removes both frames, both document margins and 4 more: 300 wide with a
    // 1-pixel frame and a margin of 4 gives 286. The very tall rectangle lets the text wrap at
    // that width without being cut, and the same amounts are added back to the height.
    const int margin = qCeil(memo->document()->documentMargin());
    const int inner = width - 2 * memo->frameWidth() - 2 * margin - 4;
    const QRect needed = memo->fontMetrics().boundingRect(QRect(0, 0, qMax(1, inner), 1 << 20),
                                                          Qt::TextWordWrap, text);
    return needed.height() + 2 * margin + 2 * memo->frameWidth() + 4;
}

void SetInk(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    widget->setPalette(pal);
}

QIcon ChevronIcon(bool pointsRight, int size, qreal devicePixelRatio, const QColor& colour) {
    // The pixmap holds size times the ratio in device pixels but paints in logical units, so the
    // chevron stays sharp on dense screens.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, qMax(2.0, size / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Example: size 20 pointing right gives w = 6, x = 7 and tip = 13, so the stroke runs (7,4),
    // (13,10), (7,16) with a pen about 2.86 wide.
    const qreal w = size * 0.3;
    const qreal x = pointsRight ? size / 2.0 - w / 2 : size / 2.0 + w / 2;
    const qreal tip = pointsRight ? x + w : x - w;
    painter.drawPolyline(
        QPolygonF({QPointF(x, size * 0.2), QPointF(tip, size * 0.5), QPointF(x, size * 0.8)}));
    return QIcon(pixmap);
}

namespace {
// Chinese fonts draw their characters in an em square from 0.12 em below the baseline to
// 0.88 em above it; its middle lies this far above the baseline.
constexpr qreal kEmMiddleAboveBaseline = 0.38;
// Room around the square, as a share of the em.
constexpr qreal kGlyphRoom = 0.08;
}  // namespace

GlyphLabel::GlyphLabel(QWidget* parent, const QString& objectName) : QLabel(parent) {
    setObjectName(objectName);
}

QSize GlyphLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    // em is the font's actual pixel size. The hint is at least one em wide and adds 0.08 em on
    // every side, so a 200-pixel character no wider than its em asks for 232 by 232.
    const qreal em = QFontInfo(font()).pixelSize();
    const qreal width = qMax(em, metrics.horizontalAdvance(text()));
    return QSize(qCeil(width + 2 * kGlyphRoom * em), qCeil(em * (1 + 2 * kGlyphRoom)));
}

void GlyphLabel::paintEvent(QPaintEvent*) {
    if (text().isEmpty()) return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QFontMetricsF metrics(font());
    const qreal em = QFontInfo(font()).pixelSize();
    // The baseline is set 0.38 em below the widget's middle, so the middle of the em square, not
    // the middle of the line, falls on the centre.
    const QPointF middle = QRectF(rect()).center();
    painter.drawText(QPointF(middle.x() - metrics.horizontalAdvance(text()) / 2,
                             middle.y() + kEmMiddleAboveBaseline * em),
                     text());
}

void TabChain(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    // Each control follows the one before it; an empty list or a single control sets no order.
    for (QWidget* control : controls) {
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

}  // namespace velmora::study
