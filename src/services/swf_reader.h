#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "services/swf_movie.h"

namespace velmora::swf {

// What a movie may cost. A file beyond any of them is refused whole, so that a hostile
// file costs bounded time and memory and a movie that loads can always be drawn.
struct Limits {
    std::int64_t fileBytes = 32 << 20;   // the file as stored
    std::int64_t movieBytes = 32 << 20;  // the file uncompressed
    int tags = 200000;
    int frames = 20000;  // per timeline
    int characters = 20000;
    int styles = 4096;                  // fill and line styles of one shape
    std::int64_t shapeEdges = 100000;   // edges of one shape
    std::int64_t totalEdges = 1000000;  // edges of all shapes
    int nesting = 16;                   // sprites placed in sprites
    std::int64_t instances = 20000;     // objects on show at once, an upper bound
    std::int64_t drawnEdges = 1000000;  // edges on show at once, an upper bound
    std::int64_t frameWork = 500000;    // objects placed, changed or stepped in one frame
    int bitmapSide = 8192;
    std::int64_t bitmapPixels = 32 << 20;  // all bitmaps
};

enum class ReadError {
    None,
    Missing,      // no such file
    Unreadable,   // it exists but cannot be read
    NotSwf,       // no SWF signature
    Unsupported,  // an SWF the player does not read (LZMA-compressed)
    Truncated,    // shorter than it declares, or a tag runs past its end
    Malformed,    // a structure that cannot be read
    TooLarge,     // beyond a limit
};

struct ReadResult {
    std::shared_ptr<const Movie> movie;  // null on any error
    ReadError error = ReadError::None;
    QString detail;  // what was wrong, for the command-line tool and tests
};

// Reads an SWF image: FWS (uncompressed) or CWS (zlib) files. The tags kept are
// SetBackgroundColor, DefineShape 1 to 4, PlaceObject 1 to 3, RemoveObject 1 and 2,
// ShowFrame, DefineSprite, DefineBitsJPEG2, DefineBitsLossless2, DefineSound, StartSound,
// SoundStreamHead 1 and 2, SoundStreamBlock, FrameLabel and End; every other tag is
// skipped by its length, scripts included, which are never run.
ReadResult ReadSwf(const QByteArray& bytes, const Limits& limits = {});
ReadResult ReadSwfFile(const QString& path, const Limits& limits = {});

}  // namespace velmora::swf
