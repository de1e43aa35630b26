#include "services/text_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velmora {

namespace {

QString FromUtf16(const char* data, qsizetype bytes, bool bigEndian) {
    const qsizetype units = bytes / 2;
    QString out(units, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(data);
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned lo = src[2 * i + (bigEndian ? 1 : 0)];
        const unsigned hi = src[2 * i + (bigEndian ? 0 : 1)];
        dst[i] = static_cast<char16_t>(lo | (hi << 8));
    }
    return out;
}

}  // namespace

QString LoadUnicodeText(const QString& path, bool markExpected, bool* readable) {
    if (readable) *readable = true;
    if (!QFileInfo::exists(path)) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (readable) *readable = false;
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (markExpected) {
        if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
            static_cast<unsigned char>(bytes[1]) != 0xFE) {
            return {};
        }
        return FromUtf16(bytes.constData() + 2, bytes.size() - 2, false);
    }
    return FromUtf16(bytes.constData(), bytes.size(), false);
}

QString DescrambleText(const QString& text) {
    QString out = text;
    if (out.isEmpty()) return out;
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0, n = out.size(); i < n; ++i) p[i] ^= kScrambleKey;
    return out;
}

TextMark DetectTextMark(QByteArrayView head, qsizetype* markLength) {
    const auto* b = reinterpret_cast<const unsigned char*>(head.data());
    const qsizetype n = head.size();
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

QStringList DecodeLineList(const QByteArray& bytes) {
    qsizetype mark = 0;
    const TextMark kind = DetectTextMark(bytes, &mark);
    const char* body = bytes.constData() + mark;
    const qsizetype size = bytes.size() - mark;
    switch (kind) {
        case TextMark::Utf16LE: return SplitLines(FromUtf16(body, size, false));
        case TextMark::Utf16BE: return SplitLines(FromUtf16(body, size, true));
        case TextMark::Utf8:
        case TextMark::None: break;
    }
    return SplitLines(QString::fromUtf8(body, size));
}

QStringList SplitLines(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype len = text.size();
    for (qsizetype i = 0; i < len; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n') {
            lines.append(text.sliced(start, i - start).toString());
            if (c == u'\r' && i + 1 < len && text[i + 1].unicode() == u'\n') ++i;
            start = i + 1;
        }
    }
    if (start < len) lines.append(text.sliced(start).toString());
    return lines;
}

std::optional<QStringList> ReadLineList(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return DecodeLineList(file.readAll());
}

QByteArray EncodeLineList(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        out += line.toUtf8();
        out += "\r\n";
    }
    return out;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool WriteLineList(const QString& path, const QStringList& lines) {
    return WriteFileAtomically(path, EncodeLineList(lines));
}

}  // namespace velmora
