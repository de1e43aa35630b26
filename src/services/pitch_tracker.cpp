#include "services/pitch_tracker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "services/sound_file.h"

namespace velmora::pitch {

namespace {

// Pitch is found on a low-passed copy at about 8 kHz: the harmonics that carry the period
// lie below the cut, noise and formants above it stay out, and the search costs a sixth.
constexpr double kCutHz = 1100;
constexpr int kDecimatedRate = 8000;
// A frame is voiced only this loud: within 40 dB of the loudest frame and above the hum of
// a quiet room.
constexpr double kRelativeGateDb = 40;
constexpr double kAbsoluteGateDb = -58;
// Dips of the normalised difference (YIN's d') below the limit are period candidates, at
// most kCandidates per frame; a frame is voiced when its candidate is cheaper than the
// voicing cost. Gliding tones blur the period, so both sit above YIN's usual 0.1-0.2;
// noise stays unvoiced because the path needs runs of cheap frames.
constexpr float kCandidateLimit = 0.6f;
constexpr float kVoicingCost = 0.55f;
constexpr std::size_t kCandidates = 4;
// Path costs: switching voicing on or off, and a jump by one octave between frames. A
// real voice glides a few semitones per frame at most; octave jumps are tracking errors.
constexpr float kVoicingSwitchCost = 0.2f;
constexpr float kOctaveJumpCost = 1.2f;
// Longer lags cost a little more, so a period is preferred to its multiples.
constexpr float kLagCost = 0.08f;
// Voiced runs shorter than this are dropped as stray frames.
constexpr int kShortestRun = 4;

class LowPass {
public:
    LowPass(double cutHz, double rate, double q) {
        const double w = 2 * M_PI * cutHz / rate;
        const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
        const double a0 = 1 + alpha;
        b0_ = (1 - c) / 2 / a0;
        b1_ = (1 - c) / a0;
        a1_ = -2 * c / a0;
        a2_ = (1 - alpha) / a0;
    }
    double run(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b0_ * x - a2_ * y;
        return y;
    }

private:
    double b0_, b1_, a1_, a2_;
    double z1_ = 0, z2_ = 0;
};

struct Candidate {
    float hz = 0;
    float cost = 0;
};

double Db(double meanSquare) {
    return meanSquare > 1e-10 ? 10 * std::log10(meanSquare) : -100;
}

// The squared difference of a window and the same window `lag` samples later, for every
// lag 1..maxLag; eight partial sums let the compiler use vector registers.
void Differences(const float* w, int width, int maxLag, float* d) {
    for (int lag = 1; lag <= maxLag; ++lag) {
        std::array<float, 8> s{};
        const float* b = w + lag;
        for (int j = 0; j < width; j += 8) {
            for (int k = 0; k < 8; ++k) {
                const float diff = w[j + k] - b[j + k];
                s[k] += diff * diff;
            }
        }
        d[lag] = ((s[0] + s[1]) + (s[2] + s[3])) + ((s[4] + s[5]) + (s[6] + s[7]));
    }
}

// The period candidates of one frame: the local minima of the cumulative-mean-normalised
// difference, each refined between samples by a parabola.
std::vector<Candidate> FrameCandidates(const float* w, int width, int minLag, int maxLag,
                                       double rate, std::vector<float>& d, std::vector<float>& dn) {
    Differences(w, width, maxLag, d.data());
    double sum = 0;
    dn[0] = 1;
    for (int lag = 1; lag <= maxLag; ++lag) {
        sum += d[lag];
        dn[lag] = sum > 0 ? static_cast<float>(d[lag] * lag / sum) : 1.0f;
    }
    std::vector<Candidate> found;
    for (int lag = std::max(2, minLag); lag < maxLag; ++lag) {
        if (dn[lag] >= kCandidateLimit || dn[lag] > dn[lag - 1] || dn[lag] > dn[lag + 1]) continue;
        const double a = dn[lag - 1], b = dn[lag], c = dn[lag + 1];
        const double bend = a - 2 * b + c;
        const double shift = bend > 0 ? std::clamp(0.5 * (a - c) / bend, -0.5, 0.5) : 0.0;
        const double depth = b - 0.25 * (a - c) * shift;
        const double period = lag + shift;
        found.push_back({static_cast<float>(rate / period),
                         static_cast<float>(std::max(0.0, depth) + kLagCost * period / maxLag)});
    }
    if (found.size() > kCandidates) {
        std::partial_sort(found.begin(), found.begin() + kCandidates, found.end(),
                          [](const Candidate& x, const Candidate& y) { return x.cost < y.cost; });
        found.resize(kCandidates);
    }
    return found;
}

// The cheapest path through the frames' candidates and the unvoiced state: cheap
// candidates, few voicing switches, no leaps in pitch.
std::vector<float> BestPath(const std::vector<std::vector<Candidate>>& frames) {
    const std::size_t n = frames.size();
    std::vector<float> hz(n, 0);
    if (n == 0) return hz;
    constexpr std::size_t kUnvoiced = kCandidates;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Each frame's states: its candidates, then the unvoiced state at index kUnvoiced.
    std::vector<std::array<float, kCandidates + 1>> cost(n);
    std::vector<std::array<std::uint8_t, kCandidates + 1>> from(n);
    auto stateCost = [&](std::size_t i, std::size_t s) {
        if (s == kUnvoiced) return kVoicingCost;
        return s < frames[i].size() ? frames[i][s].cost : kInf;
    };
    for (std::size_t s = 0; s <= kUnvoiced; ++s) cost[0][s] = stateCost(0, s);
    for (std::size_t i = 1; i < n; ++i) {
        for (std::size_t s = 0; s <= kUnvoiced; ++s) {
            const float local = stateCost(i, s);
            float best = kInf;
            std::uint8_t bestFrom = kUnvoiced;
            if (local < kInf) {
                for (std::size_t p = 0; p <= kUnvoiced; ++p) {
                    if (cost[i - 1][p] == kInf) continue;
                    float step = 0;
                    const bool wasVoiced = p != kUnvoiced, isVoiced = s != kUnvoiced;
                    if (wasVoiced != isVoiced) {
                        step = kVoicingSwitchCost;
                    } else if (isVoiced) {
                        step = kOctaveJumpCost *
                               std::abs(std::log2(frames[i][s].hz / frames[i - 1][p].hz));
                    }
                    if (cost[i - 1][p] + step < best) {
                        best = cost[i - 1][p] + step;
                        bestFrom = static_cast<std::uint8_t>(p);
                    }
                }
            }
            cost[i][s] = best + local;
            from[i][s] = bestFrom;
        }
    }
    std::size_t s = static_cast<std::size_t>(
        std::min_element(cost[n - 1].begin(), cost[n - 1].end()) - cost[n - 1].begin());
    for (std::size_t i = n; i-- > 0;) {
        hz[i] = s == kUnvoiced ? 0.0f : frames[i][s].hz;
        s = from[i][s];
    }
    return hz;
}

// Drops voiced runs too short to be speech and smooths the rest with a five-frame median,
// which takes out single-frame slips without flattening a glide.
void CleanRuns(std::vector<float>& hz) {
    const std::size_t n = hz.size();
    std::vector<float> out = hz;
    for (std::size_t i = 0; i < n;) {
        if (hz[i] <= 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && hz[end] > 0) ++end;
        if (end - i < static_cast<std::size_t>(kShortestRun)) {
            std::fill(out.begin() + static_cast<long>(i), out.begin() + static_cast<long>(end),
                      0.0f);
        } else {
            for (std::size_t k = i; k < end; ++k) {
                const std::size_t lo = k >= i + 2 ? k - 2 : i, hi = std::min(end, k + 3);
                std::array<float, 5> w{};
                const std::size_t m = hi - lo;
                std::copy(hz.begin() + static_cast<long>(lo), hz.begin() + static_cast<long>(hi),
                          w.begin());
                std::nth_element(w.begin(), w.begin() + static_cast<long>(m / 2),
                                 w.begin() + static_cast<long>(m));
                out[k] = w[m / 2];
            }
        }
        i = end;
    }
    hz.swap(out);
}

double Median(std::vector<float> values) {
    if (values.empty()) return 0;
    const auto mid = values.begin() + static_cast<long>(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

}  // namespace

double PitchTrack::semitones(std::size_t frame) const {
    if (!voiced(frame) || referenceHz <= 0) return 0;
    return 12 * std::log2(hz[frame] / referenceHz);
}

PitchTrack TrackPitch(const float* samples, std::size_t count, int rate,
                      const TrackerOptions& options) {
    PitchTrack track;
    if (!samples || rate < 4000 || count == 0) return track;
    const double fs = rate;
    const std::size_t frames = static_cast<std::size_t>(std::ceil(count / fs / kFrameSeconds));

    // Loudness per frame over 25 ms around its centre, with the DC taken out first.
    std::vector<double> energy(count + 1, 0.0);
    {
        double prevIn = 0, prevOut = 0;
        const double pole = 1 - 2 * M_PI * 40 / fs;
        for (std::size_t i = 0; i < count; ++i) {
            const double y = samples[i] - prevIn + pole * prevOut;
            prevIn = samples[i];
            prevOut = y;
            energy[i + 1] = energy[i] + y * y;
        }
    }
    const auto half = static_cast<std::size_t>(0.0125 * fs);
    track.levelDb.resize(frames);
    double loudest = -100;
    for (std::size_t i = 0; i < frames; ++i) {
        const auto centre =
            static_cast<std::size_t>(std::llround(static_cast<double>(i) * kFrameSeconds * fs));
        const std::size_t lo = centre > half ? centre - half : 0,
                          hi = std::min(count, centre + half);
        const double ms = hi > lo ? (energy[hi] - energy[lo]) / static_cast<double>(hi - lo) : 0;
        track.levelDb[i] = static_cast<float>(Db(ms));
        loudest = std::max(loudest, static_cast<double>(track.levelDb[i]));
    }
    const double gate = std::max(loudest - kRelativeGateDb, kAbsoluteGateDb);

    // Low-passed (fourth-order Butterworth) and decimated copy.
    const int step = std::max(1, rate / kDecimatedRate);
    const double rd = fs / step;
    const int minLag = std::max(2, static_cast<int>(std::floor(rd / options.maxHz)));
    const int maxLag = static_cast<int>(std::ceil(rd / options.minHz)) + 1;
    const int width = (maxLag + 7) / 8 * 8;
    const int pad = width + maxLag + 8;
    std::vector<float> x(static_cast<std::size_t>(pad), 0.0f);
    x.reserve(count / static_cast<std::size_t>(step) + 2 * static_cast<std::size_t>(pad));
    {
        LowPass a(kCutHz, fs, 0.5412), b(kCutHz, fs, 1.3066);
        for (std::size_t i = 0; i < count; ++i) {
            const double y = b.run(a.run(samples[i]));
            if (i % static_cast<std::size_t>(step) == 0) x.push_back(static_cast<float>(y));
        }
    }
    x.resize(x.size() + static_cast<std::size_t>(pad), 0.0f);

    std::vector<std::vector<Candidate>> candidates(frames);
    std::vector<float> d(static_cast<std::size_t>(maxLag) + 1),
        dn(static_cast<std::size_t>(maxLag) + 1);
    for (std::size_t i = 0; i < frames; ++i) {
        if (track.levelDb[i] < gate) continue;
        const double centre = static_cast<double>(i) * kFrameSeconds * rd;
        const auto start = static_cast<long>(std::llround(centre)) + pad - (width + maxLag) / 2;
        candidates[i] = FrameCandidates(x.data() + start, width, minLag, maxLag, rd, d, dn);
    }

    track.hz = BestPath(candidates);
    CleanRuns(track.hz);
    std::vector<float> voiced;
    for (float f : track.hz)
        if (f > 0) voiced.push_back(f);
    track.referenceHz = Median(voiced);
    return track;
}

PitchTrack TrackPitchPcm16(const std::int16_t* samples, std::size_t frames, int channels, int rate,
                           const TrackerOptions& options) {
    if (!samples || channels <= 0) return {};
    std::vector<float> mono(frames);
    const float scale = 1.0f / (32768.0f * static_cast<float>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        mono[i] = static_cast<float>(sum) * scale;
    }
    return TrackPitch(mono.data(), frames, rate, options);
}

namespace {

std::optional<PitchTrack> TrackDecoder(audio::SoundFile* file, const TrackerOptions& options) {
    if (!file) return std::nullopt;
    const std::size_t channels = static_cast<std::size_t>(file->channels());
    std::vector<std::int16_t> all;
    all.reserve(static_cast<std::size_t>(file->frames()) * channels);
    std::vector<std::int16_t> block(4096 * channels);
    for (;;) {
        const std::int64_t got = file->read(block.data(), 4096);
        if (got <= 0) break;
        all.insert(all.end(), block.begin(),
                   block.begin() + static_cast<long>(static_cast<std::size_t>(got) * channels));
    }
    return TrackPitchPcm16(all.data(), all.size() / channels, file->channels(), file->rate(),
                           options);
}

}  // namespace

std::optional<PitchTrack> TrackSoundFile(const QString& path, const TrackerOptions& options) {
    return TrackDecoder(audio::SoundFile::Open(path).get(), options);
}

std::optional<PitchTrack> TrackSoundImage(const void* data, std::size_t size,
                                          const TrackerOptions& options) {
    return TrackDecoder(audio::SoundFile::OpenMemory(data, size).get(), options);
}

}  // namespace velmora::pitch
