// Checks the built lesson and dialogue folders against what the two pages read: the line
// grammar of each text file, the animation names of the writing items, and, once the data
// builder has made sounds and animations, that every line that plays finds its file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "data_checks.h"
#include "services/text_files.h"

namespace velmora::testing {
namespace {

// A file that cannot be opened is reported and read as empty. Each file must begin with the UTF-8
// byte-order mark.
QStringList Lines(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"))
        << path.toStdString() << " lacks its byte-order mark";
    return DecodeLineList(bytes);
}

bool HasAny(const QDir& dir, const QString& pattern) {
    return !dir.entryList({pattern}, QDir::Files).isEmpty();
}

// A new-word line that plays: its word starts with a digit 1 to 9.
bool Plays(const QString& line) {
    // '0' is excluded, so a word starting with 0 does not play.
    return !line.isEmpty() && line.at(0) >= QLatin1Char('1') && line.at(0) <= QLatin1Char('9');
}

const QStringList kCategories = {QStringLiteral("Greetings Introduction"),
                                 QStringLiteral("Looking for Places"),
                                 QStringLiteral("Olympic Games"),
                                 QStringLiteral("Dining Food"),
                                 QStringLiteral("Shopping"),
                                 QStringLiteral("Thanks Apologies"),
                                 QStringLiteral("Transportation"),
                                 QStringLiteral("Emergencies")};

TEST(LessonFolders, TextsFollowTheLessonPageGrammar) {
    const QDir root(DataPath(QStringLiteral("lesson")));
    if (!root.exists()) GTEST_SKIP() << "no lessons in the data set";
    const QString ws = LoadTable(QStringLiteral("py/ws.txt"), true);
    // A lesson folder is named 1 to 99 without a leading zero, and 654 limits it further to 54.
    static const QRegularExpression number(QStringLiteral("^[1-9][0-9]?$"));
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(folders.isEmpty());
    for (const QString& n : folders) {
        SCOPED_TRACE("lesson " + n.toStdString());
        ASSERT_TRUE(number.match(n).hasMatch());
        ASSERT_LE(n.toInt(), 54);
        const QDir dir(root.filePath(n));
        const QStringList text = Lines(dir.filePath(n + QStringLiteral(".txt")));
        // The text must hold at least 33 lines in groups of three.
        ASSERT_GE(text.size(), 3 + 3 * 10);
        EXPECT_EQ(text.size() % 3, 0);
        for (const QString& line : text) EXPECT_FALSE(line.trimmed().isEmpty());
        EXPECT_FALSE(
            Lines(dir.filePath(n + QStringLiteral("_bj.txt"))).join(QString()).trimmed().isEmpty());

        const QStringList words = Lines(dir.filePath(n + QStringLiteral("_sc.txt")));
        qsizetype numbered = 0;
        for (const QString& line : words) {
            if (Plays(line)) {
                ++numbered;
                // The page splits at the first blank: a word, then its reading and meaning.
                EXPECT_GT(line.indexOf(QLatin1Char(' ')), 2) << line.toStdString();
            }
        }
        EXPECT_GE(numbered, 8);

        const QStringList writing = Lines(dir.filePath(n + QStringLiteral("_sz.txt")));
        EXPECT_GE(writing.size(), 4);
        for (const QString& line : writing) {
            const QStringList f = line.split(QLatin1Char(' '));
            ASSERT_EQ(f.size(), 2) << line.toStdString();
            // The animation is named by the character's entry in the sound-name table.
            EXPECT_TRUE(ws.contains(QStringLiteral(" %1%2 ").arg(f[0], f[1])))
                << line.toStdString();
        }

        if (HasAny(dir, QStringLiteral("*.mp3"))) {
            // Sentence k's sound is n-k.mp3, with k counting from 0 over groups of three lines.
            for (qsizetype k = 0; k < text.size() / 3; ++k)
                EXPECT_TRUE(dir.exists(QStringLiteral("%1-%2.mp3").arg(n).arg(k)))
                    << "sentence " << k;
            for (qsizetype i = 0; i < words.size(); ++i) {
                if (Plays(words[i])) {
                    // A word's sound is numbered by its line index in the whole word file,
                    // counting from 0 and including lines that do not play.
                    EXPECT_TRUE(dir.exists(QStringLiteral("%1-c%2.mp3").arg(n).arg(i)))
                        << "word " << i;
                }
            }
        }
        if (HasAny(dir, QStringLiteral("*.swf"))) {
            // The animation is named by the line's second field.
            for (const QString& line : writing)
                EXPECT_TRUE(dir.exists(line.section(QLatin1Char(' '), 1) + QStringLiteral(".swf")))
                    << line.toStdString();
        }
    }
}

TEST(DialogFolders, TextsFollowTheDialoguePageGrammar) {
    const QDir root(DataPath(QStringLiteral("dialog")));
    if (!root.exists()) GTEST_SKIP() << "no dialogues in the data set";
    for (const QString& category : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Every dialogue category folder must be one of the eight kCategories names.
        EXPECT_TRUE(kCategories.contains(category)) << category.toStdString();
        const QDir folder(root.filePath(category));
        for (const QString& title : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            SCOPED_TRACE((category + QLatin1Char('/') + title).toStdString());
            const QDir dir(folder.filePath(title));
            const QStringList text = Lines(dir.filePath(QStringLiteral("dialog.txt")));
            // The dialogue must hold at least 21 lines, a multiple of three.
            ASSERT_GE(text.size(), 3 + 3 * 6);
            EXPECT_EQ(text.size() % 3, 0);
            const QStringList words = Lines(dir.filePath(QStringLiteral("newword.txt")));
            EXPECT_GE(words.size(), 5);
            for (const QString& line : words)
                EXPECT_GE(line.count(QLatin1Char(':')), 2) << line.toStdString();
            if (HasAny(dir, QStringLiteral("*.mp3"))) {
                // Group 0 has no sound, so group d's sound is d.mp3 from d = 1 on.
                for (qsizetype d = 1; d < text.size() / 3; ++d)
                    EXPECT_TRUE(dir.exists(QStringLiteral("%1.mp3").arg(d)));
                // New-word sounds are sc1.mp3 onward, one per line, counting from 1.
                for (qsizetype j = 1; j <= words.size(); ++j)
                    EXPECT_TRUE(dir.exists(QStringLiteral("sc%1.mp3").arg(j)));
            }
        }
    }
}

}  // namespace
}  // namespace velmora::testing
