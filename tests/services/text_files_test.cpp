/*
 * Tests the text-file helpers against real files in a TempProgramFolder, a fresh temporary folder
 * per test. They cover LoadUnicodeText reading UTF-16 after a byte order mark, DescrambleText's
 * XOR with kScrambleKey, DecodeLineList choosing an encoding and splitting lines, the
 * WriteLineList and ReadLineList round trip, and ReadRegularFile refusing odd or oversized files.
 * Most cases write raw bytes, read them back through the function under test and compare with the
 * expected text. The loaders built on ReadRegularFile treat a folder or a FIFO as a missing file,
 * and for LoadUnicodeText a missing file still counts as readable.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "services/text_files.h"
#include "support/program_folder_fixture.h"

namespace velmora {
namespace {

using testing::TempProgramFolder;

// With the mark required, text comes only from after the leading mark and a trailing odd byte is
// dropped. Any input without that exact mark gives empty text, including the other byte order, a
// lone byte and an empty file.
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
        // n is incremented while building the name, so the message gives the 1-based case number:
        // the third case writes t2.txt and reports 3.
        EXPECT_EQ(LoadUnicodeText(folder.path(name), true), c.expected) << n;
    }
}

// With false, no mark is sought: the five bytes decode from the start as two UTF-16 units, and the
// odd fifth byte is dropped, giving AB.
TEST(LoadUnicodeText, WithoutMarkExpectedReadsAllBytes) {
    TempProgramFolder folder;
    folder.writeBytes("raw.txt", QByteArray("\x41\x00\x42\x00\x43", 5));
    EXPECT_EQ(LoadUnicodeText(folder.path("raw.txt"), false), QStringLiteral("AB"));
}

TEST(LoadUnicodeText, MissingFileGivesEmptyText) {
    TempProgramFolder folder;
    bool readable = false;
    // A missing file is not a read failure here: the text is empty and readable is set to true,
    // which is why it starts as false.
    EXPECT_TRUE(LoadUnicodeText(folder.path("none.txt"), true, &readable).isEmpty());
    EXPECT_TRUE(readable);
}

TEST(LoadUnicodeText, FolderInPlaceOfATableCountsAsMissing) {
    TempProgramFolder folder;
    // Writing a file inside table.txt makes table.txt a folder, so the loader meets a directory
    // where it expects a file.
    folder.writeBytes("table.txt/inner", QByteArray("x"));
    bool readable = false;
    EXPECT_TRUE(LoadUnicodeText(folder.path("table.txt"), true, &readable).isEmpty());
    EXPECT_TRUE(readable);
}

TEST(DescrambleText, IsItsOwnInverseAndKeepsHighBytes) {
    const QString text = QStringLiteral(" 中zhōnɡ 国ɡuó\r\n\x01\xFF");
    const QString once = DescrambleText(text);
    // Asserted first, because the loop indexes once by text's positions.
    ASSERT_EQ(once.size(), text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        EXPECT_EQ(once[i].unicode() & 0xFF00, text[i].unicode() & 0xFF00);
        // Only the low byte may differ, by exactly kScrambleKey, so a second call restores the
        // text, as the next check confirms.
        EXPECT_EQ(once[i].unicode() ^ text[i].unicode(), kScrambleKey);
    }
    EXPECT_EQ(DescrambleText(once), text);
    EXPECT_TRUE(DescrambleText(QString()).isEmpty());
}

// CRLF, CR and LF each end a line. A final break adds no empty line, but an empty line between two
// breaks is kept. The encoding comes from a leading mark or, without one, is UTF-8 when the bytes
// are valid UTF-8 and GB 18030 otherwise.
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
        // No mark and not UTF-8: GB 18030, as Chinese text files without UTF-8 usually are.
        {QByteArray("\xD6\xD0\xCE\xC4\r\nb"), {QStringLiteral("中文"), "b"}},
        {QByteArray("\x81\x30\x81\x30"), {QStringLiteral("\u0080")}},  // four-byte form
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
    // UTF-8 with no mark, and CRLF after every line including the last and the empty one.
    EXPECT_EQ(bytes, QStringLiteral("zhōng guó\r\n\r\n中\r\n").toUtf8());
    EXPECT_EQ(ReadLineList(folder.path("out.txt")).value(), lines);
}

TEST(ReadRegularFile, AnythingButARegularFileCountsAsMissing) {
    TempProgramFolder folder;
    folder.writeText("data/py/plain.txt", "abc");
    folder.writeText("data/folder/inner.txt", "x");
    // The test would hang if ReadRegularFile opened this pipe, since nothing writes to it.
    // Finishing shows the pipe is refused before any read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.path("data/py/fifo.txt")).constData(), 0600), 0);
    struct Case {
        QString path;
        FileError error;
        QByteArray bytes;
    };
    const Case cases[] = {
        {folder.path("data/py/plain.txt"), FileError::None, "abc"},
        {folder.path("data/py/none.txt"), FileError::Missing, {}},
        {folder.path("data/py/fifo.txt"), FileError::NotRegular, {}},  // would block if opened
        {folder.path("data/folder"), FileError::NotRegular, {}},
        {QStringLiteral("/dev/zero"), FileError::NotRegular, {}},  // would never end
        {QString(), FileError::Missing, {}},
    };
    for (const Case& c : cases) {
        const FileBytes file = ReadRegularFile(c.path);
        EXPECT_EQ(file.error, c.error) << c.path.toStdString();
        // Every failure case expects empty bytes, and an empty path counts as Missing.
        EXPECT_EQ(file.bytes, c.bytes) << c.path.toStdString();
    }
    // The loaders built on it see a FIFO as a missing file.
    bool readable = false;
    // The FIFO reaches the loaders as a missing file: empty text with readable true, and no value
    // from ReadLineList.
    EXPECT_TRUE(LoadUnicodeText(folder.path("data/py/fifo.txt"), true, &readable).isEmpty());
    EXPECT_TRUE(readable);
    EXPECT_FALSE(ReadLineList(folder.path("data/py/fifo.txt")).has_value());
}

TEST(ReadRegularFile, RefusesAFileOverTheLimit) {
    TempProgramFolder folder;
    folder.writeBytes("big.txt", QByteArray(11, 'x'));
    // The second argument is the byte limit. Eleven bytes against 10 is TooLarge with no bytes
    // returned, while a limit of 11 accepts all 11, so a file exactly at the limit is read.
    EXPECT_EQ(ReadRegularFile(folder.path("big.txt"), 10).error, FileError::TooLarge);
    EXPECT_TRUE(ReadRegularFile(folder.path("big.txt"), 10).bytes.isEmpty());
    EXPECT_EQ(ReadRegularFile(folder.path("big.txt"), 11).bytes, QByteArray(11, 'x'));
    const LineList list = ReadLineList(folder.path("big.txt"), 10);
    EXPECT_EQ(list.error, FileError::TooLarge);
    // FileErrorMessage receives only the error and the name, so its text names 64 MB whatever
    // limit was passed.
    EXPECT_TRUE(FileErrorMessage(list.error, "big.txt").contains("64 MB"));
}

TEST(GuessByteEncoding, TakesAnIncompleteLastSequenceOnlyWhenMoreFollows) {
    const QByteArray cut("a\xE4\xB8");  // the first two bytes of 中
    // When more bytes follow, a multi-byte sequence cut at the end still counts as UTF-8. At the
    // true end it does not, so the guess falls back to GB 18030. Empty input counts as UTF-8.
    EXPECT_EQ(GuessByteEncoding(cut, true), ByteEncoding::Utf8);
    EXPECT_EQ(GuessByteEncoding(cut, false), ByteEncoding::Gb18030);
    EXPECT_EQ(GuessByteEncoding(QByteArray("\xD6\xD0\xCE\xC4"), true), ByteEncoding::Gb18030);
    EXPECT_EQ(GuessByteEncoding(QByteArray(), false), ByteEncoding::Utf8);
}

TEST(LineList, MissingFileCannotBeRead) {
    TempProgramFolder folder;
    EXPECT_FALSE(ReadLineList(folder.path("nothing.txt")).has_value());
    // WriteLineList returns false when the parent folder is absent, rather than creating it.
    EXPECT_FALSE(WriteLineList(folder.path("no/such/folder/out.txt"), {"x"}));
}

}  // namespace
}  // namespace velmora
