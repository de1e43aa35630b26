// velmora-tone as a separate process on synthesised sound files.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "services/tone_voices.h"
#include "support/sound_fixtures.h"

namespace velmora::testing {
namespace {

// Result of one run: exit code, standard output decoded as UTF-8 and standard error in the local
// 8-bit encoding.
struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

ToolRun RunTool(const QStringList& args) {
    QProcess process;
    // VELMORA_TONE_TOOL must expand to a string literal, since QStringLiteral takes only literals.
    process.start(QStringLiteral(VELMORA_TONE_TOOL), args);
    // Waits up to 30 s for the start and 5 min for the end. A timeout fails the test but still
    // returns whatever the process produced.
    EXPECT_TRUE(process.waitForStarted(30000));
    EXPECT_TRUE(process.waitForFinished(300000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Scores are the judge's business; here each line's form and tones matter.
QString WithoutScores(QString text) {
    // Static, so the pattern is compiled only once. Every number after "score" becomes N, so
    // "score 87" reads "score N".
    static const QRegularExpression score(QStringLiteral("score \\d+"));
    return text.replace(score, QStringLiteral("score N"));
}

// QTemporaryDir deletes its folder, and every sound written into it, when each test's fixture is
// destroyed.
class ToneTool : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString write(const QString& name, const Samples& s, int rate = 22050) {
        const QString path = dir.filePath(name);
        // The extension chooses the writer: a name ending in .mp3 is encoded as MP3 and any other
        // as WAV, both mono at the given rate.
        const bool ok = name.endsWith(QLatin1String(".mp3")) ? WriteMp3(path, rate, 1, s)
                                                             : WriteWav(path, rate, 1, s);
        EXPECT_TRUE(ok) << qPrintable(name);
        return path;
    }
};

TEST_F(ToneTool, JudgesFilesByTheirNamesOrTheGivenTones) {
    const QString ma3 = write(QStringLiteral("ma3.mp3"), SaySyllable(3, 120, 22050, 1));
    // A tone-3 syllable under a tone-2 name: the tool judges it against the name's tone 2 and
    // explains the mismatch.
    const QString ma2 = write(QStringLiteral("ma2.wav"), SaySyllable(3, 120, 22050, 1));
    Samples word = SaySyllable(2, 200, 22050, 1);
    const Samples second = SaySyllable(4, 200, 22050, 1);
    // Appending the second syllable's samples makes one file holding two syllables.
    word.insert(word.end(), second.begin(), second.end());
    const QString word24 = write(QStringLiteral("word.wav"), word);
    const QString quiet = write(QStringLiteral("quiet.wav"), Silence(22050, 1, 1));

    const ToolRun byName = RunTool({ma3, ma2, quiet});
    EXPECT_EQ(byName.status, 0);
    // One line per file, in argument order. The silent file gets a no-voice line and still leaves
    // the status at 0.
    EXPECT_EQ(WithoutScores(byName.out), ma3 + ": tone 3, score N - Tone 3: good\n" + ma2 +
                                             ": tone 3, score N - Tone 2: rise without a dip\n" +
                                             quiet + ": no voice heard\n");
    EXPECT_EQ(byName.err, QString());

    const ToolRun given = RunTool({QStringLiteral("--tones"), QStringLiteral("24"), word24});
    EXPECT_EQ(WithoutScores(given.out),
              word24 + ": tone 2, score N - Tone 2: good; tone 4, score N - Tone 4: good\n");
    const ToolRun counted = RunTool({QStringLiteral("--syllables"), QStringLiteral("2"), word24});
    // For this file, a syllable count of 2 gives the same output as naming both tones.
    EXPECT_EQ(counted.out, given.out);
    const ToolRun neutral = RunTool({QStringLiteral("--tones"), QStringLiteral("0"), ma3});
    // Tone 0 is not scored, so the output carries no score to mask.
    EXPECT_EQ(neutral.out, ma3 + ": tone 3, not scored - Neutral tone: not scored\n");
}

TEST_F(ToneTool, Trouble) {
    const QString good = write(QStringLiteral("ma1.wav"), SaySyllable(1, 150, 22050, 1));
    // Text bytes under an .mp3 name, so the MP3 decoder is tried on them and fails.
    QFile junk(dir.filePath(QStringLiteral("junk.mp3")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no sound here");
    junk.close();

    // A file that cannot be decoded is named on standard error (after whatever the MP3
    // decoder says about it); the others are judged.
    const ToolRun mixed = RunTool({junk.fileName(), good});
    // An undecodable file makes the status 2, yet the good file is still judged and printed.
    EXPECT_EQ(mixed.status, 2);
    EXPECT_EQ(WithoutScores(mixed.out), good + ": tone 1, score N - Tone 1: good\n");
    // endsWith, because the decoder may write its own messages before the tool's line.
    EXPECT_TRUE(
        mixed.err.endsWith(QStringLiteral("velmora-tone: cannot decode %1\n").arg(junk.fileName())))
        << qPrintable(mixed.err);

    // Bad command lines, each with the expected first line of standard error. The empty list has
    // none, so only the usage text is checked for it.
    const struct {
        QStringList args;
        const char* complaint;
    } usage[] = {
        {{}, nullptr},
        {{QStringLiteral("--tones"), QStringLiteral("5"), good},
         "--tones needs one or two digits 0-4"},
        {{QStringLiteral("--tones"), QStringLiteral("123"), good},
         "--tones needs one or two digits 0-4"},
        {{QStringLiteral("--syllables"), QStringLiteral("3"), good}, "--syllables needs 1 or 2"},
        {{QStringLiteral("--tones")}, "--tones needs one or two digits 0-4"},
        {{QStringLiteral("--loud"), good}, "unknown option --loud"},
    };
    for (const auto& u : usage) {
        const ToolRun r = RunTool(u.args);
        EXPECT_EQ(r.status, 2) << qPrintable(u.args.join(' '));
        EXPECT_TRUE(r.out.isEmpty());
        // A complaint, where one is given, is the first line on standard error. Every case also
        // prints usage there and leaves standard output empty.
        if (u.complaint) {
            EXPECT_TRUE(r.err.startsWith(QStringLiteral("velmora-tone: %1\n").arg(u.complaint)))
                << qPrintable(r.err);
        }
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: velmora-tone")));
    }
    // --help alone exits 0 and prints usage on standard output, unlike the error cases.
    const ToolRun help = RunTool({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: velmora-tone")));
}

}  // namespace
}  // namespace velmora::testing
