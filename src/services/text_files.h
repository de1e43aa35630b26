#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace velmora {

// Reads a whole UTF-16 little-endian file. With markExpected the file must start with
// FF FE, else the result is empty (a table without its mark reads as empty); the mark
// itself is not part of the result and an odd last byte is dropped. A missing file gives
// the empty text. A file that exists but cannot be read sets *readable to false.
QString LoadUnicodeText(const QString& path, bool markExpected, bool* readable = nullptr);

// Undoes (and, being its own inverse, applies) the one-byte scrambling of the data tables:
// every UTF-16 code unit is XORed with the key, so only its low eight bits change.
QString DescrambleText(const QString& text);
inline constexpr char16_t kScrambleKey = VELMORA_SCRAMBLE_KEY;

// Decodes a line list: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE; without a
// mark the bytes are UTF-8. Lines end at CR LF, CR or LF; a final line break adds no item.
QStringList DecodeLineList(const QByteArray& bytes);

// The byte-order mark a text starts with, and its length in bytes (0 without one).
enum class TextMark { None, Utf8, Utf16LE, Utf16BE };
TextMark DetectTextMark(QByteArrayView head, qsizetype* markLength);

// Splits a text into lines at CR LF, CR or LF; a final line break adds no item.
QStringList SplitLines(QStringView text);

// Reads a file as a line list; nothing when it cannot be opened.
std::optional<QStringList> ReadLineList(const QString& path);

// Writes a line list: UTF-8 without a mark, CR LF after every line. The file is replaced
// only once the whole text has been written.
bool WriteLineList(const QString& path, const QStringList& lines);

// Replaces a file by the bytes in one step (temporary file, then rename); false, with the
// old file untouched, when that fails.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The text a line list writer produces for the lines.
QByteArray EncodeLineList(const QStringList& lines);

}  // namespace velmora
