// Listens to a sample of the syllable sounds: the pitch contour must show each tone's shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "data_checks.h"
#include "pitch_tracker.h"

namespace velmora::testing {
namespace {

struct Contour {
    double start = 0, middle = 0, end = 0, low = 0, mean = 0;
};

// Averages of the first, middle and last fifth of the voiced contour.
Contour Measure(const QString& name) {
    const Sound sound = DecodeSound(DataPath(QStringLiteral("mp3/%1.mp3").arg(name)));
    const std::vector<double> f = VoicedContour(TrackPitch(sound));
    Contour c;
    if (f.size() < 10) return c;
    // Medians of the first, middle and last quarter: robust against a stray frame.
    const size_t n = f.size(), quarter = std::max<size_t>(1, n / 4);
    auto median = [&](size_t from) {
        std::vector<double> part(f.begin() + long(from), f.begin() + long(from + quarter));
        std::nth_element(part.begin(), part.begin() + long(part.size() / 2), part.end());
        return part[part.size() / 2];
    };
    c.start = median(0);
    c.middle = median(n / 2 - quarter / 2);
    c.end = median(n - quarter);
    c.low = *std::min_element(f.begin(), f.end());
    c.mean = std::accumulate(f.begin(), f.end(), 0.0) / double(n);
    return c;
}

class ToneShape : public ::testing::TestWithParam<const char*> {};

TEST_P(ToneShape, EachToneHasItsContour) {
    const QString s = QString::fromUtf8(GetParam());
    const Contour t1 = Measure(s + QLatin1Char('1')), t2 = Measure(s + QLatin1Char('2')),
                  t3 = Measure(s + QLatin1Char('3')), t4 = Measure(s + QLatin1Char('4'));
    ASSERT_GT(t1.mean, 0);
    ASSERT_GT(t2.mean, 0);
    ASSERT_GT(t3.mean, 0);
    ASSERT_GT(t4.mean, 0);
    // Tone 1: high and level.
    EXPECT_LT(std::abs(t1.end - t1.start) / t1.start, 0.08) << t1.start << " -> " << t1.end;
    EXPECT_GT(t1.mean, t3.mean * 1.3);
    // Tone 2: rising.
    EXPECT_GT(t2.end, t2.start * 1.2) << t2.start << " -> " << t2.end;
    // Tone 3: low, dipping in the middle and rising again.
    EXPECT_LT(t3.middle, t3.start * 0.92) << t3.start << " / " << t3.middle;
    EXPECT_LT(t3.middle, t3.end) << t3.middle << " / " << t3.end;
    EXPECT_LT(t3.mean, t2.mean);
    // Tone 4: falling from high.
    EXPECT_LT(t4.end, t4.start * 0.7) << t4.start << " -> " << t4.end;
    EXPECT_GT(t4.start, t1.mean * 0.95);
}

INSTANTIATE_TEST_SUITE_P(Syllables, ToneShape, ::testing::Values("ma", "ba", "yi", "wu", "shi", "guo", "lv", "dong", "nan", "hao"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace velmora::testing
