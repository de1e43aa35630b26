// The text-file and line-list readers: byte-order marks, the UTF-8 check with its GB 18030
// fallback, GB 18030 arriving in pieces, line splitting, the data tables' UTF-16 reader and
// their descrambling, and the line-list writer's text read back.
#include "fuzz_support.h"
#include "services/text_files.h"

using namespace velmora;

namespace {

bool HasLineBreak(const QString& s) {
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

bool HasLoneSurrogate(const QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            return true;
        }
    }
    return false;
}

void CheckLines(const QString& text, const QStringList& lines) {
    // Lines hold no breaks, and together with them give back the whole text.
    qsizetype units = 0;
    for (const QString& line : lines) {
        FUZZ_CHECK(!HasLineBreak(line));
        units += line.size();
    }
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) ++breaks;
    }
    const bool open = !text.isEmpty() && !HasLineBreak(text.right(1));
    FUZZ_CHECK(lines.size() == breaks + (open ? 1 : 0));
    FUZZ_CHECK(units <= text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    const QByteArray bytes = fuzz::Bytes(data, size);

    const QString text = DecodeText(bytes);
    const QStringList lines = DecodeLineList(bytes);
    CheckLines(text, lines);

    // Bytes taken for UTF-8 are well-formed: they survive a round trip unchanged.
    qsizetype mark = 0;
    const TextMark kind = DetectTextMark(bytes, &mark);
    const QByteArrayView body = QByteArrayView(bytes).sliced(mark);
    if (GuessByteEncoding(body) == ByteEncoding::Utf8) {
        FUZZ_CHECK(QString::fromUtf8(body).toUtf8() == body);
    }
    if (kind == TextMark::None) {
        // GB 18030 in pieces reads as it does whole, up to a sequence cut at the very end.
        const QString whole = DecodeBytes(bytes, ByteEncoding::Gb18030);
        Gb18030Stream stream;
        QString pieces;
        for (qsizetype at = 0, step = 1; at < bytes.size(); at += step, step = step % 7 + 1) {
            pieces +=
                stream.decode(QByteArrayView(bytes).sliced(at, std::min(step, bytes.size() - at)));
        }
        const QString tail = stream.finish();
        FUZZ_CHECK(whole.startsWith(pieces));
        if (tail.isEmpty()) FUZZ_CHECK(whole == pieces);
        // Whatever GB 18030 gives back encodes again.
        if (!HasLoneSurrogate(whole)) {
            FUZZ_CHECK(DecodeBytes(EncodeBytes(whole, ByteEncoding::Gb18030),
                                   ByteEncoding::Gb18030) == whole);
        }
    }

    // The readers by path see what the decoders see.
    const QString& path = file.set(bytes);
    const std::optional<QStringList> read = ReadLineList(path);
    FUZZ_CHECK(read && *read == lines);
    bool readable = false;
    const QString table = LoadUnicodeText(path, true, &readable);
    FUZZ_CHECK(readable);
    const bool marked = size >= 2 && data[0] == 0xFF && data[1] == 0xFE;
    FUZZ_CHECK(table.size() == (marked ? qsizetype(size - 2) / 2 : 0));
    FUZZ_CHECK(DescrambleText(DescrambleText(table)) == table);

    // A list written out reads back as it was, for lines a list can hold.
    QStringList writable;
    for (const QString& line : lines) {
        if (!HasLoneSurrogate(line)) writable.append(line);
    }
    if (!writable.isEmpty() && writable.front().startsWith(QChar(0xFEFF))) writable.removeFirst();
    FUZZ_CHECK(DecodeLineList(EncodeLineList(writable)) == writable);
    return 0;
}
