/*
 * A proxy style over Fusion that gives the application its look: rounded, theme-coloured panels
 * for buttons, edits, frames, list items, tooltips and progress bars, a fixed palette, and scroll
 * bars without arrow buttons. InstallAppearance adds font substitutions, installs the style once
 * and sets the application palette from standardPalette, which polish(QPalette&) also hands back
 * for any palette. ScrollHandle gives the handle's place. Painting in drawComplexControl and the
 * rectangles in subControlRect both use it, and hitTestComplexControl asks subControlRect, so
 * clicks land where the handle is drawn. RoundedBox, ButtonPanel and Chevron do the shared
 * drawing, and anything not handled here falls through to Fusion.
 */
#include "app/appearance.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

#include "app/theme.h"

namespace velmora {

namespace {

// Default corner radius of panels and frames; the focus ring uses one less so it nests inside the
// border.
constexpr qreal kRadius = 6;
// Thickness of every scroll bar, returned for PM_ScrollBarExtent.
constexpr int kScrollBarExtent = 12;
// The text of a list item stands a little in from the selection's left and right edges.
constexpr int kItemTextLeft = 6;
// Both insets are used by subElementRect when painting and by sizeFromContents when measuring;
// changing them in only one place makes measured and painted text widths disagree.
constexpr int kItemTextRight = 2;

// An invalid colour means no fill or no border. With a border, the rectangle shrinks by half the
// pen width so the stroke stays inside r: a 1-pixel pen insets 0.5 on each side. save and restore
// leave the caller's painter state as it was.
void RoundedBox(QPainter* p, const QRectF& r, const QColor& fill, const QColor& border,
                qreal radius = kRadius, qreal borderWidth = 1) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(border.isValid() ? QPen(border, borderWidth) : Qt::NoPen);
    p->setBrush(fill.isValid() ? QBrush(fill) : Qt::NoBrush);
    const qreal inset = border.isValid() ? borderWidth / 2 : 0;
    p->drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);
    p->restore();
}

// A button's ground and border by its state, from its palette: a control on the dark frame
// has a palette of its own and keeps its light look.
void ButtonPanel(QPainter* p, const QStyleOption* option, bool flat) {
    const QStyle::State s = option->state;
    const bool enabled = s & QStyle::State_Enabled;
    // State_On counts as down, so checked buttons keep the pressed look.
    const bool down = s & (QStyle::State_Sunken | QStyle::State_On);
    const bool hover = enabled && (s & QStyle::State_MouseOver);
    // A flat (auto-raise) button draws nothing at rest, only while pressed or hovered.
    if (flat && !down && !hover) return;
    const QPalette& pal = option->palette;
    // Light button text (lightness above 160) marks a palette meant for the dark frame; such
    // panels are only lightened and keep the palette's Mid border instead of the theme colours.
    const bool onDark = pal.color(QPalette::ButtonText).lightness() > 160;
    QColor fill = pal.color(QPalette::Button);
    QColor border = onDark ? pal.color(QPalette::Mid) : theme::ButtonBorder();
    // Disabled is tested first, so it wins over down; hover is already false when disabled.
    if (!enabled) {
        fill = onDark ? fill : QColor(0xf6, 0xf8, 0xf9);
        border = onDark ? border : QColor(0xdb, 0xe4, 0xe8);
    } else if (down) {
        fill = onDark ? fill.lighter(140) : theme::TealPressed();
        border = theme::Teal();
    } else if (hover) {
        fill = onDark ? fill.lighter(125) : theme::TealWash();
        border = theme::Teal();
    }
    RoundedBox(p, option->rect, fill, border);
    // A second, 1.5-wide teal outline one pixel inside the border marks focus, on light panels
    // only.
    if (s & QStyle::State_HasFocus && !onDark) {
        RoundedBox(p, QRectF(option->rect).adjusted(1, 1, -1, -1), QColor(), theme::Teal(),
                   kRadius - 1, 1.5);
    }
}

// A downward V centred in r. Its half-width is a quarter of the shorter side plus 1: a 16 by 16
// rectangle gives 5, so the V is 10 wide and 5 tall.
void Chevron(QPainter* p, const QRect& r, const QColor& colour) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = QRectF(r).center();
    const qreal w = qMin(r.width(), r.height()) / 4.0 + 1;
    p->drawPolyline(
        QPolygonF({c + QPointF(-w, -w / 2), c + QPointF(0, w / 2), c + QPointF(w, -w / 2)}));
    p->restore();
}

// Where a scroll bar's handle lies: the bar has no arrow buttons, the handle runs the
// whole length.
QRect ScrollHandle(const QStyleOptionSlider* bar, int minimumLength) {
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRect r = bar->rect;
    const int length = horizontal ? r.width() : r.height();
    // Taken in 64 bits so a range near the int limits cannot overflow.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    // With nothing to scroll (range 0 or less), the handle fills the whole bar.
    int handle = length;
    if (range > 0) {
        // The handle's share of the bar is the page's share of the whole range. Bar 200, range
        // 300, page 100 gives 200 * 100 / 400 = 50.
        handle = static_cast<int>(qint64(length) * bar->pageStep / (range + bar->pageStep));
        // The lower bound is capped at the bar's length, so qBound still gets min <= max on a bar
        // shorter than the minimum handle.
        handle = qBound(qMin(minimumLength, length), handle, length);
    }
    // The handle's start maps the slider position into the free span left beside the handle;
    // upsideDown reverses the direction.
    const int start = QStyle::sliderPositionFromValue(
        bar->minimum, bar->maximum, bar->sliderPosition, length - handle, bar->upsideDown);
    return horizontal ? QRect(r.x() + start, r.y(), handle, r.height())
                      : QRect(r.x(), r.y() + start, r.width(), handle);
}

}  // namespace

void InstallFontSubstitutes() {
    // Each listed Song font name falls back to the Noto CJK serif, then the sans, where it is not
    // installed; Qt tries substitutes in order.
    for (const char* name : {"MS Song", "Ms song", "SimSun", "宋体"}) {
        QFont::insertSubstitutions(QString::fromUtf8(name), {QStringLiteral("Noto Serif CJK SC"),
                                                             QStringLiteral("Noto Sans CJK SC")});
    }
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("Noto Serif CJK SC")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"),
                                                         QStringLiteral("Noto Sans CJK SC")});
}

void InstallAppearance() {
    // Returns if this style is already active, so repeated calls neither stack styles nor add the
    // substitutions again.
    if (qobject_cast<VelmoraStyle*>(QApplication::style())) return;
    InstallFontSubstitutes();
    auto* style = new VelmoraStyle;
    // QApplication takes ownership of the style.
    QApplication::setStyle(style);
    // The palette is set explicitly so that widgets start from these colours rather than the
    // platform's.
    QApplication::setPalette(style->standardPalette());
}

// QProxyStyle owns the Fusion base style it is given.
VelmoraStyle::VelmoraStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
    setObjectName(QStringLiteral("velmora"));
}

QPalette VelmoraStyle::standardPalette() const {
    // Starting from Fusion's palette means roles not set below keep Fusion's values.
    QPalette pal = baseStyle()->standardPalette();
    // Active and Inactive get identical colours, so a window looks the same with or without focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Window, QColor(0xf6, 0xf9, 0xfa));
        pal.setColor(group, QPalette::WindowText, theme::Ink());
        pal.setColor(group, QPalette::Base, Qt::white);
        pal.setColor(group, QPalette::AlternateBase, QColor(0xf3, 0xf8, 0xf9));
        pal.setColor(group, QPalette::Text, theme::Ink());
        pal.setColor(group, QPalette::Button, theme::ButtonFace());
        pal.setColor(group, QPalette::ButtonText, theme::Ink());
        pal.setColor(group, QPalette::Highlight, theme::Teal());
        pal.setColor(group, QPalette::HighlightedText, Qt::white);
        pal.setColor(group, QPalette::Link, theme::Teal());
        pal.setColor(group, QPalette::ToolTipBase, theme::FrameDark());
        pal.setColor(group, QPalette::ToolTipText, theme::OnFrame());
        pal.setColor(group, QPalette::Light, Qt::white);
        pal.setColor(group, QPalette::Midlight, QColor(0xe6, 0xee, 0xf1));
        pal.setColor(group, QPalette::Mid, theme::ButtonBorder());
        pal.setColor(group, QPalette::Dark, QColor(0x8a, 0xa1, 0xac));
        pal.setColor(group, QPalette::Shadow, QColor(0x5f, 0x71, 0x7d));
        pal.setColor(group, QPalette::PlaceholderText, theme::Muted());
    }
    // Disabled overrides only these roles; the rest keep Fusion's disabled colours.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, theme::Disabled());
    pal.setColor(QPalette::Disabled, QPalette::Text, theme::Disabled());
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, theme::Disabled());
    pal.setColor(QPalette::Disabled, QPalette::Base, QColor(0xf6, 0xf8, 0xf9));
    pal.setColor(QPalette::Disabled, QPalette::Button, QColor(0xf6, 0xf8, 0xf9));
    pal.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0xb8, 0xcf, 0xcd));
    return pal;
}

void VelmoraStyle::polish(QPalette& palette) {
    // Whatever palette Qt passes in for polishing is replaced outright by standardPalette.
    palette = standardPalette();
}

void VelmoraStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Hover looks need hover events.
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
        qobject_cast<QScrollBar*>(widget)) {
        // Without WA_Hover Qt sends no hover events, and State_MouseOver never reaches ButtonPanel
        // or the scroll bar handle.
        widget->setAttribute(Qt::WA_Hover);
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        // For item views the attribute goes on the viewport, which gets the mouse, so items can
        // show the hover tint.
        view->viewport()->setAttribute(Qt::WA_Hover);
    }
}

void VelmoraStyle::unpolish(QWidget* widget) {
    QProxyStyle::unpolish(widget);
}

void VelmoraStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    switch (element) {
        case PE_PanelButtonCommand:
            ButtonPanel(painter, option, false);
            return;
        case PE_PanelButtonTool:
            // Tool buttons paint flat when auto-raised and as full panels otherwise.
            ButtonPanel(painter, option, option->state & State_AutoRaise);
            return;
        case PE_FrameButtonTool:
        case PE_FrameDefaultButton:
            // No separate frame for tool or default buttons: the panel's own border is the only
            // one.
            return;
        case PE_FrameFocusRect:
            // Buttons show focus in their panel; item views mark the current item.
            if (qobject_cast<const QAbstractItemView*>(widget) ||
                (widget && qobject_cast<const QAbstractItemView*>(widget->parentWidget()))) {
                RoundedBox(painter, QRectF(option->rect).adjusted(1, 1, -1, -1), QColor(),
                           theme::Teal(), 4, 1.5);
            }
            return;
        case PE_Frame:
        case PE_FrameLineEdit:
        case PE_FrameGroupBox:
        case PE_FrameWindow:
            // Frames get a border only, teal while focused.
            RoundedBox(painter, option->rect, QColor(),
                       (option->state & State_HasFocus) ? theme::Teal() : theme::Border());
            return;
        case PE_PanelLineEdit:
            // Line edits are filled with Base under the same focus-dependent border.
            RoundedBox(painter, option->rect, option->palette.color(QPalette::Base),
                       (option->state & State_HasFocus) ? theme::Teal() : theme::Border());
            return;
        case PE_PanelItemViewItem: {
            const bool selected = option->state & State_Selected;
            const bool hover = option->state & State_MouseOver;
            if (!selected && !hover) return;
            // A selected item takes Highlight from the Disabled group when the item is disabled (a
            // pale teal set in standardPalette). Hover alone gets a fixed light tint.
            const QColor fill =
                selected ? option->palette.color(option->state & State_Enabled ? QPalette::Active
                                                                               : QPalette::Disabled,
                                                 QPalette::Highlight)
                         : QColor(0xe9, 0xf6, 0xf4);
            // Inset one pixel so neighbouring items' bands do not touch; radius 4, no border.
            RoundedBox(painter, QRectF(option->rect).adjusted(1, 1, -1, -1), fill, QColor(), 4);
            return;
        }
        case PE_IndicatorArrowDown:
            Chevron(painter, option->rect, option->palette.color(QPalette::ButtonText));
            return;
        case PE_PanelTipLabel:
            // The tooltip ground matches ToolTipBase in standardPalette.
            RoundedBox(painter, option->rect, theme::FrameDark(), QColor(), 4);
            return;
        default:
            break;
    }
    // Every element not handled above is drawn by Fusion.
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void VelmoraStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    switch (element) {
        case CE_ProgressBarGroove:
            // A radius of half the height makes both ends semicircles.
            RoundedBox(painter, option->rect, theme::GridLine(), QColor(),
                       option->rect.height() / 2.0);
            return;
        case CE_ProgressBarContents: {
            const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
            // maximum <= minimum is Qt's busy state (for example 0 and 0). It is drawn as a fixed
            // band a third of the width, with no motion.
            if (!bar || bar->maximum <= bar->minimum) {
                // A busy bar: a teal band in the middle.
                QRect band = option->rect;
                band.setWidth(band.width() / 3);
                band.moveCenter(option->rect.center());
                RoundedBox(painter, band, theme::Teal(), QColor(), option->rect.height() / 2.0);
                return;
            }
            // For example, minimum 0, maximum 200 and progress 50 give 0.25, so a 400-pixel bar
            // fills 100 pixels. qBound keeps out-of-range progress inside the bar.
            const double part =
                double(bar->progress - bar->minimum) / (bar->maximum - bar->minimum);
            QRect done = option->rect;
            done.setWidth(qRound(done.width() * qBound(0.0, part, 1.0)));
            if (done.width() > 0) {
                RoundedBox(painter, done, theme::Teal(), QColor(), option->rect.height() / 2.0);
            }
            return;
        }
        case CE_ScrollBarAddLine:
        case CE_ScrollBarSubLine:
        case CE_ScrollBarAddPage:
        case CE_ScrollBarSubPage:
            // Arrows and page areas draw nothing; drawComplexControl paints the whole scroll bar.
            return;
        default:
            break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void VelmoraStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    if (control == CC_ScrollBar) {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar) return;
        painter->fillRect(option->rect, QColor(0xf3, 0xf7, 0xf9));
        // The trough is drawn even when there is nothing to scroll, but the handle is not.
        if (bar->maximum <= bar->minimum) return;
        QRect handle = ScrollHandle(bar, pixelMetric(PM_ScrollBarSliderMin, option, widget));
        // Inset 3 across and 2 along, so on a 12-pixel bar the handle is 6 pixels thick.
        handle = bar->orientation == Qt::Horizontal ? handle.adjusted(2, 3, -2, -3)
                                                    : handle.adjusted(3, 2, -3, -2);
        // The handle turns teal only while pressed and a lighter teal only while hovered, and only
        // when the slider itself is the active part.
        const bool active = bar->activeSubControls & SC_ScrollBarSlider;
        QColor fill = theme::ButtonBorder();
        if (active && (bar->state & State_Sunken)) {
            fill = theme::Teal();
        } else if (active && (bar->state & State_MouseOver)) {
            fill = QColor(0x7f, 0xb5, 0xb3);
        }
        RoundedBox(painter, handle, fill, QColor(), 3);
        return;
    }
    if (control == CC_ComboBox) {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (!combo) return;
        // A combo box is drawn as a push-button panel with a chevron 3 pixels inside its arrow
        // area.
        ButtonPanel(painter, option, false);
        const QRect arrow = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
        Chevron(painter, arrow.adjusted(3, 3, -3, -3), option->palette.color(QPalette::ButtonText));
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect VelmoraStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl subControl, const QWidget* widget) const {
    if (control == CC_ScrollBar) {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar) return QRect();
        // The same handle as painting, so hit areas match what is drawn.
        const QRect handle = ScrollHandle(bar, pixelMetric(PM_ScrollBarSliderMin, option, widget));
        const bool horizontal = bar->orientation == Qt::Horizontal;
        switch (subControl) {
            case SC_ScrollBarGroove:
                return option->rect;
            case SC_ScrollBarSlider:
                return handle;
            case SC_ScrollBarSubPage:
                // The sub page runs from the bar's start to the pixel before the handle, and the
                // add page from the pixel after it to the end. Arrow parts get empty rectangles
                // and can never be hit.
                return horizontal ? QRect(option->rect.topLeft(),
                                          QPoint(handle.left() - 1, option->rect.bottom()))
                                  : QRect(option->rect.topLeft(),
                                          QPoint(option->rect.right(), handle.top() - 1));
            case SC_ScrollBarAddPage:
                return horizontal ? QRect(QPoint(handle.right() + 1, option->rect.top()),
                                          option->rect.bottomRight())
                                  : QRect(QPoint(option->rect.left(), handle.bottom() + 1),
                                          option->rect.bottomRight());
            default:
                return QRect();
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QStyle::SubControl VelmoraStyle::hitTestComplexControl(ComplexControl control,
                                                       const QStyleOptionComplex* option,
                                                       const QPoint& pos,
                                                       const QWidget* widget) const {
    if (control == CC_ScrollBar) {
        // Only three parts can be hit. A point in none of them, such as a zero-height page area
        // beside a full-length handle, gives SC_None.
        for (const SubControl sc : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
            if (subControlRect(control, option, sc, widget).contains(pos)) return sc;
        }
        return SC_None;
    }
    return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
}

int VelmoraStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    switch (metric) {
        case PM_ScrollBarExtent:
            return kScrollBarExtent;
        case PM_ScrollBarSliderMin:
            // The minimum handle length that ScrollHandle enforces.
            return 28;
        case PM_DefaultFrameWidth:
            // A 1-pixel frame width matches the 1-pixel RoundedBox border.
            return 1;
        case PM_ButtonShiftHorizontal:
        case PM_ButtonShiftVertical:
            // Button contents do not shift when pressed.
            return 0;
        default:
            break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect VelmoraStyle::subElementRect(SubElement element, const QStyleOption* option,
                                   const QWidget* widget) const {
    QRect r = QProxyStyle::subElementRect(element, option, widget);
    // Only list views get the inset. Other item views keep Fusion's text rectangle.
    if (element == SE_ItemViewItemText && qobject_cast<const QListView*>(widget)) {
        r.adjust(kItemTextLeft, 0, -kItemTextRight, 0);
    }
    return r;
}

QSize VelmoraStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& size, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
    if (type == CT_ItemViewItem && item && qobject_cast<const QListView*>(widget)) {
        // Wrapped text is measured in the narrower rectangle it is painted in (see
        // subElementRect), or a line that only just fits is cut with "…".
        QStyleOptionViewItem narrower(*item);
        // The 8 pixels removed are kItemTextLeft plus kItemTextRight.
        narrower.rect.adjust(0, 0, -(kItemTextLeft + kItemTextRight), 0);
        // Items of lists get room around their text, so that the selection reads as a band.
        return QProxyStyle::sizeFromContents(type, &narrower, size, widget) + QSize(12, 6);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int VelmoraStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    switch (hint) {
        case SH_Table_GridLineColor:
            // The grid colour is passed back as its QRgb value cast to int.
            return static_cast<int>(theme::GridLine().rgb());
        case SH_ComboBox_Popup:
            return 0;  // a plain list under the box
        case SH_ScrollBar_Transient:
            // Scroll bars stay visible instead of appearing only while scrolling.
            return 0;
        case SH_ItemView_ShowDecorationSelected:
            // The selection ground also covers the item's decoration, not just its text.
            return 1;
        default:
            break;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace velmora
