/*
 * Tests for caption lookup and language-file loading. LanguageText::caption finds one name's
 * caption, and LanguageText::captions finds many names in one pass; the tests require both to give
 * the same answer for every name. LoadLanguageFile reads "<name>.ini" from the language folder of
 * a temporary program folder. It must handle several encodings and size limits, and it reports a
 * failure through ok() and error.
 */
#include "services/language_file.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "support/program_folder_fixture.h"

using namespace velmora;
using velmora::testing::TempProgramFolder;
using velmora::testing::Utf16LeWithMark;

namespace {

// One lookup case. A caption of std::nullopt means the key must not be found, and the many-name
// search is held to the same expectation.
struct CaptionCase {
    const char* what;
    QString text;
    QString name;
    std::optional<QString> caption;
};

// Wraps a UTF-8 literal in an optional, so table rows can hold either a found caption or
// std::nullopt alike.
std::optional<QString> Q(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace

// The key is the plain text "name.Caption =" found anywhere, case-sensitive, with nothing trimmed
// after '='. For example, with "xlbl_hint.Caption =A" first, the search for lbl_hint matches
// inside that entry and gives "A".
TEST(LanguageText, FindsTheFirstOccurrenceOfTheKey) {
    const QList<CaptionCase> cases = {
        {"plain entry", "lbl_hint.Caption =Hello\r\n", "lbl_hint", Q("Hello")},
        {"a blank after = is kept", "lbl_hint.Caption = Hello\r\n", "lbl_hint", Q(" Hello")},
        {"a longer name's entry first wins", "xlbl_hint.Caption =A\r\nlbl_hint.Caption =B\r\n",
         "lbl_hint", Q("A")},
        {"the longer name keeps its own", "xlbl_hint.Caption =A\r\nlbl_hint.Caption =B\r\n",
         "xlbl_hint", Q("A")},
        {"own entry first", "lbl_hint.Caption =B\r\nxlbl_hint.Caption =A\r\n", "lbl_hint", Q("B")},
        {"LF-only lines", "a.Caption =1\nlbl_hint.Caption =Hi\nb.Caption =2\n", "lbl_hint",
         Q("Hi")},
        {"CR-only lines", "a.Caption =1\rlbl_hint.Caption =Hi\rb.Caption =2", "lbl_hint", Q("Hi")},
        {"last entry without a line break", "a.Caption =1\r\nlbl_hint.Caption =End", "lbl_hint",
         Q("End")},
        {"entry in the middle of a line", "junk lbl_hint.Caption =Mid\r\n", "lbl_hint", Q("Mid")},
        {"case-sensitive", "LBL_HINT.Caption =X\r\n", "lbl_hint", std::nullopt},
        {"no blank before = is not the key", "lbl_hint.Caption=X\r\n", "lbl_hint", std::nullopt},
        {"empty caption", "lbl_hint.Caption =\r\nx.Caption =y", "lbl_hint", Q("")},
        {"missing entry", "other.Caption =X\r\n", "lbl_hint", std::nullopt},
        {"Chinese caption", "lbl_hint.Caption =欢迎\r\n", "lbl_hint", Q("欢迎")},
    };
    for (const CaptionCase& c : cases) {
        const LanguageText text(c.text);
        EXPECT_EQ(text.caption(c.name), c.caption) << c.what;
        // The one-pass search over many names gives exactly the same answer.
        const QHash<QString, QString> many = text.captions({c.name, QStringLiteral("zz_none")});
        // The extra name "zz_none" never occurs in any text, so this checks that the one-pass
        // search adds no name it did not find.
        EXPECT_EQ(many.contains(c.name), c.caption.has_value()) << c.what;
        if (c.caption) {
            EXPECT_EQ(many.value(c.name), *c.caption) << c.what;
        }
        EXPECT_FALSE(many.contains(QStringLiteral("zz_none"))) << c.what;
    }
}

// Each "\n", lone "\r" and "\r\n" becomes "\r\n". No break is appended at the end, as "one" and
// the final "d" show.
TEST(LanguageText, LineBreaksBecomeCrLfWithoutOneAdded) {
    EXPECT_EQ(LanguageText(u"a\nb\rc\r\nd").text(), QStringLiteral("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(JoinLinesWithCrLf(u"one"), QStringLiteral("one"));
}

// The one-pass search agrees with the plain search on a text full of names that end one
// another, in random order, with names missing.
TEST(LanguageText, ManyNamesAgreeWithOneByOne) {
    const QStringList pool = {"Label1",   "TntLabel1", "xLabel1",     "Label10",
                              "lbl_hint", "xlbl_hint", "a",           "ba",
                              "cba",      "lbl",       "radio_pyzh1", "menu_21"};
    // The fixed seed 7 makes all 50 rounds repeatable. Names such as "a", "ba" and "cba" end one
    // another, which is where the one-pass and plain searches could disagree.
    QRandomGenerator random(7);
    for (int round = 0; round < 50; ++round) {
        QString text;
        for (int i = 0; i < 15; ++i) {
            const QString& name = pool[random.bounded(pool.size())];
            // Entries where i is a multiple of 3 are followed by a blank, not a line break. The
            // next entry then starts in the middle of a line.
            text += name + ".Caption =" + QString::number(i) + (i % 3 ? "\r\n" : " ");
        }
        const LanguageText language(text);
        const QHash<QString, QString> many = language.captions(pool);
        for (const QString& name : pool) {
            const std::optional<QString> one = language.caption(name);
            ASSERT_EQ(many.contains(name), one.has_value())
                << name.toStdString() << " in " << text.toStdString();
            if (one) {
                ASSERT_EQ(many.value(name), *one)
                    << name.toStdString() << " in " << text.toStdString();
            }
        }
    }
}

// Every byte form below carries the same two entries, and the last one has no trailing line break.
// Both captions must decode to the same text in each case.
TEST(LoadLanguageFile, ReadsEveryEncodingTheLineListKnows) {
    const QString entries = QStringLiteral("lbl_hint.Caption =你好\r\nbtn.Caption =OK");
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const QList<Case> cases = {
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + entries.toUtf8()},
        {"UTF-8 without mark", entries.toUtf8()},
        {"UTF-16 with mark", Utf16LeWithMark(entries)},
        {"UTF-8 with LF", QString(entries).replace("\r\n", "\n").toUtf8()},
    };
    for (const Case& c : cases) {
        TempProgramFolder folder;
        // The file goes under language/ as "<name>.ini", which is where LoadLanguageFile looks,
        // given the folder's paths.
        folder.writeBytes(QStringLiteral("language/Simplified Chinese.ini"), c.bytes);
        const LanguageFile file =
            LoadLanguageFile(folder.paths(), QStringLiteral("Simplified Chinese"));
        ASSERT_TRUE(file.ok()) << c.what;
        EXPECT_EQ(file.text->caption("lbl_hint"), QStringLiteral("你好")) << c.what;
        EXPECT_EQ(file.text->caption("btn"), QStringLiteral("OK")) << c.what;
    }
}

// The lower-case name "english" still finds English.ini.
TEST(LoadLanguageFile, NameMatchesWithoutRegardToCase) {
    TempProgramFolder folder;
    folder.writeText(QStringLiteral("language/English.ini"), QStringLiteral("a.Caption =b"));
    EXPECT_TRUE(LoadLanguageFile(folder.paths(), QStringLiteral("english")).ok());
}

TEST(LoadLanguageFile, MissingFileGivesTheFileOpenError) {
    TempProgramFolder folder;
    const LanguageFile file = LoadLanguageFile(folder.paths(), QStringLiteral("Japanese"));
    EXPECT_FALSE(file.ok());
    // The error text starts with "Cannot open file" and names the file that was sought.
    EXPECT_TRUE(file.error.startsWith(QStringLiteral("Cannot open file")))
        << file.error.toStdString();
    EXPECT_TRUE(file.error.contains(QStringLiteral("Japanese.ini")));
}

TEST(LoadLanguageFile, HugeOrBinaryFilesNeitherCrashNorHang) {
    TempProgramFolder folder;
    // One byte past kLanguageFileLimit must be refused with a non-empty error rather than loaded.
    folder.writeBytes(QStringLiteral("language/English.ini"),
                      QByteArray(kLanguageFileLimit + 1, 'a'));
    const LanguageFile huge = LoadLanguageFile(folder.paths(), QStringLiteral("English"));
    EXPECT_FALSE(huge.ok());
    EXPECT_FALSE(huge.error.isEmpty());

    QByteArray binary(1024 * 1024, '\0');
    QRandomGenerator random(3);
    // Random bytes from seed 3 are followed by a real entry. The test asks only that loading
    // succeeds and that an absent name stays absent; it does not check what lbl_hint gives.
    for (char& b : binary) b = static_cast<char>(random.bounded(256));
    binary += "\r\nlbl_hint.Caption =found\r\n";
    folder.writeBytes(QStringLiteral("language/Japanese.ini"), binary);
    const LanguageFile odd = LoadLanguageFile(folder.paths(), QStringLiteral("Japanese"));
    ASSERT_TRUE(odd.ok());
    const QHash<QString, QString> captions = odd.text->captions({"lbl_hint", "none"});
    EXPECT_FALSE(captions.contains("none"));
}
