/*
 * Tests ReadSwf and Playhead on movies built in memory with the swf fixture's tag builders, so
 * each test controls the exact bytes read. The reader's shared Movie is checked for header fields,
 * shapes with their styles and edges, bitmaps and sounds. A Playhead over that movie is then
 * advanced frame by frame to check the display list, the draw list with its masks, sprite frames
 * and sound events. The later tests feed damaged, cut, hostile and oversized input. They check
 * that each is refused with the expected ReadError and a non-empty reason, and that each Limits
 * field lets a movie through at its own count and refuses it one below.
 */
#include "services/swf_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "support/swf_fixture.h"

using namespace velmora::swf;
namespace fx = velmora::testing::swf;
using fx::Bits;
using fx::Place;
using fx::ShapeWriter;

namespace {

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 128};

// Records a test failure carrying the reader's detail when no movie comes back. Callers still
// check the result before using it.
std::shared_ptr<const Movie> Read(const QByteArray& bytes, const Limits& limits = {}) {
    const ReadResult r = ReadSwf(bytes, limits);
    EXPECT_TRUE(r.movie) << r.detail.toStdString();
    return r.movie;
}

// Builds a matrix that only moves; every other field keeps Matrix's default.
Matrix Translate(double x, double y) {
    Matrix m;
    m.tx = x;
    m.ty = y;
    return m;
}

// Edges of a shape's first layer as text: "L x,y" or "Q cx,cy x,y".
std::string EdgesOf(const ShapeLayer& layer, const velmora::swf::Path& p) {
    // A path's edges are the count entries starting at first in the layer's shared edge list.
    // Coordinates are absolute, so the text reads like an SVG path, for example "M20,40 L120,40".
    std::string s = "M" + std::to_string(p.start.x) + "," + std::to_string(p.start.y);
    for (std::uint32_t i = p.first; i < p.first + p.count; ++i) {
        const Edge& e = layer.edges[i];
        if (e.curved) {
            s += " Q" + std::to_string(e.control.x) + "," + std::to_string(e.control.y) + " ";
        } else {
            s += " L";
        }
        s += std::to_string(e.to.x) + "," + std::to_string(e.to.y);
    }
    return s;
}

// A movie with one of every kind of tag the reader keeps.
QByteArray EveryTag(bool compressed) {
    // The same filler bytes serve as the defined sound and as the stream block.
    const QByteArray mp3(400, '\x55');
    return fx::Movie(
        {fx::SetBackground({10, 20, 30, 255}),
         fx::RectShape(1, 1, 0, 0, 200, 200, kRed),
         fx::RectShape(2, 2, 0, 0, 200, 200, kGreen),
         fx::RectShape(3, 3, 0, 0, 200, 200, kBlue),
         fx::RectShape(4, 4, 0, 0, 200, 200, kBlue),
         fx::DefineSprite(5, {fx::PlaceObject2({.depth = 1, .id = 1}), fx::ShowFrame()}),
         fx::DefineBitsJpeg2(6, fx::JpegHeader(4, 4)),
         fx::DefineBitsLossless2(7, 5, 1, 1, QByteArray("\xFF\x10\x20\x30", 4)),
         fx::DefineSound(8, 2, mp3),
         fx::SoundStreamHead(2),
         fx::PlaceObject(1, 1, Matrix{}),
         fx::PlaceObject2({.depth = 2, .id = 5}),
         fx::PlaceObject3({.depth = 3, .id = 3}),
         fx::StartSound(8),
         fx::SoundStreamBlock(mp3),
         fx::ShowFrame(),
         fx::RemoveObject(1, 1),
         fx::RemoveObject2(2),
         fx::Tag(fx::tag::FrameLabel, QByteArray("end\0", 4)),
         fx::ShowFrame()},
        {.compressed = compressed});
}

}  // namespace

TEST(SwfReader, ReadsUncompressedAndCompressedFilesAlike) {
    // Each movie is built plain (FWS) and zlib-compressed (CWS) and must read the same both ways.
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "CWS" : "FWS");
        const QByteArray bytes =
            fx::Movie({fx::SetBackground({1, 2, 3, 255}), fx::RectShape(1, 3, 0, 0, 400, 200, kRed),
                       fx::PlaceObject2({.depth = 1, .id = 1}), fx::ShowFrame(), fx::ShowFrame()},
                      {.width = 100,
                       .height = 50,
                       .frameRate = 24.5,
                       .version = 9,
                       .compressed = compressed});
        const auto movie = Read(bytes);
        ASSERT_TRUE(movie);
        EXPECT_EQ(movie->compressed, compressed);
        EXPECT_EQ(movie->version, 9);
        // 100 by 50 pixels come back in twips, 20 per pixel, giving 2000 and 1000. The Rect is
        // ordered xmin, xmax, ymin, ymax.
        EXPECT_EQ(movie->frameSize, (Rect{0, 2000, 0, 1000}));
        EXPECT_DOUBLE_EQ(movie->frameRate, 24.5);
        EXPECT_EQ(movie->frames(), 2);
        EXPECT_EQ(movie->headerFrames, 2);
        EXPECT_EQ(movie->background, (Rgba{1, 2, 3, 255}));
        // storedBytes is the size of the input as given, compressed or not.
        EXPECT_EQ(movie->storedBytes, bytes.size());
        // Tag code 1 is ShowFrame, seen twice, and 0 is the End tag closing the movie.
        EXPECT_EQ(movie->tagCounts.at(1), 2);
        EXPECT_EQ(movie->tagCounts.at(0), 1);
        ASSERT_NE(movie->shape(1), nullptr);
        EXPECT_EQ(movie->shape(1)->layers[0].fills[0].color, kRed);
    }
}

TEST(SwfReader, ReadsEveryShapeVersionWithItsColours) {
    const struct {
        int version;
        Rgba given, read;
    } cases[] = {
        {1, {9, 8, 7, 100}, {9, 8, 7, 255}},  // versions 1 and 2 have no alpha
        {2, {9, 8, 7, 100}, {9, 8, 7, 255}},
        {3, {9, 8, 7, 100}, {9, 8, 7, 100}},
        {4, {9, 8, 7, 100}, {9, 8, 7, 100}},
    };
    // Each case writes a rectangle at x 20, y 40, 100 wide and 60 high. Its bounds are 20..120 by
    // 40..100, and its one path has four straight edges closing at its start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const auto movie = Read(
            fx::Movie({fx::RectShape(7, c.version, 20, 40, 100, 60, c.given), fx::ShowFrame()}));
        ASSERT_TRUE(movie);
        const Shape* s = movie->shape(7);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->version, c.version);
        EXPECT_EQ(s->bounds, (Rect{20, 120, 40, 100}));
        EXPECT_EQ(s->edgeCount, 4u);
        ASSERT_EQ(s->layers.size(), 1u);
        EXPECT_EQ(s->layers[0].fills[0].color, c.read);
        ASSERT_EQ(s->layers[0].paths.size(), 1u);
        EXPECT_EQ(EdgesOf(s->layers[0], s->layers[0].paths[0]),
                  "M20,40 L120,40 L120,100 L20,100 L20,40");
        EXPECT_EQ(s->layers[0].paths[0].fill1, 1u);
    }
}

TEST(SwfReader, ReadsFillsLinesEdgesAndNewStyles) {
    // The gradient matrix uses binary fractions so it can be compared exactly once read back.
    Matrix g;
    g.a = 0.5;
    g.d = 0.25;
    g.b = 0.125;
    g.c = -0.125;
    g.tx = 100;
    g.ty = -50;
    // Bounds run from -100 to 1000 each way; the final true is the flag read back as windingFill.
    ShapeWriter w(1, 4, -100, 1000, -100, 1000, true);
    // Five fills and two line styles; their type codes and arguments are read back as the kinds,
    // spreads, caps and joins checked below.
    w.styles({fx::SolidFill(kRed, 4), fx::GradientFill(0x10, g, {{0, kRed}, {255, kBlue}}, 4, 1),
              fx::GradientFill(0x12, Matrix{}, {{10, kGreen}}, 4, 2),
              fx::GradientFill(0x13, Matrix{}, {{0, kRed}, {128, kGreen}, {255, kBlue}}, 4, 0, 0.5),
              fx::BitmapFill(0x43, 9, Translate(20, 40))},
             {fx::LineStyle2(40, kGreen, 1, 2, 2),
              fx::LineStyle2(60, {}, 0, 1, 0, fx::SolidFill(kBlue, 4))},
             3, 2);
    // Worked example: from 10,20, line(100,50) ends at 110,70, line(-30,0) at 80,70 and line(0,70)
    // at 80,140. Then curve(10,20,-30,40) puts its control at 90,160 and ends at 60,200.
    w.change({.moveTo = std::pair{10, 20}, .fill0 = 1, .fill1 = 2, .line = 1});
    w.line(100, 50).line(-30, 0).line(0, 70).curve(10, 20, -30, 40);
    w.change({.fill1 = 5});  // new styles without a move: the next path starts where it is
    w.line(5, 5);
    // New fill and line lists open a second layer whose style indices count from its own lists, so
    // fill1 = 1 in the next change is that layer's green fill.
    w.change({.line = 0,
              .newFills = QList<QByteArray>{fx::SolidFill(kGreen, 4)},
              .newLines = {fx::LineStyle2(0, kRed, 0, 0, 0)}});
    w.change({.moveTo = std::pair{-10, -20}, .fill1 = 1, .line = 1});
    w.line(3, 4);
    const auto movie =
        Read(fx::Movie({fx::Tag(fx::tag::DefineShape4, w.finish()), fx::ShowFrame()}));
    ASSERT_TRUE(movie);
    const Shape& s = *movie->shape(1);
    EXPECT_TRUE(s.windingFill);
    // Six edges in all: four in the first path, one in the second and one in the second layer.
    EXPECT_EQ(s.edgeCount, 6u);
    ASSERT_EQ(s.layers.size(), 2u);
    const ShapeLayer& a = s.layers[0];
    ASSERT_EQ(a.fills.size(), 5u);
    EXPECT_EQ(a.fills[1].kind, FillKind::LinearGradient);
    EXPECT_EQ(a.fills[1].spread, Spread::Reflect);
    EXPECT_EQ(a.fills[1].matrix, g);
    EXPECT_EQ(a.fills[1].stops, (std::vector<GradientStop>{{0, kRed}, {255, kBlue}}));
    EXPECT_EQ(a.fills[2].kind, FillKind::RadialGradient);
    EXPECT_EQ(a.fills[2].spread, Spread::Repeat);
    EXPECT_EQ(a.fills[3].kind, FillKind::FocalGradient);
    EXPECT_DOUBLE_EQ(a.fills[3].focalPoint, 0.5);
    EXPECT_EQ(a.fills[3].stops.size(), 3u);
    EXPECT_EQ(a.fills[4].kind, FillKind::Bitmap);
    EXPECT_EQ(a.fills[4].bitmapId, 9);
    EXPECT_FALSE(a.fills[4].repeat);
    EXPECT_FALSE(a.fills[4].smooth);
    EXPECT_EQ(a.fills[4].matrix, Translate(20, 40));
    ASSERT_EQ(a.lines.size(), 2u);
    EXPECT_EQ(a.lines[0].width, 40);
    EXPECT_EQ(a.lines[0].color, kGreen);
    // LineStyle2's arguments 1, 2, 2 come back as no start cap, a miter join and a square end cap.
    EXPECT_EQ(a.lines[0].startCap, Cap::None);
    EXPECT_EQ(a.lines[0].join, Join::Miter);
    EXPECT_DOUBLE_EQ(a.lines[0].miterLimit, 3);
    EXPECT_EQ(a.lines[0].endCap, Cap::Square);
    // A line style carrying its own fill has hasFill set and the fill's colour inside it.
    EXPECT_TRUE(a.lines[1].hasFill);
    EXPECT_EQ(a.lines[1].fill.color, kBlue);
    EXPECT_EQ(a.lines[1].join, Join::Bevel);
    ASSERT_EQ(a.paths.size(), 2u);
    EXPECT_EQ(EdgesOf(a, a.paths[0]), "M10,20 L110,70 L80,70 L80,140 Q90,160 60,200");
    EXPECT_EQ((std::tuple{a.paths[0].fill0, a.paths[0].fill1, a.paths[0].line}),
              (std::tuple{1u, 2u, 1u}));
    EXPECT_EQ(EdgesOf(a, a.paths[1]), "M60,200 L65,205");
    EXPECT_EQ((std::tuple{a.paths[1].fill0, a.paths[1].fill1, a.paths[1].line}),
              (std::tuple{1u, 5u, 1u}));
    const ShapeLayer& b = s.layers[1];
    ASSERT_EQ(b.fills.size(), 1u);
    EXPECT_EQ(b.fills[0].color, kGreen);
    ASSERT_EQ(b.paths.size(), 1u);
    EXPECT_EQ(EdgesOf(b, b.paths[0]), "M-10,-20 L-7,-16");
}

TEST(SwfReader, ReadsExtendedStyleCounts) {
    QList<QByteArray> fills;
    // Three hundred fills are more than one count byte can hold, so the count has to be read in
    // its extended form. The red values wrap, so fill 299 has red 43.
    for (int i = 0; i < 300; ++i) fills.append(fx::SolidFill({std::uint8_t(i), 0, 0, 255}, 3));
    ShapeWriter w(1, 3, 0, 100, 0, 100);
    // The box is filled with index 300, the last fill.
    w.styles(fills, {}, 9, 0).moveTo(0, 0, 300).box(100, 100);
    const auto movie =
        Read(fx::Movie({fx::Tag(fx::tag::DefineShape3, w.finish()), fx::ShowFrame()}));
    ASSERT_TRUE(movie);
    const ShapeLayer& l = movie->shape(1)->layers[0];
    ASSERT_EQ(l.fills.size(), 300u);
    EXPECT_EQ(l.fills[299].color.r, 299 % 256);
    EXPECT_EQ(l.paths[0].fill1, 300u);
}

TEST(SwfReader, PlacesChangesAndRemovesObjectsFrameByFrame) {
    Matrix scaled;
    scaled.a = 1.5;
    scaled.d = -2;
    scaled.b = 0.25;
    scaled.c = 0.5;
    scaled.tx = -40;
    scaled.ty = 60;
    // Each colour transform sets only one or two channels, to check that each field survives
    // placement.
    ColorTransform rgb;
    rgb.mult[0] = 0.5;
    rgb.add[2] = 10;
    ColorTransform rgba;
    rgba.mult[3] = 0.25;
    rgba.add[0] = -20;
    // Drop shadow, blur and a 2 x 3 convolution, all read past.
    const QByteArray filters = Bits()
                                   .u8(3)
                                   .u8(0)
                                   .bytes(QByteArray(23, '\1'))
                                   .u8(1)
                                   .bytes(QByteArray(9, '\1'))
                                   .u8(5)
                                   .u8(2)
                                   .u8(3)
                                   .bytes(QByteArray(8 + 24 + 5, '\1'))
                                   .data();
    const auto movie = Read(fx::Movie({
        fx::RectShape(1, 3, 0, 0, 10, 10, kRed),
        fx::RectShape(2, 3, 0, 0, 10, 10, kGreen),
        fx::PlaceObject(1, 1, Translate(100, 200), rgb),
        fx::PlaceObject2({.depth = 2,
                          .id = 2,
                          .matrix = scaled,
                          .cx = rgba,
                          .ratio = 7,
                          .name = QByteArray("two")}),
        fx::ShowFrame(),
        fx::PlaceObject2({.depth = 2, .move = true, .matrix = Translate(5, 6)}),
        fx::PlaceObject3(
            {.depth = 3, .id = 1, .visible = false, .blendMode = 3, .filters = filters}),
        fx::ShowFrame(),
        fx::RemoveObject(1, 1),
        fx::RemoveObject2(2),
        fx::PlaceObject2({.depth = 3, .id = 2, .move = true}),
        fx::ShowFrame(),
    }));
    ASSERT_TRUE(movie);
    // A new playhead sits before the first frame: frame() is -1 and nothing is placed.
    Playhead p(movie);
    EXPECT_EQ(p.frame(), -1);
    EXPECT_TRUE(p.displayList().empty());

    ASSERT_TRUE(p.advance());
    // l refers to the playhead's display list and is still read after later advances, so the list
    // has to remain the same object as frames change.
    const DisplayList& l = p.displayList();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l.at(1).characterId, 1);
    EXPECT_EQ(l.at(1).matrix, Translate(100, 200));
    EXPECT_EQ(l.at(1).colorTransform, rgb);
    EXPECT_EQ(l.at(2).matrix, scaled);
    EXPECT_EQ(l.at(2).colorTransform, rgba);
    EXPECT_EQ(l.at(2).ratio, 7);

    ASSERT_TRUE(p.advance());
    // The move at depth 2 replaces only the matrix, and PlaceObject3 adds a hidden object at depth
    // 3.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l.at(2).matrix, Translate(5, 6));
    EXPECT_EQ(l.at(2).colorTransform, rgba);  // kept: the move did not set it
    EXPECT_EQ(l.at(3).characterId, 1);
    EXPECT_FALSE(l.at(3).visible);
    // Invisible objects are not drawn.
    EXPECT_EQ(p.drawList().size(), 2u);

    // The third frame removes depths 1 and 2 and switches depth 3 to character 2.
    ASSERT_TRUE(p.advance());
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l.at(3).characterId, 2);
    EXPECT_FALSE(l.at(3).visible);  // replacing the character keeps the rest
    // There is no fourth frame: advance returns false and the playhead stays on frame 2, the last.
    EXPECT_FALSE(p.advance());
    EXPECT_EQ(p.frame(), 2);
}

TEST(SwfReader, ClipDepthsMaskTheDepthsAboveThem) {
    using K = DrawItem::Kind;
    const auto movie = Read(fx::Movie(
        {fx::RectShape(1, 3, 0, 0, 10, 10, kRed), fx::RectShape(2, 3, 0, 0, 10, 10, kGreen),
         fx::DefineSprite(3, {fx::PlaceObject2({.depth = 1, .id = 1}),
                              fx::PlaceObject2({.depth = 2, .id = 2, .matrix = Translate(10, 0)}),
                              fx::ShowFrame()}),
         // A mask at 1 over 2..5, a sprite mask at 2 over 3 only, shapes at 3, 4 and 6.
         fx::PlaceObject2({.depth = 1, .id = 1, .clipDepth = 5}),
         fx::PlaceObject2({.depth = 2, .id = 3, .matrix = Translate(0, 20), .clipDepth = 3}),
         fx::PlaceObject2({.depth = 3, .id = 2}), fx::PlaceObject2({.depth = 4, .id = 2}),
         fx::PlaceObject2({.depth = 6, .id = 1}), fx::ShowFrame()}));
    ASSERT_TRUE(movie);
    Playhead p(movie);
    p.advance();
    const std::vector<DrawItem> items = p.drawList();
    // Records each item's kind with a second number. For shapes, it is which of shapes 1 and 2 is
    // drawn; for mask pushes and pops, it is the item's mask field.
    std::vector<std::pair<K, int>> seen;
    for (const DrawItem& i : items)
        seen.emplace_back(i.kind, i.kind == K::Shape || i.kind == K::MaskShape
                                      ? (i.shape == movie->shape(1) ? 1 : 2)
                                      : i.mask);
    const std::vector<std::pair<K, int>> expected = {
        {K::MaskShape, 1}, {K::PushMask, 1},                     // depth 1
        {K::MaskShape, 1}, {K::MaskShape, 2}, {K::PushMask, 2},  // depth 2: the sprite's shapes
        {K::Shape, 2},                                           // depth 3, under both
        {K::PopMask, 2},   {K::Shape, 2},                        // depth 4, under the first
        {K::PopMask, 1},   {K::Shape, 1},                        // depth 6, free
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(items[3].matrix, Translate(10, 20));  // the sprite's child, moved with it
}

TEST(SwfReader, SpritesPlayTheirOwnFramesAndLoop) {
    const auto movie = Read(fx::Movie(
        {fx::RectShape(1, 3, 0, 0, 10, 10, kRed), fx::RectShape(2, 3, 0, 0, 10, 10, kGreen),
         fx::RectShape(3, 3, 0, 0, 10, 10, kBlue),
         fx::DefineSprite(4,
                          {fx::PlaceObject2({.depth = 1, .id = 1}), fx::ShowFrame(),
                           fx::PlaceObject2({.depth = 1, .id = 2, .move = true}),
                           // Definitions inside a sprite are not definitions.
                           fx::RectShape(9, 3, 0, 0, 10, 10, kRed), fx::ShowFrame(),
                           fx::PlaceObject2({.depth = 2, .id = 3}), fx::ShowFrame()},
                          3),
         fx::ShowFrame(), fx::PlaceObject2({.depth = 1, .id = 4, .matrix = Translate(100, 0)}),
         fx::ShowFrame(), fx::ShowFrame(), fx::ShowFrame(), fx::ShowFrame()}));
    ASSERT_TRUE(movie);
    // Shape 9 was defined inside the sprite, so the movie does not list it.
    EXPECT_EQ(movie->find(9), nullptr);
    Playhead p(movie);
    // Root frame 0 is empty. From root frame 1 the sprite plays its own frames 0, 1 and 2, then
    // loops back to 0 at root frame 4.
    const std::vector<std::vector<int>> expected = {{}, {1}, {2}, {2, 3}, {1}};
    for (std::size_t f = 0; f < expected.size(); ++f) {
        ASSERT_TRUE(p.advance());
        std::vector<int> drawn;
        for (const DrawItem& i : p.drawList()) {
            for (int id : {1, 2, 3}) {
                if (i.shape == movie->shape(static_cast<std::uint16_t>(id))) drawn.push_back(id);
            }
            // The children have no matrix of their own, so each one draws with the sprite's
            // translation.
            EXPECT_EQ(i.matrix, Translate(100, 0));
        }
        EXPECT_EQ(drawn, expected[f]) << "frame " << f;
    }
    EXPECT_TRUE(p.atEnd());
    // Seeking to root frame 1 rebuilds the display list there, with the sprite back at its own
    // frame 0.
    p.seek(1);
    EXPECT_EQ(p.frame(), 1);
    EXPECT_EQ(p.displayList().at(1).sprite->frame, 0);
    // rewind returns to before the first frame, where nothing is placed.
    p.rewind();
    EXPECT_TRUE(p.displayList().empty());
}

TEST(SwfReader, ReadsBitmapsAndTheirSizes) {
    // A JPEG whose tables and image come apart, behind the marker pair some files begin with.
    const QByteArray split = QByteArray("\xFF\xD9\xFF\xD8", 4) +
                             QByteArray("\xFF\xD8\xFF\xDB\x00\x04\x00\x00\xFF\xD9", 10) +
                             fx::JpegHeader(31, 17);
    // Only the PNG signature and IHDR header are given; the size the reader takes from them is
    // checked below.
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x02\0\0\0\x03", 24);
    // 2 x 2 colour-mapped pixels, rows padded to four bytes; index 3 lies past the palette.
    const QByteArray mapped = QByteArray(
                                  "\x10\x20\x30\xFF"
                                  "\x40\x50\x60\x80"
                                  "\x70\x80\x90\x00",
                                  12) +
                              QByteArray(
                                  "\x00\x01\x00\x00"
                                  "\x02\x03\x00\x00",
                                  8);
    // Format 5 pixels are ARGB bytes. The second has red 0x80 over alpha 0x40, so it reads as
    // 0x40401020.
    const QByteArray argb(
        "\xFF\x01\x02\x03"
        "\x40\x80\x10\x20",
        8);
    // Bitmap 3 is format 3, 2 x 2, with a three-colour palette; bitmap 4 is format 5, 2 x 1.
    const auto movie =
        Read(fx::Movie({fx::DefineBitsJpeg2(1, split), fx::DefineBitsJpeg2(2, png),
                        fx::DefineBitsLossless2(3, 3, 2, 2, mapped, 3),
                        fx::DefineBitsLossless2(4, 5, 2, 1, argb), fx::ShowFrame()}));
    ASSERT_TRUE(movie);
    const Bitmap* jpeg = movie->bitmap(1);
    EXPECT_EQ(std::pair(jpeg->width, jpeg->height), std::pair(31, 17));
    // The leading FF D9 FF D8 pair is dropped. The tables' end marker and the image's start marker
    // are removed where they meet, leaving one stream: the tables segment, then the image without
    // its own FF D8.
    EXPECT_EQ(jpeg->encoded,
              QByteArray("\xFF\xD8\xFF\xDB\x00\x04\x00\x00", 8) + fx::JpegHeader(31, 17).mid(2));
    EXPECT_EQ(std::pair(movie->bitmap(2)->width, movie->bitmap(2)->height), std::pair(258, 3));
    // Palette entries are RGBA and come back as 0xAARRGGBB, so 10 20 30 FF gives 0xFF102030. Index
    // 2 has alpha 0, so premultiplying clears it to 0. Index 3 lies past the palette and also
    // reads as 0.
    EXPECT_EQ(movie->bitmap(3)->pixels,
              (std::vector<std::uint32_t>{0xFF102030, 0x80405060, 0x00000000, 0}));
    // Premultiplied: a colour above its alpha is held to it.
    EXPECT_EQ(movie->bitmap(4)->pixels, (std::vector<std::uint32_t>{0xFF010203, 0x40401020}));
}

TEST(SwfReader, ReadsSoundsAndTheirEvents) {
    // Sound 1 is MP3 (format 2), sound 2 is ADPCM (format 1), and the stream head declares format
    // 2.
    const QByteArray a(500, 'a'), b(300, 'b'), c(200, 'c');
    const auto movie = Read(
        fx::Movie({fx::DefineSound(1, 2, a), fx::DefineSound(2, 1, b), fx::SoundStreamHead(2, true),
                   fx::ShowFrame(), fx::StartSound(1, false, true), fx::StartSound(2),
                   fx::SoundStreamBlock(b), fx::ShowFrame(), fx::StartSound(1, true),
                   fx::StartSound(77), fx::SoundStreamBlock(c), fx::ShowFrame()}));
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->sound(1)->mp3, a);
    EXPECT_EQ(movie->sound(1)->rate, 44100);
    EXPECT_TRUE(movie->sound(2)->mp3.isEmpty());  // ADPCM is not played
    EXPECT_EQ(movie->sound(2)->format, SoundFormat::Adpcm);
    // The stream blocks are joined in order, and streamStartFrame is the frame of the first block.
    EXPECT_EQ(movie->streamMp3, b + c);
    EXPECT_EQ(movie->streamStartFrame, 1);

    Playhead p(movie);
    std::vector<SoundEvent> events;
    // Frame 0 only defines sounds, so it yields no event.
    p.advance(&events);
    EXPECT_TRUE(events.empty());
    p.advance(&events);
    using K = SoundEvent::Kind;
    ASSERT_EQ(events.size(), 3u);
    // StartSound(1, false, true) gives a Start with noMultiple set and a pointer to the movie's
    // sound 1. Sound 2 still gets a Start although it has no MP3 data.
    EXPECT_EQ(std::tuple(events[0].kind, events[0].soundId, events[0].noMultiple),
              std::tuple(K::Start, 1, true));
    EXPECT_EQ(events[0].sound, movie->sound(1));
    EXPECT_EQ(std::tuple(events[1].kind, events[1].soundId), std::tuple(K::Start, 2));
    EXPECT_EQ(events[2].kind, K::Stream);
    events.clear();
    // Frame 2 holds StartSound(1, true), read as Stop, the StartSound for 77 and a further stream
    // block. Only the Stop is reported, so a Stream event comes only in the frame where the stream
    // begins.
    p.advance(&events);
    ASSERT_EQ(events.size(), 1u);  // the undefined sound 77 is no event
    EXPECT_EQ(std::tuple(events[0].kind, events[0].soundId), std::tuple(K::Stop, 1));
}

TEST(SwfReader, StreamBlocksOfOtherFormatsAreNotKept) {
    // Under a stream head of format 1 the blocks are dropped, leaving no stream and a start frame
    // of -1.
    const auto movie =
        Read(fx::Movie({fx::SoundStreamHead(1), fx::SoundStreamBlock("xyz"), fx::ShowFrame()}));
    ASSERT_TRUE(movie);
    EXPECT_TRUE(movie->streamMp3.isEmpty());
    EXPECT_EQ(movie->streamStartFrame, -1);
}

TEST(SwfReader, SkipsEveryOtherTagByItsLength) {
    const QList<QByteArray> plain = {fx::RectShape(1, 3, 0, 0, 10, 10, kRed),
                                     fx::PlaceObject2({.depth = 1, .id = 1}), fx::ShowFrame()};
    // Tags the reader only counts and skips, plus a background colour written with the long tag
    // header.
    QList<QByteArray> noisy = {
        fx::Tag(fx::tag::FileAttributes, QByteArray(4, '\0')),
        fx::Tag(fx::tag::DoAction, QByteArray("\x96\x05\x00\x00\x41\x42\x00\x1c\x00", 9)),
        fx::Tag(fx::tag::DoAbc, QByteArray(300, '\x07')), fx::Tag(1023, QByteArray(5, '\xFF')),
        fx::Tag(fx::tag::SetBackgroundColor, QByteArray("\1\2\3", 3), true)};
    noisy += plain;
    // A second DoAction goes between the noise and the shape, so skipping has to land exactly on a
    // definition.
    noisy.insert(5, fx::Tag(fx::tag::DoAction, QByteArray(70, '\0')));
    const auto a = Read(fx::Movie(plain));
    const auto b = Read(fx::Movie(noisy));
    ASSERT_TRUE(a && b);
    // The noisy movie must give the same frames, characters and first-frame operations as the
    // plain one.
    EXPECT_EQ(b->frames(), a->frames());
    EXPECT_EQ(b->characters.size(), a->characters.size());
    EXPECT_EQ(b->root.frames[0].ops.size(), a->root.frames[0].ops.size());
    // The background still comes from the long-form tag, and each skipped tag is counted under its
    // code.
    EXPECT_EQ(b->background, (Rgba{1, 2, 3, 255}));
    EXPECT_EQ(b->tagCounts.at(fx::tag::DoAction), 2);
    EXPECT_EQ(b->tagCounts.at(fx::tag::DoAbc), 1);
    EXPECT_EQ(b->tagCounts.at(1023), 1);
    // Known codes are named, and unknown ones by their number.
    EXPECT_EQ(TagName(fx::tag::DoAction), "DoAction");
    EXPECT_EQ(TagName(1023), "Tag 1023");
}

TEST(SwfReader, RefusesBadInputWithItsReason) {
    // A fixed seed keeps the noise the same on every run. Its first byte is set to 'x' so that it
    // cannot begin with a signature.
    std::mt19937 random(7);
    QByteArray noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    noise[0] = 'x';
    const QByteArray good = fx::Movie({fx::RectShape(1, 3, 0, 0, 10, 10, kRed), fx::ShowFrame()});
    auto withBody = [](const QList<QByteArray>& tags) { return fx::Movie(tags); };
    QByteArray longer = good;
    // Byte 4 is the low byte of the declared length; setting it one past the real size leaves the
    // file short of what it declares.
    longer[4] = static_cast<char>(good.size() + 1);
    QByteArray damaged = fx::Movie({fx::ShowFrame()}, {.compressed = true});
    damaged[8] = '\0';  // no compression method
    const QByteArray compressed = fx::Movie({fx::ShowFrame()}, {.compressed = true});

    // Each case gives an input and the error expected. For example, the header-plus-noise case
    // declares 4104 bytes, its 8-byte header plus 4096 of noise, so only the body is bad.
    const struct {
        const char* name;
        QByteArray bytes;
        std::optional<ReadError> error;  // none: any error
    } cases[] = {
        {"zero bytes", {}, ReadError::NotSwf},
        {"two bytes", "FW", ReadError::NotSwf},
        {"random bytes", noise, ReadError::NotSwf},
        {"random bytes after a header", "FWS\x0a" + Bits().u32(4104).data() + noise, {}},
        {"LZMA", "ZWS\x0d" + good.mid(4), ReadError::Unsupported},
        {"header cut", good.left(6), ReadError::Truncated},
        {"declared four gigabytes", fx::Movie({fx::ShowFrame()}, {.declaredLength = 0xFFFFFFFF}),
         ReadError::TooLarge},
        {"declared shorter than its header", fx::Movie({fx::ShowFrame()}, {.declaredLength = 4}),
         ReadError::Malformed},
        {"shorter than declared", longer, ReadError::Truncated},
        {"a tag claiming four gigabytes",
         withBody({fx::ShowFrame(), fx::TagClaiming(fx::tag::DoAction, 0xFFFFFFF0, "x")}),
         ReadError::Truncated},
        {"no End tag", fx::Movie({fx::ShowFrame()}, {.endTag = false}), ReadError::Truncated},
        {"no frame", withBody({fx::RectShape(1, 3, 0, 0, 10, 10, kRed)}), ReadError::Malformed},
        {"no stage", fx::Movie({fx::ShowFrame()}, {.width = 0}), ReadError::Malformed},
        {"a style it does not have",
         withBody({fx::Tag(fx::tag::DefineShape3, ShapeWriter(1, 3, 0, 9, 0, 9)
                                                      .styles({fx::SolidFill(kRed, 3)}, {}, 3, 0)
                                                      .moveTo(0, 0, 5)
                                                      .box(9, 9)
                                                      .finish()),
                   fx::ShowFrame()}),
         ReadError::Malformed},
        {"an unknown fill",
         withBody(
             {fx::Tag(
                  fx::tag::DefineShape3,
                  ShapeWriter(1, 3, 0, 9, 0, 9).styles({QByteArray("\x77", 1)}, {}, 1, 0).finish()),
              fx::ShowFrame()}),
         ReadError::Malformed},
        {"a label without its end",
         withBody({fx::Tag(fx::tag::FrameLabel, "abc"), fx::ShowFrame()}), ReadError::Malformed},
        {"a place that runs past its tag",
         withBody({fx::Tag(fx::tag::PlaceObject2, QByteArray("\x06\x01\x00\x01\x00", 5)),
                   fx::ShowFrame()}),
         ReadError::Malformed},
        {"damaged zlib", damaged, ReadError::Malformed},
        {"zlib cut short", compressed.left(compressed.size() - 6), ReadError::Truncated},
        {"a sprite holding itself",
         withBody({fx::DefineSprite(1, {fx::PlaceObject2({.depth = 1, .id = 1}), fx::ShowFrame()}),
                   fx::PlaceObject2({.depth = 1, .id = 1}), fx::ShowFrame()}),
         ReadError::Malformed},
        {"an unknown bitmap format",
         withBody({fx::DefineBitsLossless2(1, 4, 1, 1, QByteArray(4, '\0')), fx::ShowFrame()}),
         ReadError::Malformed},
        {"bitmap pixels cut short",
         withBody({fx::DefineBitsLossless2(1, 5, 4, 4, QByteArray(60, '\0')), fx::ShowFrame()}),
         ReadError::Malformed},
        {"an image of no known kind",
         withBody({fx::DefineBitsJpeg2(1, "BM\0\0\0\0"), fx::ShowFrame()}), ReadError::Malformed},
        {"a JPEG without size",
         withBody({fx::DefineBitsJpeg2(1, QByteArray("\xFF\xD8\xFF\xD9", 4)), fx::ShowFrame()}),
         ReadError::Malformed},
        {"an unknown filter",
         withBody({fx::PlaceObject3({.depth = 1, .filters = QByteArray("\x01\x09", 2)}),
                   fx::ShowFrame()}),
         ReadError::Malformed},
    };
    // Each bad input must give no movie, an error other than None and a non-empty detail. The
    // error kind is checked only where a case names one.
    for (const auto& c : cases) {
        const ReadResult r = ReadSwf(c.bytes);
        EXPECT_EQ(r.movie, nullptr) << c.name;
        EXPECT_NE(r.error, ReadError::None) << c.name;
        if (c.error) {
            EXPECT_EQ(r.error, *c.error) << c.name << ": " << r.detail.toStdString();
        }
        EXPECT_FALSE(r.detail.isEmpty()) << c.name;
    }
}

TEST(SwfReader, EveryCutOfAMovieIsRefused) {
    for (const bool compressed : {false, true}) {
        // EveryTag holds one of each kept tag, so some cut falls inside every tag kind. Every
        // prefix, from empty to one byte short, must be refused.
        const QByteArray whole = EveryTag(compressed);
        ASSERT_TRUE(Read(whole));
        for (qsizetype n = 0; n < whole.size(); ++n) {
            const ReadResult r = ReadSwf(whole.left(n));
            ASSERT_EQ(r.movie, nullptr) << (compressed ? "CWS" : "FWS") << " cut at " << n;
        }
    }
}

TEST(SwfReader, MissingAndUnreadableFiles) {
    // A path that does not exist and an empty path are Missing. The root directory exists but
    // cannot be read as a file, so it is Unreadable.
    EXPECT_EQ(ReadSwfFile("/nonexistent/movie.swf").error, ReadError::Missing);
    EXPECT_EQ(ReadSwfFile(QString()).error, ReadError::Missing);
    EXPECT_EQ(ReadSwfFile("/").error, ReadError::Unreadable);
}

// Each limit at the movie's own count lets it load; one below refuses it.
TEST(SwfReader, EveryLimitHolds) {
    // A 3 x 2 ARGB bitmap takes 6 pixels of 4 bytes each, 24 bytes.
    const QByteArray lossless = fx::DefineBitsLossless2(20, 5, 3, 2, QByteArray(24, '\0'));
    QList<QByteArray> inner = {fx::PlaceObject2({.depth = 1, .id = 1}),
                               fx::PlaceObject2({.depth = 2, .id = 2}), fx::ShowFrame()};
    // Shape 1 is a four-edge rectangle and shape 2 a box plus three lines, seven edges. Sprite 10
    // places both, sprite 11 places sprite 10 twice, and the root places sprite 11 and shape 2 and
    // runs three frames.
    const QByteArray movie = fx::Movie(
        {fx::RectShape(1, 3, 0, 0, 10, 10, kRed),  // 4 edges, 1 style
         fx::Tag(fx::tag::DefineShape3,
                 ShapeWriter(2, 3, 0, 9, 0, 9)  // 7 edges, 3 styles
                     .styles({fx::SolidFill(kRed, 3), fx::SolidFill(kRed, 3)},
                             {fx::LineStyle(20, kRed, 3)}, 2, 1)
                     .moveTo(0, 0, 1, 1)
                     .box(9, 9)
                     .line(1, 1)
                     .line(1, 1)
                     .line(-2, -2)
                     .finish()),
         fx::DefineSprite(10, inner),
         fx::DefineSprite(11, {fx::PlaceObject2({.depth = 1, .id = 10}),
                               fx::PlaceObject2({.depth = 5, .id = 10}), fx::ShowFrame()}),
         lossless, fx::DefineBitsJpeg2(21, fx::JpegHeader(5, 4)),
         fx::PlaceObject2({.depth = 1, .id = 11}), fx::PlaceObject2({.depth = 2, .id = 2}),
         fx::ShowFrame(), fx::ShowFrame(), fx::ShowFrame()});
    // Tags: 8 definitions and places... counted below from the movie itself.
    const auto read = Read(movie);
    ASSERT_TRUE(read);
    // The tag limit is the sum of every count the reader recorded, End and ShowFrame included.
    int tags = 0;
    for (const auto& [code, n] : read->tagCounts) tags += n;
    // Worked counts: the 6 characters are ids 1, 2, 10, 11, 20 and 21, and the 3 styles are shape
    // 2's two fills and one line. The 11 total edges are 4 + 7. The 8 instances are sprite 11, two
    // sprites 10 with two shapes each, and shape 2. The 29 drawn edges are 4 + 7 per sprite 10,
    // twice, plus 7. The bitmap side 5 is the JPEG's width, and the 26 pixels are 3 x 2 + 5 x 4.
    const struct {
        const char* name;
        std::function<void(Limits&, std::int64_t)> set;
        std::int64_t value;
    } cases[] = {
        {"file bytes", [](Limits& l, std::int64_t v) { l.fileBytes = v; }, movie.size()},
        {"movie bytes", [](Limits& l, std::int64_t v) { l.movieBytes = v; }, movie.size()},
        {"tags", [](Limits& l, std::int64_t v) { l.tags = int(v); }, tags},
        {"frames", [](Limits& l, std::int64_t v) { l.frames = int(v); }, 3},
        {"characters", [](Limits& l, std::int64_t v) { l.characters = int(v); }, 6},
        {"styles", [](Limits& l, std::int64_t v) { l.styles = int(v); }, 3},
        {"shape edges", [](Limits& l, std::int64_t v) { l.shapeEdges = v; }, 7},
        {"total edges", [](Limits& l, std::int64_t v) { l.totalEdges = v; }, 11},
        // Sprite 11 holds two of sprite 10, each holding two shapes, plus shape 2.
        {"nesting", [](Limits& l, std::int64_t v) { l.nesting = int(v); }, 2},
        {"instances", [](Limits& l, std::int64_t v) { l.instances = v; }, 1 + 2 * 3 + 1},
        {"drawn edges", [](Limits& l, std::int64_t v) { l.drawnEdges = v; }, 2 * 11 + 7},
        // The first frame places sprite 11 (itself and two sprites 10 of three each) and shape
        // 2; a frame of sprite 11, one frame long, places its two sprites 10 again, and each
        // sprite 10 its two shapes.
        {"frame work", [](Limits& l, std::int64_t v) { l.frameWork = v; }, (7 + 1) + 2 * 3 + 2 * 2},
        {"bitmap side", [](Limits& l, std::int64_t v) { l.bitmapSide = int(v); }, 5},
        {"bitmap pixels", [](Limits& l, std::int64_t v) { l.bitmapPixels = v; }, 6 + 20},
    };
    // at is a default Limits with one field set to the movie's own count, and below sets that
    // field one lower; every other limit keeps its default.
    for (const auto& c : cases) {
        Limits at;
        c.set(at, c.value);
        EXPECT_TRUE(ReadSwf(movie, at).movie) << c.name << " at " << c.value;
        Limits below;
        c.set(below, c.value - 1);
        const ReadResult r = ReadSwf(movie, below);
        EXPECT_EQ(r.error, ReadError::TooLarge) << c.name << ": " << r.detail.toStdString();
    }
}

// Why a hostile movie was refused as too large; empty when it was not.
std::string Refusal(const QByteArray& bytes) {
    // Any other error gives an empty string, so a refusal of the wrong kind fails the comparison
    // and shows what came back.
    const ReadResult r = ReadSwf(bytes);
    return r.error == ReadError::TooLarge || r.error == ReadError::Malformed
               ? r.detail.toStdString()
               : std::string();
}

TEST(SwfReader, HostileMoviesCostBoundedWork) {
    // Sprites nested ten thousand deep, each holding the one before.
    QList<QByteArray> chain = {fx::RectShape(1, 3, 0, 0, 10, 10, kRed)};
    // Each sprite places the id before it, so sprite 10000 reaches the shape through 9999 sprites.
    for (int id = 2; id <= 10000; ++id) {
        chain.append(
            fx::DefineSprite(id, {fx::PlaceObject2({.depth = 1, .id = id - 1}), fx::ShowFrame()}));
    }
    chain += {fx::PlaceObject2({.depth = 1, .id = 10000}), fx::ShowFrame()};
    EXPECT_EQ(Refusal(fx::Movie(chain)), "sprites are nested too deep");

    // Two million edges in one shape.
    ShapeWriter edges(1, 3, 0, 100, 0, 100);
    edges.styles({fx::SolidFill(kRed, 3)}, {}, 1, 0).moveTo(0, 0, 1);
    // A million pairs of lines back and forth make two million edges in one shape.
    for (int i = 0; i < 1000000; ++i) edges.line(1, 0).line(-1, 0);
    EXPECT_EQ(Refusal(fx::Movie({fx::Tag(fx::tag::DefineShape3, edges.finish()), fx::ShowFrame()})),
              "a shape has too many edges");

    // Three hundred sprites of three hundred shapes each on show at once.
    QList<QByteArray> wide = {fx::RectShape(1, 3, 0, 0, 10, 10, kRed)};
    QList<QByteArray> rows, columns;
    // rows fills sprite 2 with 300 shapes, and columns places sprite 2 at 300 root depths, so
    // 90000 shapes would be on show at once.
    for (int d = 1; d <= 300; ++d) {
        rows.append(fx::PlaceObject2({.depth = d, .id = 1}));
        columns.append(fx::PlaceObject2({.depth = d, .id = 2}));
    }
    wide.append(fx::DefineSprite(2, rows + QList{fx::ShowFrame()}));
    wide += columns + QList{fx::ShowFrame()};
    EXPECT_EQ(Refusal(fx::Movie(wide)), "too many objects on show at once");

    // A sprite of a thousand shapes placed and removed two thousand times in one frame.
    QList<QByteArray> churn = {fx::RectShape(1, 3, 0, 0, 10, 10, kRed)};
    QList<QByteArray> thousand;
    for (int d = 1; d <= 1000; ++d) thousand.append(fx::PlaceObject2({.depth = d, .id = 1}));
    churn.append(fx::DefineSprite(2, thousand + QList{fx::ShowFrame()}));
    // Each of 2000 rounds places the thousand-shape sprite at depth 1 and removes it again, all
    // before one ShowFrame. That makes two million shape placements in a single frame.
    for (int i = 0; i < 2000; ++i)
        churn += {fx::PlaceObject2({.depth = 1, .id = 2}), fx::RemoveObject2(1)};
    churn.append(fx::ShowFrame());
    EXPECT_EQ(Refusal(fx::Movie(churn)), "too much work in a frame");

    // zlib bombs: a declared size past the limit is refused before anything is unpacked; a
    // stream that unpacks to far more than declared is read only as far as declared.
    const QByteArray zeros = fx::Zlib(QByteArray(64 << 20, '\0'));
    const QByteArray bomb = "CWS\x0a" + Bits().u32(0xFFFFFFFF).data() + zeros;
    EXPECT_EQ(Refusal(bomb), "the movie is too large");
    // This one declares 1 MiB. Only that much counts, and its zero bytes give a stage of no size,
    // hence that reason.
    const QByteArray underDeclared = "CWS\x0a" + Bits().u32(1 << 20).data() + zeros;
    EXPECT_EQ(Refusal(underDeclared), "the stage has no size or an impossible one");  // zeros
    // A bitmap of 8192 x 8192 pixels is refused before its pixels are unpacked.
    EXPECT_EQ(Refusal(fx::Movie({fx::Tag(fx::tag::DefineBitsLossless2,
                                         Bits().u16(1).u8(5).u16(8192).u16(8192).data() + zeros),
                                 fx::ShowFrame()})),
              "the bitmaps are too large");
    // A bitmap whose pixels unpack to far more than its size needs.
    EXPECT_TRUE(ReadSwf(fx::Movie({fx::Tag(fx::tag::DefineBitsLossless2,
                                           Bits().u16(1).u8(5).u16(4).u16(4).data() + zeros),
                                   fx::ShowFrame()}))
                    .movie);
}
