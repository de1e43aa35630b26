// The SWF reader and the painter: any bytes as a stroke animation, played as the player
// plays it (frame by frame with its sound events) and drawn at a few frames, into a small
// image as the widget paints and through render() as the command-line tool does.
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include "fuzz_support.h"
#include "pages/characters/swf_painter.h"
#include "services/swf_reader.h"

using namespace velmora;

namespace {

// Frames played per input: enough for every kind of timeline step, few enough to stay fast.
constexpr int kFramesPlayed = 48;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Image decoders are plugins, found through the application object.
    static int n = 1;
    static char* args[] = {(*argv)[0], nullptr};
    (void)argc;
    new QCoreApplication(n, args);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const swf::ReadResult read = swf::ReadSwf(fuzz::Bytes(data, size));
    if (!read.movie) {
        FUZZ_CHECK(read.error != swf::ReadError::None);
        return 0;
    }
    const auto& movie = read.movie;
    SwfPainter painter(movie);
    const bool drawable = painter.prepare();
    swf::Playhead playhead(movie);
    QImage canvas(64, 48, QImage::Format_ARGB32_Premultiplied);
    auto paint = [&] {
        if (!drawable) return;
        QPainter p(&canvas);
        painter.paint(p, playhead, QRectF(canvas.rect()));
    };

    std::vector<swf::SoundEvent> sounds;
    const int frames = movie->frames();
    for (int i = 0; i < kFramesPlayed && playhead.advance(&sounds); ++i) {
        FUZZ_CHECK(playhead.frame() == i);
        (void)playhead.drawList();
        if (i == 0 || i == 1 || i == frames - 1) paint();
    }
    FUZZ_CHECK(playhead.frame() == std::min(frames, kFramesPlayed) - 1);
    if (frames > 0 && drawable) {
        playhead.seek(std::min(frames, kFramesPlayed) / 2);
        (void)painter.render(playhead, 40);
    }
    playhead.rewind();
    FUZZ_CHECK(playhead.frame() == -1);
    paint();
    return 0;
}
