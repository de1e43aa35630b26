// How long PlaySoundFile takes from its call until the sound's first samples are handed to
// the output device, with the model waveform measured first as the program does, against
// a plain libsndfile decode of the same file in the same run. Each play and each decode
// gets a file of its own, so no parse is reused across iterations. The last line is the
// worse of the two ratios (goal: at most 1.5).

#include <sndfile.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "services/platform.h"
#include "services/recorder.h"
#include "services/sdl_audio_engine.h"
#include "services/sound.h"

namespace {

using Clock = std::chrono::steady_clock;

// Answers every platform question without a window or user: messages go to stderr and count as Ok,
// so nothing waits for a click. There is no URL opening, the machine is offline, randomBelow gives
// 0, and file dialogs return no path.
class QuietPlatform : public velmora::Platform {
public:
    Button messageBox(const QString& text, const QString&, Icon, int) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return Ok;
    }
    bool openUrl(const QString&) override { return false; }
    std::uint16_t systemLanguageId() override { return 1033; }
    bool isOnline() override { return false; }
    int randomBelow(int) override { return 0; }
    QString getOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString getSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

// A voice-like test sound: a few harmonics with a wandering pitch and a little noise.
bool WriteMp3(const QString& path, int rate, int channels, double seconds) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f) return false;
    // The compression level is set through sf_command before any samples are written.
    double quality = 0.4;
    sf_command(f, SFC_SET_COMPRESSION_LEVEL, &quality, sizeof quality);
    const auto frames = static_cast<std::size_t>(rate * seconds);
    std::vector<float> samples(frames * channels);
    std::mt19937 noise(7);
    std::uniform_real_distribution<float> jitter(-0.02f, 0.02f);
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The phase gathers the frequency of the moment, so the changing pitch has no jumps in the
        // waveform.
        phase += 2 * M_PI * (180 + 40 * std::sin(2 * M_PI * 3 * t)) / rate;
        const float v = static_cast<float>(0.3 * std::sin(phase) + 0.15 * std::sin(2 * phase) +
                                           0.08 * std::sin(3 * phase)) +
                        jitter(noise);
        for (int c = 0; c < channels; ++c) samples[i * channels + c] = v;
    }
    // This succeeds only if every frame was written and the close succeeded.
    const bool ok = sf_writef_float(f, samples.data(), static_cast<sf_count_t>(frames)) ==
                    static_cast<sf_count_t>(frames);
    return sf_close(f) == 0 && ok;
}

// The time includes opening and parsing the file. Samples are read in 4096-frame blocks and thrown
// away, so only decoding is measured.
double PlainDecode(const QString& path) {
    const auto start = Clock::now();
    SF_INFO info{};
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!f) return -1;
    std::vector<short> buffer(4096 * static_cast<std::size_t>(info.channels));
    while (sf_readf_short(f, buffer.data(), 4096) > 0) {
    }
    sf_close(f);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// This works on a copy. For an even count it takes the upper of the two middle values.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Kind {
    const char* label;
    int rate;
    int channels;
    double seconds;
    // runs counts the measured pairs; main makes three more files for the warm-up.
    int runs;
};

}  // namespace

int main() {
    // An overwrite flag of 0 keeps any driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // a real device changes nothing measured here
    QTemporaryDir dir;
    velmora::audio::SdlAudioEngine engine;
    if (!engine.initOutput()) {
        std::puts("no output device");
        return 1;
    }
    QuietPlatform platform;
    velmora::SoundService sound(engine, velmora::ProgramPaths(dir.path() + QLatin1Char('/')));
    velmora::Recorder recorder(sound, platform);
    // PlaySoundFile also measures the model waveform through the recorder, as the program does, so
    // that work is part of the play time.
    sound.ShowModelWaveform = [&] { recorder.ShowModelWaveform(); };

    std::atomic<velmora::audio::Handle> firstHandle{0};
    std::atomic<Clock::rep> firstAt{0};
    // Stores the moment as a count since the clock's epoch, together with the handle, so main can
    // check the time belongs to the sound just started.
    engine.setFirstBlockObserver([&](velmora::audio::Handle h) {
        firstAt = Clock::now().time_since_epoch().count();
        firstHandle = h;
    });

    const Kind kinds[] = {{"syllable (0.6 s MP3, 22050 Hz mono)", 22050, 1, 0.6, 60},
                          {"10-second (MP3, 44100 Hz stereo)", 44100, 2, 10.0, 40}};
    std::printf(
        "sound-start: PlaySoundFile to the first samples handed to the device, against a "
        "plain libsndfile decode of the same file (SDL driver %s)\n",
        std::getenv("SDL_AUDIODRIVER"));
    double worst = 0;
    for (const Kind& kind : kinds) {
        const int files = kind.runs + 3;
        // The source is written again for each kind, and every index gets its own play and decode
        // copy.
        const QString source = dir.filePath(QStringLiteral("source.mp3"));
        if (!WriteMp3(source, kind.rate, kind.channels, kind.seconds)) {
            std::puts("cannot write the test sound");
            return 1;
        }
        for (int i = 0; i < files; ++i) {
            // Old copies are removed first because QFile::copy does not replace an existing file.
            QFile::remove(dir.filePath(QStringLiteral("play%1.mp3").arg(i)));
            QFile::remove(dir.filePath(QStringLiteral("decode%1.mp3").arg(i)));
            QFile::copy(source, dir.filePath(QStringLiteral("play%1.mp3").arg(i)));
            QFile::copy(source, dir.filePath(QStringLiteral("decode%1.mp3").arg(i)));
        }
        std::vector<double> plays;
        std::vector<double> decodes;
        std::vector<double> ratios;  // each play against the decode just before it
        for (int i = 0; i < files; ++i) {
            // The decode comes just before the play it is paired with in the ratio.
            const double decode = PlainDecode(dir.filePath(QStringLiteral("decode%1.mp3").arg(i)));
            // Clearing the handle keeps a first block from the previous play from passing the
            // check below.
            firstHandle = 0;
            const auto start = Clock::now();
            sound.PlaySoundFile(dir.filePath(QStringLiteral("play%1.mp3").arg(i)));
            // The first block has to reach the device before PlaySoundFile returns; otherwise the
            // run stops with an error.
            if (sound.CurrentSound == 0 || firstHandle != sound.CurrentSound) {
                std::puts("the sound did not reach the device");
                return 1;
            }
            // Both times are steady_clock durations since the same epoch, so their difference is
            // the start-up time.
            const double play = std::chrono::duration<double, std::milli>(
                                    Clock::duration(firstAt.load()) - start.time_since_epoch())
                                    .count();
            sound.StopCurrentSound();
            // The first three pairs are warm-up, which leaves exactly kind.runs pairs.
            if (i < 3) continue;  // warm-up
            plays.push_back(play);
            decodes.push_back(decode);
            ratios.push_back(play / decode);
        }
        // This is the median of the per-pair ratios, not the ratio of the two medians. The result
        // is only printed, and the exit status does not depend on it.
        const double ratio = Median(ratios);
        worst = std::max(worst, ratio);
        std::printf("%s: play %.3f ms, plain decode %.3f ms, ratio %.2f (medians of %d pairs)\n",
                    kind.label, Median(plays), Median(decodes), ratio, kind.runs);
    }
    engine.shutdown();
    std::printf("sound-start ratio (worse of the two, goal <= 1.5): %.2f\n", worst);
    return 0;
}
