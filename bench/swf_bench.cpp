// What a stroke animation costs the player: loading the file and drawing every frame into a
// 300 x 300 image (read, unpack, check, step the timeline, build and paint the shapes),
// against the least any player must do in the same run: unpack the file's zlib stream and
// paint each frame's shapes straight with QPainter, from painter paths, colours and masks
// prepared beforehand (a stroke animation's shapes have one solid fill each). Two files: the
// writing page's opening animation and the largest animation of the data set. The last
// line is the worse of the two ratios.
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "pages/characters/swf_painter.h"
#include "services/swf_reader.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSide = 300;
constexpr int kRuns = 25;

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Result {
    int frames = 0;
    double ours = 0;  // ms for the whole animation
    double anchor = 0;
    double load = 0;  // ms of ours spent reading the file
};

// One frame as plain painter work.
struct Op {
    enum Kind { Fill, Clip, Unclip } kind = Fill;
    const QPainterPath* path = nullptr;
    QPainterPath clip;  // device coordinates
    QTransform transform;
    QColor color;
};

QTransform ToQt(const velmora::swf::Matrix& m) {
    return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

// Each path of a shape as its own closed outline: enough for shapes of single outlines.
QPainterPath PathOf(const velmora::swf::Shape& shape) {
    QPainterPath out;
    out.setFillRule(shape.windingFill ? Qt::WindingFill : Qt::OddEvenFill);
    for (const velmora::swf::ShapeLayer& layer : shape.layers) {
        for (const velmora::swf::Path& p : layer.paths) {
            out.moveTo(p.start.x, p.start.y);
            for (std::uint32_t i = p.first; i < p.first + p.count; ++i) {
                const velmora::swf::Edge& e = layer.edges[i];
                if (e.curved) {
                    out.quadTo(e.control.x, e.control.y, e.to.x, e.to.y);
                } else {
                    out.lineTo(e.to.x, e.to.y);
                }
            }
            out.closeSubpath();
        }
    }
    return out;
}

void PaintDirectly(QPainter& p, const std::vector<Op>& frame, const QColor& background) {
    p.setClipping(false);
    p.resetTransform();
    p.fillRect(QRect(0, 0, kSide, kSide), background);
    for (const Op& op : frame) {
        if (op.kind == Op::Fill) {
            p.setTransform(op.transform);
            p.fillPath(*op.path, op.color);
        } else {
            p.resetTransform();
            if (op.kind == Op::Clip) {
                p.setClipPath(op.clip);
            } else {
                p.setClipping(false);
            }
        }
    }
}

bool Measure(const QString& path, Result* out) {
    const QRectF target(0, 0, kSide, kSide);
    const auto movie = velmora::swf::ReadSwfFile(path).movie;
    if (!movie || !movie->compressed) return false;
    // The anchor's frames, prepared untimed: paths, colours, transforms and masks.
    std::map<const velmora::swf::Shape*, QPainterPath> paths;
    for (const velmora::swf::Shape& s : movie->shapes) paths.emplace(&s, PathOf(s));
    const double scale = double(kSide) / movie->frameSize.width();
    const QTransform base = QTransform::fromScale(scale, scale);
    std::vector<std::vector<Op>> frames;
    velmora::swf::Playhead playhead(movie);
    while (playhead.advance()) {
        std::vector<Op> ops;
        QPainterPath pending;
        for (const velmora::swf::DrawItem& item : playhead.drawList()) {
            using K = velmora::swf::DrawItem::Kind;
            const QTransform t = ToQt(item.matrix) * base;
            if (item.kind == K::Shape) {
                const velmora::swf::Rgba c =
                    item.colorTransform.apply(item.shape->layers[0].fills[0].color);
                ops.push_back({Op::Fill, &paths[item.shape], {}, t, QColor(c.r, c.g, c.b, c.a)});
            } else if (item.kind == K::MaskShape) {
                pending = t.map(paths[item.shape]);
            } else {
                ops.push_back(
                    {item.kind == K::PushMask ? Op::Clip : Op::Unclip, nullptr, pending, {}, {}});
            }
        }
        frames.push_back(std::move(ops));
    }
    const velmora::swf::Rgba b = movie->background;
    const QColor background(b.r, b.g, b.b);
    out->frames = static_cast<int>(frames.size());
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ours, anchors, loads;
    for (int run = 0; run < kRuns; ++run) {
        {
            const auto start = Clock::now();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) return false;
            const QByteArray bytes = f.readAll();
            QByteArray body(static_cast<qsizetype>(movie->fileLength - 8), '\0');
            uLongf size = static_cast<uLongf>(body.size());
            if (uncompress(reinterpret_cast<Bytef*>(body.data()), &size,
                           reinterpret_cast<const Bytef*>(bytes.constData()) + 8,
                           static_cast<uLong>(bytes.size() - 8)) != Z_OK) {
                return false;
            }
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            for (const std::vector<Op>& frame : frames) PaintDirectly(p, frame, background);
            p.end();
            anchors.push_back(Ms(start));
        }
        {
            const auto start = Clock::now();
            const auto read = velmora::swf::ReadSwfFile(path).movie;
            loads.push_back(Ms(start));
            velmora::SwfPainter painter(read);
            painter.prepare();
            velmora::swf::Playhead playhead(read);
            QPainter p(&image);
            while (playhead.advance()) painter.paint(p, playhead, target);
            p.end();
            ours.push_back(Ms(start));
        }
    }
    // Both ways must draw the same picture, or the anchor measures something else.
    QImage direct(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&direct);
        p.setRenderHint(QPainter::Antialiasing);
        PaintDirectly(p, frames.back(), background);
    }
    int differ = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            differ += std::abs(qGray(direct.pixel(x, y)) - qGray(image.pixel(x, y))) > 64;
        }
    }
    if (differ > kSide * kSide / 200) {
        std::printf("%s: the direct painting differs in %d pixels\n", qPrintable(path), differ);
        return false;
    }
    out->ours = Median(ours);
    out->anchor = Median(anchors);
    out->load = Median(loads);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const QDir swf(QStringLiteral(VELMORA_PROGRAM_DIR "/data/swf"));
    QString largest;
    qint64 size = 0;
    for (const QFileInfo& f : swf.entryInfoList({QStringLiteral("*.swf")}, QDir::Files)) {
        if (f.size() > size) {
            size = f.size();
            largest = f.absoluteFilePath();
        }
    }
    const QString opening = swf.filePath(QStringLiteral("zhong1_1.swf"));
    std::printf(
        "swf: loading a stroke animation and drawing all its frames at %d x %d, against "
        "unpacking its zlib stream and painting the frames' shapes directly\n",
        kSide, kSide);
    double worst = 0;
    for (const QString& path : {opening, largest}) {
        Result r;
        if (path.isEmpty() || !Measure(path, &r)) {
            std::printf("cannot measure %s (build the data set first)\n", qPrintable(path));
            return 1;
        }
        const double ratio = r.ours / r.anchor;
        worst = std::max(worst, ratio);
        std::printf(
            "%-16s %4d frames: %.2f ms (load %.2f ms), %.1f us a frame; anchor %.2f ms, "
            "%.1f us a frame; ratio %.2f\n",
            qPrintable(QFileInfo(path).fileName()), r.frames, r.ours, r.load,
            1000 * r.ours / r.frames, r.anchor, 1000 * r.anchor / r.frames, ratio);
    }
    std::printf("ratio %.2f\n", worst);
    return 0;
}
