#include "pinyin/char_tables.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "pinyin/notation.h"

namespace velmora {

namespace {

constexpr std::size_t kUnits = 0x10000;

// Positions are kept in 32 bits; a table beyond that is indexed only up to there.
qsizetype IndexedLength(QStringView text) {
    return std::min<qsizetype>(text.size(), std::numeric_limits<std::int32_t>::max());
}

// The `count` units of text from 0-based `start`, clipped to the text.
QStringView Window(QStringView text, qsizetype start, qsizetype count) {
    if (start >= text.size()) return {};
    return text.sliced(start, std::min(count, text.size() - start));
}

}  // namespace

FirstOccurrenceIndex::FirstOccurrenceIndex(QStringView text, QStringView leadIn)
    : positions_(kUnits, -1) {
    const qsizetype n = IndexedLength(text);
    const qsizetype m = leadIn.size();
    const char16_t* t = text.utf16();
    const char16_t* lead = leadIn.utf16();
    // Walking backwards, the last write for a unit is its leftmost occurrence.
    for (qsizetype i = n - 1 - m; i >= 0; --i) {
        if (m == 0 || std::equal(lead, lead + m, t + i)) {
            positions_[t[i + m]] = static_cast<std::int32_t>(i);
        }
    }
}

CharEntryTable::CharEntryTable(QString text)
    : text_(std::move(text)), first_(text_), spaceFrom_(kUnits, -1) {
    const char16_t* t = QStringView(text_).utf16();
    std::int32_t nextSpace = -1;
    for (qsizetype i = IndexedLength(text_) - 1; i >= 0; --i) {
        if (t[i] == u' ') nextSpace = static_cast<std::int32_t>(i);
        spaceFrom_[t[i]] = nextSpace;
    }
    firstSpace_ = first_.find(QLatin1Char(' '));
}

QString CharEntryTable::LookupCharEntry(QChar c) const {
    const qsizetype L = text_.size();
    const qsizetype q = first_.find(c);
    // The searched part runs from the character to one unit short of the table's end; an
    // absent character searches the whole table from its start.
    const qsizetype from = q < 0 ? 0 : q;
    const qsizetype space = q < 0 ? firstSpace_ : spaceFrom_[c.unicode()];
    const qsizetype limit = q < 0 ? L : L - 1;
    if (space < 0 || space >= limit || space - from < 2) return {};
    return text_.mid(from + 1, space - from - 1);
}

QString CharEntryTable::LookupCharEntryBounded(QChar c, qsizetype window) const {
    const qsizetype q = first_.find(c);
    const qsizetype from = q < 0 ? 0 : q;
    const qsizetype space = q < 0 ? firstSpace_ : spaceFrom_[c.unicode()];
    if (space < 0 || space >= from + window || space - from < 2) return {};
    return text_.mid(from + 1, space - from - 1);
}

CharDetailsTable::CharDetailsTable(QString text)
    : text_(std::move(text)), records_(text_, u"\r\n") {}

CharDetails CharDetailsTable::LookupCharDetails(QChar c) const {
    // The record's fields start after CR, LF, the character and one separator unit; without
    // a record, at the table's fourth unit.
    const qsizetype d = records_.find(c);
    QStringView w = Window(text_, d < 0 ? 3 : d + 4, kWindow);

    auto spaceField = [&w] {
        const qsizetype space = w.indexOf(QLatin1Char(' '));
        if (space < 0) return QString();
        const QString field = w.first(space).toString();
        w = w.sliced(space + 1);
        return field;
    };
    CharDetails details;
    details.radical = spaceField();
    details.strokes = spaceField();
    details.structure = spaceField();
    const qsizetype bracket = w.indexOf(QLatin1Char('['));
    if (bracket >= 0) {
        // The unit just before "[" closes the English text.
        if (bracket >= 2) details.english = w.first(bracket - 1).toString();
        w = w.sliced(bracket + 1);
    }
    const qsizetype lineEnd = w.indexOf(u"\r\n");
    if (lineEnd >= 0) details.words = w.first(lineEnd).toString();
    return details;
}

AllReadingsTable::AllReadingsTable(QString text) : text_(std::move(text)), chars_(text_) {}

QString AllReadingsTable::LookupAllReadings(QChar c) const {
    const qsizetype p = chars_.find(c);
    if (p < 0) return {};
    const QStringView w = Window(text_, p + 1, kWindow);
    const qsizetype lineEnd = w.indexOf(u"\r\n");
    return lineEnd < 0 ? QString() : w.first(lineEnd).toString();
}

PinyinConverter::PinyinConverter() : PinyinConverter(QString()) {}

PinyinConverter::PinyinConverter(const QString& readingTable) {
    // The pool starts with every code unit standing for itself; found characters follow as
    // the character and its reading with the closing space, so that both modes point into
    // the same run.
    std::vector<char16_t>& pool = pool_[0];
    pool.reserve(kUnits + 8 * 4096);
    for (std::size_t u = 0; u < kUnits; ++u) pool.push_back(static_cast<char16_t>(u));
    for (auto& steps : steps_) {
        steps.resize(kUnits);
        for (std::size_t u = 0; u < kUnits; ++u)
            steps[u] = static_cast<std::uint32_t>(u << kLengthBits | 1);
    }
    const FirstOccurrenceIndex entries(readingTable, u" ");
    for (std::size_t u = 0; u < kUnits; ++u) {
        const QChar c(static_cast<char16_t>(u));
        if (c == QLatin1Char('\r') || c == QLatin1Char(' ')) continue;
        const qsizetype a = entries.find(c);
        if (a < 0) continue;
        // The character, then its reading with the space that ends it, if that space lies
        // within the window.
        const QStringView w = Window(readingTable, a + 1, kWindow);
        const qsizetype space = w.indexOf(QLatin1Char(' '));
        const qsizetype reading = space < 0 ? 0 : space;
        const std::size_t offset = pool.size();
        pool.insert(pool.end(), w.utf16(), w.utf16() + 1 + reading);
        steps_[int(ConversionMode::FullPinyin)][u] =
            static_cast<std::uint32_t>((offset + 1) << kLengthBits | reading);
        steps_[int(ConversionMode::CharsWithPinyin)][u] =
            static_cast<std::uint32_t>(offset << kLengthBits | (reading + 1));
    }
    // Room for the fixed-size copy at the pool's end.
    pool.resize(pool.size() + kSlack, 0);
    pool_[1] = pool;
    std::replace(pool_[1].begin(), pool_[1].end(), kScriptG, u'g');
}

qsizetype PinyinConverter::convertedLength(QStringView source, ConversionMode mode) const {
    const std::uint32_t* steps = steps_[int(mode)].data();
    const char16_t* src = source.utf16();
    qsizetype total = 0;
    for (qsizetype i = 0, n = source.size(); i < n; ++i) total += steps[src[i]] & kLengthMask;
    return total;
}

char16_t* PinyinConverter::convertInto(QStringView source, ConversionMode mode,
                                       bool scriptGReplaced, char16_t* out) const {
    const std::uint32_t* steps = steps_[int(mode)].data();
    const char16_t* pool = pool_[scriptGReplaced ? 1 : 0].data();
    const char16_t* src = source.utf16();
    const char16_t* end = src + source.size();
    for (; src != end; ++src) {
        const std::uint32_t step = steps[*src];
        // Every step is at most 15 units: copy a fixed 16 and advance by the real length.
        std::memcpy(out, pool + (step >> kLengthBits), kSlack * sizeof(char16_t));
        out += step & kLengthMask;
    }
    return out;
}

QString PinyinConverter::convert(QStringView source, ConversionMode mode,
                                 bool scriptGReplaced) const {
    const qsizetype length = convertedLength(source, mode);
    QString out(length + kSlack, Qt::Uninitialized);
    char16_t* begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* end = convertInto(source, mode, scriptGReplaced, begin);
    out.truncate(end - begin);
    return out;
}

bool LooksLikeReadingTable(QStringView text) {
    constexpr int kRecordsChecked = 8;
    auto isReadingLetter = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= 0x00E0 && c <= 0x01DC) || c == kScriptG;
    };
    qsizetype i = 0;
    int records = 0;
    while (records < kRecordsChecked && i < text.size()) {
        // " " + character (a CJK unit, or a surrogate pair) + at least one reading letter.
        if (text[i] != QLatin1Char(' ') || i + 2 >= text.size()) break;
        const char16_t c = text[i + 1].unicode();
        if (c == u'\r' || c == u'\n') break;  // the table's end
        qsizetype j = i + 2;
        if (QChar::isHighSurrogate(c)) {
            ++j;
        } else if (c < 0x2E80) {
            return false;
        }
        const qsizetype readingStart = j;
        while (j < text.size() && isReadingLetter(text[j].unicode())) ++j;
        if (j == readingStart || j >= text.size() || text[j] != QLatin1Char(' ')) return false;
        ++records;
        i = j;
    }
    return records > 0;
}

CharTables::CharTables(const QString& pyText, const QString& wsText, const QString& hzjmText,
                       const QString& dzjmText)
    : py(pyText), ws(wsText), hzjm(hzjmText), dzjm(dzjmText), converter(pyText) {}

}  // namespace velmora
