#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

#include "services/pitch_tracker.h"
#include "services/tone_judge.h"

namespace velmora::tone {

// What the recorder's pitch view shows: the model's contour, the learner's laid over it,
// the four tone shapes behind each model syllable and the judgement. The model is analysed
// when it changes, the recording when it stops; both on the interface thread.
class ToneFeedback {
public:
    // A tone shape drawn behind a model syllable, at the height it has in a voice.
    struct Reference {
        int tone = 0;
        ContourLine line;
    };

    // The model sound changed. Analyses it unless it is the sound analysed last; false when
    // it cannot be decoded (the view then has no model).
    bool setModel(const QString& path);
    // A recording stopped: analyses its WAV image and judges it against the model's tones.
    void setRecording(const void* wav, std::size_t size);
    // A new recording begins: the last one's contour and judgement go.
    void clearRecording();
    // The interface language of text().
    void setLanguage(Language language) { language_ = language; }
    Language language() const { return language_; }

    const QString& modelPath() const { return modelPath_; }
    // The model's tones, from its file name: one or two for a syllable sound, none else.
    const std::vector<int>& tones() const { return tones_; }
    bool hasRecording() const { return learner_.has_value(); }

    const std::vector<ContourLine>& modelLines() const { return modelLines_; }
    // The learner's contour on the model's timeline (on its own when there is no model).
    const std::vector<ContourLine>& learnerLines() const { return learnerLines_; }
    const std::vector<Reference>& references() const { return references_; }
    // The stretch of time the view spans, in seconds: the voice of the model (or of the
    // recording when there is no model) with a little room on both sides.
    double from() const { return from_; }
    double to() const { return to_; }

    // The judgement of the last recording: only for a model of one or two syllables.
    const std::optional<Judgement>& judgement() const { return judgement_; }
    // The line of text the view shows: the judgement with its scores, "No voice heard"
    // for a recording without voice, else nothing.
    QString text() const;

private:
    void rebuild();

    QString modelPath_;
    std::optional<pitch::PitchTrack> model_;
    std::optional<pitch::PitchTrack> learner_;
    std::vector<int> tones_;
    std::optional<Judgement> judgement_;
    std::vector<ContourLine> modelLines_;
    std::vector<ContourLine> learnerLines_;
    std::vector<Reference> references_;
    double from_ = 0;
    double to_ = 1;
    Language language_ = Language::English;
};

}  // namespace velmora::tone
