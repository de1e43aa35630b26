/*
 * Parses SWF bytes into a Movie for the player. ReadSwf checks the header, inflates a CWS body
 * with zlib and hands the body to a Parser. The Parser walks the tag stream through Reader
 * objects, each bounded to one tag, and fills in frames, shapes, sprites, bitmaps and sounds. Any
 * problem is thrown as a Failure and turned into a ReadResult at ReadSwf's edge, as is running out
 * of memory. After every tag is read, checkCosts bounds what the timeline could put on show, and
 * the work of one frame, against the Limits. ReadSwfFile reads a file and passes its bytes to
 * ReadSwf.
 */
#include "services/swf_reader.h"

#include <zlib.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>
#include <set>

namespace velmora::swf {

namespace {

// Thrown inside the reader and turned into a ReadResult at its edge.
struct Failure {
    // Each Fail call here passes a string literal, so detail is still valid where the Failure is
    // caught.
    ReadError error;
    const char* detail;
};

// Never returns, so callers such as readFill's default branch need no return after it.
[[noreturn]] void Fail(ReadError error, const char* detail) {
    throw Failure{error, detail};
}

// Lists only the tags the parser acts on. Any other code reaches a default branch and is skipped
// by its length.
enum Tag : int {
    kEnd = 0,
    kShowFrame = 1,
    kDefineShape = 2,
    kPlaceObject = 4,
    kRemoveObject = 5,
    kSetBackgroundColor = 9,
    kDefineSound = 14,
    kStartSound = 15,
    kSoundStreamHead = 18,
    kSoundStreamBlock = 19,
    kDefineBitsJpeg2 = 21,
    kDefineShape2 = 22,
    kPlaceObject2 = 26,
    kRemoveObject2 = 28,
    kDefineShape3 = 32,
    kDefineBitsLossless2 = 36,
    kDefineSprite = 39,
    kFrameLabel = 43,
    kSoundStreamHead2 = 45,
    kPlaceObject3 = 70,
    kDefineShape4 = 83,
};

// Coordinates beyond this many twips (about 50000 pixels) are refused as malformed.
constexpr std::int64_t kMaxCoordinate = 1 << 20;

// Little-endian bytes and the format's bit fields, bounded by one tag.
class Reader {
public:
    // All reads stay within data to data + size; anything further fails through need.
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t remaining() const { return size_ - pos_; }
    std::size_t position() const { return pos_; }
    const std::uint8_t* here() const { return data_ + pos_; }

    // Every read checks its byte count here first. A shortfall throws Malformed, so a bad field
    // stops the whole read rather than reading beyond the tag.
    void need(std::size_t n) const {
        if (n > remaining()) Fail(ReadError::Malformed, "a structure runs past the end of its tag");
    }
    // Byte reads align first, dropping the unread bits of a partly consumed byte.
    std::uint8_t u8() {
        align();
        need(1);
        return data_[pos_++];
    }
    std::uint16_t u16() {
        align();
        need(2);
        // Little-endian: bytes 0x34 0x12 give 0x1234.
        const std::uint16_t v = data_[pos_] | (data_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    // Reads two little-endian halves, low half first: bytes 78 56 34 12 give 0x12345678.
    std::uint32_t u32() {
        const std::uint32_t lo = u16();
        return lo | (std::uint32_t{u16()} << 16);
    }
    void skip(std::size_t n) {
        align();
        need(n);
        pos_ += n;
    }
    QByteArray bytes(std::size_t n) {
        align();
        need(n);
        QByteArray out(reinterpret_cast<const char*>(data_ + pos_), static_cast<qsizetype>(n));
        pos_ += n;
        return out;
    }
    QByteArray rest() { return bytes(remaining()); }
    // Reads up to a zero byte within the tag, decodes the bytes as UTF-8 and steps past the
    // terminator. If no terminator comes before the tag's end, it throws.
    QString string() {
        align();
        const void* end = std::memchr(data_ + pos_, 0, remaining());
        if (!end) Fail(ReadError::Malformed, "a string has no end");
        const auto n = static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - here());
        QString s =
            QString::fromUtf8(reinterpret_cast<const char*>(here()), static_cast<qsizetype>(n));
        pos_ += n + 1;
        return s;
    }

    // Reads n bits, most significant first, refilling from the next byte as needed. bits_ counts
    // the bits of byte_ not yet used. With n 0 it returns 0 and reads nothing.
    std::uint32_t ub(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            if (bits_ == 0) {
                need(1);
                byte_ = data_[pos_++];
                bits_ = 8;
            }
            --bits_;
            v = (v << 1) | ((byte_ >> bits_) & 1u);
        }
        return v;
    }
    // Sign-extends from n bits. With n 3, bits 101 give 5, whose top bit is set, so the result is
    // 5 | ~7 = -3. The n < 32 test keeps the shift defined.
    std::int32_t sb(int n) {
        if (n == 0) return 0;
        const std::uint32_t v = ub(n);
        if (n < 32 && (v & (1u << (n - 1)))) {
            return static_cast<std::int32_t>(v | ~((1u << n) - 1));
        }
        return static_cast<std::int32_t>(v);
    }
    // 16.16 fixed point: 65536 gives 1.0 and -32768 gives -0.5.
    double fb(int n) { return sb(n) / 65536.0; }
    // Drops the remaining bits of the current byte, so the next bit read starts on a fresh byte.
    void align() { bits_ = 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::uint8_t byte_ = 0;
    int bits_ = 0;
};

// Reads a 5-bit field width, then four signed fields of that width in xMin, xMax, yMin, yMax
// order. It realigns afterwards, because the next field starts on a byte.
Rect ReadRect(Reader& r) {
    r.align();
    const int n = static_cast<int>(r.ub(5));
    Rect rect;
    rect.xMin = r.sb(n);
    rect.xMax = r.sb(n);
    rect.yMin = r.sb(n);
    rect.yMax = r.sb(n);
    r.align();
    return rect;
}

// Scale and rotate parts are each optional behind a 1-bit flag, with their own 5-bit widths, and
// keep identity values when absent. Translation is always present, in twips.
Matrix ReadMatrix(Reader& r) {
    r.align();
    Matrix m;
    if (r.ub(1)) {
        const int n = static_cast<int>(r.ub(5));
        m.a = r.fb(n);
        m.d = r.fb(n);
    }
    if (r.ub(1)) {
        const int n = static_cast<int>(r.ub(5));
        m.b = r.fb(n);
        m.c = r.fb(n);
    }
    const int n = static_cast<int>(r.ub(5));
    m.tx = r.sb(n);
    m.ty = r.sb(n);
    r.align();
    return m;
}

// The add flag comes before the mult flag, and both parts share one 4-bit width. Multipliers are
// 8.8 fixed point, so 128 gives 0.5. Without alpha, the alpha channel keeps mult 1 and add 0.
ColorTransform ReadColorTransform(Reader& r, bool alpha) {
    r.align();
    const bool hasAdd = r.ub(1);
    const bool hasMult = r.ub(1);
    const int n = static_cast<int>(r.ub(4));
    const int channels = alpha ? 4 : 3;
    ColorTransform cx;
    if (hasMult) {
        for (int i = 0; i < channels; ++i) cx.mult[i] = static_cast<float>(r.sb(n)) / 256.0f;
    }
    if (hasAdd) {
        for (int i = 0; i < channels; ++i) cx.add[i] = static_cast<float>(r.sb(n));
    }
    r.align();
    return cx;
}

// Reads three bytes, plus a fourth for alpha when asked; otherwise alpha is opaque 255.
Rgba ReadColor(Reader& r, bool alpha) {
    Rgba c;
    c.r = r.u8();
    c.g = r.u8();
    c.b = r.u8();
    c.a = alpha ? r.u8() : 255;
    return c;
}

// Inflates a zlib stream into exactly `size` bytes; false when the stream is damaged or
// ends short. Whatever it holds beyond `size` is never produced.
bool Inflate(const std::uint8_t* in, std::size_t inSize, std::size_t size, QByteArray* out,
             bool* truncated) {
    *truncated = false;
    // out holds exactly size bytes whatever happens. A zero size succeeds without touching the
    // input.
    out->resize(static_cast<qsizetype>(size));
    if (size == 0) return true;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(in);
    // avail_in is capped at what uInt holds; input beyond that is never fed.
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(inSize, std::numeric_limits<uInt>::max()));
    z.next_out = reinterpret_cast<Bytef*>(out->data());
    z.avail_out = static_cast<uInt>(size);
    // The loop inflates until the output is full or zlib stops. A stream that ends early leaves
    // Z_STREAM_END with the output short, and input that runs out gives Z_BUF_ERROR.
    int status = Z_OK;
    while (z.avail_out > 0 && status == Z_OK) status = inflate(&z, Z_NO_FLUSH);
    if (z.avail_out == 0 && status == Z_OK) {
        // Full: the stream should end here, its checksum with it. A stream that goes on is
        // read no further; one whose end is cut off is truncated.
        Bytef spare = 0;
        z.next_out = &spare;
        z.avail_out = 1;
        status = inflate(&z, Z_FINISH);
        // If the spare byte was written, with Z_OK or Z_BUF_ERROR, the stream goes on past size,
        // and both count as a good end. Z_BUF_ERROR with the spare byte unused means the input ran
        // out before the stream's end.
        if (status == Z_OK && z.avail_out == 0) status = Z_STREAM_END;
        if (status == Z_BUF_ERROR && z.avail_out == 0) status = Z_STREAM_END;
    }
    inflateEnd(&z);
    // Success needs a stream end with every byte filled. Otherwise a buffer error or an early end
    // is reported as truncated, and data errors are reported as damaged.
    if (status == Z_STREAM_END && z.total_out >= size) return true;
    *truncated = status == Z_BUF_ERROR || status == Z_STREAM_END;
    return false;
}

// Caps the sum at a quarter of the int64 maximum. Two capped values add up to at most half the
// maximum, so the cost sums stay clear of overflow.
std::int64_t Saturate(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max() / 4;
    return std::min(kTop, a + b);
}

class Parser {
public:
    // The parser holds references, so limits and movie must outlive it; ReadSwf uses it for a
    // single readMovie.
    Parser(const Limits& limits, Movie& movie) : limits_(limits), movie_(movie) {}

    // Reads the header after the 8-byte prefix, then the tags. The header holds the stage
    // rectangle, the frame rate in 8.8 fixed point (0x0C00 gives 12.0) and the declared frame
    // count.
    void readMovie(Reader& r) {
        movie_.frameSize = ReadRect(r);
        const std::uint16_t rate = r.u16();
        movie_.frameRate = rate / 256.0;
        movie_.headerFrames = r.u16();
        const Rect& f = movie_.frameSize;
        // The stage must have a positive size, with each side at most half of kMaxCoordinate, that
        // is 524288 twips.
        if (f.width() <= 0 || f.height() <= 0 || f.width() > kMaxCoordinate / 2 ||
            f.height() > kMaxCoordinate / 2) {
            Fail(ReadError::Malformed, "the stage has no size or an impossible one");
        }
        readTimeline(r, movie_.root, true);
        if (movie_.root.frames.empty()) Fail(ReadError::Malformed, "the movie has no frame");
        // Costs are checked only after every tag is read, so that every id placed anywhere,
        // including one defined later in the file, can be looked up.
        checkCosts();
    }

private:
    // Reads tags up to End. The root timeline ends only with its End tag; a sprite's tags
    // may also simply end.
    void readTimeline(Reader& r, Timeline& timeline, bool root) {
        // Tags collect into this frame until ShowFrame moves it into the timeline. Anything that
        // follows the last ShowFrame is dropped at End.
        Frame frame;
        for (;;) {
            if (r.remaining() == 0) {
                if (root) Fail(ReadError::Truncated, "the file ends before its End tag");
                break;
            }
            if (r.remaining() < 2) Fail(ReadError::Truncated, "a tag header is cut off");
            // Tag header: the top 10 bits are the code and the low 6 the length. 0x00BF gives code
            // 2 and length 0x3F, which means a 32-bit length follows.
            const std::uint16_t head = r.u16();
            const int code = head >> 6;
            std::uint32_t length = head & 0x3F;
            if (length == 0x3F) {
                if (r.remaining() < 4) Fail(ReadError::Truncated, "a tag header is cut off");
                length = r.u32();
            }
            if (length > r.remaining()) Fail(ReadError::Truncated, "a tag runs past the end");
            // Tags are counted across the root and every sprite, End tags included.
            if (++tags_ > limits_.tags) Fail(ReadError::TooLarge, "too many tags");
            ++movie_.tagCounts[code];
            // The tag's body gets its own reader, so no field read can spill into the next tag.
            // The outer reader skips the whole length, however much the body used.
            Reader body(r.here(), length);
            r.skip(length);
            if (code == kEnd) break;
            readTag(code, body, timeline, frame, root);
        }
    }

    // Frame-level tags in the first switch apply to any timeline; the rest apply only to the root.
    void readTag(int code, Reader& r, Timeline& timeline, Frame& frame, bool root) {
        switch (code) {
            case kShowFrame:
                // The frame limit applies to each timeline separately.
                if (static_cast<int>(timeline.frames.size()) >= limits_.frames) {
                    Fail(ReadError::TooLarge, "too many frames");
                }
                timeline.frames.push_back(std::move(frame));
                frame = Frame{};
                return;
            case kPlaceObject:
            case kPlaceObject2:
            case kPlaceObject3:
                frame.ops.push_back(DisplayOp{false, readPlace(code, r)});
                return;
            case kRemoveObject:
            case kRemoveObject2: {
                DisplayOp op;
                op.remove = true;
                // RemoveObject carries a character id before the depth. It is read and dropped,
                // because removal goes by depth.
                if (code == kRemoveObject) r.u16();
                op.place.depth = r.u16();
                frame.ops.push_back(op);
                return;
            }
            case kStartSound: {
                StartSound s;
                s.soundId = r.u16();
                const std::uint8_t flags = r.u8();
                // Flag bit 0x20 stops the sound, and 0x10 forbids starting it again while it
                // plays. Other bits, and any bytes after the flags, are not read.
                s.stop = flags & 0x20;
                s.noMultiple = flags & 0x10;
                frame.sounds.push_back(s);
                return;
            }
            case kFrameLabel:
                frame.label = r.string();
                return;
            default:
                break;
        }
        // Definitions and the movie's settings belong to the root timeline only.
        if (!root) return;
        // This is the index the current frame will get when its ShowFrame comes, so it is the
        // frame a stream block belongs to.
        const auto frameIndex = static_cast<int>(timeline.frames.size());
        switch (code) {
            case kSetBackgroundColor:
                movie_.background = ReadColor(r, false);
                return;
            case kDefineShape:
                return readShape(r, 1);
            case kDefineShape2:
                return readShape(r, 2);
            case kDefineShape3:
                return readShape(r, 3);
            case kDefineShape4:
                return readShape(r, 4);
            case kDefineSprite:
                return readSprite(r);
            case kDefineBitsJpeg2:
                return readJpeg(r);
            case kDefineBitsLossless2:
                return readLossless(r);
            case kDefineSound:
                return readSound(r);
            case kSoundStreamHead:
            case kSoundStreamHead2: {
                r.u8();
                const std::uint8_t stream = r.u8();
                // The second byte's high nibble is the stream's format. Only the last head seen
                // decides whether blocks are kept.
                streamIsMp3_ = (stream >> 4) == static_cast<int>(SoundFormat::Mp3);
                return;
            }
            case kSoundStreamBlock:
                if (!streamIsMp3_) return;
                r.u16();  // samples in this block
                r.s16();  // seek samples
                // The stream starts at the frame of its first kept block. Later blocks append
                // their MP3 bytes, so the data plays as one stream.
                if (movie_.streamStartFrame < 0) movie_.streamStartFrame = frameIndex;
                movie_.streamMp3 += r.rest();
                return;
            default:
                return;  // skipped by its length; scripts are never run
        }
    }

    PlaceObject readPlace(int code, Reader& r) {
        PlaceObject p;
        // PlaceObject always names a character and a matrix. A colour transform, without alpha,
        // follows only when the tag has bytes left.
        if (code == kPlaceObject) {
            p.hasCharacter = true;
            p.characterId = r.u16();
            p.depth = r.u16();
            p.hasMatrix = true;
            p.matrix = ReadMatrix(r);
            if (r.remaining() > 0) {
                p.hasColorTransform = true;
                p.colorTransform = ReadColorTransform(r, false);
            }
            return p;
        }
        // PlaceObject2 has one flag byte and PlaceObject3 adds a second. For PlaceObject2 the
        // second stays 0, so its extra fields are never read.
        const std::uint8_t flags = r.u8();
        const std::uint8_t flags3 = code == kPlaceObject3 ? r.u8() : 0;
        p.move = flags & 0x01;
        p.hasCharacter = flags & 0x02;
        p.hasMatrix = flags & 0x04;
        p.hasColorTransform = flags & 0x08;
        p.hasRatio = flags & 0x10;
        const bool hasName = flags & 0x20;
        p.hasClipDepth = flags & 0x40;
        const bool hasFilters = flags3 & 0x01;
        const bool hasBlendMode = flags3 & 0x02;
        const bool hasCache = flags3 & 0x04;
        const bool hasClassName = flags3 & 0x08;
        const bool hasImage = flags3 & 0x10;
        p.hasVisible = flags3 & 0x20;
        p.depth = r.u16();
        // Fields follow the depth in a fixed order, and skipped ones still have to be read past to
        // reach the ones after. The order is class name, character, matrix, colour transform with
        // alpha, ratio, name, clip depth.
        if (hasClassName || (hasImage && p.hasCharacter)) r.string();
        if (p.hasCharacter) p.characterId = r.u16();
        if (p.hasMatrix) p.matrix = ReadMatrix(r);
        if (p.hasColorTransform) p.colorTransform = ReadColorTransform(r, true);
        if (p.hasRatio) p.ratio = r.u16();
        if (hasName) r.string();
        if (p.hasClipDepth) p.clipDepth = r.u16();
        // PlaceObject3 adds filters, blend mode, cache flag and visibility, in that order.
        if (code == kPlaceObject3) {
            if (hasFilters) skipFilters(r);
            if (hasBlendMode) r.u8();
            if (hasCache) r.u8();
            if (p.hasVisible) p.visible = r.u8() != 0;
        }
        // Clip actions (scripts) follow; they are never run.
        return p;
    }

    // Filters are not drawn; they are read past to reach the visibility that follows.
    static void skipFilters(Reader& r) {
        // Each filter starts with a type byte that decides its length. An unknown type fails,
        // because nothing after it could be located.
        const int count = r.u8();
        for (int i = 0; i < count; ++i) {
            switch (r.u8()) {
                case 0:
                    r.skip(23);
                    break;  // drop shadow
                case 1:
                    r.skip(9);
                    break;  // blur
                case 2:
                    r.skip(15);
                    break;  // glow
                case 3:
                    r.skip(27);
                    break;  // bevel
                case 4:     // gradient glow
                case 7: {   // gradient bevel
                    // These two filters carry a colour count that sets how many bytes follow.
                    const std::size_t colors = r.u8();
                    r.skip(colors * 5 + 19);
                    break;
                }
                case 5: {  // convolution
                    const std::size_t x = r.u8();
                    const std::size_t y = r.u8();
                    // The matrix size comes from two bytes, with 4 bytes per cell.
                    r.skip(8 + 4 * x * y + 5);
                    break;
                }
                case 6:
                    r.skip(80);
                    break;  // colour matrix
                default:
                    Fail(ReadError::Malformed, "an unknown filter");
            }
        }
    }

    void define(std::uint16_t id, Character::Kind kind, std::size_t index) {
        // Every definition counts toward the limit, repeats included.
        if (++characters_ > limits_.characters) Fail(ReadError::TooLarge, "too many characters");
        // A second definition of an id is ignored, as the first one may already be on show.
        movie_.characters.emplace(id, Character{kind, static_cast<std::uint32_t>(index)});
    }

    FillStyle readFill(Reader& r, int version) {
        FillStyle f;
        // The type byte decides the layout. An unknown type fails, because the fields after it
        // could not be located.
        const std::uint8_t type = r.u8();
        switch (type) {
            case 0x00:
                f.kind = FillKind::Solid;
                // Colours carry alpha from DefineShape3 on.
                f.color = ReadColor(r, version >= 3);
                return f;
            case 0x10:
            case 0x12:
            case 0x13: {
                f.kind = type == 0x10   ? FillKind::LinearGradient
                         : type == 0x12 ? FillKind::RadialGradient
                                        : FillKind::FocalGradient;
                f.matrix = ReadMatrix(r);
                // The top two bits give the spread, with 3 falling back to Pad. The low four bits
                // give the stop count, at most 15, and the bits between are not used.
                const std::uint8_t head = r.u8();
                const int spread = head >> 6;
                f.spread = spread == 1   ? Spread::Reflect
                           : spread == 2 ? Spread::Repeat
                                         : Spread::Pad;
                const int count = head & 0x0F;
                for (int i = 0; i < count; ++i) {
                    GradientStop s;
                    s.ratio = r.u8();
                    s.color = ReadColor(r, version >= 3);
                    f.stops.push_back(s);
                }
                // The focal point is 8.8 fixed point, clamped to -1..1: 128 gives 0.5 and 512
                // gives 1.
                if (type == 0x13) f.focalPoint = std::clamp(r.s16() / 256.0, -1.0, 1.0);
                return f;
            }
            case 0x40:
            case 0x41:
            case 0x42:
            case 0x43:
                f.kind = FillKind::Bitmap;
                f.bitmapId = r.u16();
                f.matrix = ReadMatrix(r);
                // 0x40 repeats and smooths, 0x41 clips and smooths, 0x42 repeats without
                // smoothing, and 0x43 clips without smoothing.
                f.repeat = type == 0x40 || type == 0x42;
                f.smooth = type == 0x40 || type == 0x41;
                return f;
            default:
                Fail(ReadError::Malformed, "an unknown fill style");
        }
    }

    // 1 gives no cap and 2 a square cap; 0 and any other value give a round cap.
    static Cap CapOf(std::uint32_t v) {
        return v == 1 ? Cap::None : v == 2 ? Cap::Square : Cap::Round;
    }

    void readStyles(Reader& r, int version, ShapeLayer& layer, int& styles) {
        // A count byte of 0xFF means a 16-bit count follows. For fills this holds only from
        // version 2 on, but for lines it holds in every version.
        std::size_t fills = r.u8();
        if (fills == 0xFF && version >= 2) fills = r.u16();
        styles += static_cast<int>(fills);
        // styles sums over all layers of the shape. Each count is checked before its styles are
        // read, so a huge count fails before anything is appended.
        if (styles > limits_.styles) Fail(ReadError::TooLarge, "a shape has too many styles");
        for (std::size_t i = 0; i < fills; ++i) layer.fills.push_back(readFill(r, version));
        std::size_t lines = r.u8();
        if (lines == 0xFF) lines = r.u16();
        styles += static_cast<int>(lines);
        if (styles > limits_.styles) Fail(ReadError::TooLarge, "a shape has too many styles");
        for (std::size_t i = 0; i < lines; ++i) {
            LineStyle l;
            l.width = r.u16();
            // Before version 4 a line is a width and a colour. From version 4 it adds bit fields
            // for caps, join and a fill flag, an optional miter limit, and then either a fill or
            // an RGBA colour.
            if (version < 4) {
                l.color = ReadColor(r, version >= 3);
            } else {
                l.startCap = CapOf(r.ub(2));
                const std::uint32_t join = r.ub(2);
                l.join = join == 1 ? Join::Bevel : join == 2 ? Join::Miter : Join::Round;
                l.hasFill = r.ub(1);
                r.ub(3);  // scaling and hinting: lines always scale here
                r.ub(5);
                r.ub(1);  // no-close
                l.endCap = CapOf(r.ub(2));
                // The miter limit is 8.8 fixed point, at least 1: 768 gives 3.
                if (join == 2) l.miterLimit = std::max(1.0, r.u16() / 256.0);
                if (l.hasFill) {
                    l.fill = readFill(r, version);
                } else {
                    l.color = ReadColor(r, true);
                }
            }
            layer.lines.push_back(l);
        }
    }

    void readShape(Reader& r, int version) {
        // The whole shape is read into a local Shape and defined only at the end, so an error part
        // way leaves nothing defined.
        const std::uint16_t id = r.u16();
        Shape s;
        s.version = version;
        s.bounds = ReadRect(r);
        // DefineShape4 adds edge bounds, which are read and dropped, and a flag byte whose 0x04
        // bit selects non-zero winding.
        if (version == 4) {
            ReadRect(r);  // edge bounds
            const std::uint8_t flags = r.u8();
            s.windingFill = flags & 0x04;
        }
        int styles = 0;
        s.layers.emplace_back();
        readStyles(r, version, s.layers.back(), styles);
        r.align();
        // These are the bit widths of the style indexes in the records that follow; new styles
        // bring new widths.
        int fillBits = static_cast<int>(r.ub(4));
        int lineBits = static_cast<int>(r.ub(4));
        // The pen is int64, so adding deltas cannot overflow before check rejects a coordinate.
        std::int64_t x = 0, y = 0;
        std::uint32_t fill0 = 0, fill1 = 0, line = 0;
        bool open = false;  // a path with the current styles has begun
        auto check = [&] {
            if (x < -kMaxCoordinate || x > kMaxCoordinate || y < -kMaxCoordinate ||
                y > kMaxCoordinate) {
                Fail(ReadError::Malformed, "a shape reaches impossible coordinates");
            }
        };
        for (;;) {
            ShapeLayer* layer = &s.layers.back();
            // A leading 0 bit marks a style-change record, and five flags that are all 0 end the
            // shape.
            if (r.ub(1) == 0) {
                const std::uint32_t flags = r.ub(5);
                if (flags == 0) break;
                // Flag 0x01 moves the pen to an absolute position, not a relative one.
                if (flags & 0x01) {
                    const int n = static_cast<int>(r.ub(5));
                    x = r.sb(n);
                    y = r.sb(n);
                }
                // Style indexes are read with the widths in force before any new styles in the
                // same record.
                if (flags & 0x02) fill0 = r.ub(fillBits);
                if (flags & 0x04) fill1 = r.ub(fillBits);
                if (flags & 0x08) line = r.ub(lineBits);
                if (flags & 0x10) {
                    // Styles not chosen again name nothing in the new lists.
                    if (!(flags & 0x02)) fill0 = 0;
                    if (!(flags & 0x04)) fill1 = 0;
                    if (!(flags & 0x08)) line = 0;
                    s.layers.emplace_back();
                    layer = &s.layers.back();
                    readStyles(r, version, *layer, styles);
                    r.align();
                    fillBits = static_cast<int>(r.ub(4));
                    lineBits = static_cast<int>(r.ub(4));
                }
                // Indexes count from 1 and 0 means none, so each must be at most the size of the
                // current layer's list. With 3 fills, index 3 is valid and 4 fails.
                if (fill0 > layer->fills.size() || fill1 > layer->fills.size() ||
                    line > layer->lines.size()) {
                    Fail(ReadError::Malformed, "a shape names a style it does not have");
                }
                // Any style change makes the next edge start a new Path, from the pen's position
                // at that point.
                open = false;
                continue;
            }
            // A Path begins at the pen as it stands, after any moves.
            if (!open) {
                Path p;
                p.fill0 = fill0;
                p.fill1 = fill1;
                p.line = line;
                p.start = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
                p.first = static_cast<std::uint32_t>(layer->edges.size());
                layer->paths.push_back(p);
                open = true;
            }
            // Edges are capped both per shape and across the whole movie.
            if (static_cast<std::int64_t>(++s.edgeCount) > limits_.shapeEdges) {
                Fail(ReadError::TooLarge, "a shape has too many edges");
            }
            if (++totalEdges_ > limits_.totalEdges) Fail(ReadError::TooLarge, "too many edges");
            Edge e;
            const bool straight = r.ub(1);
            // Edge deltas have 2 to 17 bits.
            const int n = static_cast<int>(r.ub(4)) + 2;
            if (straight) {
                // A straight edge is either a general line with both deltas or, when this bit is
                // 0, a single-delta line: vertical when the next bit is 1, horizontal when it is
                // 0.
                if (r.ub(1)) {
                    x += r.sb(n);
                    y += r.sb(n);
                } else if (r.ub(1)) {
                    y += r.sb(n);
                } else {
                    x += r.sb(n);
                }
            } else {
                // A curve's second delta is measured from the control point, not from the start.
                // From pen (100, 0) with deltas (10, 20) and (30, -5), the control point is (110,
                // 20) and the end is (140, 15).
                e.curved = true;
                x += r.sb(n);
                y += r.sb(n);
                // The control point is checked too, before the int32 cast.
                check();
                e.control = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
                x += r.sb(n);
                y += r.sb(n);
            }
            check();
            e.to = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            layer->edges.push_back(e);
            ++layer->paths.back().count;
        }
        movie_.shapes.push_back(std::move(s));
        // The index is that of the Shape just appended.
        define(id, Character::Kind::Shape, movie_.shapes.size() - 1);
    }

    void readSprite(Reader& r) {
        const std::uint16_t id = r.u16();
        r.u16();  // declared frame count; the ShowFrame tags decide
        Timeline t;
        // The sprite's tags follow in the same tag body and end at its End tag or at the body's
        // end. Since root is false, definitions among them are ignored.
        readTimeline(r, t, false);
        movie_.sprites.push_back(std::move(t));
        define(id, Character::Kind::Sprite, movie_.sprites.size() - 1);
    }

    // Each side must be positive and at most bitmapSide, and the total over all bitmaps must stay
    // within bitmapPixels.
    void countPixels(std::int64_t width, std::int64_t height) {
        if (width <= 0 || height <= 0) Fail(ReadError::Malformed, "a bitmap has no size");
        if (width > limits_.bitmapSide || height > limits_.bitmapSide) {
            Fail(ReadError::TooLarge, "a bitmap is too large");
        }
        pixels_ += width * height;
        if (pixels_ > limits_.bitmapPixels) Fail(ReadError::TooLarge, "the bitmaps are too large");
    }

    // Reads big-endian. Each caller checks the data's size before reading the offsets it passes.
    static std::uint16_t Be16(const QByteArray& d, qsizetype at) {
        return static_cast<std::uint16_t>((static_cast<std::uint8_t>(d[at]) << 8) |
                                          static_cast<std::uint8_t>(d[at + 1]));
    }

    // The image's size from its header, and the JPEG stream as a decoder reads it: Flash
    // files may carry an end-and-start marker pair before or between the JPEG's parts.
    void readJpeg(Reader& r) {
        const std::uint16_t id = r.u16();
        // The rest of the tag is the image. A leading marker pair is removed so the data starts
        // like a plain image.
        QByteArray d = r.rest();
        static const QByteArray kSplit("\xFF\xD9\xFF\xD8", 4);
        if (d.startsWith(kSplit)) d.remove(0, 4);
        Bitmap b;
        auto u8 = [&](qsizetype at) { return static_cast<std::uint8_t>(d[at]); };
        if (d.startsWith("\x89PNG") && d.size() >= 24) {
            // Width and height are read as 32-bit big-endian values. If either high half exceeds
            // 0x7FFF the int would turn negative, so both become -1 and countPixels refuses the
            // bitmap.
            b.width = static_cast<int>((Be16(d, 16) << 16) | Be16(d, 18));
            b.height = static_cast<int>((Be16(d, 20) << 16) | Be16(d, 22));
            if (Be16(d, 16) > 0x7FFF || Be16(d, 20) > 0x7FFF) b.width = b.height = -1;
        } else if (d.startsWith("GIF8") && d.size() >= 10) {
            // Width and height as 16-bit little-endian values.
            b.width = u8(6) | (u8(7) << 8);
            b.height = u8(8) | (u8(9) << 8);
        } else if (d.size() >= 4 && u8(0) == 0xFF && u8(1) == 0xD8) {
            qsizetype pos = 2;
            // Walks the marker segments until one gives the image size. A run of 0xFF bytes is
            // fill and is skipped one byte at a time. An embedded marker pair is cut out in place,
            // and the same position is looked at again.
            while (pos + 4 <= d.size() && u8(pos) == 0xFF) {
                const std::uint8_t marker = u8(pos + 1);
                if (marker == 0xFF) {
                    ++pos;
                } else if (marker == 0xD9 && u8(pos + 2) == 0xFF && u8(pos + 3) == 0xD8) {
                    d.remove(pos, 4);
                } else if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                    pos += 2;
                } else {
                    const qsizetype length = Be16(d, pos + 2);
                    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                                       marker != 0xC8 && marker != 0xCC;
                    // A length under 2, or one that runs past the data, stops the walk and leaves
                    // the size as found so far.
                    if (length < 2 || pos + 2 + length > d.size()) break;
                    // A frame segment holds the height before the width. length ≥ 7 with the bound
                    // above keeps both fields inside the data.
                    if (frame && length >= 7) {
                        b.height = Be16(d, pos + 5);
                        b.width = Be16(d, pos + 7);
                    }
                    // The walk stops at the first frame segment or at marker 0xDA. If no frame
                    // came first, width and height stay 0 and countPixels fails the bitmap.
                    if (marker == 0xDA || frame) break;
                    pos += 2 + length;
                }
            }
        } else {
            Fail(ReadError::Malformed, "a bitmap in an unknown format");
        }
        countPixels(b.width, b.height);
        // The image is kept encoded with only its size checked; decoding is left to an image
        // decoder.
        b.encoded = std::move(d);
        movie_.bitmaps.push_back(std::move(b));
        define(id, Character::Kind::Bitmap, movie_.bitmaps.size() - 1);
    }

    void readLossless(Reader& r) {
        const std::uint16_t id = r.u16();
        // Format 3 is a palette of 4-byte entries with one index byte per pixel. Format 5 stores
        // four bytes per pixel, alpha first.
        const std::uint8_t format = r.u8();
        Bitmap b;
        b.width = r.u16();
        b.height = r.u16();
        if (format != 3 && format != 5) Fail(ReadError::Malformed, "an unknown bitmap format");
        // The size is checked before inflating, so an oversized bitmap fails before its buffer is
        // allocated.
        countPixels(b.width, b.height);
        // The palette size byte is one less than the count: 255 gives 256.
        const std::size_t colors = format == 3 ? std::size_t{r.u8()} + 1 : 0;
        const std::size_t w = static_cast<std::size_t>(b.width);
        const std::size_t h = static_cast<std::size_t>(b.height);
        // Palette rows are padded to a multiple of 4 bytes, so width 5 gives 8. Direct rows need
        // no padding.
        const std::size_t row = format == 3 ? (w + 3) & ~std::size_t{3} : w * 4;
        QByteArray data;
        bool truncated = false;
        // The zlib data must yield exactly the palette and all rows; short or damaged data fails.
        if (!Inflate(r.here(), r.remaining(), colors * 4 + row * h, &data, &truncated)) {
            Fail(ReadError::Malformed, "a bitmap's pixels cannot be unpacked");
        }
        const auto* p = reinterpret_cast<const std::uint8_t*>(data.constData());
        // Premultiplied: no colour channel may exceed alpha.
        auto argb = [](std::uint32_t a, std::uint32_t red, std::uint32_t g, std::uint32_t blue) {
            // Clamps each colour channel to alpha: a=128 with red=200 gives red 128.
            return (a << 24) | (std::min(red, a) << 16) | (std::min(g, a) << 8) | std::min(blue, a);
        };
        b.pixels.resize(w * h);
        for (std::size_t y = 0; y < h; ++y) {
            for (std::size_t x = 0; x < w; ++x) {
                std::uint32_t& out = b.pixels[y * w + x];
                if (format == 5) {
                    const std::uint8_t* q = p + y * row + x * 4;
                    out = argb(q[0], q[1], q[2], q[3]);
                } else {
                    const std::size_t index = p[colors * 4 + y * row + x];
                    // An index past the palette gives a fully transparent pixel.
                    if (index >= colors) {
                        out = 0;
                        continue;
                    }
                    const std::uint8_t* q = p + index * 4;
                    // Palette entries hold red, green, blue, then alpha, and are reordered here
                    // into argb's alpha-first arguments.
                    out = argb(q[3], q[0], q[1], q[2]);
                }
            }
        }
        movie_.bitmaps.push_back(std::move(b));
        define(id, Character::Kind::Bitmap, movie_.bitmaps.size() - 1);
    }

    void readSound(Reader& r) {
        // Indexed by flag bits 2 and 3.
        static const int kRates[] = {5512, 11025, 22050, 44100};
        const std::uint16_t id = r.u16();
        const std::uint8_t flags = r.u8();
        Sound s;
        // The flags hold the format in the high nibble, the rate index in bits 2 and 3, and stereo
        // in bit 0. 0x2F gives MP3 at 44100 Hz, stereo.
        s.format = static_cast<SoundFormat>(flags >> 4);
        s.rate = kRates[(flags >> 2) & 3];
        s.stereo = flags & 1;
        s.samples = r.u32();
        // Only MP3 data is kept. Other formats are still defined, with an empty mp3, so StartSound
        // can find them.
        if (s.format == SoundFormat::Mp3) {
            r.s16();  // seek samples
            s.mp3 = r.rest();
        }
        movie_.sounds.push_back(std::move(s));
        define(id, Character::Kind::Sound, movie_.sounds.size() - 1);
    }

    // Upper bounds of what a timeline can have on show at once, each depth holding one
    // object so that the most costly character ever placed at a depth bounds that depth,
    // and of the work one frame can take: its own changes (placing a sprite sets up the
    // first frame of its own timeline) and one frame of every sprite on show.
    struct Cost {
        std::int64_t instances = 0;
        std::int64_t edges = 0;
        int nesting = 0;
        std::int64_t place = 0;  // work of placing the character
        std::int64_t step = 0;   // work of one frame of it, once placed
    };

    Cost characterCost(std::uint16_t id, int nesting) {
        const Character* c = movie_.find(id);
        // An unknown id, a bitmap or a sound puts nothing on show but costs one unit of work to
        // place.
        if (!c) return {0, 0, 0, 1, 0};
        if (c->kind == Character::Kind::Shape) {
            return {1, static_cast<std::int64_t>(movie_.shapes[c->index].edgeCount), 0, 1, 0};
        }
        if (c->kind != Character::Kind::Sprite) return {0, 0, 0, 1, 0};
        // This is checked before recursing, which bounds the recursion depth.
        if (nesting > limits_.nesting) Fail(ReadError::TooLarge, "sprites are nested too deep");
        // State 0 means not yet costed, 1 being costed, and 2 done. Meeting 1 again means the
        // sprite places itself, directly or through other sprites.
        auto& state = spriteState_[c->index];
        if (state == 1) Fail(ReadError::Malformed, "a sprite contains itself");
        if (state == 0) {
            state = 1;
            std::int64_t firstFrame = 0;
            const Cost inner = timelineCost(movie_.sprites[c->index], nesting, &firstFrame);
            // A sprite counts as at least one instance and at least one unit to place, and adds
            // one nesting level to its contents. Its place cost is its first frame's work, because
            // place applies that frame at once.
            spriteCost_[c->index] = {Saturate(inner.instances, 1), inner.edges, inner.nesting + 1,
                                     Saturate(firstFrame, 1), inner.step};
            state = 2;
        }
        const Cost cost = spriteCost_[c->index];
        // The cached cost was computed at the depth where this sprite was first met, so the depth
        // is checked again here. A sprite with nesting 3 met at nesting 2 reaches 4.
        if (cost.nesting + nesting - 1 > limits_.nesting) {
            Fail(ReadError::TooLarge, "sprites are nested too deep");
        }
        return cost;
    }

    Cost timelineCost(const Timeline& t, int nesting, std::int64_t* firstFrame = nullptr) {
        // Keeps the costliest character ever placed at each depth, since a depth holds one object
        // at a time.
        std::map<std::uint16_t, Cost> depths;
        std::int64_t busiest = 0;
        for (const Frame& f : t.frames) {
            std::int64_t work = 0;
            for (const DisplayOp& op : f.ops) {
                // Removals, and moves without a character, cost one unit each.
                if (op.remove || !op.place.hasCharacter) {
                    work = Saturate(work, 1);
                    continue;
                }
                const Cost c = characterCost(op.place.characterId, nesting + 1);
                work = Saturate(work, c.place);
                Cost& d = depths[op.place.depth];
                d.instances = std::max(d.instances, c.instances);
                d.edges = std::max(d.edges, c.edges);
                d.nesting = std::max(d.nesting, c.nesting);
                d.step = std::max(d.step, c.step);
            }
            // For sprites, the first frame's work is reported, since placing one applies that
            // frame.
            if (firstFrame && &f == &t.frames.front()) *firstFrame = work;
            busiest = std::max(busiest, work);
        }
        Cost total;
        // A frame's work is the busiest frame's own changes plus one frame of everything that
        // could be on show.
        total.step = busiest;
        // Depths add up, because different depths can all be on show at once. An empty timeline
        // costs nothing.
        for (const auto& [depth, c] : depths) {
            total.instances = Saturate(total.instances, c.instances);
            total.edges = Saturate(total.edges, c.edges);
            total.nesting = std::max(total.nesting, c.nesting);
            total.step = Saturate(total.step, c.step);
        }
        return total;
    }

    void checkCosts() {
        // The costing state starts fresh for each movie, with one slot per sprite.
        spriteState_.assign(movie_.sprites.size(), 0);
        spriteCost_.assign(movie_.sprites.size(), Cost{});
        // The root starts at nesting 0, so the sprites it places are at nesting 1.
        const Cost root = timelineCost(movie_.root, 0);
        if (root.nesting > limits_.nesting)
            Fail(ReadError::TooLarge, "sprites are nested too deep");
        if (root.instances > limits_.instances) {
            Fail(ReadError::TooLarge, "too many objects on show at once");
        }
        if (root.edges > limits_.drawnEdges)
            Fail(ReadError::TooLarge, "too many edges on show at once");
        if (root.step > limits_.frameWork) Fail(ReadError::TooLarge, "too much work in a frame");
    }

    const Limits& limits_;
    Movie& movie_;
    int tags_ = 0;
    int characters_ = 0;
    std::int64_t totalEdges_ = 0;
    std::int64_t pixels_ = 0;
    bool streamIsMp3_ = false;
    std::vector<int> spriteState_;
    std::vector<Cost> spriteCost_;
};

// A failed result carries no movie.
ReadResult Failed(ReadError error, const QString& detail) {
    return ReadResult{nullptr, error, detail};
}

}  // namespace

ReadResult ReadSwf(const QByteArray& bytes, const Limits& limits) {
    // The size check comes first, before any other work.
    if (bytes.size() > limits.fileBytes)
        return Failed(ReadError::TooLarge, "the file is too large");
    if (bytes.size() < 3) return Failed(ReadError::NotSwf, "not an SWF file");
    const QByteArray signature = bytes.left(3);
    // ZWS is recognised but not played.
    if (signature == "ZWS") {
        return Failed(ReadError::Unsupported, "LZMA-compressed movies are not played");
    }
    if (signature != "FWS" && signature != "CWS")
        return Failed(ReadError::NotSwf, "not an SWF file");
    if (bytes.size() < 8) return Failed(ReadError::Truncated, "the header is cut off");
    const auto* head = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    auto movie = std::make_shared<Movie>();
    movie->compressed = signature == "CWS";
    movie->version = head[3];
    // Reads the declared length, little-endian. head[7] is widened to uint32 before the shift,
    // because an int shifted by 24 could overflow.
    movie->fileLength = head[4] | (head[5] << 8) | (head[6] << 16) | (std::uint32_t{head[7]} << 24);
    movie->storedBytes = bytes.size();
    // The declared length counts the 8-byte header, so it must be at least 8 for bodySize not to
    // wrap. 1000 gives a body of 992 bytes.
    if (movie->fileLength < 8)
        return Failed(ReadError::Malformed, "the declared length is too short");
    if (movie->fileLength > limits.movieBytes) {
        return Failed(ReadError::TooLarge, "the movie is too large");
    }
    const std::size_t bodySize = movie->fileLength - 8;
    QByteArray inflated;
    const std::uint8_t* body = head + 8;
    if (movie->compressed) {
        bool truncated = false;
        // The compressed body must inflate to exactly bodySize. A cut-off stream is reported as
        // truncated and other errors as damaged.
        if (!Inflate(head + 8, static_cast<std::size_t>(bytes.size()) - 8, bodySize, &inflated,
                     &truncated)) {
            return truncated ? Failed(ReadError::Truncated, "the compressed data ends early")
                             : Failed(ReadError::Malformed, "the compressed data is damaged");
        }
        body = reinterpret_cast<const std::uint8_t*>(inflated.constData());
    } else if (static_cast<std::size_t>(bytes.size()) < movie->fileLength) {
        return Failed(ReadError::Truncated, "the file is shorter than it declares");
    }
    try {
        // The reader covers bodySize bytes only, so bytes of an uncompressed file beyond its
        // declared length are ignored.
        Reader r(body, bodySize);
        Parser(limits, *movie).readMovie(r);
    } catch (const Failure& f) {
        return Failed(f.error, QString::fromLatin1(f.detail));
    } catch (const std::bad_alloc&) {
        return Failed(ReadError::TooLarge, "out of memory");
    }
    // The movie is returned only when parsing and the cost check have both passed.
    return ReadResult{std::move(movie), ReadError::None, {}};
}

ReadResult ReadSwfFile(const QString& path, const Limits& limits) {
    const QFileInfo info(path);
    // Missing and not-a-file are told apart before the size and read checks.
    if (path.isEmpty() || !info.exists()) return Failed(ReadError::Missing, "no such file");
    if (!info.isFile()) return Failed(ReadError::Unreadable, "not a file");
    if (info.size() > limits.fileBytes) return Failed(ReadError::TooLarge, "the file is too large");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Failed(ReadError::Unreadable, "cannot be read");
    // Reads one byte more than allowed, so a file that grew past the limit after the size check
    // still fails in ReadSwf.
    const QByteArray bytes = file.read(limits.fileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Failed(ReadError::Unreadable, "cannot be read");
    return ReadSwf(bytes, limits);
}

}  // namespace velmora::swf
