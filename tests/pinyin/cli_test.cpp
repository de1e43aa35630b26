/*
 * GoogleTest cases run the velmora-pinyin command-line tool as a separate process and check its
 * exit status, standard output and standard error. CliFixture writes a small reading table into a
 * temporary program folder. Its run method feeds standard input, closes it and waits for the
 * process to end, so each check sees a finished run. The cases cover file and standard input,
 * byte-order marks, the GB 18030 fallback, missing files and folders, and usage errors. They also
 * cover tables the tool cannot use, text cut by the tool's 1 MiB read chunks, a 100 MB stream and
 * the --words mode with a fixture dictionary.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>

#include "pinyin/char_tables.h"
#include "services/text_files.h"
#include "support/dictionary_writer.h"
#include "support/program_folder_fixture.h"

namespace velmora {
namespace {

using testing::TempProgramFolder;

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A function-local static, so the text is built once and every fixture and expected conversion
// uses the same table.
const QString& Table() {
    static const QString table = U(" 中zhōnɡ 国ɡuó 学xué 习xí \r\n");
    return table;
}

// out stays raw bytes so tests can compare exact output, while err is decoded from the local 8-bit
// encoding.
struct ToolRun {
    int status = -1;
    QByteArray out;
    QString err;
};

// A program folder with the reading table, where the tool reads its data.
struct CliFixture {
    TempProgramFolder folder;
    // Puts the table at data/py/py.txt, the path withData points the tool at.
    CliFixture() { folder.writeTable("data/py/py.txt", Table(), true); }

    // Writes all of input and closes standard input so the tool sees its end, then waits up to
    // five minutes; a timeout fails the test but still returns whatever was collected.
    ToolRun run(const QStringList& args, const QByteArray& input = {},
                const QString& program = QStringLiteral(VELMORA_PINYIN_TOOL)) const {
        QProcess process;
        process.start(program, args);
        EXPECT_TRUE(process.waitForStarted(30000));
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(300000));
        return {process.exitCode(), process.readAllStandardOutput(),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }
    // Prepends --data and the folder, so the tool reads this fixture's table rather than the data
    // beside its executable.
    QStringList withData(QStringList args) const {
        return QStringList{"--data", folder.folder()} + args;
    }
};

// The full form gives each reading followed by a space, turns the stored ɡ into g and keeps other
// text, CR LF and LF included; --chars puts each character before its reading.
TEST(VelmoraPinyinTool, ConvertsFilesInBothForms) {
    CliFixture f;
    f.folder.writeBytes("in.txt", U("中国。\r\nHi 学习\n").toUtf8());
    const ToolRun full = f.run(f.withData({f.folder.path("in.txt")}));
    EXPECT_EQ(full.status, 0);
    EXPECT_EQ(QString::fromUtf8(full.out), U("zhōng guó 。\r\nHi xué xí \n"));
    EXPECT_EQ(full.err, QString());
    const ToolRun chars = f.run(f.withData({"--chars", f.folder.path("in.txt")}));
    EXPECT_EQ(QString::fromUtf8(chars.out), U("中zhōng 国guó 。\r\nHi 学xué 习xí \n"));
}

TEST(VelmoraPinyinTool, ReadsStandardInputAndMarkedEncodings) {
    CliFixture f;
    const QString text = U("学习中国");
    const QString expected = U("xué xí zhōng guó ");
    // No file argument and a lone - both read standard input.
    EXPECT_EQ(QString::fromUtf8(f.run(f.withData({}), text.toUtf8()).out), expected);
    EXPECT_EQ(QString::fromUtf8(f.run(f.withData({"-"}), text.toUtf8()).out), expected);

    QStringEncoder be(QStringConverter::Utf16BE);
    // The same text behind a UTF-8 mark, a UTF-16 little-endian mark and a UTF-16 big-endian mark
    // must convert alike.
    const std::pair<const char*, QByteArray> files[] = {
        {"utf8-mark.txt", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"utf16le.txt", testing::Utf16LeWithMark(text)},
        {"utf16be.txt", QByteArray("\xFE\xFF") + QByteArray(be.encode(text))},
    };
    for (const auto& [name, bytes] : files) {
        f.folder.writeBytes(name, bytes);
        const ToolRun r = f.run(f.withData({f.folder.path(name)}));
        EXPECT_EQ(QString::fromUtf8(r.out), expected) << name;
    }
}

// The missing file is reported on standard error and skipped, so a.txt and b.txt still convert in
// order, but the exit status becomes 2.
TEST(VelmoraPinyinTool, MissingFileGivesStatus2AndTheRestIsConverted) {
    CliFixture f;
    f.folder.writeBytes("a.txt", U("中").toUtf8());
    f.folder.writeBytes("b.txt", U("国").toUtf8());
    const QString missing = f.folder.path("missing.txt");
    const ToolRun r = f.run(f.withData({f.folder.path("a.txt"), missing, f.folder.path("b.txt")}));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(QString::fromUtf8(r.out), U("zhōng guó "));
    EXPECT_TRUE(r.err.contains("cannot open " + missing)) << r.err.toStdString();
}

// When the data folder itself is missing nothing is converted: output stays empty and the status
// is 2.
TEST(VelmoraPinyinTool, MissingDataFolderGivesStatus2) {
    CliFixture f;
    const QString nowhere = f.folder.path("nowhere");
    const ToolRun r = f.run({"--data", nowhere}, U("中").toUtf8());
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains("no data folder at " + nowhere)) << r.err.toStdString();
}

TEST(VelmoraPinyinTool, UsageErrorsGiveStatus2) {
    CliFixture f;
    // --pinyin alone and --data with no folder are both usage errors that print usage and give 2,
    // while --help gives 0.
    for (const QStringList& args : {QStringList{"--pinyin"}, QStringList{"--data"}}) {
        const ToolRun r = f.run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains("usage: velmora-pinyin")) << r.err.toStdString();
    }
    EXPECT_EQ(f.run({"--help"}).status, 0);
}

TEST(VelmoraPinyinTool, ReadsTheDataBesideItselfByDefault) {
    CliFixture f;
    const QString copy = f.folder.path("velmora-pinyin");
    // A copy placed at the folder root and run with no --data must find data/py/py.txt beside
    // itself; the owner's execute permission is added so the copy can be started.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_PINYIN_TOOL), copy));
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOwner);
    const ToolRun r = f.run({}, U("中国").toUtf8(), copy);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(QString::fromUtf8(r.out), U("zhōng guó "));
}

TEST(VelmoraPinyinTool, WithoutATableTheTextPassesThrough) {
    // This second folder has a data directory but no reading table; the tool warns, exits with 0
    // and copies the input unchanged.
    TempProgramFolder folder;
    folder.writeBytes("data/readme.txt", "no tables here");
    CliFixture f;
    const ToolRun r = f.run({"--data", folder.folder()}, U("中国。").toUtf8());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(QString::fromUtf8(r.out), U("中国。"));
    EXPECT_TRUE(r.err.contains("no reading table")) << r.err.toStdString();
}

TEST(VelmoraPinyinTool, BadInputIsCopied) {
    CliFixture f;
    // A lone high surrogate, a lone low one and a NUL in UTF-16.
    const QString text = U("中") + QChar(0xD800) + U("x") + QChar(0xDC00) + QChar(0) + U("国");
    f.folder.writeBytes("bad16.txt", testing::Utf16LeWithMark(text));
    const ToolRun r = f.run(f.withData({f.folder.path("bad16.txt")}));
    EXPECT_EQ(r.status, 0);
    const QString out = QString::fromUtf8(r.out);
    // Lone surrogates and a NUL do not stop conversion: the status is 0, the characters around
    // them convert, and the NUL reaches the output.
    EXPECT_TRUE(out.startsWith(U("zhōng "))) << r.out.toStdString();
    EXPECT_TRUE(out.endsWith(QChar(0) + U("guó "))) << r.out.toStdString();
    // Text without a mark that is not UTF-8 is read as GB 18030; bytes that are neither
    // come out as replacement characters.
    const ToolRun gb = f.run(f.withData({}), QByteArray("\xD6\xD0\xB9\xFA"));  // 中国
    EXPECT_EQ(gb.status, 0);
    EXPECT_EQ(QString::fromUtf8(gb.out), U("zhōng guó "));
    const ToolRun bytes = f.run(f.withData({}), QByteArray("\xFF\xD6\xD0"));
    EXPECT_EQ(QString::fromUtf8(bytes.out), QChar(0xFFFD) + U("zhōng "));
}

TEST(VelmoraPinyinTool, UnfinishedInputEndsInAReplacementCharacter) {
    // A lone high surrogate at the very end, and a UTF-8 sequence cut off by the end.
    CliFixture f;
    f.folder.writeBytes("high.txt", testing::Utf16LeWithMark(U("中") + QChar(0xD840)));
    const ToolRun high = f.run(f.withData({f.folder.path("high.txt")}));
    EXPECT_EQ(QString::fromUtf8(high.out), U("zhōng ") + QChar(0xFFFD));
    const ToolRun cut =
        f.run(f.withData({}), QByteArray("\xEF\xBB\xBF") + U("中").toUtf8() + "\xE4\xB8");
    // Each unfinished case yields exactly one U+FFFD after zhōng.
    EXPECT_EQ(QString::fromUtf8(cut.out), U("zhōng ") + QChar(0xFFFD));
}

// XORs every unit with key, so applying it twice with the same key gives the text back.
QString ScrambledWith(QString text, char16_t key) {
    for (QChar& c : text) c = QChar(char16_t(c.unicode() ^ key));
    return text;
}

TEST(VelmoraPinyinTool, WarnsAboutATableItCannotUse) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* warning;
    };
    // Each unusable table must still give status 0 and pass 中 through unchanged, with a warning
    // naming the problem; both a table scrambled with another key and one built from markup read
    // as not a reading table.
    const Case cases[] = {
        {"empty", QByteArray(), "is empty"},
        {"no mark", U(" 中zhōng ").toUtf8(), "byte-order mark"},
        {"wrong key", testing::Utf16LeWithMark(ScrambledWith(Table(), 0x33)),
         "not a reading table"},
        {"not a table", testing::Utf16LeWithMark(DescrambleText(U("<html>hello</html>"))),
         "not a reading table"},
    };
    for (const Case& c : cases) {
        CliFixture f;
        f.folder.writeBytes("data/py/py.txt", c.bytes);
        const ToolRun r = f.run(f.withData({}), U("中").toUtf8());
        EXPECT_EQ(r.status, 0) << c.name;
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.warning)))
            << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(r.out), U("中")) << c.name;  // passes through
    }
    // A FIFO in its place is a missing table, and does not hang the tool.
    CliFixture fifo;
    // Opening a FIFO for reading blocks until a writer appears, and none ever does here, so the
    // tool must treat this path as having no table.
    QFile::remove(fifo.folder.path("data/py/py.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo.folder.path("data/py/py.txt")).constData(), 0600), 0);
    const ToolRun r = fifo.run(fifo.withData({}), U("中").toUtf8());
    EXPECT_TRUE(r.err.contains("no reading table")) << r.err.toStdString();
}

// Inputs are read in chunks of 1 MiB: characters cut by a chunk's end must come out whole.
TEST(VelmoraPinyinTool, ChunkEndsDoNotCutCharacters) {
    CliFixture f;
    QString text = U("a");  // shifts the three-byte characters across the chunk ends
    while (text.size() < 1200000) text += U("中国学习。𠀀x\r\n");
    // The expected output comes from the library's converter on the same table, so the tool must
    // match in-process conversion exactly.
    const PinyinConverter converter(Table());
    const QString expected = converter.convert(text, ConversionMode::FullPinyin, true);

    // At over 1.2 million units, both the UTF-8 file and the UTF-16 file are larger than one read
    // chunk.
    f.folder.writeBytes("big8.txt", text.toUtf8());
    // In UTF-16 the first chunk ends between the two halves of 𠀀.
    f.folder.writeBytes("big16.txt", testing::Utf16LeWithMark(text));
    const ToolRun r8 = f.run(f.withData({f.folder.path("big8.txt")}));
    EXPECT_EQ(r8.status, 0);
    EXPECT_TRUE(QString::fromUtf8(r8.out) == expected);
    const ToolRun r16 = f.run(f.withData({f.folder.path("big16.txt")}));
    EXPECT_TRUE(QString::fromUtf8(r16.out) == expected);
}

// A 100 MB input streams through without holding the whole text.
TEST(VelmoraPinyinTool, HundredMegabyteFile) {
    CliFixture f;
    QByteArray block;
    while (block.size() < (1 << 20)) block += U("中国学习，Hello 123。\r\n").toUtf8();
    // Truncating to exactly 1 MiB makes each block the size of one read chunk.
    block.truncate(1 << 20);
    ASSERT_EQ(QString::fromUtf8(block).toUtf8(), block);  // cut between two characters
    constexpr int kBlocks = 100;
    {
        QFile file(f.folder.path("huge.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < kBlocks; ++i) ASSERT_EQ(file.write(block), block.size());
    }
    QProcess process;
    // Output goes straight to a file instead of into memory, and the wait allows ten minutes.
    process.setStandardOutputFile(f.folder.path("huge.out"));
    process.start(QStringLiteral(VELMORA_PINYIN_TOOL), f.withData({f.folder.path("huge.txt")}));
    ASSERT_TRUE(process.waitForFinished(600000));
    EXPECT_EQ(process.exitCode(), 0);

    // The output is the conversion of one block, a hundred times over.
    const QByteArray expected =
        PinyinConverter(Table())
            .convert(QString::fromUtf8(block), ConversionMode::FullPinyin, true)
            .toUtf8();
    QFile out(f.folder.path("huge.out"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // The size check comes first, then a block-by-block read, so a mismatch names its block
    // without loading all 100 blocks at once.
    ASSERT_EQ(out.size(), qint64(kBlocks) * expected.size());
    for (int i = 0; i < kBlocks; ++i) {
        ASSERT_TRUE(out.read(expected.size()) == expected) << "block " << i;
    }
}

// --words reads by the dictionary's words, also where a chunk's end falls inside a word,
// and without a dictionary reads character by character.
TEST(VelmoraPinyinTool, WordsReadByTheDictionary) {
    CliFixture f;
    // This table gives 行 only xínɡ, so háng in the output can come only from the dictionary.
    f.folder.writeTable("data/py/py.txt", U(" 银yín 行xínɡ 长zhǎnɡ \r\n"), true);
    testing::FixtureDictionary dictionary;
    for (const char* word : {"银行", "行长"}) {
        // Each entry carries its numbered reading, and readings maps the same two words, which
        // overlap on 行.
        dictionary.entries.push_back(
            {U(word), U(word), U(word) == U("银行") ? "yin2 hang2" : "hang2 zhang3", {"x"}});
    }
    dictionary.readings[U("银行")] = U("yin2 hang2");
    dictionary.readings[U("行长")] = U("hang2 zhang3");
    f.folder.writeBytes("data/dict/cedict.bin", dictionary.bytes());

    // 银行行长 splits into 银行 and 行长, and each numbered reading becomes tone marks: yin2 hang2 gives
    // yín háng.
    const ToolRun words = f.run(f.withData({"--words"}), U("银行行长\n").toUtf8());
    EXPECT_EQ(words.status, 0);
    EXPECT_EQ(QString::fromUtf8(words.out), U("yín háng háng zhǎng \n"));
    const ToolRun chars = f.run(f.withData({"--words", "--chars"}), U("银行").toUtf8());
    EXPECT_EQ(QString::fromUtf8(chars.out), U("银yín 行háng "));

    // The first chunk of 1 MiB ends between 银 and 行.
    const QByteArray padding((1 << 20) - 3, 'a');
    const ToolRun across = f.run(f.withData({"--words"}), padding + U("银行").toUtf8());
    EXPECT_EQ(across.out, padding + U("yín háng ").toUtf8());

    // With the dictionary replaced by these six bytes, the tool warns and falls back to each
    // character's table reading, so 行 becomes xíng.
    f.folder.writeBytes("data/dict/cedict.bin", "VMDICT");
    const ToolRun damaged = f.run(f.withData({"--words"}), U("银行").toUtf8());
    EXPECT_EQ(damaged.status, 0);
    EXPECT_EQ(QString::fromUtf8(damaged.out), U("yín xíng "));
    EXPECT_TRUE(damaged.err.contains("each character takes its main reading"))
        << damaged.err.toStdString();
}

}  // namespace
}  // namespace velmora
