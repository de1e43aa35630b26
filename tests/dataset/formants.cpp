/*
 * Tracks the first two formants of a sound file for the data-set tests. DecodeHalfRate turns the
 * file into mono samples at half its rate. TrackFormants then slides 25 ms frames along those
 * samples every 10 ms, pre-emphasises and Hamming-windows each frame, and fits a 12th-order
 * predictor with Lpc. It samples that predictor's all-pole envelope at 512 frequencies from 0 to
 * the half rate's Nyquist and takes the first two local maxima at or above 180 Hz. A frame with
 * fewer than two such peaks gives a zeroed Formants, and a file that cannot be opened gives an
 * empty vector.
 */
#include "formants.h"

#include <cmath>
#include <numbers>

#include "services/sound_file.h"

namespace velmora::testing {

namespace {

// At a 44100 Hz file the half rate is 22050 Hz, which makes the hop 220 samples (220.5 truncated)
// and the window 551.
constexpr double kHopSeconds = 0.01;

// Mono samples at half the file's rate, so the envelope spans the first formants, not the
// fricative noise.
std::vector<double> DecodeHalfRate(const QString& path, double& rate) {
    // rate is written only on success. A file that does not open leaves it as the caller set it
    // and returns no samples.
    std::vector<double> out;
    const auto file = audio::SoundFile::Open(path);
    if (!file) return out;
    const auto channels = static_cast<std::size_t>(file->channels());
    std::vector<double> mono;
    // The buffer holds 4096 frames of interleaved 16-bit samples, and read reports how many frames
    // it filled.
    std::vector<std::int16_t> block(4096 * channels);
    for (std::int64_t got; (got = file->read(block.data(), 4096)) > 0;) {
        for (std::int64_t i = 0; i < got; ++i) {
            double sum = 0;
            for (std::size_t c = 0; c < channels; ++c)
                sum += block[static_cast<std::size_t>(i) * channels + c];
            // Channels are summed, scaled by 1/32768 and averaged, which puts each mono sample in
            // [-1, 1).
            mono.push_back(sum / 32768.0 / static_cast<double>(channels));
        }
    }
    // Averaging each pair of samples halves the rate. An odd last sample is dropped.
    for (std::size_t i = 0; i + 1 < mono.size(); i += 2) out.push_back((mono[i] + mono[i + 1]) / 2);
    rate = file->rate() / 2.0;
    return out;
}

// Linear-prediction coefficients a[0..order] (a[0] = 1) by Levinson-Durbin.
std::vector<double> Lpc(const std::vector<double>& frame, int order) {
    // The autocorrelation r[k] of the frame is computed at lags 0 to order.
    std::vector<double> r(size_t(order) + 1, 0.0);
    for (int k = 0; k <= order; ++k)
        for (size_t i = size_t(k); i < frame.size(); ++i)
            r[size_t(k)] += frame[i] * frame[i - size_t(k)];
    std::vector<double> a(size_t(order) + 1, 0.0);
    a[0] = 1;
    // The slight bias keeps a silent frame from dividing by zero. With r all 0, err is 1e-12, acc
    // is 0, so every k is 0 and a stays 1, 0, 0, ….
    double err = r[0] * (1 + 1e-9) + 1e-12;
    for (int i = 1; i <= order; ++i) {
        double acc = r[size_t(i)];
        for (int j = 1; j < i; ++j) acc += a[size_t(j)] * r[size_t(i - j)];
        const double k = -acc / err;
        // The update works on a copy so that every term reads the coefficients of the previous
        // order.
        std::vector<double> next = a;
        for (int j = 1; j < i; ++j) next[size_t(j)] = a[size_t(j)] + k * a[size_t(i - j)];
        next[size_t(i)] = k;
        a = next;
        // The prediction error shrinks by 1 − k² at each order.
        err *= (1 - k * k);
    }
    return a;
}

}  // namespace

std::vector<Formants> TrackFormants(const QString& path) {
    std::vector<Formants> out;
    double rate = 0;
    const std::vector<double> y = DecodeHalfRate(path, rate);
    // A rate of 0 means decoding failed, which gives an empty track.
    if (rate <= 0) return out;
    const size_t win = size_t(rate * 0.025), hop = size_t(rate * kHopSeconds);
    const int order = 12;
    const int bins = 512;
    std::vector<double> frame(win), env(bins);
    // Frame i starts at i × hop. A file shorter than one window yields no frames.
    for (size_t s = 0; s + win <= y.size(); s += hop) {
        for (size_t i = 0; i < win; ++i) {
            // Pre-emphasis with 0.97 tilts the spectrum upward. The very first sample has no
            // predecessor and passes unchanged.
            const double pre = y[s + i] - (s + i > 0 ? 0.97 * y[s + i - 1] : 0.0);
            // The Hamming window tapers the frame's edges.
            frame[i] =
                pre * (0.54 - 0.46 * std::cos(2 * std::numbers::pi * double(i) / double(win - 1)));
        }
        const std::vector<double> a = Lpc(frame, order);
        for (int b = 0; b < bins; ++b) {
            // Bin b stands for the angle π·b/512, and the envelope is 1/|A(e^{jw})|². The tiny
            // constant avoids a division by zero.
            const double w = std::numbers::pi * b / bins;
            double re = 0, im = 0;
            for (int k = 0; k <= order; ++k) {
                re += a[size_t(k)] * std::cos(w * k);
                im -= a[size_t(k)] * std::sin(w * k);
            }
            env[size_t(b)] = 1.0 / (re * re + im * im + 1e-18);
        }
        Formants f;
        int found = 0;
        for (size_t b = 1; b + 1 < env.size() && found < 2; ++b) {
            // The bin's frequency is b × (rate/2)/512. At a 22050 Hz half rate, bin 10 is about
            // 215 Hz.
            const double hz = rate / 2 * double(b) / double(env.size());
            // Peaks below 180 Hz are ignored. A bin equal to a neighbour still counts as a peak.
            if (hz < 180 || env[b] < env[b - 1] || env[b] < env[b + 1]) continue;
            (found++ == 0 ? f.f1 : f.f2) = hz;
        }
        out.push_back(found == 2 ? f : Formants{});
    }
    return out;
}

}  // namespace velmora::testing
