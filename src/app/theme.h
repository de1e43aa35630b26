#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>

// The colours of the window chrome. The artwork under resources/art uses the same palette:
// deep ink-teal for the frame, teal for selection, a warm amber accent, light grey-blue for
// the navigation column.
namespace velmora::theme {

inline QColor Ink() { return QColor(0x18, 0x23, 0x2d); }        // "black" captions
inline QColor HoverBlue() { return QColor(0x1f, 0x62, 0xc9); }  // "blue" captions
inline QColor Muted() { return QColor(0x5f, 0x71, 0x7d); }
inline QColor OnTab() { return QColor(0xff, 0xff, 0xff); }      // caption on the open tab
inline QColor OnFrame() { return QColor(0xd8, 0xe7, 0xec); }    // text on the dark strips
inline QColor FrameDark() { return QColor(0x10, 0x33, 0x42); }

// Sets a label's text colour (through its palette, so that language files and style
// sheets elsewhere leave it alone).
inline void SetTextColour(QLabel* label, const QColor& colour) {
    if (label->palette().color(QPalette::WindowText) == colour) return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

}  // namespace velmora::theme
