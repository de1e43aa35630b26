#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>

// The colours of the window chrome. The artwork under resources/art uses the same palette:
// deep ink-teal for the frame, teal for selection, a warm amber accent, light grey-blue for
// the navigation column.
namespace velmora::theme {

inline QColor Ink() {
    return QColor(0x18, 0x23, 0x2d);
}  // "black" captions
inline QColor HoverBlue() {
    return QColor(0x1f, 0x62, 0xc9);
}  // "blue" captions
inline QColor Muted() {
    return QColor(0x5f, 0x71, 0x7d);
}
inline QColor OnTab() {
    return QColor(0xff, 0xff, 0xff);
}  // caption on the open tab
inline QColor OnFrame() {
    return QColor(0xd8, 0xe7, 0xec);
}  // text on the dark strips
inline QColor FrameDark() {
    return QColor(0x10, 0x33, 0x42);
}

// Controls (the style VelmoraStyle draws with these).
inline QColor Teal() {
    return QColor(0x17, 0x85, 0x82);
}  // selection, focus, progress
inline QColor TealDeep() {
    return QColor(0x0f, 0x5f, 0x5d);
}  // pressed
inline QColor TealWash() {
    return QColor(0xe2, 0xf2, 0xef);
}  // hover
inline QColor TealPressed() {
    return QColor(0xd3, 0xec, 0xe8);
}  // pressed or checked ground
inline QColor PinyinInk() {
    return QColor(0x12, 0x5e, 0x5c);
}
inline QColor ButtonFace() {
    return QColor(0xf1, 0xf7, 0xf9);
}
inline QColor Border() {
    return QColor(0xc9, 0xd8, 0xe0);
}  // frames of boxes and cards
inline QColor ButtonBorder() {
    return QColor(0xb9, 0xcd, 0xd6);
}
inline QColor GridLine() {
    return QColor(0xe3, 0xec, 0xf0);
}
inline QColor Disabled() {
    return QColor(0x9a, 0xa9, 0xb1);
}
inline QColor Alert() {
    return QColor(0xd4, 0x2a, 0x1e);
}  // the chosen mode's caption

// The palette of a control that sits on the dark frame (the language chooser, the help
// window's bar): light text on a translucent ground, the lists it opens stay light.
inline QPalette OnDarkPalette(QPalette pal) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Button, QColor(0x24, 0x4a, 0x59));
        pal.setColor(group, QPalette::ButtonText, QColor(0xe8, 0xf1, 0xf4));
        pal.setColor(group, QPalette::WindowText, QColor(0xe8, 0xf1, 0xf4));
        pal.setColor(group, QPalette::Window, FrameDark());
        pal.setColor(group, QPalette::Mid, QColor(0x5d, 0x7f, 0x8c));
    }
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x7d, 0x93, 0x9c));
    return pal;
}

// Sets a label's text colour (through its palette, so that language files and style
// sheets elsewhere leave it alone).
inline void SetTextColour(QLabel* label, const QColor& colour) {
    if (label->palette().color(QPalette::WindowText) == colour) return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

// A white page inside a scroll box, named after the box ("<box>_content"), set as its widget.
inline QWidget* NewWhiteContent(QScrollArea* box) {
    auto* content = new QWidget;
    content->setObjectName(box->objectName() + QStringLiteral("_content"));
    content->setAutoFillBackground(true);
    QPalette pal = content->palette();
    pal.setColor(QPalette::Window, Qt::white);
    content->setPalette(pal);
    box->setWidget(content);
    return content;
}

}  // namespace velmora::theme
