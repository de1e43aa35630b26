#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace velmora::art {

// Named pictures of the program ("h8", "sz2", "gb1", ...), drawn as vector art and looked
// up without regard to case.
bool Exists(const QString& name);

// The picture's own size in logical pixels (its design size).
QSize NaturalSize(const QString& name);

// The picture rendered for a logical size at a device pixel ratio, so that it stays crisp
// at any scale. A name without artwork gives a neutral placeholder.
QPixmap Pixmap(const QString& name, QSize logicalSize, qreal devicePixelRatio = 1.0);

}  // namespace velmora::art
