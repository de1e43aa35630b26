/*
 * Assembles SWF movie bytes for tests. Bits is the writer under everything: ub and sb push fields
 * most significant bit first into an accumulator that spills whole bytes. The u8, u16, u32 and
 * bytes writers first pad to a byte boundary and then write little-endian. Record writers such as
 * WriteRect and WriteMatrix append to a caller's Bits, tag builders wrap a body with Tag's header,
 * and Movie counts frames, adds the file header and can zlib-compress the body. ShapeWriter
 * remembers the current fill and line index widths, so styles must come before the change and edge
 * calls that use them.
 */
#include "support/swf_fixture.h"

#include <zlib.h>

#include <cmath>

namespace velmora::testing::swf {

Bits& Bits::ub(std::uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
        // Bits are taken from the top of the field down: ub(5, 3) appends 1, 0, 1.
        acc_ = (acc_ << 1) | ((value >> i) & 1u);
        if (++count_ == 8) {
            out_.append(static_cast<char>(acc_));
            acc_ = 0;
            count_ = 0;
        }
    }
    return *this;
}

Bits& Bits::sb(std::int32_t value, int bits) {
    // Masking keeps the low two's-complement bits, so sb(-1, 3) writes 111. The 32-bit case avoids
    // shifting 1u by its full width.
    return ub(static_cast<std::uint32_t>(value) & (bits >= 32 ? ~0u : (1u << bits) - 1), bits);
}

Bits& Bits::align() {
    if (count_) ub(0, 8 - count_);
    return *this;
}

Bits& Bits::u8(int v) {
    align();
    out_.append(static_cast<char>(v & 0xFF));
    return *this;
}

Bits& Bits::u16(int v) {
    return u8(v).u8(v >> 8);
}

Bits& Bits::u32(std::uint32_t v) {
    return u16(static_cast<int>(v & 0xFFFF)).u16(static_cast<int>(v >> 16));
}

Bits& Bits::bytes(const QByteArray& b) {
    align();
    out_.append(b);
    return *this;
}

QByteArray Bits::data() const {
    QByteArray d = out_;
    // The pending bits are moved to the top of a zero-padded byte in the copy only, so writing can
    // go on after data.
    if (count_) d.append(static_cast<char>(acc_ << (8 - count_)));
    return d;
}

int Bits::SignedBits(std::initializer_list<std::int64_t> values) {
    int bits = 1;
    // Widens until each value fits the range −2^(bits−1) to 2^(bits−1)−1: {3, −4} needs 3 bits,
    // {4} needs 4, and no values give 1.
    for (const std::int64_t v : values) {
        while (v < -(std::int64_t{1} << (bits - 1)) || v >= (std::int64_t{1} << (bits - 1))) ++bits;
    }
    return bits;
}

QByteArray Tag(int code, const QByteArray& body, bool longHeader) {
    Bits b;
    // Short headers put the length in the low 6 bits beside the code. A length of 63 or more, or
    // longHeader, sets all six bits and appends a 32-bit length.
    if (body.size() < 63 && !longHeader) {
        b.u16((code << 6) | static_cast<int>(body.size()));
    } else {
        b.u16((code << 6) | 0x3F).u32(static_cast<std::uint32_t>(body.size()));
    }
    return b.bytes(body).data();
}

QByteArray TagClaiming(int code, std::uint32_t length, const QByteArray& body) {
    return Bits().u16((code << 6) | 0x3F).u32(length).bytes(body).data();
}

void WriteRect(Bits& b, int xMin, int xMax, int yMin, int yMax) {
    // One width serves all four values, taken from the widest: a value of 11000 needs 15 bits.
    const int n = Bits::SignedBits({xMin, xMax, yMin, yMax});
    b.align().ub(static_cast<std::uint32_t>(n), 5);
    for (const int v : {xMin, xMax, yMin, yMax}) b.sb(v, n);
    b.align();
}

void WriteMatrix(Bits& b, const Matrix& m) {
    b.align();
    // Scale and rotate values are written as 16.16 fixed point: 1.5 becomes 98304.
    auto fixed = [](double v) { return static_cast<std::int32_t>(std::lround(v * 65536)); };
    const bool scale = m.a != 1 || m.d != 1;
    b.ub(scale, 1);
    if (scale) {
        const int n = Bits::SignedBits({fixed(m.a), fixed(m.d)});
        b.ub(static_cast<std::uint32_t>(n), 5).sb(fixed(m.a), n).sb(fixed(m.d), n);
    }
    const bool rotate = m.b != 0 || m.c != 0;
    b.ub(rotate, 1);
    if (rotate) {
        const int n = Bits::SignedBits({fixed(m.b), fixed(m.c)});
        b.ub(static_cast<std::uint32_t>(n), 5).sb(fixed(m.b), n).sb(fixed(m.c), n);
    }
    // Translation is cut to integers, and a zero for both writes just a width of 0.
    const auto tx = static_cast<std::int32_t>(m.tx);
    const auto ty = static_cast<std::int32_t>(m.ty);
    const int n = tx || ty ? Bits::SignedBits({tx, ty}) : 0;
    b.ub(static_cast<std::uint32_t>(n), 5);
    if (n) b.sb(tx, n).sb(ty, n);
    b.align();
}

void WriteColorTransform(Bits& b, const ColorTransform& cx, bool alpha) {
    const int channels = alpha ? 4 : 3;
    std::int32_t mult[4], add[4];
    std::int64_t widest = 0;
    for (int i = 0; i < 4; ++i) {
        // Multipliers are 8.8 fixed point, with 1.0 becoming 256; additions are whole numbers.
        mult[i] = static_cast<std::int32_t>(std::lround(cx.mult[i] * 256));
        add[i] = static_cast<std::int32_t>(std::lround(cx.add[i]));
        widest = std::max<std::int64_t>({widest, std::abs(mult[i]), std::abs(add[i])});
    }
    // The alpha values count toward the width even when they are not written. A multiplier of 256
    // needs 10 bits.
    const int n = Bits::SignedBits({widest, -widest});
    b.align().ub(1, 1).ub(1, 1).ub(static_cast<std::uint32_t>(n), 4);
    for (int i = 0; i < channels; ++i) b.sb(mult[i], n);
    for (int i = 0; i < channels; ++i) b.sb(add[i], n);
    b.align();
}

namespace {

void WriteColor(Bits& b, Rgba c, bool alpha) {
    b.u8(c.r).u8(c.g).u8(c.b);
    if (alpha) b.u8(c.a);
}

}  // namespace

QByteArray SolidFill(Rgba c, int version) {
    Bits b;
    b.u8(0x00);
    WriteColor(b, c, version >= 3);
    return b.data();
}

QByteArray GradientFill(int type, const Matrix& m, const std::vector<std::pair<int, Rgba>>& stops,
                        int version, int spread, double focal) {
    Bits b;
    b.u8(type);
    WriteMatrix(b, m);
    // Spread sits in the top two bits and the stop count in the low bits of the same byte.
    b.u8((spread << 6) | static_cast<int>(stops.size()));
    for (const auto& [ratio, color] : stops) {
        b.u8(ratio);
        WriteColor(b, color, version >= 3);
    }
    // Only type 0x13 carries the focal value, in 8.8 fixed point: 0.5 becomes 128.
    if (type == 0x13) b.u16(static_cast<int>(std::lround(focal * 256)));
    return b.data();
}

QByteArray BitmapFill(int type, int bitmapId, const Matrix& m) {
    Bits b;
    b.u8(type).u16(bitmapId);
    WriteMatrix(b, m);
    return b.data();
}

QByteArray LineStyle(int width, Rgba c, int version) {
    Bits b;
    b.u16(width);
    WriteColor(b, c, version >= 3);
    return b.data();
}

QByteArray LineStyle2(int width, Rgba c, int startCap, int join, int endCap,
                      const QByteArray& fill) {
    Bits b;
    b.u16(width);
    // Start cap, join, a has-fill bit, zero bits and end cap together make 16 flag bits.
    b.ub(static_cast<std::uint32_t>(startCap), 2).ub(static_cast<std::uint32_t>(join), 2);
    b.ub(!fill.isEmpty(), 1).ub(0, 3).ub(0, 5).ub(0, 1).ub(static_cast<std::uint32_t>(endCap), 2);
    // Join 2 adds a 16-bit value of 3.0 in 8.8 fixed point (768).
    if (join == 2) b.u16(3 * 256);
    if (fill.isEmpty()) {
        WriteColor(b, c, true);
    } else {
        b.bytes(fill);
    }
    return b.data();
}

ShapeWriter::ShapeWriter(int id, int version, int xMin, int xMax, int yMin, int yMax,
                         bool windingFill)
    : version_(version) {
    b_.u16(id);
    WriteRect(b_, xMin, xMax, yMin, yMax);
    // Version 4 repeats the bounds and adds a flags byte whose 0x04 bit marks winding fill.
    if (version == 4) {
        WriteRect(b_, xMin, xMax, yMin, yMax);
        b_.u8(windingFill ? 0x04 : 0x00);
    }
}

void ShapeWriter::writeStyles(const QList<QByteArray>& fills, const QList<QByteArray>& lines) {
    for (const QList<QByteArray>* list : {&fills, &lines}) {
        // Lists of 255 or more styles are counted with an 0xFF escape followed by a 16-bit count.
        if (list->size() >= 0xFF) {
            b_.u8(0xFF).u16(static_cast<int>(list->size()));
        } else {
            b_.u8(static_cast<int>(list->size()));
        }
        for (const QByteArray& s : *list) b_.bytes(s);
    }
}

ShapeWriter& ShapeWriter::styles(const QList<QByteArray>& fills, const QList<QByteArray>& lines,
                                 int fillBits, int lineBits) {
    writeStyles(fills, lines);
    fillBits_ = fillBits;
    lineBits_ = lineBits;
    // The widths are taken as given. Later style indexes are written at these widths until new
    // styles reset them.
    b_.ub(static_cast<std::uint32_t>(fillBits), 4).ub(static_cast<std::uint32_t>(lineBits), 4);
    return *this;
}

ShapeWriter& ShapeWriter::change(const Change& c) {
    const bool news = c.newFills.has_value();
    // A leading 0 marks a style change rather than an edge. The five flags run in the reverse of
    // the order their fields follow.
    b_.ub(0, 1).ub(news, 1).ub(c.line.has_value(), 1).ub(c.fill1.has_value(), 1);
    b_.ub(c.fill0.has_value(), 1).ub(c.moveTo.has_value(), 1);
    if (c.moveTo) {
        const int n = Bits::SignedBits({c.moveTo->first, c.moveTo->second});
        b_.ub(static_cast<std::uint32_t>(n), 5).sb(c.moveTo->first, n).sb(c.moveTo->second, n);
    }
    if (c.fill0) b_.ub(static_cast<std::uint32_t>(*c.fill0), fillBits_);
    if (c.fill1) b_.ub(static_cast<std::uint32_t>(*c.fill1), fillBits_);
    if (c.line) b_.ub(static_cast<std::uint32_t>(*c.line), lineBits_);
    // New style lists always reset both index widths to 4 bits, not fitted to the list sizes.
    if (news) {
        writeStyles(*c.newFills, c.newLines);
        b_.ub(4, 4).ub(4, 4);
        fillBits_ = lineBits_ = 4;
    }
    return *this;
}

ShapeWriter& ShapeWriter::moveTo(int x, int y, std::optional<int> fill1, std::optional<int> line) {
    Change c;
    c.moveTo = {x, y};
    c.fill1 = fill1;
    c.line = line;
    return change(c);
}

ShapeWriter& ShapeWriter::line(int dx, int dy) {
    // Widths are at least 2 and stored less 2: line(100, 0) needs 8 bits, stored as 6.
    const int n = std::max(2, Bits::SignedBits({dx, dy}));
    b_.ub(1, 1).ub(1, 1).ub(static_cast<std::uint32_t>(n - 2), 4);
    // A diagonal writes both deltas. Otherwise one bit chooses vertical or horizontal and a single
    // delta follows, so line(0, 0) becomes a zero horizontal edge.
    if (dx && dy) {
        b_.ub(1, 1).sb(dx, n).sb(dy, n);
    } else if (dy) {
        b_.ub(0, 1).ub(1, 1).sb(dy, n);
    } else {
        b_.ub(0, 1).ub(0, 1).sb(dx, n);
    }
    return *this;
}

ShapeWriter& ShapeWriter::curve(int cdx, int cdy, int adx, int ady) {
    const int n = std::max(2, Bits::SignedBits({cdx, cdy, adx, ady}));
    b_.ub(1, 1).ub(0, 1).ub(static_cast<std::uint32_t>(n - 2), 4);
    b_.sb(cdx, n).sb(cdy, n).sb(adx, n).sb(ady, n);
    return *this;
}

ShapeWriter& ShapeWriter::box(int w, int h) {
    return line(w, 0).line(0, h).line(-w, 0).line(0, -h);
}

QByteArray ShapeWriter::finish() {
    // Six zero bits end the shape, and data() pads the final byte.
    b_.ub(0, 6);
    return b_.data();
}

QByteArray RectShape(int id, int version, int x, int y, int w, int h, Rgba color) {
    const int codes[] = {tag::DefineShape, tag::DefineShape2, tag::DefineShape3, tag::DefineShape4};
    ShapeWriter s(id, version, x, x + w, y, y + h);
    // One solid fill, no lines and 1-bit fill indexes, then a move to the corner that selects fill
    // 1.
    s.styles({SolidFill(color, version)}, {}, 1, 0).moveTo(x, y, 1).box(w, h);
    return Tag(codes[version - 1], s.finish());
}

QByteArray PlaceObject(int id, int depth, const Matrix& m, std::optional<ColorTransform> cx) {
    Bits b;
    b.u16(id).u16(depth);
    WriteMatrix(b, m);
    if (cx) WriteColorTransform(b, *cx, false);
    return Tag(tag::PlaceObject, b.data());
}

namespace {

QByteArray PlaceBody(const Place& p, bool third) {
    Bits b;
    // Each optional field that is present sets one flag bit, and the fields then follow in the
    // fixed order below.
    b.u8((p.clipDepth ? 0x40 : 0) | (p.name ? 0x20 : 0) | (p.ratio ? 0x10 : 0) | (p.cx ? 0x08 : 0) |
         (p.matrix ? 0x04 : 0) | (p.id ? 0x02 : 0) | (p.move ? 0x01 : 0));
    if (third) {
        b.u8((p.visible ? 0x20 : 0) | (p.blendMode ? 0x02 : 0) | (p.filters.isEmpty() ? 0 : 0x01));
    }
    b.u16(p.depth);
    if (p.id) b.u16(*p.id);
    if (p.matrix) WriteMatrix(b, *p.matrix);
    if (p.cx) WriteColorTransform(b, *p.cx, true);
    if (p.ratio) b.u16(*p.ratio);
    if (p.name) b.bytes(*p.name + QByteArray(1, '\0'));
    if (p.clipDepth) b.u16(*p.clipDepth);
    if (third) {
        if (!p.filters.isEmpty()) b.bytes(p.filters);
        if (p.blendMode) b.u8(*p.blendMode);
        if (p.visible) b.u8(*p.visible ? 1 : 0);
    }
    return b.data();
}

}  // namespace

QByteArray PlaceObject2(const Place& p) {
    return Tag(tag::PlaceObject2, PlaceBody(p, false));
}

QByteArray PlaceObject3(const Place& p) {
    return Tag(tag::PlaceObject3, PlaceBody(p, true));
}

QByteArray RemoveObject(int id, int depth) {
    return Tag(tag::RemoveObject, Bits().u16(id).u16(depth).data());
}

QByteArray RemoveObject2(int depth) {
    return Tag(tag::RemoveObject2, Bits().u16(depth).data());
}

QByteArray ShowFrame() {
    return Tag(tag::ShowFrame, {});
}

QByteArray SetBackground(Rgba c) {
    return Tag(tag::SetBackgroundColor, Bits().u8(c.r).u8(c.g).u8(c.b).data());
}

QByteArray DefineSprite(int id, const QList<QByteArray>& tags, int declaredFrames) {
    Bits b;
    b.u16(id).u16(declaredFrames);
    for (const QByteArray& t : tags) b.bytes(t);
    b.bytes(Tag(tag::End, {}));
    return Tag(tag::DefineSprite, b.data());
}

QByteArray DefineSound(int id, int format, const QByteArray& data, int rate, bool stereo,
                       std::uint32_t samples) {
    Bits b;
    // The format goes in the top four bits and the rate in the next two, followed by a set bit and
    // the stereo bit.
    b.u16(id).u8((format << 4) | (rate << 2) | (1 << 1) | (stereo ? 1 : 0)).u32(samples);
    if (format == 2) b.u16(0);
    b.bytes(data);
    return Tag(tag::DefineSound, b.data());
}

QByteArray StartSound(int id, bool stop, bool noMultiple) {
    return Tag(tag::StartSound,
               Bits().u16(id).u8((stop ? 0x20 : 0) | (noMultiple ? 0x10 : 0)).data());
}

QByteArray SoundStreamHead(int format, bool second) {
    Bits b;
    b.u8(0x0E).u8((format << 4) | 0x0E).u16(1152);
    if (format == 2) b.u16(0);
    return Tag(second ? tag::SoundStreamHead2 : tag::SoundStreamHead, b.data());
}

QByteArray SoundStreamBlock(const QByteArray& mp3) {
    return Tag(tag::SoundStreamBlock, Bits().u16(1152).u16(0).bytes(mp3).data());
}

QByteArray DefineBitsJpeg2(int id, const QByteArray& image) {
    return Tag(tag::DefineBitsJpeg2, Bits().u16(id).bytes(image).data());
}

QByteArray Zlib(const QByteArray& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(data.constData()), static_cast<uLong>(data.size()), 9);
    out.resize(static_cast<qsizetype>(size));
    return out;
}

QByteArray DefineBitsLossless2(int id, int format, int width, int height,
                               const QByteArray& unpacked, int colors) {
    Bits b;
    b.u16(id).u8(format).u16(width).u16(height);
    // Format 3 stores the colour count less one: 256 colours write 255.
    if (format == 3) b.u8(colors - 1);
    b.bytes(Zlib(unpacked));
    return Tag(tag::DefineBitsLossless2, b.data());
}

QByteArray Movie(const QList<QByteArray>& tags, const MovieOptions& o) {
    Bits body;
    // Stage size is given in pixels and written in twentieths: 550 becomes 11000.
    WriteRect(body, 0, o.width * 20, 0, o.height * 20);
    // Frame rate is 8.8 fixed point: 24 fps becomes 6144.
    body.u16(static_cast<int>(std::lround(o.frameRate * 256)));
    int frames = 0;
    const QByteArray show = ShowFrame();
    // Only top-level tags that are byte-equal to ShowFrame count, so frames inside a sprite do
    // not.
    for (const QByteArray& t : tags) frames += t == show ? 1 : 0;
    body.u16(o.declaredFrames.value_or(frames));
    for (const QByteArray& t : tags) body.bytes(t);
    if (o.endTag) body.bytes(Tag(tag::End, {}));
    const QByteArray data = body.data();
    Bits head;
    head.bytes(o.compressed ? "CWS" : "FWS").u8(o.version);
    // The length is the uncompressed body plus the 8-byte header, even when the body is compressed
    // next.
    head.u32(o.declaredLength.value_or(static_cast<std::uint32_t>(data.size() + 8)));
    return head.data() + (o.compressed ? Zlib(data) : data);
}

QByteArray JpegHeader(int width, int height) {
    Bits b;
    b.u8(0xFF).u8(0xD8);
    b.u8(0xFF).u8(0xE0).u8(0).u8(16).bytes(QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    b.u8(0xFF).u8(0xC0).u8(0).u8(11).u8(8);
    // Height and width are big-endian here, unlike the little-endian Bits words.
    b.u8(height >> 8).u8(height).u8(width >> 8).u8(width).u8(1).u8(1).u8(0x11).u8(0);
    b.u8(0xFF).u8(0xD9);
    return b.data();
}

}  // namespace velmora::testing::swf
