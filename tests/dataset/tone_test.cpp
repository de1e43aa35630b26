// Listens to every syllable sound: each tone's pitch contour has its shape, the voice lasts to
// the end, the syllabic nasals are voiced and pitched, and changing the tone leaves the vowel's
// formants where they are.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <numeric>
#include <optional>

#include "data_checks.h"
#include "formants.h"
#include "services/pitch_tracker.h"

namespace velmora::testing {
namespace {

constexpr double kHop = pitch::kFrameSeconds;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct Contour {
    std::vector<double> f;  // voiced frames, Hz
    double start = 0, end = 0, low = 0;
    double voicedEnd = 0, soundEnd = 0, voicedLength = 0;  // seconds
};

// The program's own tracker, as the recorder panel runs it on a model sound.
pitch::PitchTrack Track(const QString& file) {
    std::optional<pitch::PitchTrack> track = pitch::TrackSoundFile(file);
    EXPECT_TRUE(track) << file.toStdString() << " cannot be decoded";
    return track ? *std::move(track) : pitch::PitchTrack{};
}

Contour Measure(const QString& file) {
    const pitch::PitchTrack track = Track(file);
    const double loudest = track.levelDb.empty()
                               ? -100
                               : *std::max_element(track.levelDb.begin(), track.levelDb.end());
    // Quiet frames (the hiss of a consonant, the fading end) carry no tone: a sixth of the
    // loudest frame's amplitude, about 16 dB down.
    auto loud = [&](std::size_t i, double db) {
        return i < track.levelDb.size() && track.levelDb[i] >= loudest - db;
    };
    Contour c;
    size_t lastVoiced = 0, lastSound = 0;
    for (size_t i = 0; i < track.size(); ++i) {
        if (track.voiced(i) && loud(i, 16)) {
            c.f.push_back(track.hz[i]);
            lastVoiced = i;
        }
        if (loud(i, 20)) lastSound = i;
    }
    const size_t n = c.f.size();
    if (n < 8) return c;
    const size_t q = std::max<size_t>(2, n / 4);
    c.start = Median({c.f.begin(), c.f.begin() + long(q)});
    c.end = Median({c.f.end() - long(q), c.f.end()});
    c.low = c.start;
    for (size_t i = q; i + q < n; ++i)
        c.low = std::min(c.low, Median({c.f[i - 1], c.f[i], c.f[i + 1]}));
    c.voicedEnd = double(lastVoiced) * kHop;
    c.soundEnd = double(lastSound) * kHop;
    c.voicedLength = double(n) * kHop;
    return c;
}

// Does the contour have the shape of the tone?
bool Fits(int tone, const Contour& c) {
    if (c.f.size() < 8) return false;
    switch (tone) {
        case 1:
            return std::abs(c.end - c.start) / c.start < 0.08;
        case 2:
            return c.end > c.start * 1.15;
        // The dip lies inside the final: it starts above its bottom and rises again.
        case 3:
            return c.start > c.low * 1.06 && c.end > c.low * 1.1;
        case 4:
            return c.end < c.start * 0.72;
        default:
            return true;
    }
}

struct ToneFile {
    QString name, path;
    QString letters;
    int tone = 0;
};

std::vector<ToneFile> ToneFiles() {
    std::vector<ToneFile> out;
    const QDir dir(DataPath(QStringLiteral("mp3")));
    static const QRegularExpression form(QStringLiteral("^([a-zü]+)([0-4])$"));
    for (const QString& f : dir.entryList({QStringLiteral("*.mp3")}, QDir::Files)) {
        const QString name = f.chopped(4);
        const auto m = form.match(name);
        if (!m.hasMatch()) continue;
        out.push_back({name, dir.filePath(f), m.captured(1), m.captured(2).toInt()});
    }
    return out;
}

TEST(SyllableTones, EveryToneBearingFileHasItsContourAndIsVoicedToTheEnd) {
    const std::vector<ToneFile> files = ToneFiles();
    ASSERT_GT(files.size(), 2000u);
    std::map<int, std::pair<int, int>> matches;  // tone -> (fitting, all)
    QStringList wrong, cut;
    for (const ToneFile& t : files) {
        if (t.tone == 0) continue;
        const Contour c = Measure(t.path);
        auto& [fit, all] = matches[t.tone];
        ++all;
        if (Fits(t.tone, c))
            ++fit;
        else
            wrong << QStringLiteral("%1 (%2 -> %3 -> %4 Hz)")
                         .arg(t.name)
                         .arg(c.start, 0, 'f', 0)
                         .arg(c.low, 0, 'f', 0)
                         .arg(c.end, 0, 'f', 0);
        if (c.soundEnd - c.voicedEnd > 0.06) cut << t.name;
    }
    for (const auto& [tone, counts] : matches)
        RecordProperty(QStringLiteral("tone%1").arg(tone).toStdString(),
                       QStringLiteral("%1/%2").arg(counts.first).arg(counts.second).toStdString());
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size()
                                 << " files: " << wrong.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(cut.isEmpty()) << "voicing stops before the sound: "
                               << cut.join(QStringLiteral(", ")).toStdString();
}

TEST(SyllableTones, NeutralToneIsShorterThanTheFirstAndStillVoiced) {
    for (const char* s : {"ma", "de", "le", "zi", "men", "ne"}) {
        const QString base = QString::fromLatin1(s);
        const Contour neutral =
            Measure(DataPath(QStringLiteral("mp3/") + base + QStringLiteral("0.mp3")));
        const Contour first =
            Measure(DataPath(QStringLiteral("mp3/") + base + QStringLiteral("1.mp3")));
        EXPECT_GE(neutral.f.size(), 8u) << s;
        EXPECT_LT(neutral.voicedLength, first.voicedLength) << s;
    }
}

// m, hm, n and ng stand as syllables of their own: a hum with a pitch, as long as a vowel.
TEST(SyllableTones, SyllabicNasalsAreVoicedPitchedAndOfNormalLength) {
    const double ma = Measure(DataPath(QStringLiteral("mp3/ma1.mp3"))).voicedLength;
    for (const char* s : {"m", "hm", "n", "ng"}) {
        for (int tone = 1; tone <= 4; ++tone) {
            const QString name = QStringLiteral("%1%2").arg(QLatin1String(s)).arg(tone);
            const Contour c = Measure(DataPath(QStringLiteral("mp3/%1.mp3").arg(name)));
            EXPECT_GT(c.voicedLength, 0.6 * ma) << name.toStdString();
            EXPECT_TRUE(Fits(tone, c))
                << name.toStdString() << ": " << c.start << " -> " << c.low << " -> " << c.end;
        }
    }
}

// F1 and F2 (medians over the middle of the voiced part) of a syllable sound.
Formants VowelFormants(const QString& path) {
    const pitch::PitchTrack track = Track(path);
    const std::vector<Formants> fs = TrackFormants(path);
    // The loud voiced part, as Measure takes it: the tracker follows the voice down into a
    // fading nasal coda, which is no part of the vowel.
    const double loudest = track.levelDb.empty()
                               ? -100
                               : *std::max_element(track.levelDb.begin(), track.levelDb.end());
    size_t first = track.size(), last = 0;
    for (size_t i = 0; i < track.size(); ++i)
        if (track.voiced(i) && track.levelDb[i] >= loudest - 16)
            first = std::min(first, i), last = i;
    if (first >= last) return {};
    std::vector<double> f1, f2;
    const size_t span = last - first;
    for (size_t i = first + span * 3 / 10; i <= first + span * 7 / 10 && i < fs.size(); ++i) {
        if (fs[i].f1 <= 0) continue;
        f1.push_back(fs[i].f1);
        f2.push_back(fs[i].f2);
    }
    return {Median(f1), Median(f2)};
}

TEST(SyllableTones, TheVowelKeepsItsFormantsAcrossTheTones) {
    // Open, front, back and rounded vowels, simple and compound finals.
    const QStringList syllables = {
        QStringLiteral("ma"),   QStringLiteral("ba"),  QStringLiteral("yi"),
        QStringLiteral("wu"),   QStringLiteral("yu"),  QStringLiteral("e"),
        QStringLiteral("bo"),   QStringLiteral("lü"),  QStringLiteral("hao"),
        QStringLiteral("mai"),  QStringLiteral("bei"), QStringLiteral("gou"),
        QStringLiteral("nan"),  QStringLiteral("ren"), QStringLiteral("ting"),
        QStringLiteral("kong"), QStringLiteral("shi"), QStringLiteral("da"),
        QStringLiteral("xie"),  QStringLiteral("guo")};
    std::vector<double> drifts;
    QStringList far;
    for (const QString& s : syllables) {
        const QString file = QString(s).replace(QStringLiteral("ü"), QStringLiteral("v"));
        const Formants level =
            VowelFormants(DataPath(QStringLiteral("mp3/%1%2.mp3").arg(file).arg(1)));
        ASSERT_GT(level.f1, 0) << s.toStdString();
        for (int tone = 2; tone <= 4; ++tone) {
            const Formants f =
                VowelFormants(DataPath(QStringLiteral("mp3/%1%2.mp3").arg(file).arg(tone)));
            const double drift = std::max(std::abs(f.f1 - level.f1) / level.f1,
                                          std::abs(f.f2 - level.f2) / level.f2);
            drifts.push_back(drift);
            // A low pitch's harmonics pull the estimate a little, most where F1 and F2 lie close
            // (back rounded vowels); a shifted vowel moves much further.
            if (drift > 0.10)
                far << QStringLiteral("%1%2 F1 %3/%4 F2 %5/%6")
                           .arg(file)
                           .arg(tone)
                           .arg(f.f1, 0, 'f', 0)
                           .arg(level.f1, 0, 'f', 0)
                           .arg(f.f2, 0, 'f', 0)
                           .arg(level.f2, 0, 'f', 0);
        }
    }
    RecordProperty("median_drift_percent",
                   QString::number(100 * Median(drifts), 'f', 1).toStdString());
    RecordProperty("max_drift_percent",
                   QString::number(100 * *std::max_element(drifts.begin(), drifts.end()), 'f', 1)
                       .toStdString());
    std::sort(drifts.begin(), drifts.end());
    RecordProperty("p90_drift_percent",
                   QString::number(100 * drifts[drifts.size() * 9 / 10], 'f', 1).toStdString());
    EXPECT_LT(Median(drifts), 0.04);
    EXPECT_TRUE(far.isEmpty()) << far.join(QStringLiteral("; ")).toStdString();
}

}  // namespace
}  // namespace velmora::testing
