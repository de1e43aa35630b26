// Writes the fuzz targets' seed corpus from the built data set: its files cut small, a few
// re-encoded, and, for the binary formats, small files of the same kind made from its
// contents (a dictionary of real entries, a movie using every tag the player reads).
//   fuzz_make_seeds DATA_DIR CORPUS_DIR
// Seeds are named seed-*; files named otherwise (regression cases) are left alone.
#include <zlib.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstdio>

#include "dictionary/offline_dictionary.h"
#include "dictionary/web_pages.h"
#include "services/recorder.h"
#include "services/text_files.h"
#include "support/dictionary_writer.h"
#include "support/sound_fixtures.h"
#include "support/swf_fixture.h"

using namespace velmora;

namespace {

// Root of the built data set, taken from the first argument; DataFile, OfflineDictionaries and
// CollectionHead read beneath it.
QString g_data;
// Root of the corpus, taken from the second argument; each fuzz target gets a subfolder named
// after it.
QString g_corpus;

// Reads a whole data file by its path relative to g_data. A missing file stops the run with status
// 1 instead of writing an empty seed.
QByteArray DataFile(const QString& relative) {
    QFile f(g_data + QLatin1Char('/') + relative);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "missing %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
    return f.readAll();
}

// Writes CORPUS_DIR/target/seed-name, making the folder if needed. Truncating means a rerun
// replaces a seed of the same name, and files not starting with seed- are never opened. A short
// write exits with status 1.
void Seed(const char* target, const char* name, const QByteArray& bytes) {
    const QString folder = g_corpus + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/seed-") + QLatin1String(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
}

// Writes each UTF-16 unit as two bytes in the chosen order, after an optional mark. For example
// 'A' (0x0041) gives FF FE 41 00 little-endian with the mark, or 00 41 big-endian without it.
// Surrogate pairs stay two units.
QByteArray Utf16(const QString& text, bool bigEndian, bool mark = true) {
    QByteArray out = mark ? QByteArray(bigEndian ? "\xFE\xFF" : "\xFF\xFE", 2) : QByteArray();
    for (const QChar c : text) {
        const char hi = static_cast<char>(c.unicode() >> 8),
                   lo = static_cast<char>(c.unicode() & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

QByteArray Gb18030(const QString& text) {
    return EncodeBytes(text, ByteEncoding::Gb18030);
}

// The first lines of a text file of the data set, as text.
QString Lines(const QString& relative, int count) {
    // Keeps at most `count` lines and joins them with CRLF. A CRLF is also added after the last
    // line, so the cut text ends with a break like a full file.
    return DecodeLineList(DataFile(relative)).mid(0, count).join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n");
}

// Decodes, then descrambles, so the result is the plain table text that CharTables and the HSK
// model work on.
QString Table(const QString& relative) {
    return DescrambleText(DecodeText(DataFile(relative)));
}

// Covers a data file with and without a UTF-8 mark, re-encoded as GB18030 and UTF-16BE, and cut in
// the middle of a sequence.
void TextFiles() {
    Seed("text_files", "py-table-head", DataFile("py/py.txt").left(256));
    Seed("text_files", "poems-head", DataFile("Poems/poems.txt").left(240));
    const QByteArray exercise = DataFile("exercise/an-an.txt");
    Seed("text_files", "exercise", exercise);
    Seed("text_files", "exercise-mark", QByteArray("\xEF\xBB\xBF") + exercise);
    const QString text = DecodeText(exercise);
    Seed("text_files", "exercise-gb18030", Gb18030(text));
    Seed("text_files", "exercise-utf16be", Utf16(text, true));
    // Cut inside a character: the last sequence is incomplete.
    Seed("text_files", "exercise-cut", exercise.left(exercise.indexOf("\xE6") + 2));
    // 101 bytes may end inside a multi-byte GB18030 sequence, giving the decoder an incomplete
    // tail.
    Seed("text_files", "exercise-gb18030-cut", Gb18030(text).left(101));
    Seed("text_files", "card-list", DataFile("picture/card_list.txt"));
}

void IniFiles() {
    const QString options = QStringLiteral(
        "[language]\r\nlanguage=3\r\n[start]\r\nupdate=1\r\n\r\n[dict]\r\nselect=2\r\n"
        "[site]\r\nupdate=http://127.0.0.1:8080\r\ndownload = 'http://127.0.0.1:8080'\r\n");
    // The last two bytes choose the value and the key written.
    const QByteArray choice("\x06\x01", 2);
    // The target takes the key from the final byte and the value from the byte before it, so
    // "\x06\x01" writes language/language = "a=b" (key 1 % 9, value 6 % 10).
    Seed("ini_file", "options", options.toUtf8() + choice);
    // Key 4 is site/download and value 7 is "中文 值". The file is UTF-16, so the target skips its
    // one-line check.
    Seed("ini_file", "options-utf16", Utf16(options, false) + QByteArray("\x07\x04", 2));
    // Key 6 is SITE/Web, which differs in case from the file's [site] and web, and value 7 is
    // written into a GB18030 file.
    Seed("ini_file", "options-gb18030",
         Gb18030(QStringLiteral("; 选项\n[language]\nlanguage=2\n[site]\nweb=中文网站\n")) +
             QByteArray("\x07\x06", 2));
    // Key 0 is start/update and value 1 is "0". The file uses lone CR breaks, repeats the section
    // in another case and lacks a final break.
    Seed("ini_file", "options-cr-no-final-break",
         QByteArray("[start]\rupdate=0\r[START]\rupdate=1") + QByteArray("\x01\x00", 2));
    // Key 5 is Version/latest version with value "1", in a file shaped like the update page.
    Seed("ini_file", "update-page",
         QByteArray("[Version]\r\nlatest version=4.6\r\n") + QByteArray("\x00\x05", 2));
}

// Gives the update page with different key case, quoting, spacing and encodings, plus an HTML
// error page with no section.
void UpdatePages() {
    const QString page = QStringLiteral("[Version]\r\nlatest version=4.6\r\n");
    Seed("update_page", "newer", page.toUtf8());
    Seed("update_page", "older", QByteArray("[version]\nLatest Version = \"4.10\"\n"));
    Seed("update_page", "utf16", Utf16(page, false));
    Seed("update_page", "gb18030",
         Gb18030(QStringLiteral("; 更新\r\n[Version]\r\nlatest version=5\r\n")));
    Seed("update_page", "html", QByteArray("<html><body>Not Found</body></html>"));
}

// The fuzz target reads the cancel byte first, then each table's length low byte first, starting
// with py. So py.left(600), which is 1200 bytes, ends the seed as 0x04 0xB0 just before the cancel
// byte.
void CharTables() {
    // Four tables and a text; at the end their lengths in bytes (high byte first, the last
    // table first) and the cancel choice.
    const QString py = Table("py/py.txt").left(600);
    const QString ws = Table("py/ws.txt").left(600);
    const QString hzjm = Table("py/hzjm.txt").left(500);
    const QString dzjm = Table("py/dzjm.txt").left(300);
    auto seed = [&](const char* name, const QString& text, int cancel) {
        QByteArray bytes;
        const QByteArray parts[] = {Utf16(py, false, false), Utf16(ws, false, false),
                                    Utf16(hzjm, false, false), Utf16(dzjm, false, false)};
        for (const QByteArray& p : parts) bytes += p;
        bytes += Utf16(text, false, false);
        for (int i = 3; i >= 0; --i) {
            bytes += static_cast<char>(parts[i].size() >> 8);
            bytes += static_cast<char>(parts[i].size() & 0xFF);
        }
        bytes += static_cast<char>(cancel);
        Seed("char_tables", name, bytes);
    };
    // The text: characters the cut tables hold, with spaces and line breaks between.
    QString text;
    // Starts at 1 so py[i - 1] exists. It takes units at or above U+3400 that follow a space, up
    // to 40 of them.
    for (qsizetype i = 1; i < py.size() && text.size() < 40; ++i) {
        if (py[i - 1] == QLatin1Char(' ') && py[i].unicode() >= 0x3400) text += py[i];
    }
    // The text stays far below 256 units, and the target completes when cancelAfter + 1 reaches
    // the text's length, so 255 lets every paced conversion finish.
    seed("tables", text + QStringLiteral(" \r\nabc") + dzjm.left(3) + hzjm.mid(2, 2), 255);
    // With 3, the target cancels during the fourth event pass, so a text longer than four units
    // ends with only its first four converted.
    seed("tables-cancelled", text, 3);
}

// Each seed is the text as UTF-16LE without a mark, then the pieces byte, then the cancel byte
// last.
void WordPinyin() {
    auto seed = [](const char* name, const QString& text, int cancel, int pieces) {
        Seed("word_pinyin", name,
             Utf16(text, false, false) + static_cast<char>(pieces) + static_cast<char>(cancel));
    };
    const QStringList poem = DecodeLineList(DataFile("Poems/poems.txt"));
    seed("poem", poem.mid(0, 6).join(QStringLiteral("\r\n")), 255, 1);
    seed("tones",
         QStringLiteral(
             "我一个人去银行，不是不去。看一看，好不好？第一，十一，一九九九年统一。长江很长。"),
         255, 5);
    seed("cancelled", QStringLiteral("一个不字，了不起。"), 4, 2);
}

// Builds seeds from the real binary dictionary. A dictionary that fails to open stops the run with
// its error message.
void OfflineDictionaries() {
    const QString path = g_data + QStringLiteral("/dict/cedict.bin");
    QString error;
    const auto dict = OfflineDictionary::open(path, &error);
    if (!dict) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
    // Real entries of a few words that share characters, so the trie branches.
    testing::FixtureDictionary fixture;
    fixture.total = dict->frequencyTotal();
    for (const char16_t* word : {u"中国", u"中国人", u"中", u"国", u"人", u"银行", u"行", u"长",
                                 u"长江", u"一", u"个", u"一个", u"不", u"学习", u"朋友", u"好"}) {
        const QString w = QString::fromUtf16(word);
        OfflineDictionary::Word words[OfflineDictionary::kMaxWordLength];
        // A word is used only if the last match wordsAt reports covers all of it; its key then
        // gives the frequency and the reading.
        const int found = dict->wordsAt(w, false, words);
        if (found == 0 || words[found - 1].length != std::uint32_t(w.size())) continue;
        const std::uint32_t key = words[found - 1].key;
        // At most four meanings are kept per entry to keep the seed small.
        for (const DictionaryEntry& e : dict->lookupChinese(w).entries) {
            fixture.entries.push_back(
                {e.simplified, e.traditional, e.numberedPinyin, e.meanings.mid(0, 4)});
        }
        fixture.counts[w] = dict->frequency(key);
        std::uint16_t reading[OfflineDictionary::kMaxWordLength];
        // copyReading fills one syllable index per character, so w.size() entries are read and
        // joined with spaces.
        if (dict->copyReading(key, reading)) {
            QStringList syllables;
            for (qsizetype i = 0; i < w.size(); ++i) syllables << dict->syllable(reading[i]);
            fixture.readings[w] = syllables.join(QLatin1Char(' '));
        }
    }
    Seed("offline_dictionary", "real-entries", fixture.bytes());
    // A minimal dictionary: one entry and one reading, with no frequency total or counts set.
    testing::FixtureDictionary one;
    one.entries.push_back({QStringLiteral("好"),
                           QStringLiteral("好"),
                           QStringLiteral("hao3"),
                           {QStringLiteral("good")}});
    one.readings[QStringLiteral("好")] = QStringLiteral("hao3");
    Seed("offline_dictionary", "one-entry", one.bytes());
}

void PracticeLists() {
    Seed("practice_lists", "comparison", DataFile("exercise/an-an.txt"));
    Seed("practice_lists", "discrimination", DataFile("exercise/by/ch-c.txt"));
    // Only the first three lines, re-encoded as UTF-8.
    Seed("practice_lists", "polyphonic", Lines("exercise/dyz/dyz.txt", 3).toUtf8());
}

// Treats each sample as two bytes, so the header gets the data size and the data size + 36 for the
// RIFF size. For example, 100 samples give 200 data bytes and 236.
QByteArray Recording(const testing::Samples& samples) {
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto header = recorder::WavHeader(bytes + 36, bytes);
    return QByteArray(reinterpret_cast<const char*>(header.data()), recorder::kHeaderBytes) +
           QByteArray(reinterpret_cast<const char*>(samples.data()), bytes);
}

void Sounds() {
    const QByteArray mp3 = DataFile("mp3/a1.mp3");
    Seed("sound_file", "syllable-mp3", mp3);
    Seed("sound_file", "syllable-mp3-cut", mp3.left(1200));
    Seed("sound_file", "click-wav-cut", DataFile("mp3/sound1.wav").left(1000));
    Seed("sound_file", "stereo-wav",
         testing::WavImage(44100, 2, testing::Tone(200, 2, 44100, 440, 12000)));
    Seed("sound_file", "mono-8k-wav",
         testing::WavImage(8000, 1, testing::Tone(100, 1, 8000, 300, 20000)));

    Seed("recorder_wav", "recording", Recording(testing::Ramp(441, 2)));
    // One stray byte after the samples makes the data length odd.
    Seed("recorder_wav", "recording-odd", Recording(testing::Ramp(100, 2)) + QByteArray("\x01", 1));
    // No samples: a data size of 0 and a RIFF size of 36.
    Seed("recorder_wav", "header-only", Recording({}));
    Seed("recorder_wav", "other-format", DataFile("mp3/sound1.wav").left(600));
}

// Bytes 4 to 7 hold the whole file's length, including the 8-byte header. A declared 1000
// therefore gives a 992-byte buffer, and any uncompress result other than Z_OK stops the run.
QByteArray Inflate(const QByteArray& cws) {
    // The body after the 8-byte header, unpacked to the length the header declares.
    const auto length = qFromLittleEndian<quint32>(cws.constData() + 4);
    QByteArray out(length - 8, Qt::Uninitialized);
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                   reinterpret_cast<const Bytef*>(cws.constData() + 8),
                   static_cast<uLong>(cws.size() - 8)) != Z_OK) {
        std::fprintf(stderr, "cannot unpack a stroke animation\n");
        std::exit(1);
    }
    // Keeps the version and length bytes after the new signature, so the header matches the
    // unpacked body.
    return QByteArray("FWS") + cws.mid(3, 5) + out;
}

void Movies() {
    namespace fx = testing::swf;
    const QByteArray stroke = DataFile("swf/yi1_0.swf");
    Seed("swf", "stroke-animation", stroke);
    Seed("swf", "stroke-animation-uncompressed", Inflate(stroke));
    Seed("swf", "stroke-animation-2", DataFile("swf/ba1_0.swf"));

    // Every tag the player reads, small: styles of each kind, a sprite with a mask, both
    // bitmap kinds, event and stream sound (a real MP3 frame), labels and removals.
    const swf::Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 128};
    const swf::Matrix identity{};
    fx::ShapeWriter gradients(2, 3, 0, 400, 0, 400);
    gradients
        .styles({fx::GradientFill(0x10, identity, {{0, red}, {255, blue}}, 3),
                 fx::GradientFill(0x12, identity, {{0, blue}, {255, red}}, 3, 1),
                 fx::BitmapFill(0x41, 5, identity)},
                {fx::LineStyle(40, blue, 3)}, 2, 1)
        .moveTo(0, 0, 1, 1)
        .box(200, 200)
        .moveTo(200, 200, 2)
        .curve(100, 0, 0, 100)
        .line(-100, -100)
        .moveTo(0, 200, 3)
        .box(100, 100);
    fx::ShapeWriter v4(3, 4, 0, 300, 0, 300, true);
    v4.styles({fx::GradientFill(0x13, identity, {{0, red}, {128, blue}, {255, red}}, 4, 2, 0.5)},
              {fx::LineStyle2(30, red, 1, 2, 2),
               fx::LineStyle2(30, red, 0, 0, 0, fx::SolidFill(blue, 4))},
              1, 2)
        .moveTo(10, 10, 1, 1)
        .box(150, 150)
        .change({.line = 2})
        .line(50, 0);
    QByteArray argb;
    // Sixteen ARGB pixels for a 4 by 4 bitmap, alternating two colours.
    for (int i = 0; i < 4 * 4; ++i) argb += QByteArray::fromHex(i % 2 ? "ff00ff00" : "80ff0000");
    // Two palette entries followed by twelve indices alternating 0 and 1.
    QByteArray mapped = QByteArray::fromHex("ff0000ff00ff00ff");  // two palette colours
    for (int i = 0; i < 4 * 3; ++i) mapped += static_cast<char>(i % 2);
    const QByteArray mp3 = DataFile("mp3/a1.mp3").left(600);
    const QByteArray movie = fx::Movie({
        fx::SetBackground({250, 250, 240, 255}),
        fx::DefineBitsLossless2(5, 5, 4, 4, argb),
        fx::DefineBitsLossless2(6, 3, 4, 3, mapped, 2),
        fx::Tag(fx::tag::DefineShape3, gradients.finish()),
        fx::Tag(fx::tag::DefineShape4, v4.finish()),
        fx::RectShape(1, 1, 0, 0, 200, 200, red),
        fx::DefineSprite(10,
                         {fx::PlaceObject2({.depth = 1, .id = 1, .clipDepth = 3}),
                          fx::PlaceObject2({.depth = 2, .id = 2}), fx::ShowFrame(),
                          fx::RemoveObject2(2), fx::ShowFrame()},
                         2),
        fx::DefineSound(20, 2, mp3, 3, false, 1152),
        fx::SoundStreamHead(2),
        fx::Tag(fx::tag::FrameLabel, QByteArray("start", 6)),
        fx::PlaceObject(1, 1, identity),
        fx::PlaceObject2(
            {.depth = 2, .id = 10, .matrix = swf::Matrix{}, .cx = swf::ColorTransform{}}),
        fx::PlaceObject3({.depth = 3, .id = 3, .visible = true, .blendMode = 1}),
        fx::StartSound(20),
        fx::SoundStreamBlock(mp3),
        fx::ShowFrame(),
        fx::PlaceObject2({.depth = 2, .move = true, .ratio = 3}),
        fx::RemoveObject(1, 1),
        fx::ShowFrame(),
        fx::StartSound(20, true),
        fx::ShowFrame(),
    });
    Seed("swf", "every-tag", movie);
    // Keeps the uncompressed length from the plain movie's header, as Inflate expects, and
    // zlib-packs everything after byte 8.
    Seed("swf", "every-tag-compressed",
         QByteArray("CWS") + movie.mid(3, 5) + fx::Zlib(movie.mid(8)));
}

// The table's text up to and including the "\" that ends record `count`.
QString FirstRecords(const QString& table, int count) {
    // Each pass searches from just after the previous "\". For "1a\2b\3c\" with count 2, end goes
    // to 2, then 5, and the result is "1a\2b\".
    qsizetype end = -1;
    for (int i = 0; i < count; ++i) end = table.indexOf(QLatin1Char('\\'), end + 1);
    return table.left(end + 1);
}

void HskRecords() {
    // Stored as the data set stores it: scrambled UTF-16 with its mark.
    const QString table = Table("hsk/cs.txt");
    const QString head = FirstRecords(table, 6);
    // The target passes what it loads through DescrambleText, so the plain head is passed through
    // it once more here, then written as UTF-16LE with a mark.
    Seed("hsk_record", "first-records", Utf16(DescrambleText(head), false));
    // The last record lacks its end.
    const QString open = FirstRecords(table, 2) + table.mid(FirstRecords(table, 2).size(), 12);
    Seed("hsk_record", "record-without-end", Utf16(DescrambleText(open), false));
}

void PictureCards() {
    const QByteArray animals = DataFile("picture/animals/animals-list.txt");
    Seed("picture_cards", "animals", animals);
    Seed("picture_cards", "fruit-gb18030",
         Gb18030(DecodeText(DataFile("picture/fruit/fruit-list.txt"))));
    // A row whose pinyin is long, rows with one or no comma, and a row of commas only.
    Seed("picture_cards", "long-pinyin-and-missing-commas",
         QStringLiteral("长颈鹿,Giraffe,cháng jǐng lù cháng jǐng lù\r\n猫,Cat\r\n狗\r\n,,\r\n")
             .toUtf8());
}

// The start of a UTF-16 collection up to (not including) a mark.
QByteArray CollectionHead(const QString& relative, const QString& stop) {
    // If `stop` is absent, indexOf gives -1 and left(-1) keeps the whole text.
    const QString text = LoadUnicodeText(g_data + QLatin1Char('/') + relative, true);
    return Utf16(text.left(text.indexOf(stop)), false);
}

void ReadingCuts() {
    // Stops before the "\n005" mark.
    Seed("reading_cuts", "poems-head", CollectionHead("Poems/poems.txt", QStringLiteral("\n005")));
    Seed("reading_cuts", "jokes-head", CollectionHead("xiaohua/joke.txt", QStringLiteral("[3]")));
}

// Mixes encodings across the seeds: UTF-8, the raw file, UTF-16LE with a mark, and GB18030.
void LessonTexts() {
    Seed("lesson_texts", "lesson-text", Lines("lesson/1/1.txt", 10).toUtf8());
    Seed("lesson_texts", "new-words", Lines("lesson/1/1_sc.txt", 6).toUtf8());
    Seed("lesson_texts", "writing-items", DataFile("lesson/1/1_sz.txt"));
    const QString dialogue = QStringLiteral("dialog/Greetings Introduction/1 Saying Hello/");
    Seed("lesson_texts", "dialogue-text",
         Utf16(Lines(dialogue + QStringLiteral("dialog.txt"), 9), false));
    Seed("lesson_texts", "dialogue-words",
         Gb18030(Lines(dialogue + QStringLiteral("newword.txt"), 6)));
}

void DictionaryPages() {
    // The page, then the choice byte: bit 0 a GB 2312 Content-Type, bits 1-2 the word
    // (0 中国, 1 "study").
    Seed("dictionary_pages", "dreye-chinese", testing::DrEyeChinesePage().toUtf8() + '\x00');
    Seed("dictionary_pages", "dreye-english", testing::DrEyeEnglishPage().toUtf8() + '\x02');
    Seed("dictionary_pages", "google", testing::GooglePage().toUtf8() + '\x00');
    Seed("dictionary_pages", "google-gb2312", Gb18030(testing::GooglePage("zhōngguó")) + '\x03');
}

}  // namespace

int main(int argc, char** argv) {
    // Created before any Qt file or text work is done by the generators.
    QCoreApplication app(argc, argv);
    // The corpus folder must be given explicitly; a wrong count exits with status 2 before
    // anything is written.
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_make_seeds DATA_DIR CORPUS_DIR\n");
        return 2;
    }
    g_data = QString::fromLocal8Bit(argv[1]);
    g_corpus = QString::fromLocal8Bit(argv[2]);
    // Each generator writes only its own targets' folders, and any of them exits with status 1 on
    // a missing file or failed write.
    TextFiles();
    IniFiles();
    UpdatePages();
    CharTables();
    WordPinyin();
    OfflineDictionaries();
    PracticeLists();
    Sounds();
    Movies();
    HskRecords();
    PictureCards();
    ReadingCuts();
    LessonTexts();
    DictionaryPages();
    return 0;
}
