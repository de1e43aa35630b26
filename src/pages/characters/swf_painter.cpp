/*
 * Draws a parsed movie's frame with QPainter. prepare must run first: it decodes each bitmap
 * character into images_, and a bitmap fill whose image is missing draws nothing. Shapes are
 * turned into Qt paths on first use and cached in shapes_ by address, with a mask outline built
 * lazily beside them. paint walks the playhead's draw list, drawing shapes through the stage
 * transform and keeping mask items as clip paths until their pop. render does the same into a new
 * image.
 */
#include "pages/characters/swf_painter.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace velmora {

namespace {

using swf::Edge;
using swf::ShapeLayer;

QTransform ToQt(const swf::Matrix& m) {
    return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

QColor ToQt(swf::Rgba c) {
    return QColor(c.r, c.g, c.b, c.a);
}

QPointF ToQt(swf::Point p) {
    return QPointF(p.x, p.y);
}

// Needs a path with at least one edge; its end is its last edge's end point.
swf::Point EndOf(const ShapeLayer& layer, const swf::Path& p) {
    return layer.edges[p.first + p.count - 1].to;
}

// Appends a path's edges, forwards or backwards, to the contour being drawn.
void AddEdges(QPainterPath& out, const ShapeLayer& layer, const swf::Path& p, bool reversed) {
    if (!reversed) {
        for (std::uint32_t i = p.first; i < p.first + p.count; ++i) {
            const Edge& e = layer.edges[i];
            if (e.curved) {
                out.quadTo(ToQt(e.control), ToQt(e.to));
            } else {
                out.lineTo(ToQt(e.to));
            }
        }
        return;
    }
    // Backwards, each edge runs from its end to its start. That start is the previous edge's end,
    // or the path's start for the first edge, and a quadratic curve keeps its control point when
    // reversed.
    for (std::uint32_t i = p.first + p.count; i-- > p.first;) {
        const Edge& e = layer.edges[i];
        const swf::Point to = i == p.first ? p.start : layer.edges[i - 1].to;
        if (e.curved) {
            out.quadTo(ToQt(e.control), ToQt(to));
        } else {
            out.lineTo(ToQt(to));
        }
    }
}

// Packs the two 32-bit coordinates into one key, so equal points share a hash-map entry.
std::uint64_t Key(swf::Point p) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) << 32) |
           static_cast<std::uint32_t>(p.y);
}

// The region of one fill style: the paths that carry it on either side, joined end to
// start into closed contours (a path with the style on its other side runs backwards).
QPainterPath FillPath(const ShapeLayer& layer, std::uint32_t style, Qt::FillRule rule) {
    struct Run {
        const swf::Path* path;
        bool reversed;
        swf::Point start, end;
    };
    // A path has fill1 on one side and fill0 on the other. A run takes the path forwards when the
    // style is fill1 and backwards when it is fill0, so every run has the region on the same side.
    std::vector<Run> runs;
    for (const swf::Path& p : layer.paths) {
        if (p.fill0 == p.fill1) continue;  // the same fill on both sides bounds nothing
        if (p.fill1 == style) runs.push_back({&p, false, p.start, EndOf(layer, p)});
        if (p.fill0 == style) runs.push_back({&p, true, EndOf(layer, p), p.start});
    }
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> byStart;
    // Indices are pushed in reverse, so pop_back in take hands out the lowest unused index first.
    for (std::uint32_t i = static_cast<std::uint32_t>(runs.size()); i-- > 0;) {
        byStart[Key(runs[i].start)].push_back(i);
    }
    std::vector<bool> used(runs.size(), false);
    auto take = [&](swf::Point at) -> int {
        const auto it = byStart.find(Key(at));
        if (it == byStart.end()) return -1;
        auto& list = it->second;
        while (!list.empty()) {
            const std::uint32_t i = list.back();
            list.pop_back();
            if (!used[i]) return static_cast<int>(i);
        }
        return -1;
    };
    QPainterPath out;
    out.setFillRule(rule);
    // Each contour starts at the first unused run and follows an unused run starting where the
    // last one ended, until it returns to its start or nothing continues; the subpath is closed
    // either way. Example: A runs (0,0), (10,0), (10,10) with fill1 = 1, and B runs (0,0), (0,10),
    // (10,10) with fill0 = 1. Reversed, B runs from (10,10) to (0,0), so A then B closes one
    // square.
    for (std::size_t first = 0; first < runs.size(); ++first) {
        if (used[first]) continue;
        const swf::Point contourStart = runs[first].start;
        out.moveTo(ToQt(contourStart));
        int i = static_cast<int>(first);
        while (i >= 0) {
            used[static_cast<std::size_t>(i)] = true;
            const Run& run = runs[static_cast<std::size_t>(i)];
            AddEdges(out, layer, *run.path, run.reversed);
            if (run.end == contourStart) break;
            i = take(run.end);
        }
        out.closeSubpath();
    }
    return out;
}

// Strokes need no joining: each path carrying this line style becomes its own subpath from its
// start.
QPainterPath LinePath(const ShapeLayer& layer, std::uint32_t style) {
    QPainterPath out;
    for (const swf::Path& p : layer.paths) {
        if (p.line != style) continue;
        out.moveTo(ToQt(p.start));
        AddEdges(out, layer, p, false);
    }
    return out;
}

// Any cap other than None or Square maps to a round cap.
Qt::PenCapStyle ToQt(swf::Cap c) {
    return c == swf::Cap::None ? Qt::FlatCap : c == swf::Cap::Square ? Qt::SquareCap : Qt::RoundCap;
}

// The union of several outlines. Exact unions cost too much for many parts; beyond a few,
// the parts are laid together under the winding rule, which unites parts drawn the same
// way round.
QPainterPath Union(const std::vector<const QPainterPath*>& parts) {
    constexpr std::size_t kExact = 16;
    if (parts.size() == 1) return *parts.front();
    QPainterPath out;
    // Up to 16 parts are united exactly, one at a time.
    if (parts.size() <= kExact) {
        for (const QPainterPath* p : parts) out = out.united(*p);
        return out;
    }
    out.setFillRule(Qt::WindingFill);
    for (const QPainterPath* p : parts) out.addPath(*p);
    return out;
}

bool Invertible(const swf::Matrix& m) {
    // A near-zero determinant squashes the fill space flat; brush and drawBitmapFill then draw
    // nothing.
    return std::abs(m.a * m.d - m.b * m.c) > 1e-12;
}

}  // namespace

SwfPainter::SwfPainter(std::shared_ptr<const swf::Movie> movie) : movie_(std::move(movie)) {}

bool SwfPainter::prepare() {
    images_.clear();
    for (const auto& [id, c] : movie_->characters) {
        if (c.kind != swf::Character::Kind::Bitmap) continue;
        const swf::Bitmap& b = movie_->bitmaps[c.index];
        QImage image;
        if (!b.encoded.isEmpty()) {
            // A bitmap that fails to decode fails the whole prepare, and images_ then holds only
            // the images decoded before it.
            if (!image.loadFromData(b.encoded)) return false;
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        } else {
            // Raw pixels are copied row by row, four bytes a pixel, straight into premultiplied
            // ARGB, so they must already be in that layout.
            image = QImage(b.width, b.height, QImage::Format_ARGB32_Premultiplied);
            if (image.isNull()) return false;
            for (int y = 0; y < b.height; ++y) {
                std::memcpy(image.scanLine(y), b.pixels.data() + std::size_t(y) * b.width,
                            std::size_t(b.width) * 4);
            }
        }
        images_.emplace(id, std::move(image));
    }
    return true;
}

QRectF SwfPainter::stageRect(const QRectF& target) const {
    const auto& f = movie_->frameSize;
    // The frame is scaled to fit the target whole and is centred. Example: an 800 by 400 target
    // and an 11000 by 8000 frame give a scale of min(0.0727, 0.05) = 0.05, which makes a 550 by
    // 400 stage with its left edge at 125.
    const double scale = std::min(target.width() / f.width(), target.height() / f.height());
    const QSizeF size(f.width() * scale, f.height() * scale);
    return QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// Builds each layer's fill and line paths once per shape address. Style numbers count from 1, as
// drawShape's layer.fills[style − 1] shows, and styles that yield empty paths are left out.
SwfPainter::Prepared& SwfPainter::prepared(const swf::Shape& shape) {
    const auto found = shapes_.find(&shape);
    if (found != shapes_.end()) return found->second;
    Prepared p;
    const Qt::FillRule rule = shape.windingFill ? Qt::WindingFill : Qt::OddEvenFill;
    for (const ShapeLayer& layer : shape.layers) {
        Layer l;
        for (std::uint32_t s = 1; s <= layer.fills.size(); ++s) {
            QPainterPath path = FillPath(layer, s, rule);
            if (!path.isEmpty()) l.fills.push_back({s, std::move(path)});
        }
        for (std::uint32_t s = 1; s <= layer.lines.size(); ++s) {
            QPainterPath path = LinePath(layer, s);
            if (!path.isEmpty()) l.lines.push_back({s, std::move(path)});
        }
        p.layers.push_back(std::move(l));
    }
    return shapes_.emplace(&shape, std::move(p)).first->second;
}

// A mask is where the shape has any fill; lines do not count.
const QPainterPath& SwfPainter::maskOf(const swf::Shape& shape) {
    Prepared& p = prepared(shape);
    if (p.maskReady) return p.mask;
    std::vector<const QPainterPath*> fills;
    for (const Layer& l : p.layers) {
        for (const StyledPath& f : l.fills) fills.push_back(&f.path);
    }
    // With no fills, the mask stays an empty path.
    if (!fills.empty()) p.mask = Union(fills);
    p.maskReady = true;
    return p.mask;
}

QBrush SwfPainter::brush(const swf::FillStyle& fill, const swf::ColorTransform& cx) const {
    if (fill.kind == swf::FillKind::Solid) return QBrush(ToQt(cx.apply(fill.color)));
    // Fills other than solid ones need an invertible matrix to place them; without one they draw
    // nothing.
    if (!Invertible(fill.matrix)) return Qt::NoBrush;
    if (fill.kind == swf::FillKind::Bitmap) {
        const auto it = images_.find(fill.bitmapId);
        if (it == images_.end()) return Qt::NoBrush;
        QBrush b(it->second);
        b.setTransform(ToQt(fill.matrix));
        return b;
    }
    if (fill.stops.empty()) return Qt::NoBrush;
    constexpr double kSide = 16384;  // the gradient square's half side in twips
    QGradient g;
    if (fill.kind == swf::FillKind::LinearGradient) {
        // The gradient spans a square from −16384 to 16384 twips, which fill.matrix then places. A
        // radial gradient puts its focus at focalPoint times the radius along x.
        g = QLinearGradient(-kSide, 0, kSide, 0);
    } else {
        g = QRadialGradient(QPointF(0, 0), kSide, QPointF(fill.focalPoint * kSide, 0));
    }
    g.setSpread(fill.spread == swf::Spread::Reflect  ? QGradient::ReflectSpread
                : fill.spread == swf::Spread::Repeat ? QGradient::RepeatSpread
                                                     : QGradient::PadSpread);
    QGradientStops stops;
    for (const swf::GradientStop& s : fill.stops) {
        // Ratios from 0 to 255 become stop positions from 0 to 1, and each colour passes through
        // the colour transform.
        stops.append({s.ratio / 255.0, ToQt(cx.apply(s.color))});
    }
    g.setStops(stops);
    QBrush b(g);
    b.setTransform(ToQt(fill.matrix));
    return b;
}

// A clipped bitmap is drawn once, cut to the shape, rather than tiled.
bool SwfPainter::drawBitmapFill(QPainter& painter, const QPainterPath& path,
                                const swf::FillStyle& fill, const swf::ColorTransform& cx) const {
    const auto it = images_.find(fill.bitmapId);
    if (it == images_.end() || !Invertible(fill.matrix)) return false;
    painter.save();
    // Of the colour transform, only the alpha multiplier applies here, as the painter's opacity.
    painter.setOpacity(std::clamp(static_cast<double>(cx.mult[3]), 0.0, 1.0));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, fill.smooth);
    painter.setClipPath(path, Qt::IntersectClip);
    painter.setTransform(ToQt(fill.matrix), true);
    painter.drawImage(QPointF(0, 0), it->second);
    painter.restore();
    return true;
}

void SwfPainter::drawShape(QPainter& painter, const swf::Shape& shape,
                           const swf::ColorTransform& cx) {
    const Prepared& p = prepared(shape);
    const QTransform& t = painter.worldTransform();
    const double scale = std::sqrt(std::abs(t.determinant()));
    for (std::size_t i = 0; i < p.layers.size(); ++i) {
        const ShapeLayer& layer = shape.layers[i];
        for (const StyledPath& f : p.layers[i].fills) {
            const swf::FillStyle& fill = layer.fills[f.style - 1];
            if (fill.kind == swf::FillKind::Bitmap) {
                // A bitmap fill that does not repeat is drawn once under a clip; a repeating one
                // tiles through the brush.
                if (!fill.repeat) {
                    drawBitmapFill(painter, f.path, fill, cx);
                    continue;
                }
                painter.save();
                painter.setOpacity(std::clamp(static_cast<double>(cx.mult[3]), 0.0, 1.0));
                painter.setRenderHint(QPainter::SmoothPixmapTransform, fill.smooth);
                painter.fillPath(f.path, brush(fill, cx));
                painter.restore();
                continue;
            }
            painter.fillPath(f.path, brush(fill, cx));
        }
        for (const StyledPath& l : p.layers[i].lines) {
            const swf::LineStyle& line = layer.lines[l.style - 1];
            QPen pen(line.hasFill ? brush(line.fill, cx) : QBrush(ToQt(cx.apply(line.color))),
                     line.width);
            // The thinnest line is one pixel wide at any scale.
            if (line.width * scale < 1) {
                pen.setWidth(1);
                pen.setCosmetic(true);
            }
            // QPen has a single cap style, and it is taken from startCap.
            pen.setCapStyle(ToQt(line.startCap));
            pen.setJoinStyle(line.join == swf::Join::Bevel   ? Qt::BevelJoin
                             : line.join == swf::Join::Miter ? Qt::MiterJoin
                                                             : Qt::RoundJoin);
            pen.setMiterLimit(line.miterLimit);
            painter.strokePath(l.path, pen);
        }
    }
}

void SwfPainter::paint(QPainter& painter, const swf::Playhead& playhead, const QRectF& target) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(target, ToQt(movie_->background));
    const QRectF stage = stageRect(target);
    const auto& f = movie_->frameSize;
    QTransform base;
    base.translate(stage.left(), stage.top());
    // base maps frame coordinates, offset by xMin and yMin, onto the stage rectangle.
    base.scale(stage.width() / f.width(), stage.height() / f.height());
    base.translate(-f.xMin, -f.yMin);

    const QTransform device = painter.worldTransform();
    std::vector<std::pair<int, QPainterPath>> active;
    std::vector<QPainterPath> pending;
    // applyClip resets the clip to the stage and intersects every active mask. It runs under the
    // painter's own transform, because the masks were mapped to stage coordinates without it.
    auto applyClip = [&] {
        painter.setWorldTransform(device);
        painter.setClipRect(stage, Qt::ReplaceClip);
        for (const auto& [id, path] : active) painter.setClipPath(path, Qt::IntersectClip);
    };
    applyClip();
    for (const swf::DrawItem& item : playhead.drawList()) {
        switch (item.kind) {
            case swf::DrawItem::Kind::Shape:
                painter.setWorldTransform(ToQt(item.matrix) * base * device);
                drawShape(painter, *item.shape, item.colorTransform);
                break;
            case swf::DrawItem::Kind::MaskShape:
                // A mask shape is not drawn. Its filled outline is mapped to stage coordinates and
                // held until the next PushMask.
                pending.push_back((ToQt(item.matrix) * base).map(maskOf(*item.shape)));
                break;
            case swf::DrawItem::Kind::PushMask: {
                std::vector<const QPainterPath*> parts;
                for (const QPainterPath& part : pending) parts.push_back(&part);
                QPainterPath mask = parts.empty() ? QPainterPath() : Union(parts);
                pending.clear();
                // The mask is stored by its id, so the matching PopMask removes just that one.
                active.emplace_back(item.mask, std::move(mask));
                applyClip();
                break;
            }
            case swf::DrawItem::Kind::PopMask:
                std::erase_if(active, [&](const auto& a) { return a.first == item.mask; });
                applyClip();
                break;
        }
    }
    painter.restore();
}

QImage SwfPainter::render(const swf::Playhead& playhead, int width) {
    const auto& f = movie_->frameSize;
    // A width of zero or less takes the frame's own width at 20 twips a pixel, and the height
    // keeps the frame's aspect: an 11000 by 8000 frame gives 550 by 400.
    if (width <= 0) width = std::max(1, static_cast<int>(std::lround(f.width() / 20.0)));
    const int height =
        std::max(1, static_cast<int>(std::lround(double(width) * f.height() / f.width())));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A null image is returned as it is, with nothing painted.
    if (image.isNull()) return image;
    QPainter painter(&image);
    paint(painter, playhead, QRectF(0, 0, width, height));
    return image;
}

}  // namespace velmora
