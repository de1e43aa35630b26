#include "services/tone_feedback.h"

#include <QFileInfo>
#include <algorithm>

namespace velmora::tone {

namespace {

// Where each tone's shape starts, in semitones from the speaker's middle: tone 1 high,
// 2 from the middle, 3 below it, 4 from the top.
double ShapeStart(int tone) {
    static const double start[] = {0, 4, -1.5, -2, 5};
    return start[tone];
}

// Seconds of room left of and right of the voice.
constexpr double kMargin = 0.08;

std::vector<Stretch> ModelSyllables(const pitch::PitchTrack& model, std::size_t tones) {
    // A model that is not a syllable sound (a sentence) is aligned as one stretch of voice.
    return Syllables(model, tones >= 1 && tones <= 2 ? static_cast<int>(tones) : 1);
}

}  // namespace

bool ToneFeedback::setModel(const QString& path) {
    if (path == modelPath_ && model_) return true;
    modelPath_ = path;
    model_ = path.isEmpty() ? std::nullopt : pitch::TrackSoundFile(path);
    tones_ = TonesFromSoundName(QFileInfo(path).fileName());
    if (tones_.size() > 2) tones_.clear();
    rebuild();
    return model_.has_value();
}

void ToneFeedback::setRecording(const void* wav, std::size_t size) {
    learner_ = pitch::TrackSoundImage(wav, size);
    // An image that cannot be read holds no voice.
    if (!learner_) learner_ = pitch::PitchTrack{};
    rebuild();
}

void ToneFeedback::clearRecording() {
    learner_.reset();
    rebuild();
}

QString ToneFeedback::text() const {
    if (learner_ && !learner_->anyVoiced()) return FeedbackText(Feedback::NoVoice, language_);
    return judgement_ ? judgement_->summary(language_) : QString();
}

void ToneFeedback::rebuild() {
    modelLines_.clear();
    learnerLines_.clear();
    references_.clear();
    judgement_.reset();
    std::vector<Stretch> modelSyllables;
    if (model_ && model_->anyVoiced()) {
        modelLines_ = ContourLines(*model_);
        modelSyllables = ModelSyllables(*model_, tones_.size());
    }
    if (!modelSyllables.empty() && !tones_.empty()) {
        for (const Stretch& s : modelSyllables) {
            for (int tone = 1; tone <= 4; ++tone) {
                Reference r{tone, {}};
                for (const ContourPoint& p : ToneShape(tone)) {
                    r.line.push_back({(s.first + p.seconds * s.length()) * pitch::kFrameSeconds,
                                      ShapeStart(tone) + p.semitones});
                }
                references_.push_back(std::move(r));
            }
        }
    }
    if (learner_ && learner_->anyVoiced()) {
        std::vector<Stretch> mine;
        if (!tones_.empty()) {
            judgement_ = JudgeTones(*learner_, tones_);
            for (const SyllableJudgement& s : judgement_->syllables) mine.push_back(s.stretch);
        }
        if (mine.size() != modelSyllables.size()) {
            mine = Syllables(*learner_,
                             static_cast<int>(std::max<std::size_t>(1, modelSyllables.size())));
        }
        learnerLines_ = AlignedContourLines(*learner_, mine, modelSyllables);
    }
    // The view spans the model's voice, or the recording's where there is no model.
    const std::vector<ContourLine>& spanned = modelLines_.empty() ? learnerLines_ : modelLines_;
    if (spanned.empty()) {
        from_ = 0;
        to_ = 1;
        return;
    }
    from_ = spanned.front().front().seconds - kMargin;
    to_ = spanned.back().back().seconds + kMargin;
}

}  // namespace velmora::tone
