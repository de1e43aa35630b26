/*
 * Finds the program's named pictures in the ":/art" resource folder by case-insensitive base name
 * and renders them into pixmaps. Index builds the name-to-path map once on first use, and Exists,
 * NaturalSize and Pixmap all look names up through ResourcePath. SVG files are drawn by
 * QSvgRenderer at the device-pixel size, other images are scaled into it, and a name with no file
 * gets a rounded placeholder box.
 */
#include "resources/art.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace velmora::art {

namespace {

// Lower-cased name -> resource path, built once from the resource folder.
const QHash<QString, QString>& Index() {
    static const QHash<QString, QString> index = [] {
        QHash<QString, QString> map;
        const QDir dir(QStringLiteral(":/art"));
        const QStringList files = dir.entryList(QDir::Files);
        for (const QString& file : files) {
            // Only the last extension is dropped: "h8.svg" gives "h8", "a.b.png" gives "a.b".
            const QString base = file.section(QLatin1Char('.'), 0, -2).toLower();
            // An SVG replaces any earlier file of the same base name, while other files only take
            // a name still free, so "h8.svg" wins over "h8.png" in either listing order.
            if (!map.contains(base) || file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
                map.insert(base, dir.filePath(file));
            }
        }
        return map;
    }();
    return index;
}

QString ResourcePath(const QString& name) {
    return Index().value(name.toLower());
}

}  // namespace

bool Exists(const QString& name) {
    return !ResourcePath(name).isEmpty();
}

QSize NaturalSize(const QString& name) {
    const QString path = ResourcePath(name);
    // A name without a file measures 32 by 32, which is the size of the placeholder Pixmap draws
    // for it.
    if (path.isEmpty()) return QSize(32, 32);
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        return renderer.defaultSize();
    }
    return QPixmap(path).size();
}

QPixmap Pixmap(const QString& name, QSize logicalSize, qreal devicePixelRatio) {
    if (logicalSize.isEmpty()) logicalSize = NaturalSize(name);
    // For example, 24 by 24 at ratio 1.5 gives 36 by 36 device pixels.
    const QSize pixels = (QSizeF(logicalSize) * devicePixelRatio).toSize();
    QPixmap pixmap(pixels.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    const QString path = ResourcePath(name);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    } else if (!path.isEmpty()) {
        painter.drawPixmap(QRect(QPoint(0, 0), pixels), QPixmap(path));
    } else {
        painter.setPen(QColor(0x9a, 0xa8, 0xb8));
        painter.setBrush(QColor(0xee, 0xf2, 0xf6));
        // The half-pixel inset keeps the one-pixel outline inside the pixmap's edges.
        painter.drawRoundedRect(QRectF(0.5, 0.5, pixels.width() - 1, pixels.height() - 1), 4, 4);
    }
    painter.end();
    // The ratio is set only after painting, so the painter works in device pixels while users of
    // the pixmap see the logical size.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace velmora::art
