#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace velmora::testing {

// Interleaved 16-bit samples.
using Samples = std::vector<std::int16_t>;

// A ramp that names each frame: frame i holds sign × (i mod period + 1) in every channel,
// so a frame never reads 0 and its position can be read back from the device output.
Samples Ramp(int frames, int channels, int sign = 1, int period = 20000);
// A sine tone of the given frequency and peak.
Samples Tone(int frames, int channels, int rate, double frequency, int peak);

// A sung open vowel whose pitch follows hz(t), t running from 0 to 1 over `seconds`:
// harmonics up to 4 kHz shaped by two formants, faded in and out over 20 ms. A missing
// fundamental leaves out the first harmonic, as a telephone line does.
Samples Voice(int rate, int channels, double seconds, const std::function<double(double)>& hz,
              int peak = 12000, bool missingFundamental = false);
// Digital silence.
Samples Silence(int rate, int channels, double seconds);
// White noise of the given RMS level (a fixed seed, so every run hears the same).
Samples WhiteNoise(int rate, int channels, double seconds, double rms, unsigned seed = 1);

bool WriteWav(const QString& path, int rate, int channels, const Samples& samples);
bool WriteMp3(const QString& path, int rate, int channels, const Samples& samples);
// A 16-bit PCM WAV image in memory.
QByteArray WavImage(int rate, int channels, const Samples& samples);
bool WriteRaw(const QString& path, const Samples& samples);
Samples ReadRaw(const QString& path);

// Polls until `done` is true or the timeout passes; true when it became true.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Chooses SDL's audio driver (and the disk driver's files) for the engines started while
// it lives; the previous environment comes back afterwards.
class AudioDriver {
public:
    explicit AudioDriver(const char* driver);
    ~AudioDriver();
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

    // The disk driver writes what is played here and reads what is recorded from there.
    void setOutputFile(const QString& path);
    void setInputFile(const QString& path);
    // Milliseconds the disk driver waits per device buffer (default: real time).
    void setDelay(int milliseconds);

private:
    void set(const char* name, const QByteArray& value);
    std::vector<std::pair<QByteArray, QByteArray>> saved_;  // name, value ("\0" = unset)
};

// The frames of a raw 16-bit stereo capture of the device output, silence dropped:
// what the listener heard, in order.
struct HeardFrame {
    int left = 0;
    int right = 0;
};
std::vector<HeardFrame> Heard(const Samples& raw);

}  // namespace velmora::testing
