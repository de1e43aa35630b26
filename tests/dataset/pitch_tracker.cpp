/*
 * Decodes a sound file to mono samples and measures it frame by frame: pitch by normalised
 * autocorrelation, root-mean-square level, and the first two formants from the peaks of a
 * linear-prediction envelope. TrackPitch and FrameLevels share a 20 ms window and the caller's
 * hop, so their frame indexes agree from the start. TrackFormants works inside EachEnvelope's
 * callback, which halves the rate, pre-emphasises and windows each 25 ms frame, and hands Lpc's
 * envelope on. VoicedContour then cleans a pitch track by dropping unvoiced, isolated and
 * octave-shifted frames.
 */
#include "pitch_tracker.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace velmora::testing {

// A file that cannot be opened gives a Sound with rate 0, which every function below treats as
// empty input; channels are averaged into one sample per frame.
Sound DecodeSound(const QString& path) {
    Sound sound;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    if (!file) return sound;
    // Interleaved buffer of channels times frames floats; only the frames actually read are kept
    // below.
    std::vector<float> frames(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    sound.rate = info.samplerate;
    sound.samples.resize(static_cast<size_t>(read));
    for (sf_count_t i = 0; i < read; ++i) {
        float sum = 0;
        for (int c = 0; c < info.channels; ++c) sum += frames[static_cast<size_t>(i * info.channels + c)];
        sound.samples[static_cast<size_t>(i)] = sum / static_cast<float>(info.channels);
    }
    return sound;
}

std::vector<double> TrackPitch(const Sound& sound, double minHz, double maxHz, double hopSeconds) {
    std::vector<double> track;
    if (sound.rate <= 0) return track;
    const auto& x = sound.samples;
    // Example at 44100 Hz with the defaults: win = 882, hop = 220, minLag = 147 (300 Hz), maxLag =
    // 490 (90 Hz).
    const size_t win = static_cast<size_t>(sound.rate * 0.02);
    const size_t hop = static_cast<size_t>(sound.rate * hopSeconds);
    const size_t minLag = static_cast<size_t>(sound.rate / maxHz);
    const size_t maxLag = static_cast<size_t>(sound.rate / minHz);
    // A frame is taken only while its window plus the longest lag fits, so the last samples of a
    // sound produce no entry.
    for (size_t s = 0; s + win + maxLag < x.size(); s += hop) {
        double e0 = 0;
        for (size_t i = 0; i < win; ++i) e0 += double(x[s + i]) * x[s + i];
        // A mean square below 1e-5 (an RMS of about 0.003) counts as silence; pushing 0 keeps one
        // entry per frame.
        if (e0 / double(win) < 1e-5) {
            track.push_back(0);
            continue;
        }
        std::vector<double> r(maxLag + 1, 0.0);
        double best = 0;
        for (size_t lag = minLag; lag <= maxLag; ++lag) {
            double c = 0, e1 = 0;
            for (size_t i = 0; i < win; ++i) {
                c += double(x[s + i]) * x[s + i + lag];
                e1 += double(x[s + i + lag]) * x[s + i + lag];
            }
            // Normalised correlation between the window and its lagged copy, in the range -1 to 1;
            // the small constant avoids dividing by zero when the lagged part is silent.
            r[lag] = c / std::sqrt(e0 * e1 + 1e-12);
            best = std::max(best, r[lag]);
        }
        // No lag reaching 0.4 means no clear period.
        if (best < 0.4) {
            track.push_back(0);
            continue;
        }
        // The shortest lag that is nearly as periodic as the best one: avoids octave errors.
        size_t chosen = 0;
        // The scan skips minLag and maxLag because it needs both neighbours; if no interior local
        // peak reaches 90 % of the best, chosen stays 0 and the frame reads as unvoiced.
        for (size_t lag = minLag + 1; lag < maxLag; ++lag) {
            if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
                chosen = lag;
                break;
            }
        }
        track.push_back(chosen ? double(sound.rate) / double(chosen) : 0);
    }
    return track;
}

// Runs while a whole window fits, so it can return more frames than TrackPitch, whose loop also
// needs maxLag samples past the window.
std::vector<double> FrameLevels(const Sound& sound, double hopSeconds) {
    std::vector<double> out;
    if (sound.rate <= 0) return out;
    const size_t win = static_cast<size_t>(sound.rate * 0.02);
    const size_t hop = static_cast<size_t>(sound.rate * hopSeconds);
    const auto& x = sound.samples;
    for (size_t s = 0; s + win <= x.size(); s += hop) {
        double e = 0;
        for (size_t i = 0; i < win; ++i) e += double(x[s + i]) * x[s + i];
        out.push_back(std::sqrt(e / double(win)));
    }
    return out;
}

namespace {

// Linear-prediction coefficients a[0..order] (a[0] = 1) by Levinson-Durbin.
std::vector<double> Lpc(const std::vector<double>& frame, int order) {
    // Autocorrelation of the frame at lags 0 to order.
    std::vector<double> r(size_t(order) + 1, 0.0);
    for (int k = 0; k <= order; ++k)
        for (size_t i = size_t(k); i < frame.size(); ++i) r[size_t(k)] += frame[i] * frame[i - size_t(k)];
    std::vector<double> a(size_t(order) + 1, 0.0);
    a[0] = 1;
    // The slightly raised r[0] and the tiny floor keep the first division finite for an all-zero
    // frame, where acc is 0 and every k becomes 0.
    double err = r[0] * (1 + 1e-9) + 1e-12;
    for (int i = 1; i <= order; ++i) {
        double acc = r[size_t(i)];
        for (int j = 1; j < i; ++j) acc += a[size_t(j)] * r[size_t(i - j)];
        const double k = -acc / err;
        // The update reads a[i - j] while writing a[j], so it works on a copy; in place it would
        // mix old and new coefficients.
        std::vector<double> next = a;
        for (int j = 1; j < i; ++j) next[size_t(j)] = a[size_t(j)] + k * a[size_t(i - j)];
        next[size_t(i)] = k;
        a = next;
        err *= (1 - k * k);
    }
    return a;
}

}  // namespace

std::vector<Formants> TrackFormants(const Sound& sound, double hopSeconds) {
    std::vector<Formants> out;
    if (sound.rate <= 0) return out;
    // Half the sound's rate, matching the signal EachEnvelope builds.
    const double rate = sound.rate / 2.0;
    EachEnvelope(sound, hopSeconds, [&](size_t, const std::vector<double>& env) {
        Formants f;
        int found = 0;
        for (size_t b = 1; b + 1 < env.size() && found < 2; ++b) {
            // The 512 bins span 0 to rate/2; at 44100 Hz, rate is 22050 and each bin is about 21.5
            // Hz wide, so the 180 Hz limit lies near bin 9.
            const double hz = rate / 2 * double(b) / double(env.size());
            // A bin counts as a peak when it is not below either neighbour; the first two such
            // bins at 180 Hz or above become F1 and F2.
            if (hz < 180 || env[b] < env[b - 1] || env[b] < env[b + 1]) continue;
            (found++ == 0 ? f.f1 : f.f2) = hz;
        }
        out.push_back(found == 2 ? f : Formants{});
    });
    return out;
}

void EachEnvelope(const Sound& sound, double hopSeconds, const std::function<void(size_t, const std::vector<double>&)>& fn) {
    if (sound.rate <= 0) return;
    // Halve the rate so the envelope spans the first formants, not the fricative noise.
    std::vector<double> y;
    // Averaging each pair of samples halves the rate; an odd last sample is dropped.
    for (size_t i = 0; i + 1 < sound.samples.size(); i += 2) y.push_back((double(sound.samples[i]) + sound.samples[i + 1]) / 2);
    const double rate = sound.rate / 2.0;
    const size_t win = size_t(rate * 0.025), hop = size_t(rate * hopSeconds);
    const int order = 12;
    const int bins = 512;
    for (size_t s = 0; s + win <= y.size(); s += hop) {
        std::vector<double> frame(win);
        for (size_t i = 0; i < win; ++i) {
            // Pre-emphasis lifts the higher frequencies, using the previous sample even across
            // frame starts; the Hamming window then tapers the frame's edges.
            const double pre = y[s + i] - (s + i > 0 ? 0.97 * y[s + i - 1] : 0.0);
            frame[i] = pre * (0.54 - 0.46 * std::cos(2 * std::numbers::pi * double(i) / double(win - 1)));
        }
        const std::vector<double> a = Lpc(frame, order);
        std::vector<double> env(bins);
        // Evaluates 1 / |A(e^jw)|² at 512 frequencies from 0 up to just below half the halved
        // rate; the gain is left out, so only the shape counts.
        for (int b = 0; b < bins; ++b) {
            const double w = std::numbers::pi * b / bins;
            double re = 0, im = 0;
            for (int k = 0; k <= order; ++k) {
                re += a[size_t(k)] * std::cos(w * k);
                im -= a[size_t(k)] * std::sin(w * k);
            }
            env[size_t(b)] = 1.0 / (re * re + im * im + 1e-18);
        }
        // s runs from 0 in steps of hop, so s / hop is the frame index.
        fn(s / hop, env);
    }
}

std::vector<double> VoicedContour(const std::vector<double>& track) {
    // A frame counts when a neighbour agrees with it within 12 %: lone frames are errors.
    auto agrees = [&](size_t i, size_t j) { return track[j] > 0 && std::abs(track[j] - track[i]) < 0.12 * track[i]; };
    std::vector<double> voiced;
    for (size_t i = 0; i < track.size(); ++i)
        if (track[i] > 0 && ((i > 0 && agrees(i, i - 1)) || (i + 1 < track.size() && agrees(i, i + 1))))
            voiced.push_back(track[i]);
    // With fewer than five frames no median filtering is done.
    if (voiced.size() < 5) return voiced;
    std::vector<double> sorted = voiced;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const double median = sorted[sorted.size() / 2];
    std::vector<double> out;
    for (double f : voiced)
        if (f > median * 0.55 && f < median * 1.8) out.push_back(f);
    return out;
}

}  // namespace velmora::testing
