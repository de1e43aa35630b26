#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// A Flash (SWF) movie as the player needs it: pictures, a timeline of frames and sound.
// Nothing here runs scripts; the reader (swf_reader.h) keeps only what can be drawn or
// heard. Coordinates are twips (1/20 pixel), y pointing down.
namespace velmora::swf {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

struct Point {
    std::int32_t x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    std::int64_t width() const { return std::int64_t{xMax} - xMin; }
    std::int64_t height() const { return std::int64_t{yMax} - yMin; }
    bool operator==(const Rect&) const = default;
};

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // This matrix applied after `inner`.
    Matrix operator*(const Matrix& inner) const;
    Point map(Point p) const;
    bool operator==(const Matrix&) const = default;
};

// Each channel becomes clamp(channel × mult + add), red, green, blue, alpha.
struct ColorTransform {
    float mult[4] = {1, 1, 1, 1};
    float add[4] = {0, 0, 0, 0};
    Rgba apply(Rgba c) const;
    // This transform applied after `inner`.
    ColorTransform operator*(const ColorTransform& inner) const;
    bool isIdentity() const;
    bool operator==(const ColorTransform&) const = default;
};

enum class FillKind : std::uint8_t { Solid, LinearGradient, RadialGradient, FocalGradient, Bitmap };
enum class Spread : std::uint8_t { Pad, Reflect, Repeat };

struct GradientStop {
    std::uint8_t ratio = 0;  // 0..255 along the gradient
    Rgba color;
    bool operator==(const GradientStop&) const = default;
};

struct FillStyle {
    FillKind kind = FillKind::Solid;
    Rgba color;  // Solid
    // Gradients: the square from -16384 to 16384 twips onto the shape. Bitmaps: bitmap
    // pixels onto the shape.
    Matrix matrix;
    std::vector<GradientStop> stops;
    Spread spread = Spread::Pad;
    double focalPoint = 0;  // -1..1 along the x axis of a focal gradient
    std::uint16_t bitmapId = 0;
    bool repeat = true;  // tiled bitmap, else clipped
    bool smooth = true;
};

enum class Cap : std::uint8_t { Round, None, Square };
enum class Join : std::uint8_t { Round, Bevel, Miter };

struct LineStyle {
    std::uint16_t width = 0;  // twips; 0 draws the thinnest line
    Rgba color;
    bool hasFill = false;  // drawn with `fill` instead of `color`
    FillStyle fill;
    Cap startCap = Cap::Round;
    Cap endCap = Cap::Round;
    Join join = Join::Round;
    double miterLimit = 3;
};

struct Edge {
    bool curved = false;
    Point control;  // curved edges only: the quadratic control point
    Point to;
};

// Consecutive edges that share their styles, starting at `start`. Style numbers count from
// 1 in the layer's lists; 0 is none. fill0 and fill1 are the fills on the two sides of
// the edges; a region is closed by the edges that carry its fill on either side.
struct Path {
    std::uint32_t fill0 = 0, fill1 = 0, line = 0;
    Point start;
    std::uint32_t first = 0, count = 0;  // into ShapeLayer::edges
};

// One set of styles and the paths drawn with them; a shape starts a new layer each time
// it brings new styles, and layers are drawn in order.
struct ShapeLayer {
    std::vector<FillStyle> fills;
    std::vector<LineStyle> lines;
    std::vector<Path> paths;
    std::vector<Edge> edges;
};

struct Shape {
    int version = 1;  // DefineShape 1 to 4
    Rect bounds;
    bool windingFill = false;  // non-zero winding; even-odd otherwise
    std::vector<ShapeLayer> layers;
    std::size_t edgeCount = 0;
};

struct Bitmap {
    int width = 0, height = 0;
    // A JPEG, PNG or GIF image as an image decoder reads it (DefineBitsJPEG2), or else
    // premultiplied ARGB pixels row by row (DefineBitsLossless2).
    QByteArray encoded;
    std::vector<std::uint32_t> pixels;
};

enum class SoundFormat : std::uint8_t {
    NativePcm = 0,
    Adpcm = 1,
    Mp3 = 2,
    Pcm = 3,
    Nellymoser16 = 4,
    Nellymoser8 = 5,
    Nellymoser = 6,
    Speex = 11
};

struct Sound {
    SoundFormat format = SoundFormat::Mp3;
    int rate = 0;  // Hz as declared
    bool stereo = false;
    std::uint32_t samples = 0;
    // MP3 frames; empty for the formats the player does not play.
    QByteArray mp3;
};

struct PlaceObject {
    std::uint16_t depth = 0;
    bool move = false;
    bool hasCharacter = false, hasMatrix = false, hasColorTransform = false, hasRatio = false,
         hasClipDepth = false, hasVisible = false;
    std::uint16_t characterId = 0;
    Matrix matrix;
    ColorTransform colorTransform;
    std::uint16_t ratio = 0;
    std::uint16_t clipDepth = 0;  // > 0: a mask over the depths above it up to this one
    bool visible = true;
};

struct DisplayOp {
    bool remove = false;  // removes place.depth; otherwise places
    PlaceObject place;
};

struct StartSound {
    std::uint16_t soundId = 0;
    bool stop = false;        // stops the sound instead
    bool noMultiple = false;  // not started again while it plays
};

struct Frame {
    std::vector<DisplayOp> ops;
    std::vector<StartSound> sounds;
    QString label;
};

struct Timeline {
    std::vector<Frame> frames;
};

struct Character {
    enum class Kind : std::uint8_t { Shape, Sprite, Bitmap, Sound } kind = Kind::Shape;
    std::uint32_t index = 0;  // into the movie's list of that kind
};

struct Movie {
    bool compressed = false;  // CWS
    int version = 0;
    std::uint32_t fileLength = 0;  // declared length of the uncompressed file
    std::int64_t storedBytes = 0;  // size of the file as read
    Rect frameSize;
    double frameRate = 12;  // frames per second as declared (8.8 fixed)
    int headerFrames = 0;   // frame count as declared
    Rgba background{255, 255, 255, 255};
    Timeline root;
    std::vector<Shape> shapes;
    std::vector<Timeline> sprites;
    std::vector<Bitmap> bitmaps;
    std::vector<Sound> sounds;
    std::unordered_map<std::uint16_t, Character> characters;
    // The root timeline's stream sound: its MP3 frames, from the frame of its first block.
    QByteArray streamMp3;
    int streamStartFrame = -1;
    // Tags read, by code, sprites' included.
    std::map<int, int> tagCounts;

    int frames() const { return static_cast<int>(root.frames.size()); }
    // The playing rate: the declared one, or 12 when it is 0.
    double playRate() const { return frameRate > 0 ? frameRate : 12.0; }
    const Character* find(std::uint16_t id) const;
    const Shape* shape(std::uint16_t id) const;
    const Timeline* sprite(std::uint16_t id) const;
    const Bitmap* bitmap(std::uint16_t id) const;
    const Sound* sound(std::uint16_t id) const;
};

// The name of a tag code ("DefineShape3"), or "Tag N" for codes the player does not know.
QString TagName(int code);

// --- Playing -----------------------------------------------------------------------------

struct SpriteInstance;

struct DisplayObject {
    std::uint16_t characterId = 0;
    Matrix matrix;
    ColorTransform colorTransform;
    std::uint16_t ratio = 0;
    std::uint16_t clipDepth = 0;
    bool visible = true;
    std::unique_ptr<SpriteInstance> sprite;  // for sprites: their own timeline's state
};

using DisplayList = std::map<std::uint16_t, DisplayObject>;  // by depth

struct SpriteInstance {
    const Timeline* timeline = nullptr;
    int frame = -1;
    DisplayList list;
};

struct SoundEvent {
    enum class Kind : std::uint8_t { Start, Stop, Stream } kind = Kind::Start;
    std::uint16_t soundId = 0;     // Start and Stop
    const Sound* sound = nullptr;  // Start and Stop
    bool noMultiple = false;       // Start
};

// One item of a frame in drawing order. A mask is announced by its MaskShape items and
// made active by PushMask; the items drawn while a mask is active are cut to it, until
// its PopMask. Masks with different ids may overlap in any order.
struct DrawItem {
    enum class Kind : std::uint8_t { Shape, MaskShape, PushMask, PopMask } kind = Kind::Shape;
    const Shape* shape = nullptr;
    Matrix matrix;
    ColorTransform colorTransform;
    int mask = 0;  // PushMask, PopMask
};

// Plays a movie's timeline: the display list of the frame on show, sprites advancing with
// their parents and looping, the root playing once.
class Playhead {
public:
    explicit Playhead(std::shared_ptr<const Movie> movie);

    const Movie& movie() const { return *movie_; }
    const std::shared_ptr<const Movie>& moviePointer() const { return movie_; }
    // The frame on show, from 0; -1 before the first.
    int frame() const { return frame_; }
    bool atEnd() const { return frame_ + 1 >= movie_->frames(); }

    // Back to before the first frame: nothing on show.
    void rewind();
    // Shows the next frame and appends the sound events it brings. False, with nothing
    // changed, when the last frame is already on show.
    bool advance(std::vector<SoundEvent>* sounds = nullptr);
    // Rewinds and advances to `frame` (clamped to the movie), dropping the sound events.
    void seek(int frame);

    const DisplayList& displayList() const { return root_; }
    std::vector<DrawItem> drawList() const;

private:
    void step(const Timeline& timeline, int frame, DisplayList& list,
              std::vector<SoundEvent>* sounds, int nesting);
    void advanceSprites(DisplayList& list, std::vector<SoundEvent>* sounds, int nesting);
    void place(const PlaceObject& op, DisplayList& list, std::vector<SoundEvent>* sounds,
               int nesting);
    void soundEvents(const Frame& frame, std::vector<SoundEvent>* sounds) const;
    void flatten(const DisplayList& list, const Matrix& matrix, const ColorTransform& cx,
                 std::vector<DrawItem>& out, int& masks) const;
    void maskShapes(const DisplayObject& object, const Matrix& matrix,
                    std::vector<DrawItem>& out) const;

    std::shared_ptr<const Movie> movie_;
    int frame_ = -1;
    DisplayList root_;
};

}  // namespace velmora::swf
