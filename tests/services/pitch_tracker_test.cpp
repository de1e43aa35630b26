// The pitch tracker on synthesised voices: steady and gliding pitch at the rates the
// program meets, octave-prone sounds, silence and noise, files and recorder images.
#include "services/pitch_tracker.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "services/recorder.h"
#include "services/tone_voices.h"
#include "support/sound_fixtures.h"

namespace velmora::testing {
namespace {

using pitch::PitchTrack;

struct Glide {
    const char* name;
    int rate;
    int channels;
    double fromHz;
    double toHz;
    bool missingFundamental;
};

class PitchGlide : public ::testing::TestWithParam<Glide> {};

// Inside the voice (edges of 40 ms aside) nearly every frame is voiced and within 3 % of
// the true pitch, so no frame jumps an octave; the silence around it stays unvoiced.
TEST_P(PitchGlide, FollowsThePitchWithoutOctaveErrors) {
    const Glide g = GetParam();
    const double lead = 0.2, seconds = 0.8;
    Samples s = Silence(g.rate, g.channels, lead);
    const auto hz = [&](double t) { return g.fromHz * std::pow(g.toHz / g.fromHz, t); };
    const Samples v = Voice(g.rate, g.channels, seconds, hz, 12000, g.missingFundamental);
    s.insert(s.end(), v.begin(), v.end());
    const Samples tail = Silence(g.rate, g.channels, lead);
    s.insert(s.end(), tail.begin(), tail.end());

    const PitchTrack track = Track(s, g.rate, g.channels);
    ASSERT_NEAR(track.seconds(), 2 * lead + seconds, 0.011);
    int inside = 0, good = 0;
    for (std::size_t i = 0; i < track.size(); ++i) {
        const double t = static_cast<double>(i) * pitch::kFrameSeconds - lead;
        if (t < -0.04 || t > seconds + 0.04) {
            EXPECT_FALSE(track.voiced(i)) << "frame " << i << " in the silence";
        } else if (t > 0.04 && t < seconds - 0.04) {
            ++inside;
            const double truth = hz(t / seconds);
            if (track.voiced(i) && std::abs(track.hz[i] / truth - 1) < 0.03)
                ++good;
            else
                ADD_FAILURE() << "frame " << i << ": " << track.hz[i] << " Hz, not " << truth;
        }
    }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(good, inside);
}

INSTANTIATE_TEST_SUITE_P(Voices, PitchGlide,
                         ::testing::Values(Glide{"LowMaleRecorder", 44100, 2, 85, 85, false},
                                           Glide{"HighFemaleRecorder", 44100, 2, 320, 300, false},
                                           Glide{"OctaveFallSyllable", 22050, 1, 260, 130, false},
                                           Glide{"OctaveRise48k", 48000, 2, 110, 220, false},
                                           Glide{"MissingFundamental16k", 16000, 1, 180, 150, true},
                                           Glide{"ChildVoice8k", 8000, 1, 450, 380, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Unvoiced {
    const char* name;
    int channels;
    Samples samples;
};

// Silence, hiss and loud noise of every colour the tracker's low-pass leaves periodic-
// looking hold no voiced frame.
TEST(PitchTracker, SilenceAndNoiseAreUnvoiced) {
    const int rate = 44100;
    Samples rumble = WhiteNoise(rate, 1, 3, 6000, 3);
    // Integrated and leaky: noise with most of its power at the lowest frequencies.
    double acc = 0;
    for (auto& v : rumble) {
        acc = 0.98 * acc + v;
        v = static_cast<std::int16_t>(std::clamp(acc / 8, -32768.0, 32767.0));
    }
    const Unvoiced cases[] = {
        {"digital silence", 2, Silence(rate, 2, 3)},
        {"quiet hiss", 2, WhiteNoise(rate, 2, 3, 10)},
        {"loud white noise", 2, WhiteNoise(rate, 2, 3, 8000, 2)},
        {"rumble", 1, rumble},
    };
    for (const Unvoiced& c : cases) {
        const PitchTrack track = Track(c.samples, rate, c.channels);
        int voiced = 0;
        for (std::size_t i = 0; i < track.size(); ++i) voiced += track.voiced(i);
        EXPECT_EQ(voiced, 0) << c.name;
        EXPECT_FALSE(track.anyVoiced()) << c.name;
    }
}

// Semitones count from the speaker's own middle: a low and a high voice saying the same
// tone give the same contour.
TEST(PitchTracker, SemitonesFromTheSpeakersMiddle) {
    const PitchTrack low = Track(SaySyllable(4, 100), 44100, 2);
    const PitchTrack high = Track(SaySyllable(4, 250), 44100, 2);
    ASSERT_TRUE(low.anyVoiced());
    ASSERT_TRUE(high.anyVoiced());
    EXPECT_NEAR(high.referenceHz / low.referenceHz, 2.5, 0.1);
    int compared = 0;
    for (std::size_t i = 0; i < std::min(low.size(), high.size()); ++i) {
        if (!low.voiced(i) || !high.voiced(i)) continue;
        EXPECT_NEAR(low.semitones(i), high.semitones(i), 0.4) << "frame " << i;
        ++compared;
    }
    EXPECT_GT(compared, 35);
}

// A sound reads the same from a WAV file, an MP3 file and the recorder's WAV image.
TEST(PitchTracker, FilesAndImages) {
    QTemporaryDir dir;
    const Samples mono = SaySyllable(2, 180, 22050, 1);
    const QString wav = dir.filePath(QStringLiteral("ma2.wav"));
    const QString mp3 = dir.filePath(QStringLiteral("ma2.mp3"));
    ASSERT_TRUE(WriteWav(wav, 22050, 1, mono));
    ASSERT_TRUE(WriteMp3(mp3, 22050, 1, mono));
    const PitchTrack direct = Track(mono, 22050, 1);

    Samples stereo = SaySyllable(2, 180);
    std::vector<std::uint8_t> image(recorder::kHeaderBytes + stereo.size() * 2);
    const auto header = recorder::WavHeader(static_cast<std::uint32_t>(image.size() - 8),
                                            static_cast<std::uint32_t>(image.size() - 44));
    std::copy(header.begin(), header.end(), image.begin());
    std::memcpy(image.data() + recorder::kHeaderBytes, stereo.data(), stereo.size() * 2);

    const auto fromWav = pitch::TrackSoundFile(wav);
    const auto fromMp3 = pitch::TrackSoundFile(mp3);
    const auto fromImage = pitch::TrackSoundImage(image.data(), image.size());
    ASSERT_TRUE(fromWav && fromMp3 && fromImage);
    EXPECT_EQ(fromWav->hz, direct.hz);
    for (const PitchTrack* t : {&*fromMp3, &*fromImage}) {
        EXPECT_NEAR(t->referenceHz, direct.referenceHz, direct.referenceHz * 0.02);
        EXPECT_NEAR(t->seconds(), direct.seconds(), 0.06);  // MP3 adds its encoder delay
    }

    const QString junk = dir.filePath(QStringLiteral("junk.mp3"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a sound at all");
    f.close();
    EXPECT_FALSE(pitch::TrackSoundFile(junk));
    EXPECT_FALSE(pitch::TrackSoundFile(dir.filePath(QStringLiteral("missing.wav"))));
    EXPECT_FALSE(pitch::TrackSoundImage(nullptr, 0));
}

}  // namespace
}  // namespace velmora::testing
