#pragma once

#include <QProxyStyle>

namespace velmora {

// Installs the program's look on the application, once: the font substitutes and the one
// style of our own. Every window calls it, so tools and tests see what the learner sees.
void InstallAppearance();

// Maps the font names the layout assumes to faces with the same metrics: "Times New Roman"
// to Liberation Serif and "Arial" to Liberation Sans (fonts-liberation2), "MS Song" to a
// Song-style serif (Noto Serif CJK SC).
void InstallFontSubstitutes();

// The teal theme of the navigation and frame for every control: push and tool buttons,
// combo boxes and their lists, scroll bars, progress bars, frames of lists and text boxes,
// item selection, and the palette message boxes and dialogs use. Controls take their
// colours from the palette, never from style sheets of their own; a control on the dark
// frame gets a palette with light text (see WindowFrame).
class VelmoraStyle : public QProxyStyle {
    Q_OBJECT
public:
    VelmoraStyle();

    QPalette standardPalette() const override;
    void polish(QPalette& palette) override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& pos,
                                     const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace velmora
