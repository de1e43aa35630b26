#include "services/ini_file.h"

#include <QFileInfo>
#include <QList>

#include "services/text_files.h"

namespace velmora {

namespace {

// An ini file beyond this is none of ours: it reads as absent and is never rewritten.
constexpr qint64 kIniFileLimit = 1024 * 1024;

// The section name of a "[name]" line, or a null string for any other line.
QString SectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) {
        return QString();
    }
    return t.mid(1, t.size() - 2).trimmed();
}

// One line of the file: its text as read for matching, and its bytes as stored, line
// break included.
struct RawLine {
    QString text;
    QByteArray bytes;   // as stored, without the line break
    QByteArray ending;  // the line break as stored; empty on a last line without one
};

// The file as lines of bytes. UTF-16 files (with their mark) are cut at the same places in
// their code units, so that every line still keeps its exact bytes.
struct RawFile {
    QByteArray mark;
    QList<RawLine> lines;
    TextMark kind = TextMark::None;
    ByteEncoding encoding = ByteEncoding::Utf8;
    QByteArray lineBreak = "\r\n";

    QByteArray encode(const QString& line) const {
        switch (kind) {
            case TextMark::Utf16LE:
                return EncodeUtf16(line, false);
            case TextMark::Utf16BE:
                return EncodeUtf16(line, true);
            case TextMark::Utf8:
                return line.toUtf8();
            case TextMark::None:
                break;
        }
        return EncodeBytes(line, encoding);
    }
    QByteArray encodedBreak() const {
        return kind == TextMark::Utf16LE || kind == TextMark::Utf16BE
                   ? encode(QString::fromLatin1(lineBreak))
                   : lineBreak;
    }
    QByteArray join() const {
        QByteArray out = mark;
        for (const RawLine& line : lines) out += line.bytes + line.ending;
        return out;
    }

    static QByteArray EncodeUtf16(const QString& text, bool bigEndian) {
        QByteArray out;
        out.reserve(text.size() * 2);
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            const char hi = static_cast<char>(u >> 8);
            const char lo = static_cast<char>(u & 0xFF);
            out += bigEndian ? hi : lo;
            out += bigEndian ? lo : hi;
        }
        return out;
    }
};

RawFile SplitRawFile(const QByteArray& bytes) {
    RawFile file;
    qsizetype markLength = 0;
    file.kind = DetectTextMark(bytes, &markLength);
    file.mark = bytes.left(markLength);
    const bool wide = file.kind == TextMark::Utf16LE || file.kind == TextMark::Utf16BE;
    const int unit = wide ? 2 : 1;
    const QByteArrayView body = QByteArrayView(bytes).sliced(markLength);
    if (file.kind == TextMark::None) file.encoding = GuessByteEncoding(body);

    auto unitAt = [&](qsizetype i) -> char16_t {
        if (!wide) return static_cast<unsigned char>(body[i]);
        const auto a = static_cast<unsigned char>(body[i]);
        const auto b = static_cast<unsigned char>(body[i + 1]);
        return file.kind == TextMark::Utf16LE ? char16_t(a | b << 8) : char16_t(b | a << 8);
    };
    auto decode = [&](QByteArrayView line) {
        if (wide) return DecodeText(file.mark + line.toByteArray());
        if (file.kind == TextMark::Utf8) return QString::fromUtf8(line);
        return DecodeBytes(line, file.encoding);
    };
    bool breakSeen = false;
    const qsizetype usable = body.size() - body.size() % unit;
    qsizetype start = 0;
    for (qsizetype i = 0; i < usable; i += unit) {
        const char16_t c = unitAt(i);
        if (c != u'\r' && c != u'\n') continue;
        qsizetype next = i + unit;
        if (c == u'\r' && next < usable && unitAt(next) == u'\n') next += unit;
        if (!breakSeen) {
            breakSeen = true;
            file.lineBreak = next - i == 2 * unit ? QByteArray("\r\n")
                             : c == u'\r'         ? QByteArray("\r")
                                                  : QByteArray("\n");
        }
        file.lines.append({decode(body.sliced(start, i - start)),
                           body.sliced(start, i - start).toByteArray(),
                           body.sliced(i, next - i).toByteArray()});
        start = next;
        i = next - unit;
    }
    if (start < body.size()) {
        const QByteArrayView rest = body.sliced(start);
        // An odd byte after the last UTF-16 unit stays, as stored.
        file.lines.append({decode(rest.first(usable - start)), rest.toByteArray(), {}});
    }
    return file;
}

}  // namespace

bool ParseIniKeyLine(const QString& line, QString* key, QString* value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('['))) {
        return false;
    }
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0) return false;
    *key = t.left(eq).trimmed();
    QString v = t.mid(eq + 1).trimmed();
    if (v.size() >= 2) {
        const QChar first = v.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && v.back() == first) {
            v = v.mid(1, v.size() - 2);
        }
    }
    *value = v;
    return !key->isEmpty();
}

QString IniFile::read(const QString& section, const QString& key,
                      const QString& defaultValue) const {
    const FileBytes file = ReadRegularFile(path_, kIniFileLimit);
    if (!file.ok()) return defaultValue;
    bool inSection = false;
    for (const QString& line : DecodeLineList(file.bytes)) {
        const QString name = SectionName(line);
        if (!name.isNull()) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection) continue;
        QString k, v;
        if (ParseIniKeyLine(line, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) return v;
    }
    return defaultValue;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) const {
    const FileBytes existing = ReadRegularFile(path_, kIniFileLimit);
    // A file that is there but cannot be read must not be replaced by one holding only the
    // new key.
    if (!existing.ok() && existing.error != FileError::Missing) return false;
    // A UTF-16 file cut inside a code unit: a line added after the stray byte would not
    // read back, so the write fails instead of reporting a value it did not store.
    qsizetype mark = 0;
    const TextMark kind = DetectTextMark(existing.bytes, &mark);
    if ((kind == TextMark::Utf16LE || kind == TextMark::Utf16BE) &&
        existing.bytes.size() % 2 != 0) {
        return false;
    }
    RawFile file = SplitRawFile(existing.bytes);
    const QString entry = key + QLatin1Char('=') + value;
    const QByteArray lineBreak = file.encodedBreak();

    qsizetype sectionLine = -1;
    qsizetype lastEntryLine = -1;  // last non-blank line of the section
    bool inSection = false;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        const QString& text = file.lines[i].text;
        const QString name = SectionName(text);
        if (!name.isNull()) {
            if (inSection) break;  // the section ends here
            inSection = sectionLine < 0 && name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) {
                sectionLine = i;
                lastEntryLine = i;
            }
            continue;
        }
        if (!inSection) continue;
        if (!text.trimmed().isEmpty()) lastEntryLine = i;
        QString k, v;
        if (ParseIniKeyLine(text, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            // The line keeps its own line break.
            RawLine& line = file.lines[i];
            line.text = entry;
            line.bytes = file.encode(entry);
            return WriteFileAtomically(path_, file.join());
        }
    }

    auto insertAt = [&](qsizetype at, const QString& text) {
        // The line before gets a line break if the file ended without one.
        if (at > 0 && file.lines[at - 1].ending.isEmpty()) file.lines[at - 1].ending = lineBreak;
        file.lines.insert(at, {text, file.encode(text), lineBreak});
    };
    if (sectionLine >= 0) {
        insertAt(lastEntryLine + 1, entry);
    } else {
        insertAt(file.lines.size(), QLatin1Char('[') + section + QLatin1Char(']'));
        insertAt(file.lines.size(), entry);
    }
    return WriteFileAtomically(path_, file.join());
}

bool IniFile::eraseSection(const QString& section) const {
    const FileBytes existing = ReadRegularFile(path_, kIniFileLimit);
    if (existing.error == FileError::Missing) return true;
    if (!existing.ok()) return false;
    RawFile file = SplitRawFile(existing.bytes);
    QList<RawLine> kept;
    bool inSection = false;
    bool erased = false;
    for (const RawLine& line : std::as_const(file.lines)) {
        const QString name = SectionName(line.text);
        if (!name.isNull()) inSection = name.compare(section, Qt::CaseInsensitive) == 0;
        if (inSection) {
            erased = true;
            continue;
        }
        kept.append(line);
    }
    if (!erased) return true;
    file.lines = kept;
    return WriteFileAtomically(path_, file.join());
}

}  // namespace velmora
