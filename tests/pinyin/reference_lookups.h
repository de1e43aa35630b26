#pragma once

// The look-ups and the conversion written as plain searches over whole tables, word for
// word as they are defined (1-based positions, windows clipped at the text's end). The
// indexed versions must give exactly the same results.

#include <QString>
#include <QStringView>

#include "pinyin/char_tables.h"

namespace velmora::reference {

// Position of the first occurrence, counted from 1; 0 when absent.
inline qsizetype Pos(QStringView needle, QStringView text) {
    return needle.isEmpty() ? 0 : text.indexOf(needle) + 1;
}

// count units from 1-based start; a start below 1 counts as 1. A view, so that taking the
// rest of a large table costs nothing.
inline QStringView Copy(QStringView s, qsizetype start, qsizetype count) {
    if (start < 1) start = 1;
    if (count <= 0 || start > s.size()) return {};
    return s.mid(start - 1, count);
}

inline QString LookupCharEntry(QStringView T, QChar c) {
    const qsizetype p = Pos(QStringView(&c, 1), T);
    const qsizetype L = T.size();
    const QStringView R = p == 0 ? T : Copy(T, p, L - p);
    const qsizetype m = Pos(u" ", R);
    return m <= 2 ? QString() : Copy(R, 2, m - 2).toString();
}

inline QString LookupCharEntryBounded(QStringView T, QChar c) {
    const qsizetype p = Pos(QStringView(&c, 1), T);
    const QStringView R = Copy(T, p, 10);
    const qsizetype m = Pos(u" ", R);
    return m <= 2 ? QString() : Copy(R, 2, m - 2).toString();
}

inline CharDetails LookupCharDetails(QStringView hzjm, QChar c) {
    const QString key = QStringLiteral("\r\n") + c;
    const qsizetype d = Pos(key, hzjm);
    QStringView W = Copy(hzjm, d + 4, 200);
    auto field = [&W] {
        const qsizetype p = Pos(u" ", W);
        const QString value = Copy(W, 1, p - 1).toString();
        W = Copy(W, p + 1, 200);
        return value;
    };
    CharDetails out;
    out.radical = field();
    out.strokes = field();
    out.structure = field();
    const qsizetype h = Pos(u"[", W);
    out.english = Copy(W, 1, h - 2).toString();
    W = Copy(W, h + 1, 200);
    out.words = Copy(W, 1, Pos(u"\r\n", W) - 1).toString();
    return out;
}

inline QString LookupAllReadings(QStringView dzjm, QChar c) {
    const qsizetype p = Pos(QStringView(&c, 1), dzjm);
    if (p == 0) return {};
    const QStringView W = Copy(dzjm, p + 1, 30);
    return Copy(W, 1, Pos(u"\r\n", W) - 1).toString();
}

// The conversion of the whole source (no cancel).
inline QString ConvertToPinyin(QStringView py, QStringView S, ConversionMode mode) {
    QString output;
    for (const QChar c : S) {
        const QString key = QStringLiteral(" ") + c;
        const qsizetype a = Pos(key, py);
        if (a == 0 || c == QLatin1Char('\r') || c == QLatin1Char(' ')) {
            output += c;
            continue;
        }
        const QStringView W = Copy(py, a + 1, 15);
        const qsizetype s = Pos(u" ", W);
        const QStringView reading = Copy(W, 2, s - 1);
        if (mode == ConversionMode::CharsWithPinyin) output += c;
        output += reading;
    }
    output.replace(QChar(0x0261), QLatin1Char('g'));
    return output;
}

}  // namespace velmora::reference
