#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <memory>
#include <unordered_map>
#include <vector>

#include "services/swf_movie.h"

class QPainter;

namespace velmora {

// Draws the frames of one SWF movie with QPainter. Each shape is turned into painter paths
// once, the first time it is drawn, and kept for the movie's life.
class SwfPainter {
public:
    explicit SwfPainter(std::shared_ptr<const swf::Movie> movie);

    // Decodes the movie's bitmaps; false when one of them does not decode.
    bool prepare();

    // The stage scaled into `target` with its aspect kept, centred.
    QRectF stageRect(const QRectF& target) const;
    // Fills `target` with the movie's background and draws the frame on show on its stage.
    void paint(QPainter& painter, const swf::Playhead& playhead, const QRectF& target);
    // The frame on show as an image `width` pixels wide (the stage's own width when 0).
    QImage render(const swf::Playhead& playhead, int width = 0);

private:
    struct StyledPath {
        std::uint32_t style = 0;  // 1-based in the layer
        QPainterPath path;
    };
    struct Layer {
        std::vector<StyledPath> fills;
        std::vector<StyledPath> lines;
    };
    struct Prepared {
        std::vector<Layer> layers;
        QPainterPath mask;  // all fills together, once asked for
        bool maskReady = false;
    };

    Prepared& prepared(const swf::Shape& shape);
    const QPainterPath& maskOf(const swf::Shape& shape);
    void drawShape(QPainter& painter, const swf::Shape& shape, const swf::ColorTransform& cx);
    QBrush brush(const swf::FillStyle& fill, const swf::ColorTransform& cx) const;
    bool drawBitmapFill(QPainter& painter, const QPainterPath& path, const swf::FillStyle& fill,
                        const swf::ColorTransform& cx) const;

    std::shared_ptr<const swf::Movie> movie_;
    std::unordered_map<const swf::Shape*, Prepared> shapes_;
    std::unordered_map<std::uint16_t, QImage> images_;
};

}  // namespace velmora
