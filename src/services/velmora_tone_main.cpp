// velmora-tone: judges the tones of sound files of one or two syllables, for scripts and
// for checking sounds. Prints one line per file: each syllable's heard tone and score.

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "services/pitch_tracker.h"
#include "services/tone_judge.h"

namespace {

// The exit status for bad arguments, a file that cannot be decoded, or output that could not be
// written.
constexpr int kExitTrouble = 2;

const char kUsage[] =
    "usage: velmora-tone [--tones DIGITS | --syllables N] FILE...\n"
    "Judges the tones of WAV or MP3 sounds of one or two syllables and prints, per file, the\n"
    "tone heard in each syllable, its score (0-100) and advice.\n"
    "  --tones DIGITS  the tones the sounds should have, e.g. 3 or 21 (0: neutral tone, not\n"
    "                  scored); default: from the file name (ma3.mp3, ni3hao3.wav)\n"
    "  --syllables N   where neither says: how many syllables (1 or 2; default 1), each\n"
    "                  scored against the tone it sounds like\n";

void Complain(const QString& text) {
    std::fprintf(stderr, "velmora-tone: %s\n", text.toLocal8Bit().constData());
}

// "21" gives {2, 1}. A character outside 0 to 4, or more than two digits, gives an empty list, and
// so does an empty string. The caller treats every empty result as a bad value.
std::vector<int> ParseTones(const QString& digits) {
    std::vector<int> tones;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('4')) return {};
        tones.push_back(c.digitValue());
    }
    if (tones.size() > 2) return {};
    return tones;
}

// An unvoiced recording, or one with no syllables, prints the judgement's own message in lower
// case. Otherwise each syllable becomes "tone 3, score 42 - advice", joined by "; ". A
// neutral-tone syllable (expected 0) shows "not scored".
QString Describe(const velmora::tone::Judgement& j) {
    if (!j.voiced || j.syllables.empty()) return j.summary().toLower();
    QStringList parts;
    for (const auto& s : j.syllables) {
        const QString score = s.expected == 0 ? QStringLiteral("not scored")
                                              : QStringLiteral("score %1").arg(s.score);
        parts << QStringLiteral("tone %1, %2 - %3")
                     .arg(s.heard)
                     .arg(score, velmora::tone::FeedbackText(s.feedback));
    }
    return parts.join(QStringLiteral("; "));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Drops the program's own name.
    const QStringList args = QCoreApplication::arguments().mid(1);
    std::vector<int> tones;
    int syllables = 1;
    QStringList files;
    // After "--", every argument is a file, even one starting with '-'.
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (optionsEnded || !arg.startsWith(QLatin1Char('-'))) {
            files << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--tones") || arg == QLatin1String("--syllables")) {
            // A missing value becomes an empty string, which fails both checks below. A repeated
            // option keeps the last value.
            const QString value = i + 1 < args.size() ? args[++i] : QString();
            bool ok = false;
            if (arg == QLatin1String("--tones")) {
                tones = ParseTones(value);
                ok = !tones.empty();
            } else {
                syllables = value.toInt(&ok);
                ok = ok && (syllables == 1 || syllables == 2);
            }
            if (!ok) {
                Complain(QStringLiteral("%1 needs %2")
                             .arg(arg, arg == QLatin1String("--tones")
                                           ? QStringLiteral("one or two digits 0-4")
                                           : QStringLiteral("1 or 2")));
                std::fputs(kUsage, stderr);
                return kExitTrouble;
            }
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            Complain(QStringLiteral("unknown option %1").arg(arg));
            std::fputs(kUsage, stderr);
            return kExitTrouble;
        }
    }
    // Without files there is nothing to judge, and the usage goes to stderr with exit 2.
    if (files.isEmpty()) {
        std::fputs(kUsage, stderr);
        return kExitTrouble;
    }

    int status = 0;
    for (const QString& file : files) {
        const auto track = velmora::pitch::TrackSoundFile(file);
        // An undecodable file is reported and skipped, and the remaining files are still judged,
        // but the exit status becomes 2.
        if (!track) {
            Complain(QStringLiteral("cannot decode %1").arg(file));
            status = kExitTrouble;
            continue;
        }
        // --tones wins over the file name. A name giving more than two tones is dropped, so that
        // file falls back to HearTones with the --syllables count.
        std::vector<int> expected = tones;
        if (expected.empty()) {
            expected = velmora::tone::TonesFromSoundName(QFileInfo(file).fileName());
            if (expected.size() > 2) expected.clear();
        }
        const velmora::tone::Judgement j = expected.empty()
                                               ? velmora::tone::HearTones(*track, syllables)
                                               : velmora::tone::JudgeTones(*track, expected);
        std::printf("%s: %s\n", file.toLocal8Bit().constData(), Describe(j).toUtf8().constData());
    }
    // A failed flush catches write errors on stdout that the printf calls did not report.
    if (std::fflush(stdout) != 0) status = kExitTrouble;
    return status;
}
