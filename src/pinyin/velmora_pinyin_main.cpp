// velmora-pinyin: converts Chinese text to pinyin with the program's own reading table, for
// scripts. Reads the named files (or standard input) and writes UTF-8 to standard output.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "dictionary/offline_dictionary.h"
#include "pinyin/char_tables.h"
#include "pinyin/word_conversion.h"
#include "services/program_folder.h"
#include "services/text_files.h"

namespace {

using velmora::ConversionMode;
using velmora::PinyinConverter;

constexpr int kExitTrouble = 2;
constexpr std::size_t kChunkBytes = 1 << 20;

const char kUsage[] =
    "usage: velmora-pinyin [--chars] [--words] [--data DIR] [FILE...]\n"
    "Converts Chinese text to tone-marked pinyin and writes it as UTF-8 to standard output.\n"
    "  --chars     keep each character and put its pinyin after it\n"
    "  --words     read by the words of the offline dictionary (银行 yín háng), not character\n"
    "              by character\n"
    "  --data DIR  program folder whose data/ holds the tables (default: this tool's folder)\n"
    "  FILE        UTF-8 or UTF-16 text with a byte-order mark; without one UTF-8, or\n"
    "              GB 18030 when the start of the text is not valid UTF-8;\n"
    "              none or \"-\" reads standard input\n";

void Complain(const QString& text) {
    std::fprintf(stderr, "velmora-pinyin: %s\n", text.toLocal8Bit().constData());
}

bool WriteOut(const QByteArray& bytes) {
    return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) ==
           static_cast<std::size_t>(bytes.size());
}

// Decodes one input piece by piece in the encoding its mark names; without a mark UTF-8,
// or GB 18030 for bytes that are not valid UTF-8. At the end, a sequence still incomplete
// becomes U+FFFD.
class InputDecoder {
public:
    InputDecoder(velmora::TextMark mark, QByteArrayView firstBytes, bool more) {
        const auto flags = QStringConverter::Flag::ConvertInitialBom;
        switch (mark) {
            case velmora::TextMark::Utf16LE:
                qt_.emplace(QStringConverter::Utf16LE, flags);
                wide_ = true;
                return;
            case velmora::TextMark::Utf16BE:
                qt_.emplace(QStringConverter::Utf16BE, flags);
                wide_ = true;
                return;
            case velmora::TextMark::Utf8:
                qt_.emplace(QStringConverter::Utf8, flags);
                return;
            case velmora::TextMark::None:
                break;
        }
        if (velmora::GuessByteEncoding(firstBytes, more) == velmora::ByteEncoding::Gb18030) return;
        qt_.emplace(QStringConverter::Utf8, flags);
    }

    QString decode(QByteArrayView bytes) {
        if (!qt_) return gb_.decode(bytes);
        total_ += bytes.size();
        tail_ = (tail_ + bytes.last(std::min<qsizetype>(3, bytes.size())).toByteArray()).right(3);
        return qt_->decode(bytes);
    }

    QString finish() {
        if (!qt_) return gb_.finish();
        const bool wide = wide_;
        return (wide ? total_ % 2 != 0 : Utf8Cut(tail_)) ? QString(QChar::ReplacementCharacter)
                                                         : QString();
    }

private:
    // Whether the last bytes of a UTF-8 text are a sequence that the end cut off.
    static bool Utf8Cut(const QByteArray& tail) {
        for (qsizetype i = tail.size() - 1, seen = 1; i >= 0; --i, ++seen) {
            const auto c = static_cast<unsigned char>(tail[i]);
            if ((c & 0xC0) == 0x80) continue;  // a continuation byte
            const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            return length > seen;
        }
        return false;
    }

    std::optional<QStringDecoder> qt_;
    velmora::Gb18030Stream gb_;
    bool wide_ = false;
    qint64 total_ = 0;
    QByteArray tail_;
};

// Converts the text of one input as it arrives; `last` marks the input's end.
using Convert = std::function<QString(QStringView text, bool last)>;

// Streams one input through the converter in chunks, so that inputs of any size run in
// bounded memory; the converter keeps what a chunk's end could cut. The encoding of an
// input without a mark is chosen from its first chunk.
bool ConvertStream(std::FILE* in, const QString& name, const Convert& convert) {
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    std::optional<InputDecoder> decoder;
    QStringEncoder encoder(QStringConverter::Utf8);
    // A high surrogate waits for its partner in the next chunk; at the end of the input,
    // one still waiting (or a sequence the decoder still holds) becomes U+FFFD.
    bool highSurrogatePending = false;
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, kChunkBytes, in);
        if (got == 0) {
            if (std::ferror(in)) {
                Complain(QStringLiteral("cannot read %1: %2")
                             .arg(name, QString::fromLocal8Bit(std::strerror(errno))));
                return false;
            }
            if (!WriteOut(encoder.encode(convert({}, true)))) {
                Complain(QStringLiteral("cannot write the output"));
                return false;
            }
            break;
        }
        QByteArrayView bytes(chunk.constData(), static_cast<qsizetype>(got));
        if (!decoder) {
            qsizetype mark = 0;
            // The mark is cut off here; a second one is text and stays.
            const velmora::TextMark kind = velmora::DetectTextMark(bytes, &mark);
            bytes = bytes.sliced(mark);
            decoder.emplace(kind, bytes, got == kChunkBytes);
        }
        const QString text = decoder->decode(bytes);
        if (!text.isEmpty()) highSurrogatePending = text.back().isHighSurrogate();
        if (!WriteOut(encoder.encode(convert(text, false)))) {
            Complain(QStringLiteral("cannot write the output"));
            return false;
        }
    }
    const bool decoderHolds = decoder && !decoder->finish().isEmpty();
    if ((highSurrogatePending || decoderHolds) && !WriteOut(QStringLiteral("\uFFFD").toUtf8())) {
        Complain(QStringLiteral("cannot write the output"));
        return false;
    }
    return true;
}

// The descrambled reading table; a warning names whatever is wrong with it, and the text
// then passes through unchanged where the table has nothing.
QString ReadTable(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    const QString passes = QStringLiteral("; the text passes through unchanged");
    const velmora::FileBytes file = velmora::ReadRegularFile(path);
    switch (file.error) {
        case velmora::FileError::None:
            break;
        case velmora::FileError::Missing:
        case velmora::FileError::NotRegular:
            Complain(QStringLiteral("no reading table at %1").arg(shown) + passes);
            return QString();
        case velmora::FileError::TooLarge:
        case velmora::FileError::Unreadable:
            Complain(QStringLiteral("cannot read the reading table %1").arg(shown) + passes);
            return QString();
    }
    if (file.bytes.isEmpty()) {
        Complain(QStringLiteral("the reading table %1 is empty").arg(shown) + passes);
        return QString();
    }
    const QString text = velmora::LoadUnicodeText(path, true);
    if (text.isEmpty()) {
        Complain(QStringLiteral("the reading table %1 lacks its byte-order mark or holds nothing")
                     .arg(shown) +
                 passes);
        return QString();
    }
    QString table = velmora::DescrambleText(text);
    if (!velmora::LooksLikeReadingTable(table)) {
        Complain(QStringLiteral("the reading table %1 is not a reading table, or is scrambled "
                                "with another key")
                     .arg(shown) +
                 passes);
        return QString();
    }
    return table;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);

    ConversionMode mode = ConversionMode::FullPinyin;
    bool words = false;
    QString folder = velmora::ExecutableFolder();
    QStringList files;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (optionsEnded || arg == QLatin1String("-") || !arg.startsWith(QLatin1Char('-'))) {
            files << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--chars")) {
            mode = ConversionMode::CharsWithPinyin;
        } else if (arg == QLatin1String("--words")) {
            words = true;
        } else if (arg == QLatin1String("--data")) {
            if (++i >= args.size()) {
                Complain(QStringLiteral("--data needs a folder"));
                std::fputs(kUsage, stderr);
                return kExitTrouble;
            }
            folder = args[i];
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            Complain(QStringLiteral("unknown option %1").arg(arg));
            std::fputs(kUsage, stderr);
            return kExitTrouble;
        }
    }
    if (files.isEmpty()) files << QStringLiteral("-");

    const velmora::ProgramPaths paths(QDir(folder).absolutePath());
    const QString dataFolder = paths.path(QStringLiteral("data"));
    if (!QFileInfo(dataFolder).isDir()) {
        Complain(QStringLiteral("no data folder at %1").arg(QDir::toNativeSeparators(dataFolder)));
        return kExitTrouble;
    }
    const QString tablePath = paths.path(QStringLiteral("data\\py\\py.txt"));
    const QString table = ReadTable(tablePath);
    const PinyinConverter converter(table);

    std::unique_ptr<velmora::WordPinyinConverter> wordConverter;
    if (words) {
        QString error;
        auto dictionary =
            velmora::OfflineDictionary::open(paths.path(velmora::kOfflineDictionaryPath), &error);
        if (!dictionary)
            Complain(error + QStringLiteral("; each character takes its main reading"));
        wordConverter =
            std::make_unique<velmora::WordPinyinConverter>(std::move(dictionary), converter);
    }
    // Each input has a stream of its own, so one file's end never joins the next file's start.
    auto convertFor = [&]() -> Convert {
        if (!wordConverter)
            return [&](QStringView text, bool) { return converter.convert(text, mode, true); };
        auto stream = std::make_shared<velmora::WordPinyinStream>(*wordConverter, mode);
        return [stream](QStringView text, bool last) {
            return last ? stream->feed(text) + stream->finish() : stream->feed(text);
        };
    };

    int status = 0;
    for (const QString& file : files) {
        if (file == QLatin1String("-")) {
            if (!ConvertStream(stdin, QStringLiteral("standard input"), convertFor())) {
                status = kExitTrouble;
            }
            continue;
        }
        std::FILE* in = std::fopen(QFile::encodeName(file).constData(), "rb");
        if (!in) {
            Complain(QStringLiteral("cannot open %1: %2")
                         .arg(file, QString::fromLocal8Bit(std::strerror(errno))));
            status = kExitTrouble;
            continue;
        }
        if (!ConvertStream(in, file, convertFor())) status = kExitTrouble;
        std::fclose(in);
    }
    if (std::fflush(stdout) != 0) {
        Complain(QStringLiteral("cannot write the output"));
        status = kExitTrouble;
    }
    return status;
}
