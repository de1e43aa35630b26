#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace velmora {

// Where each UTF-16 code unit first occurs in a text, optionally right after a fixed
// lead-in ("CR LF" + c, " " + c). Built in one pass, so a look-up never searches the text.
class FirstOccurrenceIndex {
public:
    FirstOccurrenceIndex() = default;
    explicit FirstOccurrenceIndex(QStringView text, QStringView leadIn = {});

    // 0-based position where leadIn + c first starts; -1 when it never occurs.
    qsizetype find(QChar c) const { return positions_.empty() ? -1 : positions_[c.unicode()]; }

private:
    std::vector<std::int32_t> positions_;
};

// A table of " " + character + entry records (py.txt, ws.txt): the entry of a character is
// what follows its first occurrence up to the next space.
class CharEntryTable {
public:
    CharEntryTable() = default;
    explicit CharEntryTable(QString text);

    const QString& text() const { return text_; }

    // The entry after the character's first occurrence, ended by the next space; the table's
    // very last unit is never looked at. Empty when the character is absent (then the table's
    // leading space ends the search at once).
    QString LookupCharEntry(QChar c) const;

    // The same within a window of `window` units starting at the character: an entry whose
    // closing space lies outside the window gives the empty text.
    QString LookupCharEntryBounded(QChar c, qsizetype window = 10) const;

private:
    QString text_;
    FirstOccurrenceIndex first_;
    // Per code unit: the first space at or after its first occurrence; -1 when none.
    std::vector<std::int32_t> spaceFrom_;
    qsizetype firstSpace_ = -1;
};

// A character's dictionary details (hzjm.txt).
struct CharDetails {
    QString radical;
    QString strokes;
    QString structure;
    QString english;
    QString words;

    bool operator==(const CharDetails&) const = default;
};

// hzjm.txt: one record per line, found by CR LF + character.
class CharDetailsTable {
public:
    static constexpr qsizetype kWindow = 200;

    CharDetailsTable() = default;
    explicit CharDetailsTable(QString text);

    // The fields of the character's record, read from the 200 units after the character and
    // its separator. A field whose closing space is missing is empty and the next field
    // starts at the same place. Without a record the reading starts at the table's fourth
    // unit.
    CharDetails LookupCharDetails(QChar c) const;

private:
    QString text_;
    FirstOccurrenceIndex records_;
};

// dzjm.txt: the character, its readings as shown, CR LF.
class AllReadingsTable {
public:
    static constexpr qsizetype kWindow = 30;

    AllReadingsTable() = default;
    explicit AllReadingsTable(QString text);

    // The readings after the character's first occurrence, up to CR LF within 30 units
    // (so at most 28 units); empty otherwise.
    QString LookupAllReadings(QChar c) const;

private:
    QString text_;
    FirstOccurrenceIndex chars_;
};

enum class ConversionMode { FullPinyin, CharsWithPinyin };

// The reading table (py.txt) prepared for converting whole texts: for every code unit, the
// exact units its conversion step appends, laid out so that a step is one table read and
// one short copy.
class PinyinConverter {
public:
    // Readings are read within this many units from the character, closing space included.
    static constexpr qsizetype kWindow = 15;

    PinyinConverter();
    explicit PinyinConverter(const QString& readingTable);

    // Converts a text in one go: each unit found as " " + unit in the table becomes its
    // reading plus the closing space (after the unit itself in CharsWithPinyin); everything
    // else, CR and space included, is copied. With scriptGReplaced every script g of the
    // result is a g.
    QString convert(QStringView source, ConversionMode mode, bool scriptGReplaced) const;

    // Units the conversion of source takes.
    qsizetype convertedLength(QStringView source, ConversionMode mode) const;

    // Writes the conversion of source at out, which must have room for convertedLength()
    // units plus kSlack; returns the end of what was written.
    static constexpr qsizetype kSlack = 16;
    char16_t* convertInto(QStringView source, ConversionMode mode, bool scriptGReplaced,
                          char16_t* out) const;

private:
    // Per mode, per code unit: (offset into the pool << kLengthBits) | length.
    static constexpr unsigned kLengthBits = 4;
    static constexpr std::uint32_t kLengthMask = (1u << kLengthBits) - 1;
    // The longest step: the character and a reading of kWindow - 1 units (its closing space
    // is the window's last unit).
    static constexpr qsizetype kLongestStep = kWindow;
    // The pool: every unit for itself, then per character at most its longest step.
    static constexpr std::uint64_t kLargestPool = 0x10000ull + 0x10000ull * kLongestStep + kSlack;
    static_assert(kLongestStep <= qsizetype(kLengthMask), "a step's length must fit its bits");
    static_assert(kSlack >= kLongestStep, "the fixed-size copy must cover the longest step");
    static_assert(kLargestPool < (1ull << (32 - kLengthBits)), "pool offsets must fit a step");
    std::vector<std::uint32_t> steps_[2];
    // The units steps point at, as stored and with script g replaced (same layout).
    std::vector<char16_t> pool_[2];
};

// Whether a descrambled reading table (py.txt) has the table's form: " " + character +
// reading records, the first few of them checked. A wrong scrambling key or a file that is
// no reading table fails.
bool LooksLikeReadingTable(QStringView text);

// The four character tables as loaded at start-up, with their look-up structures.
struct CharTables {
    CharTables() = default;
    CharTables(const QString& py, const QString& ws, const QString& hzjm, const QString& dzjm);

    CharEntryTable py;
    CharEntryTable ws;
    CharDetailsTable hzjm;
    AllReadingsTable dzjm;
    PinyinConverter converter;
};

// The look-ups under the names the pages use.
inline QString LookupCharEntry(const CharEntryTable& table, QChar c) {
    return table.LookupCharEntry(c);
}
inline QString LookupCharEntryBounded(const CharEntryTable& table, QChar c) {
    return table.LookupCharEntryBounded(c);
}
inline CharDetails LookupCharDetails(const CharTables& tables, QChar c) {
    return tables.hzjm.LookupCharDetails(c);
}
inline QString LookupAllReadings(const CharTables& tables, QChar c) {
    return tables.dzjm.LookupAllReadings(c);
}

}  // namespace velmora
