#include "services/tone_judge.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace velmora::tone {

namespace {

// Breaks in the voice up to this many frames belong to the stretch around them.
constexpr int kBridgedGap = 4;
// The shortest stretch that carries a tone.
constexpr int kShortestSyllable = 6;
// Points a syllable's contour is resampled to, after its first and last tenth are cut
// off (the consonant's push and the voice's fade bend them).
constexpr int kPoints = 16;
constexpr double kEdgeCut = 0.1;

// Tone shapes in semitones from the syllable's start, as (fraction of the syllable,
// semitones) points. Tone 3 comes in two forms: the full dip that rises again, and the low
// fall of a third tone that stays down.
struct Shape {
    int tone;
    std::vector<std::array<double, 2>> points;
    double mostSwing = 1.8;
};
const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {1, {{0, 0}, {1, 0}}},
        {2, {{0, 0}, {0.3, -0.6}, {1, 5.5}}},
        {3, {{0, 0}, {0.45, -3.5}, {0.6, -3.5}, {1, 2}}},
        // The dip's start may fall on the consonant: a low stretch, then a late rise.
        {3, {{0, 0}, {0.25, -1.5}, {0.65, -2}, {1, 3}}, 1.5},
        // A low fall cannot be as deep as the fourth tone's.
        {3, {{0, 0}, {0.55, -4}, {1, -4.3}}, 1.2},
        {4, {{0, 0}, {0.1, 0.2}, {0.6, -7}, {1, -10}}},
    };
    return shapes;
}

double ShapeAt(const Shape& shape, double x) {
    const auto& p = shape.points;
    for (std::size_t i = 1; i < p.size(); ++i) {
        if (x <= p[i][0]) {
            const double t = (x - p[i - 1][0]) / (p[i][0] - p[i - 1][0]);
            return p[i - 1][1] + t * (p[i][1] - p[i - 1][1]);
        }
    }
    return p.back()[1];
}

// A contour may carry a shape with a smaller or larger swing than the reference, within
// these bounds; below kFullSwing the score counts what is missing.
constexpr double kLeastSwing = 0.3;
constexpr double kFullSwing = 0.6;
// Semitones of misfit at which the score has fallen to about 60.
constexpr double kScoreSpread = 1.2;

struct Fit {
    double residual = std::numeric_limits<double>::infinity();  // RMS semitones
    double swing = 0;                                           // scale of the shape
    double missing = 0;  // semitones of swing short of the full shape
};

// The least-squares fit of contour ≈ offset + swing × shape, with the swing kept within
// its bounds.
Fit FitShape(const std::array<double, kPoints>& c, const Shape& shape) {
    std::array<double, kPoints> t{};
    double mc = 0, mt = 0;
    for (int k = 0; k < kPoints; ++k) {
        t[k] = ShapeAt(shape, (k + 0.5) / kPoints);
        mc += c[k];
        mt += t[k];
    }
    mc /= kPoints;
    mt /= kPoints;
    double cov = 0, var = 0;
    for (int k = 0; k < kPoints; ++k) {
        cov += (c[k] - mc) * (t[k] - mt);
        var += (t[k] - mt) * (t[k] - mt);
    }
    Fit fit;
    const double free = var > 0 ? cov / var : 0;
    fit.swing = var > 0 ? std::clamp(free, kLeastSwing, shape.mostSwing) : 0;
    double sum = 0;
    for (int k = 0; k < kPoints; ++k) {
        const double e = c[k] - mc - fit.swing * (t[k] - mt);
        sum += e * e;
    }
    fit.residual = std::sqrt(sum / kPoints);
    if (var > 0) {
        double lo = 0, hi = 0;
        for (const auto& p : shape.points) {
            lo = std::min(lo, p[1]);
            hi = std::max(hi, p[1]);
        }
        fit.missing = std::max(0.0, kFullSwing - std::max(0.0, free)) * (hi - lo);
    }
    return fit;
}

// The best fit of each tone, index 1 to 4.
std::array<Fit, 5> FitTones(const std::array<double, kPoints>& c) {
    std::array<Fit, 5> best{};
    for (const Shape& shape : Shapes()) {
        const Fit f = FitShape(c, shape);
        if (f.residual < best[shape.tone].residual) best[shape.tone] = f;
    }
    return best;
}

// The syllable's contour at kPoints even steps: the semitones of its voiced frames, gaps
// filled from their neighbours.
std::array<double, kPoints> Resample(const pitch::PitchTrack& track, const Stretch& s) {
    const int cut = static_cast<int>(std::floor(s.length() * kEdgeCut));
    const int first = s.first + cut, end = std::max(first + 1, s.end - cut);
    std::vector<double> at, value;
    for (int i = first; i < end; ++i) {
        if (!track.voiced(static_cast<std::size_t>(i))) continue;
        at.push_back(i);
        value.push_back(track.semitones(static_cast<std::size_t>(i)));
    }
    std::array<double, kPoints> c{};
    if (at.empty()) return c;
    for (int k = 0; k < kPoints; ++k) {
        const double x = first + (k + 0.5) / kPoints * (end - first) - 0.5;
        const auto hi = std::lower_bound(at.begin(), at.end(), x);
        if (hi == at.begin()) {
            c[k] = value.front();
        } else if (hi == at.end()) {
            c[k] = value.back();
        } else {
            const auto j = static_cast<std::size_t>(hi - at.begin());
            const double t = (x - at[j - 1]) / (at[j] - at[j - 1]);
            c[k] = value[j - 1] + t * (value[j] - value[j - 1]);
        }
    }
    return c;
}

Feedback GoodFeedback(int tone) {
    static const Feedback good[] = {Feedback::Neutral, Feedback::Tone1Good, Feedback::Tone2Good,
                                    Feedback::Tone3Good, Feedback::Tone4Good};
    return good[tone];
}

// What to say when the contour misses the expected tone, by what it sounds like instead.
Feedback Advice(int expected, int heard) {
    switch (expected) {
        case 1:
            return Feedback::Tone1Level;
        case 2:
            return heard == 3 ? Feedback::Tone2NoDip : Feedback::Tone2Higher;
        case 3:
            return heard == 4 ? Feedback::Tone3DipThenRise : Feedback::Tone3Lower;
        default:
            return heard == 1 ? Feedback::Tone4Further : Feedback::Tone4FromHigh;
    }
}

// A score below this asks for a better try, even when the tone is the right one.
constexpr int kGoodScore = 75;
// A contour that sounds like another tone scores below this.
constexpr int kWrongToneCap = 45;

SyllableJudgement JudgeSyllable(const pitch::PitchTrack& track, const Stretch& s, int expected) {
    SyllableJudgement j;
    j.stretch = s;
    const std::array<Fit, 5> fits = FitTones(Resample(track, s));
    j.heard = 1;
    for (int t = 2; t <= 4; ++t)
        if (fits[t].residual < fits[j.heard].residual) j.heard = t;
    j.expected = expected < 0 ? j.heard : expected;
    if (j.expected == 0) {
        j.feedback = Feedback::Neutral;
        return j;
    }
    const Fit& f = fits[j.expected];
    const double miss = std::hypot(f.residual, f.missing) / kScoreSpread;
    j.score = static_cast<int>(std::lround(100 * std::exp(-0.5 * miss * miss)));
    if (j.heard != j.expected) j.score = std::min(j.score, kWrongToneCap);
    j.feedback = j.heard == j.expected && j.score >= kGoodScore ? GoodFeedback(j.expected)
                                                                : Advice(j.expected, j.heard);
    return j;
}

// `expected` holds one tone per syllable, -1 where any tone will do.
Judgement Judge(const pitch::PitchTrack& track, const std::vector<int>& expected) {
    Judgement judgement;
    const std::vector<Stretch> syllables = Syllables(track, static_cast<int>(expected.size()));
    judgement.voiced = !syllables.empty();
    if (syllables.size() < expected.size()) return judgement;
    for (std::size_t i = 0; i < syllables.size(); ++i)
        judgement.syllables.push_back(JudgeSyllable(track, syllables[i], expected[i]));
    return judgement;
}

}  // namespace

std::vector<Stretch> VoicedStretches(const pitch::PitchTrack& track) {
    std::vector<Stretch> runs;
    const int n = static_cast<int>(track.size());
    for (int i = 0; i < n;) {
        if (!track.voiced(static_cast<std::size_t>(i))) {
            ++i;
            continue;
        }
        int end = i;
        while (end < n && track.voiced(static_cast<std::size_t>(end))) ++end;
        if (!runs.empty() && i - runs.back().end <= kBridgedGap) {
            runs.back().end = end;
        } else {
            runs.push_back({i, end});
        }
        i = end;
    }
    std::erase_if(runs, [](const Stretch& s) { return s.length() < kShortestSyllable; });
    return runs;
}

std::vector<Stretch> Syllables(const pitch::PitchTrack& track, int count) {
    std::vector<Stretch> s = VoicedStretches(track);
    if (s.empty() || count < 1) return {};
    // Bits much shorter than the main stretch are breaths and clicks, not syllables; a
    // neutral tone after a full one is still longer than this.
    int longest = 0;
    for (const Stretch& x : s) longest = std::max(longest, x.length());
    std::erase_if(s, [&](const Stretch& x) { return x.length() * 3 < longest; });
    while (static_cast<int>(s.size()) > count) {
        std::size_t join = 0;
        for (std::size_t i = 1; i + 1 < s.size(); ++i)
            if (s[i + 1].first - s[i].end < s[join + 1].first - s[join].end) join = i;
        s[join].end = s[join + 1].end;
        s.erase(s.begin() + static_cast<long>(join) + 1);
    }
    while (static_cast<int>(s.size()) < count) {
        const auto at = std::max_element(
            s.begin(), s.end(),
            [](const Stretch& a, const Stretch& b) { return a.length() < b.length(); });
        if (at->length() < 2 * kShortestSyllable) break;
        // Cut where the voice is quietest between 30 % and 70 % of the stretch.
        int cut = at->first + at->length() / 2;
        float quietest = std::numeric_limits<float>::infinity();
        for (int i = at->first + at->length() * 3 / 10; i < at->first + at->length() * 7 / 10;
             ++i) {
            float level = 0;
            for (int k = i - 1; k <= i + 1; ++k)
                level += track.levelDb[static_cast<std::size_t>(k)];
            if (level < quietest) {
                quietest = level;
                cut = i;
            }
        }
        const Stretch second{cut, at->end};
        at->end = cut;
        s.insert(at + 1, second);
    }
    return s;
}

namespace {

struct FeedbackEntry {
    Feedback id;
    // In the order of Language.
    const char* text[4];
};
// Every text a judgement shows, in each interface language. Chinese and Japanese learners
// know the tones by their ordinal names (第三声, 第三聲).
constexpr FeedbackEntry kFeedback[] = {
    {Feedback::NoVoice,
     {"No voice heard", "没有听到声音", "沒有聽到聲音", "声が聞こえませんでした"}},
    {Feedback::SayBoth,
     {"Say both syllables", "请把两个音节都读出来", "請把兩個音節都唸出來",
      "両方の音節を発音してください"}},
    {Feedback::Neutral,
     {"Neutral tone: not scored", "轻声：不评分", "輕聲：不評分", "軽声：採点なし"}},
    {Feedback::Tone1Good,
     {"Tone 1: good", "第一声：很好", "第一聲：很好", "第一声：よくできました"}},
    {Feedback::Tone1Level,
     {"Tone 1: keep it high and level", "第一声：要高而平", "第一聲：要高而平",
      "第一声：高く平らに保ちましょう"}},
    {Feedback::Tone2Good,
     {"Tone 2: good", "第二声：很好", "第二聲：很好", "第二声：よくできました"}},
    {Feedback::Tone2Higher,
     {"Tone 2: rise higher", "第二声：再升高一些", "第二聲：再升高一些",
      "第二声：もっと高く上げましょう"}},
    {Feedback::Tone2NoDip,
     {"Tone 2: rise without a dip", "第二声：直接上升，不要先降", "第二聲：直接上揚，不要先降",
      "第二声：下げずにそのまま上げましょう"}},
    {Feedback::Tone3Good,
     {"Tone 3: good", "第三声：很好", "第三聲：很好", "第三声：よくできました"}},
    {Feedback::Tone3Lower,
     {"Tone 3: dip lower", "第三声：再降低一些", "第三聲：再降低一些",
      "第三声：もっと低く下げましょう"}},
    {Feedback::Tone3DipThenRise,
     {"Tone 3: start low, dip, then rise", "第三声：从低处起，先降后升",
      "第三聲：從低處起，先降後升", "第三声：低く始めて、下げてから上げましょう"}},
    {Feedback::Tone4Good,
     {"Tone 4: good", "第四声：很好", "第四聲：很好", "第四声：よくできました"}},
    {Feedback::Tone4Further,
     {"Tone 4: fall further", "第四声：再降得低一些", "第四聲：再降得低一些",
      "第四声：もっと下まで下げましょう"}},
    {Feedback::Tone4FromHigh,
     {"Tone 4: fall from high", "第四声：从高处往下降", "第四聲：從高處往下降",
      "第四声：高いところから下げましょう"}},
};

const FeedbackEntry& Entry(Feedback id) {
    for (const FeedbackEntry& e : kFeedback)
        if (e.id == id) return e;
    return kFeedback[0];
}

}  // namespace

QString FeedbackText(Feedback id, Language language) {
    return QString::fromUtf8(Entry(id).text[static_cast<int>(language)]);
}

QString Judgement::summary(Language language) const {
    if (!voiced) return FeedbackText(Feedback::NoVoice, language);
    if (syllables.empty()) return FeedbackText(Feedback::SayBoth, language);
    // Chinese and Japanese text takes full-width brackets and its own separators.
    const bool english = language == Language::English;
    const QString scored = english ? QStringLiteral("%1 (%2)") : QStringLiteral("%1（%2）");
    const QString separator = english                          ? QStringLiteral("; ")
                              : language == Language::Japanese ? QStringLiteral("／")
                                                               : QStringLiteral("；");
    QStringList parts;
    for (const SyllableJudgement& s : syllables) {
        const QString text = FeedbackText(s.feedback, language);
        parts << (s.expected == 0 ? text : scored.arg(text).arg(s.score));
    }
    return parts.join(separator);
}

Judgement JudgeTones(const pitch::PitchTrack& track, const std::vector<int>& expected) {
    std::vector<int> tones;
    for (int t : expected) tones.push_back(std::clamp(t, 0, 4));
    return Judge(track, tones);
}

Judgement HearTones(const pitch::PitchTrack& track, int count) {
    return Judge(track, std::vector<int>(static_cast<std::size_t>(std::max(1, count)), -1));
}

std::vector<int> TonesFromSoundName(const QString& fileName) {
    static const QRegularExpression pinyin(QStringLiteral("^(?:[a-zü]+[0-4])+$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression digit(QStringLiteral("[0-4]"));
    QString base = fileName.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    base = base.left(base.lastIndexOf(QLatin1Char('.')) < 0 ? base.size()
                                                            : base.lastIndexOf(QLatin1Char('.')));
    base.replace(QStringLiteral("v"), QStringLiteral("ü"));
    std::vector<int> tones;
    if (!pinyin.match(base).hasMatch()) return tones;
    for (auto it = digit.globalMatch(base); it.hasNext();)
        tones.push_back(it.next().captured().toInt());
    return tones;
}

std::vector<ContourLine> ContourLines(const pitch::PitchTrack& track) {
    return AlignedContourLines(track, {}, {});
}

std::vector<ContourLine> AlignedContourLines(const pitch::PitchTrack& learner,
                                             const std::vector<Stretch>& learnerSyllables,
                                             const std::vector<Stretch>& modelSyllables) {
    // Anchors (learner frame → model frame) at each syllable's ends; outside them the
    // timeline runs at its own speed.
    std::vector<std::array<double, 2>> anchors;
    const std::size_t pairs = std::min(learnerSyllables.size(), modelSyllables.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        anchors.push_back({double(learnerSyllables[i].first), double(modelSyllables[i].first)});
        anchors.push_back({double(learnerSyllables[i].end), double(modelSyllables[i].end)});
    }
    auto place = [&](double frame) {
        if (anchors.empty()) return frame;
        if (frame <= anchors.front()[0]) return frame - anchors.front()[0] + anchors.front()[1];
        for (std::size_t i = 1; i < anchors.size(); ++i) {
            if (frame <= anchors[i][0]) {
                const double span = anchors[i][0] - anchors[i - 1][0];
                const double t = span > 0 ? (frame - anchors[i - 1][0]) / span : 0;
                return anchors[i - 1][1] + t * (anchors[i][1] - anchors[i - 1][1]);
            }
        }
        return frame - anchors.back()[0] + anchors.back()[1];
    };
    std::vector<ContourLine> lines;
    bool open = false;
    for (std::size_t i = 0; i < learner.size(); ++i) {
        if (!learner.voiced(i)) {
            open = false;
            continue;
        }
        if (!open) lines.emplace_back();
        open = true;
        lines.back().push_back({place(double(i)) * pitch::kFrameSeconds, learner.semitones(i)});
    }
    return lines;
}

ContourLine ToneShape(int tone) {
    ContourLine line;
    for (const Shape& shape : Shapes()) {
        if (shape.tone != tone) continue;
        for (const auto& p : shape.points) line.push_back({p[0], p[1]});
        break;
    }
    return line;
}

}  // namespace velmora::tone
