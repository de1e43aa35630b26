// The tone judge on synthesised syllables: each tone heard as itself in a low and a high
// voice, wrong tones scored low with the right advice, two-syllable words, no voice, the
// tones a file name gives, and the learner's contour laid on the model's timeline.
#include "services/tone_judge.h"

#include <gtest/gtest.h>

#include <cmath>

#include "services/tone_voices.h"
#include "support/sound_fixtures.h"

namespace velmora::testing {
namespace {

using pitch::PitchTrack;
using tone::Feedback;

void Append(Samples& to, const Samples& more) {
    to.insert(to.end(), more.begin(), more.end());
}

struct Said {
    int tone;
    double base;
    double seconds;
};

class EachTone : public ::testing::TestWithParam<Said> {};

// Each tone, said well by a low or a high voice, short or drawn out, is heard as itself
// and scores as good.
TEST_P(EachTone, IsHeardAsItselfAndScoresWell) {
    const Said s = GetParam();
    const tone::Judgement j =
        tone::JudgeTones(Track(SaySyllable(s.tone, s.base, 44100, 2, s.seconds)), {s.tone});
    ASSERT_TRUE(j.voiced);
    ASSERT_EQ(j.syllables.size(), 1u);
    EXPECT_EQ(j.syllables[0].heard, s.tone);
    EXPECT_GE(j.syllables[0].score, 75);
    EXPECT_EQ(tone::FeedbackText(j.syllables[0].feedback),
              QStringLiteral("Tone %1: good").arg(s.tone));
}

std::vector<Said> AllSaid() {
    std::vector<Said> all;
    for (int t = 1; t <= 4; ++t)
        for (double base : {100.0, 250.0})
            for (double seconds : {0.3, 0.6}) all.push_back({t, base, seconds});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Voices, EachTone, ::testing::ValuesIn(AllSaid()), [](const auto& info) {
    return "Tone" + std::to_string(info.param.tone) + "_" + std::to_string(int(info.param.base)) +
           "Hz_" + std::to_string(int(info.param.seconds * 1000)) + "ms";
});

struct Mistake {
    int said;
    int expected;
    const char* advice;
};

// A syllable said in the wrong tone is heard as the tone said, scores below 50, and the
// advice names what the expected tone needs.
TEST(ToneJudge, WrongToneGetsAdvice) {
    const Mistake cases[] = {
        {4, 1, "Tone 1: keep it high and level"},
        {2, 1, "Tone 1: keep it high and level"},
        {1, 2, "Tone 2: rise higher"},
        {3, 2, "Tone 2: rise without a dip"},
        {2, 3, "Tone 3: dip lower"},
        {1, 3, "Tone 3: dip lower"},
        {4, 3, "Tone 3: start low, dip, then rise"},
        {1, 4, "Tone 4: fall further"},
        {2, 4, "Tone 4: fall from high"},
    };
    for (const Mistake& m : cases) {
        const tone::Judgement j = tone::JudgeTones(Track(SaySyllable(m.said, 150)), {m.expected});
        ASSERT_EQ(j.syllables.size(), 1u);
        const auto& s = j.syllables[0];
        EXPECT_EQ(s.heard, m.said) << m.said << " for " << m.expected;
        EXPECT_LT(s.score, 50) << m.said << " for " << m.expected;
        EXPECT_EQ(tone::FeedbackText(s.feedback), QString::fromUtf8(m.advice));
        EXPECT_EQ(j.summary(),
                  QStringLiteral("%1 (%2)").arg(QString::fromUtf8(m.advice)).arg(s.score));
    }
}

// The judgement speaks the interface language, with the brackets and separators of its script.
TEST(ToneJudge, SpeaksTheInterfaceLanguage) {
    struct Case {
        tone::Language language;
        const char* wrong;  // a rise where tone 3 was asked, scored %1
        const char* pair;   // tone 3 and tone 1 both said well, scored %1 and %2
        const char* noVoice;
    };
    const Case cases[] = {
        {tone::Language::English, "Tone 3: dip lower (%1)", "Tone 3: good (%1); Tone 1: good (%2)",
         "No voice heard"},
        {tone::Language::SimplifiedChinese, "第三声：再降低一些（%1）",
         "第三声：很好（%1）；第一声：很好（%2）", "没有听到声音"},
        {tone::Language::TraditionalChinese, "第三聲：再降低一些（%1）",
         "第三聲：很好（%1）；第一聲：很好（%2）", "沒有聽到聲音"},
        {tone::Language::Japanese, "第三声：もっと低く下げましょう（%1）",
         "第三声：よくできました（%1）／第一声：よくできました（%2）", "声が聞こえませんでした"},
    };
    const tone::Judgement wrong = tone::JudgeTones(Track(SaySyllable(2, 150)), {3});
    ASSERT_EQ(wrong.syllables.size(), 1u);
    Samples both = SaySyllable(3, 150, 44100, 2, 0.45);
    Append(both, Silence(44100, 2, 0.08));
    Append(both, SaySyllable(1, 150, 44100, 2, 0.35));
    const tone::Judgement pair = tone::JudgeTones(Track(both), {3, 1});
    ASSERT_EQ(pair.syllables.size(), 2u);
    const tone::Judgement silent = tone::JudgeTones(Track(Silence(44100, 2, 1)), {3});
    for (const Case& c : cases) {
        EXPECT_EQ(wrong.summary(c.language),
                  QString::fromUtf8(c.wrong).arg(wrong.syllables[0].score));
        EXPECT_EQ(
            pair.summary(c.language),
            QString::fromUtf8(c.pair).arg(pair.syllables[0].score).arg(pair.syllables[1].score));
        EXPECT_EQ(silent.summary(c.language), QString::fromUtf8(c.noVoice));
    }
}

// Every text exists in every language: none empty, none left in English.
TEST(ToneJudge, EveryTextIsTranslated) {
    for (int id = static_cast<int>(Feedback::NoVoice);
         id <= static_cast<int>(Feedback::Tone4FromHigh); ++id) {
        const auto feedback = static_cast<Feedback>(id);
        const QString english = tone::FeedbackText(feedback, tone::Language::English);
        EXPECT_FALSE(english.isEmpty()) << id;
        for (tone::Language language :
             {tone::Language::SimplifiedChinese, tone::Language::TraditionalChinese,
              tone::Language::Japanese}) {
            const QString text = tone::FeedbackText(feedback, language);
            EXPECT_FALSE(text.isEmpty()) << id;
            EXPECT_NE(text, english) << id;
            EXPECT_GE(text.front().unicode(), 0x3000)
                << id << " starts in Latin script: " << qPrintable(text);
        }
    }
}

// A 100 Hz and a 250 Hz voice saying the same thing score alike, right tone or wrong.
TEST(ToneJudge, LowAndHighVoicesScoreAlike) {
    for (int said = 1; said <= 4; ++said) {
        for (int expected = 1; expected <= 4; ++expected) {
            const auto low = tone::JudgeTones(Track(SaySyllable(said, 100)), {expected});
            const auto high = tone::JudgeTones(Track(SaySyllable(said, 250)), {expected});
            ASSERT_EQ(low.syllables.size(), 1u);
            ASSERT_EQ(high.syllables.size(), 1u);
            EXPECT_EQ(low.syllables[0].heard, high.syllables[0].heard);
            EXPECT_NEAR(low.syllables[0].score, high.syllables[0].score, 6)
                << said << " for " << expected;
            EXPECT_EQ(low.syllables[0].feedback, high.syllables[0].feedback);
        }
    }
}

TEST(ToneJudge, NothingVoicedIsNotJudged) {
    for (const Samples& s : {Silence(44100, 2, 2), WhiteNoise(44100, 2, 2, 5000)}) {
        for (const std::vector<int>& expected : {std::vector<int>{3}, std::vector<int>{2, 1}}) {
            const tone::Judgement j = tone::JudgeTones(Track(s), expected);
            EXPECT_FALSE(j.voiced);
            EXPECT_TRUE(j.syllables.empty());
            EXPECT_EQ(j.summary(), QStringLiteral("No voice heard"));
        }
    }
}

// Two syllables are found whether a stop consonant parts them or the voice runs through,
// and each is judged against its own tone.
TEST(ToneJudge, TwoSyllables) {
    const int rate = 44100;
    Samples parted = Silence(rate, 2, 0.1);
    Append(parted, Voice(rate, 2, 0.35, TonePitch(3, 140)));
    Append(parted, Silence(rate, 2, 0.09));
    Append(parted, Voice(rate, 2, 0.4, TonePitch(4, 140)));
    Append(parted, Silence(rate, 2, 0.1));

    // One breath: the pitch glides from the first tone's end into the second's start and
    // the loudness dips between them, as over a nasal.
    Samples joined = Silence(rate, 2, 0.1);
    const double first = 0.4, glide = 0.06, second = 0.4, total = first + glide + second;
    const auto f1 = TonePitch(1, 140), f2 = TonePitch(2, 140);
    Samples breath = Voice(rate, 2, total, [&](double t) {
        const double s = t * total;
        if (s < first) return f1(s / first);
        if (s < first + glide) return f1(1) + (f2(0) - f1(1)) * (s - first) / glide;
        return f2((s - first - glide) / second);
    });
    for (std::size_t i = 0; i < breath.size(); ++i) {
        const double s = static_cast<double>(i / 2) / rate;
        const double dip = std::abs(s - first - glide / 2) < 0.05 ? 0.3 : 1.0;
        breath[i] = static_cast<std::int16_t>(breath[i] * dip);
    }
    Append(joined, breath);
    Append(joined, Silence(rate, 2, 0.1));

    struct Case {
        const char* name;
        const Samples& samples;
        std::vector<int> tones;
        double boundary;  // seconds
    };
    for (const Case& c : {Case{"parted", parted, {3, 4}, 0.1 + 0.35 + 0.045},
                          Case{"joined", joined, {1, 2}, 0.1 + first + glide / 2}}) {
        const PitchTrack track = Track(c.samples);
        const auto syllables = tone::Syllables(track, 2);
        ASSERT_EQ(syllables.size(), 2u) << c.name;
        EXPECT_NEAR(syllables[0].end * pitch::kFrameSeconds, c.boundary, 0.07) << c.name;
        EXPECT_NEAR(syllables[1].first * pitch::kFrameSeconds, c.boundary, 0.07) << c.name;
        const tone::Judgement j = tone::JudgeTones(track, c.tones);
        ASSERT_EQ(j.syllables.size(), 2u) << c.name;
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(j.syllables[i].heard, c.tones[i]) << c.name << " syllable " << i;
            EXPECT_GE(j.syllables[i].score, 60) << c.name << " syllable " << i;
        }
    }

    // Too little voice for two syllables asks for both.
    Samples blip = Silence(rate, 2, 0.1);
    Append(blip, Voice(rate, 2, 0.1, TonePitch(1, 140)));
    Append(blip, Silence(rate, 2, 0.1));
    const tone::Judgement j = tone::JudgeTones(Track(blip), {1, 4});
    EXPECT_TRUE(j.voiced);
    EXPECT_TRUE(j.syllables.empty());
    EXPECT_EQ(j.summary(), QStringLiteral("Say both syllables"));
}

// A short voiced click before the word is not a syllable; more stretches than syllables
// are joined where they lie closest.
TEST(ToneJudge, StrayVoiceAndBrokenSyllables) {
    const int rate = 44100;
    Samples s = Silence(rate, 2, 0.1);
    Append(s, Voice(rate, 2, 0.07, [](double) { return 300.0; }));
    Append(s, Silence(rate, 2, 0.3));
    // A third tone whose voice breaks off at the bottom of its dip (a creak).
    const auto f3 = TonePitch(3, 120);
    const Samples whole = Voice(rate, 2, 0.6, f3);
    const std::size_t breakFrom = static_cast<std::size_t>(0.28 * rate) * 2,
                      breakTo = static_cast<std::size_t>(0.33 * rate) * 2;
    Samples broken = whole;
    std::fill(broken.begin() + static_cast<long>(breakFrom),
              broken.begin() + static_cast<long>(breakTo), 0);
    Append(s, broken);
    Append(s, Silence(rate, 2, 0.2));

    const PitchTrack track = Track(s);
    EXPECT_EQ(tone::VoicedStretches(track).size(), 3u);
    const auto one = tone::Syllables(track, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].first * pitch::kFrameSeconds, 0.47, 0.04);
    EXPECT_NEAR(one[0].end * pitch::kFrameSeconds, 1.07, 0.04);
    const tone::Judgement j = tone::JudgeTones(track, {3});
    ASSERT_EQ(j.syllables.size(), 1u);
    EXPECT_EQ(j.syllables[0].heard, 3);
}

TEST(ToneJudge, NeutralToneIsNotScored) {
    const tone::Judgement j = tone::JudgeTones(Track(SaySyllable(0, 150, 44100, 2, 0.25)), {0});
    ASSERT_EQ(j.syllables.size(), 1u);
    EXPECT_EQ(j.syllables[0].expected, 0);
    EXPECT_EQ(j.syllables[0].feedback, Feedback::Neutral);
    EXPECT_EQ(j.summary(), QStringLiteral("Neutral tone: not scored"));
}

TEST(ToneJudge, TonesFromSoundNames) {
    const struct {
        const char* name;
        std::vector<int> tones;
    } cases[] = {
        {"ma3.mp3", {3}},
        {"/data/mp3/ni3hao3.wav", {3, 3}},
        {"C:\\data\\mp3\\Zhuang4.MP3", {4}},
        {"lüe4.mp3", {4}},
        {"nv3.mp3", {3}},
        {"ma0", {0}},
        {"ma5.mp3", {}},
        {"hello.wav", {}},
        {"3.mp3", {}},
        {"ma3x.mp3", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tone::TonesFromSoundName(QString::fromUtf8(c.name)), c.tones) << c.name;
}

// The learner's syllables, said later and slower, land on the model's syllables.
TEST(ToneJudge, AlignsTheLearnerToTheModel) {
    const int rate = 44100;
    auto word = [&](double lead, double first, double gap, double second) {
        Samples s = Silence(rate, 2, lead);
        Append(s, Voice(rate, 2, first, TonePitch(2, 130)));
        Append(s, Silence(rate, 2, gap));
        Append(s, Voice(rate, 2, second, TonePitch(4, 130)));
        Append(s, Silence(rate, 2, 0.1));
        return Track(s);
    };
    const PitchTrack model = word(0.1, 0.3, 0.1, 0.3);
    const PitchTrack learner = word(0.6, 0.5, 0.25, 0.45);
    const auto ms = tone::Syllables(model, 2), ls = tone::Syllables(learner, 2);
    ASSERT_EQ(ms.size(), 2u);
    ASSERT_EQ(ls.size(), 2u);
    const auto lines = tone::AlignedContourLines(learner, ls, ms);
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(lines[i].front().seconds, ms[i].first * pitch::kFrameSeconds, 0.011);
        EXPECT_NEAR(lines[i].back().seconds, (ms[i].end - 1) * pitch::kFrameSeconds, 0.02);
    }
    // Unaligned, the lines keep the learner's own timing.
    const auto own = tone::ContourLines(learner);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NEAR(own[0].front().seconds, ls[0].first * pitch::kFrameSeconds, 1e-9);
    // The rise ends above where it starts, the fall below.
    EXPECT_GT(lines[0].back().semitones, lines[0].front().semitones + 3);
    EXPECT_LT(lines[1].back().semitones, lines[1].front().semitones - 5);
}

}  // namespace
}  // namespace velmora::testing
