// The whole tone analysis of a 5-second recording as the recorder panel runs it after a
// stop (decoding the WAV image, pitch tracking, syllables, judgement, alignment to the
// model), against a plain autocorrelation pitch search over the same signal at its own rate
// in the same run. The last line is the ratio of the medians; the analysis must stay well
// under 50 ms, since it runs on the interface thread.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "services/pitch_tracker.h"
#include "services/recorder.h"
#include "services/tone_judge.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 44100;

// A learner's recording: two syllables (a rise, a fall) with pauses around them, repeated
// to fill five seconds, over a little room noise.
std::vector<std::uint8_t> Recording() {
    const std::size_t frames = 5 * kRate;
    std::vector<std::uint8_t> image(velmora::recorder::kHeaderBytes + frames * 4);
    const auto header = velmora::recorder::WavHeader(static_cast<std::uint32_t>(image.size() - 8),
                                                     static_cast<std::uint32_t>(frames * 4));
    std::copy(header.begin(), header.end(), image.begin());
    std::mt19937 random(5);
    std::normal_distribution<double> noise(0, 60);
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = std::fmod(static_cast<double>(i) / kRate, 1.25);
        double v = 0;
        if (t > 0.15 && t < 1.05) {
            const double s = t < 0.55 ? (t - 0.15) / 0.4 : (t - 0.6) / 0.45;
            const double hz = t < 0.55 ? 130 * std::pow(2, (-1 + 5 * s) / 12)
                                       : (t < 0.6 ? 0 : 130 * std::pow(2, (5 - 10 * s) / 12));
            if (hz > 0) {
                phase += 2 * M_PI * hz / kRate;
                for (int k = 1; k * hz < 4000; ++k) v += 3000.0 / k * std::sin(k * phase);
            }
        }
        const auto s = static_cast<std::int16_t>(std::clamp(v + noise(random), -32768.0, 32767.0));
        std::memcpy(image.data() + velmora::recorder::kHeaderBytes + i * 4, &s, 2);
        std::memcpy(image.data() + velmora::recorder::kHeaderBytes + i * 4 + 2, &s, 2);
    }
    return image;
}

// The anchor: for every 10 ms frame, the lag of the largest autocorrelation over 25 ms
// within 65-500 Hz, on the channels' mix at 44100 Hz.
std::vector<double> PlainAutocorrelation(const std::vector<std::uint8_t>& image) {
    const std::size_t frames = (image.size() - velmora::recorder::kHeaderBytes) / 4;
    std::vector<float> x(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        std::int16_t l, r;
        std::memcpy(&l, image.data() + velmora::recorder::kHeaderBytes + i * 4, 2);
        std::memcpy(&r, image.data() + velmora::recorder::kHeaderBytes + i * 4 + 2, 2);
        x[i] = (l + r) / 65536.0f;
    }
    const std::size_t window = kRate / 40, minLag = kRate / 500, maxLag = kRate / 65,
                      hop = kRate / 100;
    std::vector<double> hz;
    for (std::size_t s = 0; s + window + maxLag < frames; s += hop) {
        double best = 0;
        std::size_t lag = 0;
        for (std::size_t l = minLag; l <= maxLag; ++l) {
            float r = 0;
            for (std::size_t j = 0; j < window; ++j) r += x[s + j] * x[s + j + l];
            if (r > best) {
                best = r;
                lag = l;
            }
        }
        hz.push_back(lag ? double(kRate) / double(lag) : 0);
    }
    return hz;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
double Milliseconds(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
    const std::vector<std::uint8_t> image = Recording();
    // The model was analysed when it changed; the recording is aligned to it.
    const std::vector<std::uint8_t> modelImage(
        image.begin(), image.begin() + velmora::recorder::kHeaderBytes + kRate * 4);
    const auto model = velmora::pitch::TrackSoundImage(modelImage.data(), modelImage.size());
    const auto modelSyllables = velmora::tone::Syllables(*model, 2);

    std::vector<double> analyses, anchors;
    std::size_t lines = 0, voiced = 0;
    for (int run = 0; run < 23; ++run) {
        const double analysis = Milliseconds([&] {
            const auto track = velmora::pitch::TrackSoundImage(image.data(), image.size());
            const auto judgement = velmora::tone::JudgeTones(*track, {2, 4});
            std::vector<velmora::tone::Stretch> mine;
            for (const auto& s : judgement.syllables) mine.push_back(s.stretch);
            lines = velmora::tone::AlignedContourLines(*track, mine, modelSyllables).size();
            voiced = static_cast<std::size_t>(
                std::count_if(track->hz.begin(), track->hz.end(), [](float f) { return f > 0; }));
        });
        std::size_t found = 0;
        const double anchor = Milliseconds([&] { found = PlainAutocorrelation(image).size(); });
        if (run < 3 || found == 0) continue;  // warm-up
        analyses.push_back(analysis);
        anchors.push_back(anchor);
    }
    const double a = Median(analyses), p = Median(anchors);
    std::printf(
        "pitch: whole analysis of a 5-second recording (44100 Hz stereo): %.2f ms "
        "(goal: well under 50 ms; %zu voiced frames, %zu contour lines)\n",
        a, voiced, lines);
    std::printf("plain autocorrelation of the same signal: %.2f ms (medians of %zu runs)\n", p,
                analyses.size());
    std::printf("pitch ratio (analysis / plain autocorrelation): %.3f\n", a / p);
    return 0;
}
