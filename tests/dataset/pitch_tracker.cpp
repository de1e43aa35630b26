#include "pitch_tracker.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace velmora::testing {

Sound DecodeSound(const QString& path) {
    Sound sound;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    if (!file) return sound;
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

std::vector<double> TrackPitch(const Sound& sound, double minHz, double maxHz) {
    std::vector<double> track;
    if (sound.rate <= 0) return track;
    const auto& x = sound.samples;
    const size_t win = static_cast<size_t>(sound.rate * 0.02);
    const size_t hop = static_cast<size_t>(sound.rate * 0.005);
    const size_t minLag = static_cast<size_t>(sound.rate / maxHz);
    const size_t maxLag = static_cast<size_t>(sound.rate / minHz);
    for (size_t s = 0; s + win + maxLag < x.size(); s += hop) {
        double e0 = 0;
        for (size_t i = 0; i < win; ++i) e0 += double(x[s + i]) * x[s + i];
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
            r[lag] = c / std::sqrt(e0 * e1 + 1e-12);
            best = std::max(best, r[lag]);
        }
        if (best < 0.4) {
            track.push_back(0);
            continue;
        }
        // The shortest lag that is nearly as periodic as the best one: avoids octave errors.
        size_t chosen = 0;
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

std::vector<double> VoicedContour(const std::vector<double>& track) {
    // A frame counts when a neighbour agrees with it within 12 %: lone frames are errors.
    auto agrees = [&](size_t i, size_t j) { return track[j] > 0 && std::abs(track[j] - track[i]) < 0.12 * track[i]; };
    std::vector<double> voiced;
    for (size_t i = 0; i < track.size(); ++i)
        if (track[i] > 0 && ((i > 0 && agrees(i, i - 1)) || (i + 1 < track.size() && agrees(i, i + 1))))
            voiced.push_back(track[i]);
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
