#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace velmora {

// Why a whole file could not be read.
enum class FileError {
    None,
    Missing,     // nothing there
    NotRegular,  // a folder, FIFO, device or socket: read as missing, never opened for reading
    TooLarge,    // larger than the caller's limit
    Unreadable,  // a regular file that cannot be opened or read (permissions, I/O)
};

// What a learner may open: larger files are refused with a message.
inline constexpr qint64 kLearnerFileLimit = 64 * 1024 * 1024;
inline constexpr qint64 kNoSizeLimit = -1;

struct FileBytes {
    QByteArray bytes;
    FileError error = FileError::None;
    bool ok() const { return error == FileError::None; }
};

// Reads a whole regular file. Anything else at the path counts as missing (NotRegular),
// and is never read: opening a FIFO or a device must not block the interface. With a limit, a
// larger file is refused unread.
FileBytes ReadRegularFile(const QString& path, qint64 maxBytes = kNoSizeLimit);

// The message a learner sees when a file they chose cannot be read.
QString FileErrorMessage(FileError error, const QString& path);

// Reads a whole UTF-16 little-endian file. With markExpected the file must start with
// FF FE, else the result is empty (a table without its mark reads as empty); the mark
// itself is not part of the result and an odd last byte is dropped. A missing file (or one
// that is no regular file) gives the empty text. A file that exists but cannot be read sets
// *readable to false.
QString LoadUnicodeText(const QString& path, bool markExpected, bool* readable = nullptr);

// Undoes (and, being its own inverse, applies) the one-byte scrambling of the data tables:
// every UTF-16 code unit is XORed with the key, so only its low eight bits change.
QString DescrambleText(const QString& text);
inline constexpr char16_t kScrambleKey = VELMORA_SCRAMBLE_KEY;

// Decodes a line list: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE; without a
// mark the bytes are UTF-8, or GB 18030 when they are not valid UTF-8 (the usual encoding
// of Chinese text files that are not UTF-8). Lines end at CR LF, CR or LF; a final line
// break adds no item.
QStringList DecodeLineList(const QByteArray& bytes);

// The byte-order mark a text starts with, and its length in bytes (0 without one).
enum class TextMark { None, Utf8, Utf16LE, Utf16BE };
TextMark DetectTextMark(QByteArrayView head, qsizetype* markLength);

// The encoding of unmarked bytes: UTF-8 when they are valid UTF-8, else GB 18030. An
// incomplete sequence at the very end counts as valid when `more` says bytes follow.
enum class ByteEncoding { Utf8, Gb18030 };
ByteEncoding GuessByteEncoding(QByteArrayView bytes, bool more = false);
QString DecodeBytes(QByteArrayView bytes, ByteEncoding encoding);
QByteArray EncodeBytes(QStringView text, ByteEncoding encoding);
// Decodes GB 18030 that arrives in pieces: a sequence cut at a piece's end waits for the
// next piece.
class Gb18030Stream {
public:
    QString decode(QByteArrayView bytes);
    // The end of the input: a sequence still waiting becomes U+FFFD.
    QString finish();

private:
    QByteArray carry_;
};

// A whole text: its byte-order mark, else the guessed 8-bit encoding.
QString DecodeText(QByteArrayView bytes);

// Decodes bytes in a named charset ("utf-8", "gb2312", "big5", "iso-8859-1", ...), as web
// pages and mail name them; GB 2312, GBK and code page 936 are read as GB 18030, which holds
// them all. Bytes that do not convert become U+FFFD. Nothing for a name this system does
// not know.
std::optional<QString> DecodeCharset(QByteArrayView bytes, QByteArrayView charset);

// Splits a text into lines at CR LF, CR or LF; a final line break adds no item.
QStringList SplitLines(QStringView text);

// Reads a file as a line list; nothing when it is missing, no regular file or unreadable.
std::optional<QStringList> ReadLineList(const QString& path);

// The same with a size limit and the reason for a failure, for files a learner chooses.
struct LineList {
    QStringList lines;
    FileError error = FileError::None;
    bool ok() const { return error == FileError::None; }
};
LineList ReadLineList(const QString& path, qint64 maxBytes);

// Writes a line list: UTF-8 without a mark, CR LF after every line. The file is replaced
// only once the whole text has been written.
bool WriteLineList(const QString& path, const QStringList& lines);

// Replaces a file by the bytes in one step (temporary file, then rename); false, with the
// old file untouched, when that fails.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The text a line list writer produces for the lines.
QByteArray EncodeLineList(const QStringList& lines);

}  // namespace velmora
