#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "services/swf_movie.h"

// Writing SWF files for tests, tag by tag, well-formed or not.
namespace velmora::testing::swf {

using velmora::swf::ColorTransform;
using velmora::swf::Matrix;
using velmora::swf::Rgba;

// The format's bit fields, most significant bit first, and little-endian bytes.
class Bits {
public:
    Bits& ub(std::uint32_t value, int bits);
    Bits& sb(std::int32_t value, int bits);
    Bits& align();
    Bits& u8(int v);
    Bits& u16(int v);
    Bits& u32(std::uint32_t v);
    Bits& bytes(const QByteArray& b);
    QByteArray data() const;  // the bits so far, the last byte padded

    // Bits a signed field needs for all the values.
    static int SignedBits(std::initializer_list<std::int64_t> values);

private:
    QByteArray out_;
    std::uint32_t acc_ = 0;
    int count_ = 0;
};

namespace tag {
constexpr int End = 0, ShowFrame = 1, DefineShape = 2, PlaceObject = 4, RemoveObject = 5,
              SetBackgroundColor = 9, DoAction = 12, DefineSound = 14, StartSound = 15,
              SoundStreamHead = 18, SoundStreamBlock = 19, DefineBitsJpeg2 = 21, DefineShape2 = 22,
              PlaceObject2 = 26, RemoveObject2 = 28, DefineShape3 = 32, DefineBitsLossless2 = 36,
              DefineSprite = 39, FrameLabel = 43, SoundStreamHead2 = 45, FileAttributes = 69,
              PlaceObject3 = 70, DoAbc = 82, DefineShape4 = 83;
}

// A tag with its header; the long header when the body needs it or when asked.
QByteArray Tag(int code, const QByteArray& body, bool longHeader = false);
// A header claiming `length` bytes followed by whatever body is given.
QByteArray TagClaiming(int code, std::uint32_t length, const QByteArray& body);

void WriteRect(Bits& b, int xMin, int xMax, int yMin, int yMax);
void WriteMatrix(Bits& b, const Matrix& m);
void WriteColorTransform(Bits& b, const ColorTransform& cx, bool alpha);

// Fill and line styles, encoded for the given DefineShape version.
QByteArray SolidFill(Rgba c, int version);
// type 0x10 linear, 0x12 radial, 0x13 focal; stops as (ratio, colour).
QByteArray GradientFill(int type, const Matrix& m, const std::vector<std::pair<int, Rgba>>& stops,
                        int version, int spread = 0, double focal = 0);
// type 0x40 to 0x43.
QByteArray BitmapFill(int type, int bitmapId, const Matrix& m);
QByteArray LineStyle(int width, Rgba c, int version);
// LINESTYLE2 of DefineShape4: caps 0 round, 1 none, 2 square; join 0 round, 1 bevel, 2 miter.
QByteArray LineStyle2(int width, Rgba c, int startCap, int join, int endCap,
                      const QByteArray& fill = {});

// The body of a DefineShape tag, written record by record.
class ShapeWriter {
public:
    // version 1 to 4; windingFill only means something in version 4.
    ShapeWriter(int id, int version, int xMin, int xMax, int yMin, int yMax,
                bool windingFill = false);
    // The style lists (each entry encoded as above) and the index widths that follow them.
    ShapeWriter& styles(const QList<QByteArray>& fills, const QList<QByteArray>& lines,
                        int fillBits = 4, int lineBits = 4);
    // A style-change record; newStyles brings a new set of lists as styles() does.
    struct Change {
        std::optional<std::pair<int, int>> moveTo;
        std::optional<int> fill0, fill1, line;
        std::optional<QList<QByteArray>> newFills;
        QList<QByteArray> newLines;
    };
    ShapeWriter& change(const Change& c);
    ShapeWriter& moveTo(int x, int y, std::optional<int> fill1 = {}, std::optional<int> line = {});
    ShapeWriter& line(int dx, int dy);
    ShapeWriter& curve(int cdx, int cdy, int adx, int ady);
    // A closed rectangle of straight edges from the pen position.
    ShapeWriter& box(int w, int h);
    QByteArray finish();  // the end record; the tag body

private:
    void writeStyles(const QList<QByteArray>& fills, const QList<QByteArray>& lines);
    Bits b_;
    int version_;
    int fillBits_ = 4, lineBits_ = 4;
};

// A DefineShape tag of one filled rectangle (twips).
QByteArray RectShape(int id, int version, int x, int y, int w, int h, Rgba color);

struct Place {
    int depth = 1;
    std::optional<int> id;
    bool move = false;
    std::optional<Matrix> matrix;
    std::optional<ColorTransform> cx;
    std::optional<int> ratio;
    std::optional<int> clipDepth;
    std::optional<QByteArray> name;
    // PlaceObject3 only.
    std::optional<bool> visible;
    std::optional<int> blendMode;
    QByteArray filters;  // an encoded filter list, count byte first; empty: none
};
QByteArray PlaceObject(int id, int depth, const Matrix& m, std::optional<ColorTransform> cx = {});
QByteArray PlaceObject2(const Place& p);
QByteArray PlaceObject3(const Place& p);
QByteArray RemoveObject(int id, int depth);
QByteArray RemoveObject2(int depth);
QByteArray ShowFrame();
QByteArray SetBackground(Rgba c);
// A sprite from its control tags (an End tag is added).
QByteArray DefineSprite(int id, const QList<QByteArray>& tags, int declaredFrames = 1);
// format 2 is MP3; data follows the seek samples for MP3.
QByteArray DefineSound(int id, int format, const QByteArray& data, int rate = 3,
                       bool stereo = false, std::uint32_t samples = 0);
QByteArray StartSound(int id, bool stop = false, bool noMultiple = false);
QByteArray SoundStreamHead(int format, bool second = false);
QByteArray SoundStreamBlock(const QByteArray& mp3);
QByteArray DefineBitsJpeg2(int id, const QByteArray& image);
// format 3: colour-mapped (palette RGBA, then one index per pixel); format 5: ARGB pixels.
QByteArray DefineBitsLossless2(int id, int format, int width, int height,
                               const QByteArray& unpacked, int colors = 0);
QByteArray Zlib(const QByteArray& data);

struct MovieOptions {
    int width = 100;  // pixels
    int height = 100;
    double frameRate = 12;
    int version = 10;
    bool compressed = false;
    std::optional<std::uint32_t> declaredLength;
    bool endTag = true;
    std::optional<int> declaredFrames;
};
// A whole file: header, the tags, End. The frame count declared is the number of
// ShowFrame tags given at the top level unless asked otherwise.
QByteArray Movie(const QList<QByteArray>& tags, const MovieOptions& options = {});

// A minimal JPEG header naming its size, as the reader looks at it (not decodable).
QByteArray JpegHeader(int width, int height);

}  // namespace velmora::testing::swf
