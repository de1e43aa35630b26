/*
 * Reads, decodes, encodes and writes text files. ReadRegularFile fetches a whole regular file as
 * bytes without blocking on other kinds of path. The decoders turn those bytes into a QString by
 * byte-order mark, by a UTF-8 check with GB 18030 as the fallback, or by a named charset.
 * Conversions other than UTF-8 and UTF-16 go through iconv, which replaces bytes that do not
 * convert one at a time. Line lists go ReadRegularFile → DecodeText → SplitLines, and back through
 * EncodeLineList → WriteFileAtomically as UTF-8 with CR LF. Gb18030Stream keeps a cut sequence
 * between decode calls, so finish must follow the last piece.
 */
#include "services/text_files.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <limits>

namespace velmora {

namespace {

QString FromUtf16(const char* data, qsizetype bytes, bool bigEndian) {
    // An odd last byte is dropped: 5 bytes give 2 code units.
    const qsizetype units = bytes / 2;
    QString out(units, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(data);
    for (qsizetype i = 0; i < units; ++i) {
        // The byte order only picks which byte is the low half: for big-endian 00 41 the low byte
        // is src[1] = 0x41, giving U+0041.
        const unsigned lo = src[2 * i + (bigEndian ? 1 : 0)];
        const unsigned hi = src[2 * i + (bigEndian ? 0 : 1)];
        dst[i] = static_cast<char16_t>(lo | (hi << 8));
    }
    return out;
}

// Converts between encodings with the C library's iconv; a byte that does not convert
// becomes U+FFFD (or '?' on the way out). Nothing when the library lacks an encoding.
std::optional<QByteArray> Iconv(const char* from, const char* to, QByteArrayView bytes,
                                QByteArray* incompleteTail = nullptr) {
    // iconv_open takes the target encoding first, then the source.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    const QByteArray replacement =
        qstrcmp(to, "UTF-8") == 0 ? QByteArray("\xEF\xBF\xBD") : QByteArray("?");
    QByteArray out;
    out.reserve(bytes.size() * 3 / 2 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char buffer[4096];
    while (inLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        // iconv advances in, inLeft, dst and dstLeft itself; whatever it wrote before stopping is
        // appended on the next line, on error too.
        const size_t rc = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - dstLeft));
        if (rc == static_cast<size_t>(-1)) {
            // E2BIG only means the 4096-byte buffer filled: its contents are already in out, so
            // the loop calls again with an empty buffer, and 5000 bytes of output take two passes.
            if (errno == E2BIG) continue;
            if (errno == EINVAL && incompleteTail) {
                // A sequence cut at the end: kept for the caller's next piece.
                *incompleteTail = QByteArray(in, static_cast<qsizetype>(inLeft));
                break;
            }
            // An invalid or incomplete sequence: one byte is replaced and skipped.
            out += replacement;
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

FileBytes ReadRegularFile(const QString& path, qint64 maxBytes) {
    FileBytes out;
    if (path.isEmpty()) {
        out.error = FileError::Missing;
        return out;
    }
    // Opened without blocking and looked at before anything is read: a FIFO or a device
    // must count as missing instead of holding the caller up.
    const QByteArray native = QFile::encodeName(path);
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal, and O_CLOEXEC keeps
    // the descriptor out of child processes.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // The path is looked at again only to tell why open failed: nothing there, a regular file
        // that refuses to open, or something else.
        struct stat st {};
        const bool exists = ::stat(native.constData(), &st) == 0;
        out.error = !exists               ? FileError::Missing
                    : S_ISREG(st.st_mode) ? FileError::Unreadable
                                          : FileError::NotRegular;
        return out;
    }
    struct stat st {};
    // fstat on the open descriptor checks the file that was actually opened, not whatever the path
    // names afterwards.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        out.error = FileError::NotRegular;
        return out;
    }
    // A negative limit means none; with a limit of 10, a file whose size is 11 is refused unread.
    if (maxBytes >= 0 && st.st_size > maxBytes) {
        ::close(fd);
        out.error = FileError::TooLarge;
        return out;
    }
    // The size is a hint: a file that grows while it is read is still held to the limit.
    const qint64 cap = maxBytes >= 0 ? maxBytes : std::numeric_limits<qsizetype>::max() - 1;
    out.bytes.reserve(static_cast<qsizetype>(std::min<qint64>(st.st_size, cap)));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            // A read interrupted by a signal is retried; any other error discards what was read so
            // far.
            if (errno == EINTR) continue;
            ::close(fd);
            out.bytes.clear();
            out.error = FileError::Unreadable;
            return out;
        }
        if (got == 0) break;
        // With a limit of 10 and a reported size of 8, a file that grows fails here once 12 bytes
        // have arrived, and TooLarge comes back with no bytes.
        if (out.bytes.size() + got > cap) {
            ::close(fd);
            out.bytes.clear();
            out.error = FileError::TooLarge;
            return out;
        }
        out.bytes.append(buffer, static_cast<qsizetype>(got));
    }
    ::close(fd);
    return out;
}

QString FileErrorMessage(FileError error, const QString& path) {
    switch (error) {
        case FileError::None:
            break;
        case FileError::NotRegular:
            return QStringLiteral("Can not open %1: it is not an ordinary file.").arg(path);
        case FileError::TooLarge:
            // The size quoted is always kLearnerFileLimit in whole megabytes (64 for 64 × 1024 ×
            // 1024), whatever limit the caller passed.
            return QStringLiteral("Can not open %1: the file is larger than %2 MB.")
                .arg(path)
                .arg(kLearnerFileLimit / (1024 * 1024));
        case FileError::Missing:
        case FileError::Unreadable:
            return QStringLiteral("Can not open %1 file!").arg(path);
    }
    // None, and any value outside the enum, give the empty message.
    return QString();
}

QString LoadUnicodeText(const QString& path, bool markExpected, bool* readable) {
    // Set first, so the caller's flag turns false only for Unreadable.
    if (readable) *readable = true;
    const FileBytes file = ReadRegularFile(path);
    // Missing and NotRegular leave the bytes empty and fall through to the empty text; TooLarge
    // can not occur without a limit.
    if (file.error == FileError::Unreadable) {
        if (readable) *readable = false;
        return {};
    }
    const QByteArray& bytes = file.bytes;
    if (markExpected) {
        // FF FE 41 00 gives "A", while 41 00 alone gives the empty text.
        if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
            static_cast<unsigned char>(bytes[1]) != 0xFE) {
            return {};
        }
        return FromUtf16(bytes.constData() + 2, bytes.size() - 2, false);
    }
    // Without markExpected a leading FF FE is not stripped and decodes as U+FEFF.
    return FromUtf16(bytes.constData(), bytes.size(), false);
}

QString DescrambleText(const QString& text) {
    QString out = text;
    if (out.isEmpty()) return out;
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    // Each code unit is XORed in place, and a second pass with the same key restores the text.
    for (qsizetype i = 0, n = out.size(); i < n; ++i) p[i] ^= kScrambleKey;
    return out;
}

TextMark DetectTextMark(QByteArrayView head, qsizetype* markLength) {
    const auto* b = reinterpret_cast<const unsigned char*>(head.data());
    const qsizetype n = head.size();
    // Only UTF-8 and UTF-16 marks are known, so a UTF-32 LE mark FF FE 00 00 reads as UTF-16 LE.
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        *markLength = 3;
        return TextMark::Utf8;
    }
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        *markLength = 2;
        return TextMark::Utf16LE;
    }
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        *markLength = 2;
        return TextMark::Utf16BE;
    }
    *markLength = 0;
    return TextMark::None;
}

ByteEncoding GuessByteEncoding(QByteArrayView bytes, bool more) {
    // A plain UTF-8 check (well-formed sequences only: no overlong forms, surrogates or
    // values past U+10FFFF). With more bytes to come, a sequence cut at the end is fine.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;  // range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            // E0 needs a second byte of at least A0, so the overlong E0 80 80 fails; ED stops at
            // 9F, so the surrogate ED A0 80 fails.
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            // F0 needs at least 90 to rule out overlong forms, and F4 at most 8F keeps the value
            // at or below U+10FFFF.
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            // Bytes 80–C1 and F5–FF can not begin a sequence.
            return ByteEncoding::Gb18030;
        }
        for (int k = 1; k < length; ++k) {
            // Bytes ending in E4 B8 give Utf8 when more is set and Gb18030 otherwise.
            if (i + k >= n) return more ? ByteEncoding::Utf8 : ByteEncoding::Gb18030;
            const unsigned char t = b[i + k];
            // Only the second byte has a narrowed range; later ones may be any continuation byte
            // 80–BF.
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            if (t < lo || t > hi) return ByteEncoding::Gb18030;
        }
        i += length;
    }
    return ByteEncoding::Utf8;
}

QString DecodeBytes(QByteArrayView bytes, ByteEncoding encoding) {
    if (encoding == ByteEncoding::Utf8) return QString::fromUtf8(bytes);
    // Without a converter for GB 18030 the bytes are still shown, as UTF-8 with
    // replacement characters.
    const std::optional<QByteArray> utf8 = Iconv("GB18030", "UTF-8", bytes);
    return utf8 ? QString::fromUtf8(*utf8) : QString::fromUtf8(bytes);
}

QByteArray EncodeBytes(QStringView text, ByteEncoding encoding) {
    const QByteArray utf8 = text.toUtf8();
    if (encoding == ByteEncoding::Utf8) return utf8;
    // Without a converter the UTF-8 bytes are returned as they are.
    return Iconv("UTF-8", "GB18030", utf8).value_or(utf8);
}

QString Gb18030Stream::decode(QByteArrayView bytes) {
    // A tail kept from the last piece comes first, so a sequence split across pieces is whole
    // again.
    const QByteArray input = carry_ + bytes.toByteArray();
    // Cleared before the call because Iconv writes carry_ only when the input ends mid-sequence.
    carry_.clear();
    const std::optional<QByteArray> utf8 = Iconv("GB18030", "UTF-8", input, &carry_);
    // When iconv lacks GB 18030, carry_ stays empty and the whole input is read as UTF-8.
    return utf8 ? QString::fromUtf8(*utf8) : QString::fromUtf8(input);
}

QString Gb18030Stream::finish() {
    const bool left = !carry_.isEmpty();
    carry_.clear();
    // Any leftover, one byte or three, becomes a single U+FFFD.
    return left ? QString(QChar::ReplacementCharacter) : QString();
}

QString DecodeText(QByteArrayView bytes) {
    qsizetype mark = 0;
    const TextMark kind = DetectTextMark(bytes, &mark);
    const char* body = bytes.data() + mark;
    const qsizetype size = bytes.size() - mark;
    switch (kind) {
        case TextMark::Utf16LE:
            return FromUtf16(body, size, false);
        case TextMark::Utf16BE:
            return FromUtf16(body, size, true);
        case TextMark::Utf8:
            return QString::fromUtf8(body, size);
        case TextMark::None:
            break;
    }
    // Unmarked bytes are passed whole, with more left false, so a sequence cut at the very end
    // means GB 18030.
    return DecodeBytes(bytes, GuessByteEncoding(bytes));
}

std::optional<QString> DecodeCharset(QByteArrayView bytes, QByteArrayView charset) {
    // " UTF-8 " and "Utf8" both become names that match below.
    const QByteArray name = charset.toByteArray().trimmed().toLower();
    if (name == "utf-8" || name == "utf8") return QString::fromUtf8(bytes);
    if (name == "gb2312" || name == "gbk" || name == "gb18030" || name == "cp936" ||
        name == "x-gbk" || name == "windows-936" || name == "euc-cn") {
        return DecodeBytes(bytes, ByteEncoding::Gb18030);
    }
    // Names are handed to iconv only when they look like charset names.
    if (name.isEmpty() || name.size() > 40) return std::nullopt;
    for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.' || c == ':')) {
            return std::nullopt;
        }
    }
    const std::optional<QByteArray> utf8 = Iconv(name.constData(), "UTF-8", bytes);
    // Nothing only when iconv_open refused the name; bytes that do not convert have already become
    // U+FFFD.
    if (!utf8) return std::nullopt;
    return QString::fromUtf8(*utf8);
}

QStringList DecodeLineList(const QByteArray& bytes) {
    return SplitLines(DecodeText(bytes));
}

QStringList SplitLines(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype len = text.size();
    for (qsizetype i = 0; i < len; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n') {
            lines.append(text.sliced(start, i - start).toString());
            // "a\r\nb\n" gives ["a", "b"] and "a\n\nb" gives ["a", "", "b"]: CR LF counts as one
            // break, a blank line as an empty item.
            if (c == u'\r' && i + 1 < len && text[i + 1].unicode() == u'\n') ++i;
            start = i + 1;
        }
    }
    // The text after the last break, if any; empty text gives no lines.
    if (start < len) lines.append(text.sliced(start).toString());
    return lines;
}

std::optional<QStringList> ReadLineList(const QString& path) {
    // No size limit, and every failure reason collapses to nothing.
    LineList list = ReadLineList(path, kNoSizeLimit);
    if (!list.ok()) return std::nullopt;
    return std::move(list.lines);
}

LineList ReadLineList(const QString& path, qint64 maxBytes) {
    LineList out;
    const FileBytes file = ReadRegularFile(path, maxBytes);
    out.error = file.error;
    // On failure the lines stay empty and error tells why.
    if (file.ok()) out.lines = DecodeLineList(file.bytes);
    return out;
}

QByteArray EncodeLineList(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        out += line.toUtf8();
        // Every line, the last too, ends in CR LF, so lines without breaks of their own read back
        // through SplitLines as the same list; an empty list gives no bytes.
        out += "\r\n";
    }
    return out;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) shows here: a buffered one is written
    // out at commit, which takes a short write without an error for success and puts the
    // cut file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(bytes) != bytes.size()) {
        // Without commit the temporary file is discarded and the old file stays as it was.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool WriteLineList(const QString& path, const QStringList& lines) {
    return WriteFileAtomically(path, EncodeLineList(lines));
}

}  // namespace velmora
