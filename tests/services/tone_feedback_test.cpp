// The recorder's pitch view in the core: the model's contour and tone shapes from its
// file, the recording judged against the model's tones and laid on its timeline.
#include "services/tone_feedback.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>

#include "services/recorder.h"
#include "services/tone_voices.h"
#include "support/sound_fixtures.h"

namespace velmora::testing {
namespace {

// A recording as the recorder holds it: the WAV header, then 44100 Hz 16-bit stereo.
std::vector<std::uint8_t> RecorderImage(const Samples& stereo) {
    std::vector<std::uint8_t> image(recorder::kHeaderBytes + stereo.size() * 2);
    const auto header = recorder::WavHeader(static_cast<std::uint32_t>(image.size() - 8),
                                            static_cast<std::uint32_t>(stereo.size() * 2));
    std::copy(header.begin(), header.end(), image.begin());
    std::memcpy(image.data() + recorder::kHeaderBytes, stereo.data(), stereo.size() * 2);
    return image;
}

class ToneFeedbackTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    tone::ToneFeedback feedback;

    QString model(const QString& name, int tone, double base = 120) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteWav(path, 22050, 1, SaySyllable(tone, base, 22050, 1)));
        return path;
    }
    void record(const Samples& stereo) {
        const auto image = RecorderImage(stereo);
        feedback.setRecording(image.data(), image.size());
    }
};

TEST_F(ToneFeedbackTest, ModelShowsItsContourAndTheToneShapes) {
    ASSERT_TRUE(feedback.setModel(model(QStringLiteral("ma3.wav"), 3)));
    EXPECT_EQ(feedback.tones(), std::vector<int>{3});
    ASSERT_EQ(feedback.modelLines().size(), 1u);
    const auto& line = feedback.modelLines()[0];
    // SaySyllable leads with 0.15 s of silence and speaks for 0.45 s.
    EXPECT_NEAR(line.front().seconds, 0.15, 0.05);
    EXPECT_NEAR(line.back().seconds, 0.6, 0.05);
    EXPECT_LT(feedback.from(), line.front().seconds);
    EXPECT_GT(feedback.to(), line.back().seconds);
    ASSERT_EQ(feedback.references().size(), 4u);
    for (const auto& r : feedback.references()) {
        EXPECT_NEAR(r.line.front().seconds, line.front().seconds, 0.02) << r.tone;
        EXPECT_NEAR(r.line.back().seconds, line.back().seconds, 0.02) << r.tone;
    }
    EXPECT_FALSE(feedback.hasRecording());
    EXPECT_EQ(feedback.text(), QString());
}

// A recording in the wrong tone, said later, slower and higher than the model, is judged
// against the model's tone and lands on the model's syllable.
TEST_F(ToneFeedbackTest, RecordingIsJudgedAndAligned) {
    ASSERT_TRUE(feedback.setModel(model(QStringLiteral("ma3.wav"), 3)));
    Samples said = Silence(44100, 2, 0.8);
    const Samples voice = Voice(44100, 2, 0.7, TonePitch(2, 220));
    said.insert(said.end(), voice.begin(), voice.end());
    record(said);
    ASSERT_TRUE(feedback.judgement());
    ASSERT_EQ(feedback.judgement()->syllables.size(), 1u);
    EXPECT_EQ(feedback.judgement()->syllables[0].heard, 2);
    EXPECT_TRUE(feedback.text().startsWith(QStringLiteral("Tone 3: dip lower (")))
        << qPrintable(feedback.text());
    ASSERT_EQ(feedback.learnerLines().size(), 1u);
    const auto& model = feedback.modelLines()[0];
    const auto& learner = feedback.learnerLines()[0];
    EXPECT_NEAR(learner.front().seconds, model.front().seconds, 0.03);
    EXPECT_NEAR(learner.back().seconds, model.back().seconds, 0.03);
    // Each voice is measured from its own middle: the rise ends above it, whatever the voice.
    EXPECT_GT(learner.back().semitones, 1);
    EXPECT_LT(learner.front().semitones, 0);

    feedback.clearRecording();
    EXPECT_FALSE(feedback.hasRecording());
    EXPECT_TRUE(feedback.learnerLines().empty());
    EXPECT_EQ(feedback.text(), QString());
}

TEST_F(ToneFeedbackTest, SilentRecordingSaysNoVoice) {
    for (bool withModel : {true, false}) {
        if (withModel) {
            ASSERT_TRUE(feedback.setModel(model(QStringLiteral("ma1.wav"), 1)));
        } else {
            feedback.setModel(QString());
        }
        record(Silence(44100, 2, 1.5));
        EXPECT_TRUE(feedback.hasRecording());
        EXPECT_TRUE(feedback.learnerLines().empty());
        EXPECT_EQ(feedback.text(), QStringLiteral("No voice heard")) << withModel;
        feedback.setRecording(nullptr, 0);  // an image that cannot be read holds no voice
        EXPECT_EQ(feedback.text(), QStringLiteral("No voice heard"));
    }
}

// A model that is not a syllable sound is shown and aligned as a whole, not judged; with
// no model at all the recording is shown on its own timeline.
TEST_F(ToneFeedbackTest, ModelsThatAreNotJudged) {
    ASSERT_TRUE(feedback.setModel(model(QStringLiteral("lesson line.wav"), 4)));
    EXPECT_TRUE(feedback.tones().empty());
    EXPECT_TRUE(feedback.references().empty());
    record(SaySyllable(1, 150));
    EXPECT_FALSE(feedback.judgement());
    EXPECT_EQ(feedback.text(), QString());
    ASSERT_EQ(feedback.learnerLines().size(), 1u);
    EXPECT_NEAR(feedback.learnerLines()[0].front().seconds,
                feedback.modelLines()[0].front().seconds, 0.03);

    EXPECT_FALSE(feedback.setModel(dir.filePath(QStringLiteral("gone3.mp3"))));
    EXPECT_TRUE(feedback.modelLines().empty());
    EXPECT_EQ(feedback.tones(), std::vector<int>{3});
    ASSERT_EQ(feedback.learnerLines().size(), 1u);
    EXPECT_NEAR(feedback.learnerLines()[0].front().seconds, 0.15, 0.05);
    EXPECT_LT(feedback.from(), 0.15);
    // Judged against the tone the name gives, even with the file gone.
    EXPECT_TRUE(feedback.text().startsWith(QStringLiteral("Tone 3: ")));
}

}  // namespace
}  // namespace velmora::testing
