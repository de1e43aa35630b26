// The audio engine's file reader: any bytes as an MP3 or WAV file, decoded to the end,
// rewound and decoded again as a replay does.
#include <vector>

#include "fuzz_support.h"
#include "services/sound_file.h"

using namespace velmora;

namespace {

// Decodes at most this many frames per pass: a damaged header may claim hours of sound.
constexpr std::int64_t kMostFrames = 1 << 20;

std::vector<std::int16_t> Decode(audio::SoundFile& file, std::int64_t chunk) {
    std::vector<std::int16_t> all;
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(chunk * file.channels()));
    std::int64_t total = 0;
    while (total < kMostFrames) {
        const std::int64_t got = file.read(buffer.data(), chunk);
        FUZZ_CHECK(got >= 0 && got <= chunk);
        if (got == 0) break;
        all.insert(all.end(), buffer.begin(), buffer.begin() + got * file.channels());
        total += got;
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The decoder reads the bytes in place: a copy of exactly the input's size lets the
    // address sanitizer see a read past its end.
    std::vector<std::uint8_t> bytes(data, data + size);
    auto file = audio::SoundFile::OpenMemory(bytes.data(), bytes.size());
    if (!file) return 0;
    FUZZ_CHECK(file->rate() > 0 && file->channels() > 0 && file->frames() >= 0);
    FUZZ_CHECK(file->atStart());
    // Decoding in the mixer's chunks and in one sweep gives the same samples.
    const std::vector<std::int16_t> first = Decode(*file, 441);
    if (file->rewind()) {
        FUZZ_CHECK(file->atStart());
        const std::vector<std::int16_t> again = Decode(*file, 4096);
        const auto frames = static_cast<std::int64_t>(first.size()) / file->channels();
        if (frames < kMostFrames) FUZZ_CHECK(again == first);
    }
    return 0;
}
