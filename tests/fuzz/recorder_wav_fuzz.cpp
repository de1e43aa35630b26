// The recorder's WAV image: the recording buffer holding any bytes (normally its 44-byte
// header and what the capture device delivered), stopped as a recording stops (sizes
// patched, a stream made from the buffer, its waveform measured), measured live as the
// panel's timer does, and played back through the real audio engine on SDL's dummy driver.
#include <cstdlib>

#include "fuzz_support.h"
#include "services/recorder.h"
#include "services/sdl_audio_engine.h"
#include "services/sound.h"

using namespace velmora;

namespace {

struct Rig {
    audio::SdlAudioEngine engine;
    fuzz::QuietPlatform platform;
    SoundService sound{engine, ProgramPaths(fuzz::ScratchFolder())};
    Recorder recorder{sound, platform};
};

Rig* g_rig = nullptr;

void CheckWaveform(const std::vector<std::uint32_t>& levels) {
    constexpr int kHeight = 60;
    for (const recorder::WaveLine& line : recorder::WaveformLines(levels, kHeight)) {
        FUZZ_CHECK(line.x >= 0 && std::size_t(line.x) < levels.size());
        FUZZ_CHECK(0 <= line.top && line.top < line.bottom && line.bottom <= kHeight);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    g_rig = new Rig;
    if (!g_rig->engine.initOutput()) {
        std::fprintf(stderr, "recorder_wav: no audio output on the dummy driver\n");
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Recorder& rec = g_rig->recorder;
    rec.FreeBuffer();
    if (size > 0) rec.RecordCallback(data, size);

    // The panel's live measurement of a recording under way.
    const Recorder::Tick tick = rec.PosTimerTimer(true);
    FUZZ_CHECK(size == 0 ? tick == Recorder::Tick::Idle : tick != Recorder::Tick::Idle);
    if (tick == Recorder::Tick::Live) CheckWaveform(rec.WaveLevels);

    if (tick != Recorder::Tick::Stopped && size > 0 && rec.StopRecording()) {
        CheckWaveform(rec.WaveLevels);
        rec.imgPlayClick();
    }
    rec.FreeBuffer();
    FUZZ_CHECK(rec.bufferSize() == 0);
    return 0;
}
