#pragma once

#include <QString>
#include <vector>

#include "services/pitch_tracker.h"

namespace velmora::tone {

// Frames [first, end) of a pitch track.
struct Stretch {
    int first = 0;
    int end = 0;
    int length() const { return end - first; }
    bool operator==(const Stretch&) const = default;
};

// The stretches of voice: voiced runs with short breaks bridged (a dropout, a creak) and
// runs too short to carry a tone left out.
std::vector<Stretch> VoicedStretches(const pitch::PitchTrack& track);

// `count` syllables (1 or 2) from the stretches of voice: stray short bits are dropped,
// stretches nearest each other joined, and where the voice runs on from one syllable into
// the next, the stretch is cut at its quietest point near the middle. Fewer when there is
// too little voice for `count`.
std::vector<Stretch> Syllables(const pitch::PitchTrack& track, int count);

// The interface languages a judgement speaks.
enum class Language { English, SimplifiedChinese, TraditionalChinese, Japanese };

// What a judgement says. The texts live in one table keyed by these ids.
enum class Feedback {
    NoVoice,
    SayBoth,
    Neutral,
    Tone1Good,
    Tone1Level,
    Tone2Good,
    Tone2Higher,
    Tone2NoDip,
    Tone3Good,
    Tone3Lower,
    Tone3DipThenRise,
    Tone4Good,
    Tone4Further,
    Tone4FromHigh,
};
// The text of a judgement ("Tone 3: dip lower", "第三声：再降低一些").
QString FeedbackText(Feedback id, Language language = Language::English);

struct SyllableJudgement {
    Stretch stretch;
    int expected = 0;  // the model's tone, 1 to 4; 0 is the neutral tone, not scored
    int heard = 0;     // the tone the contour looks like, 1 to 4
    int score = 0;     // 0 to 100: how well the contour fits the expected tone
    Feedback feedback = Feedback::NoVoice;
};

struct Judgement {
    bool voiced = false;  // false: nothing voiced, nothing judged ("No voice heard")
    std::vector<SyllableJudgement> syllables;
    // The text of the whole judgement: per syllable "Tone 3: dip lower (42)", or the one
    // message when nothing could be judged.
    QString summary(Language language = Language::English) const;
};

// Judges each syllable of a recording against the model's tones (one or two, 0 to 4).
Judgement JudgeTones(const pitch::PitchTrack& track, const std::vector<int>& expected);
// Names the tone of each of `count` syllables, each scored against the tone it sounds like.
Judgement HearTones(const pitch::PitchTrack& track, int count);

// The tones a sound's file name gives: "ma3.mp3" → {3}, "ni3hao3.wav" → {3, 3}, "lüe4" →
// {4}; nothing when the name is not pinyin with tone digits.
std::vector<int> TonesFromSoundName(const QString& fileName);

// For the display.
struct ContourPoint {
    double seconds = 0;
    double semitones = 0;
};
using ContourLine = std::vector<ContourPoint>;

// The voiced parts of a track as lines of (time, semitones from the speaker's middle).
std::vector<ContourLine> ContourLines(const pitch::PitchTrack& track);
// The learner's contour laid on the model's timeline: each learner syllable stretched over
// the model's syllable of the same place, the rest shifted with them.
std::vector<ContourLine> AlignedContourLines(const pitch::PitchTrack& learner,
                                             const std::vector<Stretch>& learnerSyllables,
                                             const std::vector<Stretch>& modelSyllables);
// The reference shape of a tone (1 to 4) over a syllable: time from 0 to 1, semitones from
// its start.
ContourLine ToneShape(int tone);

}  // namespace velmora::tone
