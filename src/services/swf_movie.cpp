/*
 * Implements the movie model's arithmetic and the Playhead that turns a parsed Movie into what is
 * on show. Matrix and ColorTransform compose as outer-after-inner and clamp their results into
 * int32 coordinates and 8-bit channels. Playhead keeps one DisplayList per timeline. advance first
 * moves every sprite already on show one frame on, then applies the root frame's place and remove
 * operations, collecting sound events on the way. drawList walks those lists in depth order and
 * flattens them into DrawItems, composing transforms down the sprite tree and turning clip depths
 * into mask push and pop items.
 */
#include "services/swf_movie.h"

#include <algorithm>
#include <cmath>

namespace velmora::swf {

namespace {

// The reader refuses deeper nesting; this only keeps a damaged movie from recursing.
constexpr int kNestingGuard = 64;

// Rounds to the nearest integer and clamps to ±2000000000, so the int32 cast never sees an
// out-of-range value. 2.5 becomes 3 and 3e9 becomes 2000000000; NaN fails the first test and
// becomes the lower bound.
std::int32_t Coordinate(double value) {
    if (!(value > -2e9)) return -2000000000;  // NaN too
    return value < 2e9 ? static_cast<std::int32_t>(std::lround(value)) : 2000000000;
}

// Rounds half up into 0..255: 127.4 gives 127 and 127.6 gives 128. Negatives and NaN give 0, and
// anything from 255 up gives 255.
std::uint8_t Channel(float value) {
    if (!(value > 0)) return 0;  // NaN too
    return value >= 255 ? 255 : static_cast<std::uint8_t>(value + 0.5f);
}

}  // namespace

// Mapping by the result equals mapping by m, then by this. For this = scale a=2 and m = translate
// tx=10, r.a is 2 and r.tx is 2·10 = 20.
Matrix Matrix::operator*(const Matrix& m) const {
    Matrix r;
    r.a = a * m.a + c * m.b;
    r.b = b * m.a + d * m.b;
    r.c = a * m.c + c * m.d;
    r.d = b * m.c + d * m.d;
    r.tx = a * m.tx + c * m.ty + tx;
    r.ty = b * m.tx + d * m.ty + ty;
    return r;
}

// Works in double and clamps through Coordinate, so a large scale or translation cannot overflow
// the int32 result.
Point Matrix::map(Point p) const {
    return {Coordinate(a * p.x + c * p.y + tx), Coordinate(b * p.x + d * p.y + ty)};
}

Rgba ColorTransform::apply(Rgba c) const {
    return {Channel(c.r * mult[0] + add[0]), Channel(c.g * mult[1] + add[1]),
            Channel(c.b * mult[2] + add[2]), Channel(c.a * mult[3] + add[3])};
}

// The result applies inner first, then this. Multipliers multiply, and inner's add is scaled by
// this mult before this add is added. Outer mult 0.5 and add 10 over inner mult 1 and add 100
// gives mult 0.5 and add 60.
ColorTransform ColorTransform::operator*(const ColorTransform& inner) const {
    ColorTransform r;
    for (int i = 0; i < 4; ++i) {
        r.mult[i] = mult[i] * inner.mult[i];
        r.add[i] = mult[i] * inner.add[i] + add[i];
    }
    return r;
}

// Compares with a default-constructed transform: every mult exactly 1 and every add exactly 0,
// with no tolerance.
bool ColorTransform::isIdentity() const {
    return *this == ColorTransform{};
}

// Returns nullptr when no character has that id.
const Character* Movie::find(std::uint16_t id) const {
    const auto it = characters.find(id);
    return it == characters.end() ? nullptr : &it->second;
}

namespace {

// Looks up by id and also checks the kind, so an id naming a sprite gives nullptr from shape().
// The index comes from the reader's define, which records the position of the entry just appended
// to that kind's list.
template <typename T>
const T* Lookup(const Movie& movie, std::uint16_t id, Character::Kind kind,
                const std::vector<T>& list) {
    const Character* c = movie.find(id);
    return c && c->kind == kind ? &list[c->index] : nullptr;
}

}  // namespace

const Shape* Movie::shape(std::uint16_t id) const {
    return Lookup(*this, id, Character::Kind::Shape, shapes);
}

const Timeline* Movie::sprite(std::uint16_t id) const {
    return Lookup(*this, id, Character::Kind::Sprite, sprites);
}

const Bitmap* Movie::bitmap(std::uint16_t id) const {
    return Lookup(*this, id, Character::Kind::Bitmap, bitmaps);
}

const Sound* Movie::sound(std::uint16_t id) const {
    return Lookup(*this, id, Character::Kind::Sound, sounds);
}

// Names known tag codes for display; the table also holds many codes the reader skips.
QString TagName(int code) {
    static const std::map<int, const char*> names = {
        {0, "End"},
        {1, "ShowFrame"},
        {2, "DefineShape"},
        {4, "PlaceObject"},
        {5, "RemoveObject"},
        {6, "DefineBits"},
        {7, "DefineButton"},
        {8, "JPEGTables"},
        {9, "SetBackgroundColor"},
        {10, "DefineFont"},
        {11, "DefineText"},
        {12, "DoAction"},
        {13, "DefineFontInfo"},
        {14, "DefineSound"},
        {15, "StartSound"},
        {17, "DefineButtonSound"},
        {18, "SoundStreamHead"},
        {19, "SoundStreamBlock"},
        {20, "DefineBitsLossless"},
        {21, "DefineBitsJPEG2"},
        {22, "DefineShape2"},
        {24, "Protect"},
        {26, "PlaceObject2"},
        {28, "RemoveObject2"},
        {32, "DefineShape3"},
        {33, "DefineText2"},
        {34, "DefineButton2"},
        {35, "DefineBitsJPEG3"},
        {36, "DefineBitsLossless2"},
        {37, "DefineEditText"},
        {39, "DefineSprite"},
        {43, "FrameLabel"},
        {45, "SoundStreamHead2"},
        {46, "DefineMorphShape"},
        {48, "DefineFont2"},
        {56, "ExportAssets"},
        {57, "ImportAssets"},
        {58, "EnableDebugger"},
        {59, "DoInitAction"},
        {60, "DefineVideoStream"},
        {61, "VideoFrame"},
        {62, "DefineFontInfo2"},
        {64, "EnableDebugger2"},
        {65, "ScriptLimits"},
        {66, "SetTabIndex"},
        {69, "FileAttributes"},
        {70, "PlaceObject3"},
        {71, "ImportAssets2"},
        {72, "DoABC"},
        {73, "DefineFontAlignZones"},
        {74, "CSMTextSettings"},
        {75, "DefineFont3"},
        {76, "SymbolClass"},
        {77, "Metadata"},
        {78, "DefineScalingGrid"},
        {82, "DoABC"},
        {83, "DefineShape4"},
        {84, "DefineMorphShape2"},
        {86, "DefineSceneAndFrameLabelData"},
        {87, "DefineBinaryData"},
        {88, "DefineFontName"},
        {89, "StartSound2"},
        {90, "DefineBitsJPEG4"},
        {91, "DefineFont4"},
        {93, "EnableTelemetry"},
    };
    // A code missing from the table becomes "Tag N": 42 gives "Tag 42".
    const auto it = names.find(code);
    return it == names.end() ? QStringLiteral("Tag %1").arg(code) : QString::fromLatin1(it->second);
}

Playhead::Playhead(std::shared_ptr<const Movie> movie) : movie_(std::move(movie)) {}

// Clearing root_ destroys every sprite instance under it. Frame -1 makes the next advance show
// frame 0.
void Playhead::rewind() {
    root_.clear();
    frame_ = -1;
}

bool Playhead::advance(std::vector<SoundEvent>* sounds) {
    if (atEnd()) return false;
    ++frame_;
    // Sprites already on show step before the root frame is applied. In the other order, a sprite
    // placed by this frame would start at frame 1 instead of 0 within the same advance.
    advanceSprites(root_, sounds, 1);
    step(movie_->root, frame_, root_, sounds, 0);
    // The stream event fires once, on the frame where the first kept MP3 stream block appeared,
    // and only when stream data exists.
    if (sounds && frame_ == movie_->streamStartFrame && !movie_->streamMp3.isEmpty()) {
        sounds->push_back(SoundEvent{SoundEvent::Kind::Stream, 0, nullptr, false});
    }
    return true;
}

void Playhead::seek(int frame) {
    rewind();
    // The target is clamped to the last frame. A negative target leaves the playhead rewound at
    // -1, because the loop never runs. Sound events are discarded by passing nullptr.
    frame = std::min(frame, movie_->frames() - 1);
    while (frame_ < frame) advance(nullptr);
}

void Playhead::step(const Timeline& timeline, int frame, DisplayList& list,
                    std::vector<SoundEvent>* sounds, int nesting) {
    // frame must index timeline.frames. advance passes frame_ only after atEnd was checked, and
    // sprite frames are kept below their frame count.
    const Frame& f = timeline.frames[static_cast<std::size_t>(frame)];
    // Operations run in tag order, so a remove followed by a place at one depth leaves the new
    // object. Erasing a depth that is not in the list does nothing.
    for (const DisplayOp& op : f.ops) {
        if (op.remove) {
            list.erase(op.place.depth);
        } else {
            place(op.place, list, sounds, nesting);
        }
    }
    soundEvents(f, sounds);
}

void Playhead::soundEvents(const Frame& frame, std::vector<SoundEvent>* sounds) const {
    // Without a sink, nothing is collected. StartSound ids that are undefined or name something
    // other than a sound are skipped.
    if (!sounds) return;
    for (const StartSound& s : frame.sounds) {
        const Sound* sound = movie_->sound(s.soundId);
        if (!sound) continue;
        sounds->push_back(SoundEvent{s.stop ? SoundEvent::Kind::Stop : SoundEvent::Kind::Start,
                                     s.soundId, sound, s.noMultiple});
    }
}

// Sprites already on show move one frame on, looping; a sprite placed in this frame starts
// at its first frame when it is placed.
void Playhead::advanceSprites(DisplayList& list, std::vector<SoundEvent>* sounds, int nesting) {
    // The guard bounds recursion on a deeply nested list.
    if (nesting > kNestingGuard) return;
    for (auto& [depth, object] : list) {
        SpriteInstance* s = object.sprite.get();
        if (!s || s->timeline->frames.empty()) continue;
        // Children step before their parent's own frame is applied. A child placed by that frame
        // therefore keeps its first frame.
        advanceSprites(s->list, sounds, nesting + 1);
        int next = s->frame + 1;
        // Looping: a 3-frame sprite on frame 2 gets next 3, wraps to 0, and its list is emptied.
        // Frame 0 then rebuilds from nothing rather than stacking on frame 2's objects.
        if (next >= static_cast<int>(s->timeline->frames.size())) {
            next = 0;
            s->list.clear();
        }
        s->frame = next;
        step(*s->timeline, next, s->list, sounds, nesting + 1);
    }
}

void Playhead::place(const PlaceObject& op, DisplayList& list, std::vector<SoundEvent>* sounds,
                     int nesting) {
    auto it = list.find(op.depth);
    // Without a character, only a move of an existing depth does anything: it updates the tag's
    // fields on that object.
    if (!op.hasCharacter) {
        if (!op.move || it == list.end()) return;
    } else {
        const Character* c = movie_->find(op.characterId);
        // Only shapes and sprites go on show. A place naming a bitmap, a sound or an undefined id
        // is ignored.
        if (!c || (c->kind != Character::Kind::Shape && c->kind != Character::Kind::Sprite)) {
            return;
        }
        DisplayObject fresh;
        // Without move, the object at that depth is replaced outright and starts from default
        // fields.
        if (op.move && it != list.end()) {
            // Replacing the character keeps what the tag does not set.
            fresh.matrix = it->second.matrix;
            fresh.colorTransform = it->second.colorTransform;
            fresh.ratio = it->second.ratio;
            fresh.clipDepth = it->second.clipDepth;
            fresh.visible = it->second.visible;
        }
        fresh.characterId = op.characterId;
        // Past the guard a sprite is placed without an instance. flatten then finds no shape for
        // its id, so it draws nothing.
        if (c->kind == Character::Kind::Sprite && nesting < kNestingGuard) {
            fresh.sprite = std::make_unique<SpriteInstance>();
            fresh.sprite->timeline = &movie_->sprites[c->index];
        }
        // insert_or_assign drops any previous object at this depth, together with its sprite
        // state.
        it = list.insert_or_assign(op.depth, std::move(fresh)).first;
        // A new sprite shows its first frame at once, its own sounds included, before the tag's
        // fields below are set.
        if (SpriteInstance* s = it->second.sprite.get(); s && !s->timeline->frames.empty()) {
            s->frame = 0;
            step(*s->timeline, 0, s->list, sounds, nesting + 1);
        }
    }
    DisplayObject& o = it->second;
    // The fields the tag sets are applied last, over kept or default values.
    if (op.hasMatrix) o.matrix = op.matrix;
    if (op.hasColorTransform) o.colorTransform = op.colorTransform;
    if (op.hasRatio) o.ratio = op.ratio;
    if (op.hasClipDepth) o.clipDepth = op.clipDepth;
    if (op.hasVisible) o.visible = op.visible;
}

std::vector<DrawItem> Playhead::drawList() const {
    std::vector<DrawItem> out;
    // Mask ids count up from 1 across the whole flatten, so masks opened inside different sprites
    // never share an id.
    int masks = 0;
    flatten(root_, Matrix{}, ColorTransform{}, out, masks);
    return out;
}

void Playhead::flatten(const DisplayList& list, const Matrix& matrix, const ColorTransform& cx,
                       std::vector<DrawItem>& out, int& masks) const {
    struct Open {
        std::uint16_t clipDepth;
        int id;
    };
    std::vector<Open> open;
    // Pops each open mask whose clip depth lies below the given depth. A mask at depth 5 with clip
    // depth 10 covers depths 6 to 10 and is popped on reaching depth 11.
    auto closeBelow = [&](int depth) {
        for (auto o = open.begin(); o != open.end();) {
            if (o->clipDepth < depth) {
                DrawItem pop;
                pop.kind = DrawItem::Kind::PopMask;
                pop.mask = o->id;
                out.push_back(pop);
                o = open.erase(o);
            } else {
                ++o;
            }
        }
    };
    // The map iterates depths in ascending order, which is drawing order.
    for (const auto& [depth, object] : list) {
        // Masks are closed before the visibility test, so a hidden object still ends the masks
        // below its depth.
        closeBelow(depth);
        if (!object.visible) continue;
        const Matrix m = matrix * object.matrix;
        // A mask object is not drawn itself. Its shapes are announced and the mask is pushed, and
        // its colour transform is not applied.
        if (object.clipDepth > 0) {
            maskShapes(object, m, out);
            DrawItem push;
            push.kind = DrawItem::Kind::PushMask;
            push.mask = ++masks;
            out.push_back(push);
            open.push_back({object.clipDepth, push.mask});
            continue;
        }
        // Colour transforms compose down the tree, with the parent's applied after the child's.
        const ColorTransform c = cx * object.colorTransform;
        if (object.sprite) {
            // A sprite's children are flattened in place with the composed transforms. Masks they
            // open are closed at the end of that recursive call.
            flatten(object.sprite->list, m, c, out, masks);
        } else if (const Shape* shape = movie_->shape(object.characterId)) {
            DrawItem item;
            item.shape = shape;
            item.matrix = m;
            item.colorTransform = c;
            out.push_back(item);
        }
    }
    // 0x10000 is above every uint16 clip depth, so this pops every mask still open in this list.
    closeBelow(0x10000);
}

// A mask is the union of the fills of its shapes, those of a sprite's children included.
void Playhead::maskShapes(const DisplayObject& object, const Matrix& matrix,
                          std::vector<DrawItem>& out) const {
    // Children that are themselves masks, or are invisible, add nothing. Each child's matrix
    // composes with its parent's.
    if (object.sprite) {
        for (const auto& [depth, child] : object.sprite->list) {
            if (child.clipDepth == 0 && child.visible) {
                maskShapes(child, matrix * child.matrix, out);
            }
        }
    } else if (const Shape* shape = movie_->shape(object.characterId)) {
        DrawItem item;
        item.kind = DrawItem::Kind::MaskShape;
        item.shape = shape;
        item.matrix = matrix;
        out.push_back(item);
    }
}

}  // namespace velmora::swf
