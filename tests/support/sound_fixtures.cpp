/*
 * Builds test sounds as interleaved 16-bit samples and moves them between memory, files and SDL's
 * audio drivers. The generators fill a Samples vector frame by frame, putting the same value in
 * every channel. The writers go through libsndfile, a WAV image assembled by hand, or raw
 * host-order bytes. AudioDriver changes environment variables that engines read when they start
 * and restores them when it is destroyed. Heard turns a raw stereo capture back into its
 * non-silent frames.
 */
#include "support/sound_fixtures.h"

#include <sndfile.h>

#include <QFile>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

namespace velmora::testing {

Samples Ramp(int frames, int channels, int sign, int period) {
    Samples s(static_cast<std::size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            s[static_cast<std::size_t>(i) * channels + c] =
                static_cast<std::int16_t>(sign * (i % period + 1));
        }
    }
    return s;
}

Samples Tone(int frames, int channels, int rate, double frequency, int peak) {
    Samples s(static_cast<std::size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(
            std::lround(peak * std::sin(2 * M_PI * frequency * i / rate)));
        for (int c = 0; c < channels; ++c) s[static_cast<std::size_t>(i) * channels + c] = v;
    }
    return s;
}

Samples Voice(int rate, int channels, double seconds, const std::function<double(double)>& hz,
              int peak, bool missingFundamental) {
    const auto frames = static_cast<std::size_t>(rate * seconds);
    std::vector<double> mono(frames);
    double phase = 0, top = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        // hz gets the position as a fraction of the clip: 0 at the first frame and just under 1 at
        // the last.
        const double f0 = hz(static_cast<double>(i) / static_cast<double>(frames));
        // Phase is accumulated frame by frame, so a gliding pitch stays continuous instead of
        // jumping.
        phase += 2 * M_PI * f0 / rate;
        double v = 0;
        // A 200 Hz voice gets harmonics 1 to 19, or 2 to 19 without its fundamental, since 20 ×
        // 200 reaches 4000.
        for (int k = missingFundamental ? 2 : 1; k * f0 < 4000; ++k) {
            const double f = k * f0;
            // Each harmonic's 1/k weight is lifted by up to 3 near 700 Hz and by up to 2 near 1200
            // Hz.
            const double formants = 1 + 3 * std::exp(-std::pow((f - 700) / 250, 2)) +
                                    2 * std::exp(-std::pow((f - 1200) / 300, 2));
            v += formants / k * std::sin(k * phase);
        }
        const double t = static_cast<double>(i) / rate, fade = 0.02;
        // At 48 kHz, frame 480 (t = 10 ms) is at half level on the way in.
        const double edge = std::min({1.0, t / fade, (seconds - t) / fade});
        mono[i] = v * edge;
        top = std::max(top, std::abs(mono[i]));
    }
    Samples s(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        // Dividing by the loudest mono value makes the loudest frame exactly ±peak.
        const auto v = static_cast<std::int16_t>(std::lround(mono[i] / top * peak));
        for (int c = 0; c < channels; ++c)
            s[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = v;
    }
    return s;
}

Samples Silence(int rate, int channels, double seconds) {
    return Samples(static_cast<std::size_t>(rate * seconds) * static_cast<std::size_t>(channels),
                   0);
}

Samples WhiteNoise(int rate, int channels, double seconds, double rms, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> normal(0, rms);
    Samples s(static_cast<std::size_t>(rate * seconds) * static_cast<std::size_t>(channels));
    for (auto& v : s)
        v = static_cast<std::int16_t>(std::clamp(std::lround(normal(random)), -32768L, 32767L));
    return s;
}

namespace {

bool WriteSound(const QString& path, int format, int rate, int channels, const Samples& samples) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f) return false;
    // A middling MP3 bit rate, like the course's own sounds.
    double quality = 0.4;
    sf_command(f, SFC_SET_COMPRESSION_LEVEL, &quality, sizeof quality);
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    bool ok = false;
    if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG) {
        // libsndfile 1.2's MP3 encoder mangles interleaved 16-bit stereo; floats go through.
        std::vector<float> f32(samples.size());
        // Scaling by 1/32768 maps the 16-bit range onto -1 up to just under 1.
        for (std::size_t i = 0; i < samples.size(); ++i) f32[i] = samples[i] / 32768.0f;
        ok = sf_writef_float(f, f32.data(), frames) == frames;
    } else {
        ok = sf_writef_short(f, samples.data(), frames) == frames;
    }
    // The file is closed even after a short write, and both the write and the close must succeed.
    return sf_close(f) == 0 && ok;
}

void Put32(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>(v >> (8 * i)));
}

void Put16(QByteArray& b, std::uint16_t v) {
    b.append(static_cast<char>(v));
    b.append(static_cast<char>(v >> 8));
}

}  // namespace

bool WriteWav(const QString& path, int rate, int channels, const Samples& samples) {
    return WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, rate, channels, samples);
}

bool WriteMp3(const QString& path, int rate, int channels, const Samples& samples) {
    return WriteSound(path, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, rate, channels, samples);
}

QByteArray WavImage(int rate, int channels, const Samples& samples) {
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    QByteArray b("RIFF");
    // The RIFF size counts what follows it: the 36 header bytes from WAVE through the data size,
    // plus the samples.
    Put32(b, 36 + data);
    b.append("WAVEfmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<std::uint16_t>(channels));
    Put32(b, static_cast<std::uint32_t>(rate));
    // For 44100 Hz stereo this gives 176400 bytes per second and 4-byte frames.
    Put32(b, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(b, static_cast<std::uint16_t>(channels * 2));
    Put16(b, 16);
    b.append("data");
    Put32(b, data);
    for (const std::int16_t s : samples) Put16(b, static_cast<std::uint16_t>(s));
    return b;
}

bool WriteRaw(const QString& path, const Samples& samples) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const auto bytes = static_cast<qint64>(samples.size() * sizeof(std::int16_t));
    return f.write(reinterpret_cast<const char*>(samples.data()), bytes) == bytes;
}

Samples ReadRaw(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    // An odd trailing byte is dropped, and a file that cannot be opened gives an empty vector.
    Samples s(static_cast<std::size_t>(bytes.size()) / 2);
    if (!s.empty()) std::memcpy(s.data(), bytes.constData(), s.size() * 2);
    return s;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        // done is checked before the deadline, so a condition that is already true succeeds even
        // with a zero timeout.
        if (std::chrono::steady_clock::now() > end) return false;
        QThread::msleep(5);
    }
    return true;
}

AudioDriver::AudioDriver(const char* driver) {
    set("SDL_AUDIODRIVER", driver);
}

AudioDriver::~AudioDriver() {
    // Restoring in reverse order means a name that was set twice ends with the value it had before
    // the first set.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second.isNull()) {
            unsetenv(it->first.constData());
        } else {
            setenv(it->first.constData(), it->second.constData(), 1);
        }
    }
}

void AudioDriver::set(const char* name, const QByteArray& value) {
    const char* old = std::getenv(name);
    // A null QByteArray records an unset variable, which the destructor removes rather than
    // setting it empty.
    saved_.emplace_back(QByteArray(name), old ? QByteArray(old) : QByteArray());
    setenv(name, value.constData(), 1);
}

void AudioDriver::setOutputFile(const QString& path) {
    set("SDL_DISKAUDIOFILE", QFile::encodeName(path));
}

void AudioDriver::setInputFile(const QString& path) {
    set("SDL_DISKAUDIOFILEIN", QFile::encodeName(path));
}

void AudioDriver::setDelay(int milliseconds) {
    set("SDL_DISKAUDIODELAY", QByteArray::number(milliseconds));
}

std::vector<HeardFrame> Heard(const Samples& raw) {
    std::vector<HeardFrame> heard;
    // An odd final sample is skipped, and a frame is dropped only when both of its channels are 0.
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
        if (raw[i] == 0 && raw[i + 1] == 0) continue;
        heard.push_back(HeardFrame{raw[i], raw[i + 1]});
    }
    return heard;
}

}  // namespace velmora::testing
