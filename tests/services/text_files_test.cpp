#include <gtest/gtest.h>

#include <QFile>

#include "services/text_files.h"
#include "support/program_folder_fixture.h"

namespace velmora {
namespace {

using testing::TempProgramFolder;

TEST(LoadUnicodeText, ReadsUtf16AfterTheMark) {
    TempProgramFolder folder;
    struct Case {
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {QByteArray("\xFF\xFE", 2), QString()},
        {QByteArray("\xFF\xFE\x41\x00\x42", 5), QStringLiteral("A")},  // odd byte dropped
        {QByteArray("\xFF\xFE\x2D\x4E\x0D\x00\x0A\x00", 8), QStringLiteral("中\r\n")},
        {QByteArray("\x41\x00\x42\x00", 4), QString()},  // no mark: empty
        {QByteArray("\xFE\xFF\x00\x41", 4), QString()},  // big-endian mark is not the mark
        {QByteArray("\xFF", 1), QString()},
        {QByteArray(), QString()},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("t%1.txt").arg(n++);
        folder.writeBytes(name, c.bytes);
        EXPECT_EQ(LoadUnicodeText(folder.path(name), true), c.expected) << n;
    }
}

TEST(LoadUnicodeText, WithoutMarkExpectedReadsAllBytes) {
    TempProgramFolder folder;
    folder.writeBytes("raw.txt", QByteArray("\x41\x00\x42\x00\x43", 5));
    EXPECT_EQ(LoadUnicodeText(folder.path("raw.txt"), false), QStringLiteral("AB"));
}

TEST(LoadUnicodeText, MissingFileGivesEmptyText) {
    TempProgramFolder folder;
    bool readable = false;
    EXPECT_TRUE(LoadUnicodeText(folder.path("none.txt"), true, &readable).isEmpty());
    EXPECT_TRUE(readable);
}

TEST(LoadUnicodeText, UnreadableFileIsReported) {
    // A folder where a file is expected exists but cannot be read as one.
    TempProgramFolder folder;
    folder.writeBytes("table.txt/inner", QByteArray("x"));
    bool readable = true;
    EXPECT_TRUE(LoadUnicodeText(folder.path("table.txt"), true, &readable).isEmpty());
    EXPECT_FALSE(readable);
}

TEST(DescrambleText, IsItsOwnInverseAndKeepsHighBytes) {
    const QString text = QStringLiteral(" 中zhōnɡ 国ɡuó\r\n\x01\xFF");
    const QString once = DescrambleText(text);
    ASSERT_EQ(once.size(), text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        EXPECT_EQ(once[i].unicode() & 0xFF00, text[i].unicode() & 0xFF00);
        EXPECT_EQ(once[i].unicode() ^ text[i].unicode(), kScrambleKey);
    }
    EXPECT_EQ(DescrambleText(once), text);
    EXPECT_TRUE(DescrambleText(QString()).isEmpty());
}

TEST(DecodeLineList, DetectsMarksAndSplitsEveryKindOfBreak) {
    struct Case {
        QByteArray bytes;
        QStringList expected;
    };
    const Case cases[] = {
        {QByteArray("a\r\nb\rc\nd"), {"a", "b", "c", "d"}},
        {QByteArray("a\r\n"), {"a"}},
        {QByteArray("a\r\n\r\nb\n"), {"a", "", "b"}},
        {QByteArray(), {}},
        {QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD\r\nx"), {QStringLiteral("中"), "x"}},
        {QByteArray("\xFF\xFE\x2D\x4E\x0A\x00\x41\x00", 8), {QStringLiteral("中"), "A"}},
        {QByteArray("\xFE\xFF\x4E\x2D\x00\x0D\x00\x0A\x00\x41", 10), {QStringLiteral("中"), "A"}},
        {QByteArray("\xE4\xB8\xAD\xE5\x9B\xBD"), {QStringLiteral("中国")}},  // no mark: UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeLineList(c.bytes), c.expected) << c.bytes.toHex().constData();
    }
}

TEST(LineList, WritesUtf8WithoutMarkAndCrLfAfterEachLine) {
    TempProgramFolder folder;
    const QStringList lines = {QStringLiteral("zhōng guó"), QString(), QStringLiteral("中")};
    ASSERT_TRUE(WriteLineList(folder.path("out.txt"), lines));
    QFile file(folder.path("out.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, QStringLiteral("zhōng guó\r\n\r\n中\r\n").toUtf8());
    EXPECT_EQ(ReadLineList(folder.path("out.txt")).value(), lines);
}

TEST(LineList, MissingFileCannotBeRead) {
    TempProgramFolder folder;
    EXPECT_FALSE(ReadLineList(folder.path("nothing.txt")).has_value());
    EXPECT_FALSE(WriteLineList(folder.path("no/such/folder/out.txt"), {"x"}));
}

}  // namespace
}  // namespace velmora
