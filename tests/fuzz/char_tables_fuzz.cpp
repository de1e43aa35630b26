// The character tables (py.txt, ws.txt, hzjm.txt, dzjm.txt) as they are after descrambling,
// their look-ups and ConvertToPinyin, each checked against the plain searches that define
// them. The input holds the four tables and a text, as UTF-16 units; its last eight bytes
// give the tables' lengths and one more how soon a conversion is cancelled.
#include "fuzz_support.h"
#include "pinyin/char_tables.h"
#include "pinyin/conversion.h"
#include "pinyin/reference_lookups.h"

using namespace velmora;

namespace {

QString Table(fuzz::Input& input) {
    const unsigned bytes = input.byte() | input.byte() << 8;
    return fuzz::Units(input.take(bytes));
}

void CheckConversion(const CharTables& tables, const QString& py, const QString& text,
                     ConversionMode mode, unsigned cancelAfter) {
    const PinyinConverter& converter = tables.converter;
    const QString stored = converter.convert(text, mode, false);
    FUZZ_CHECK(converter.convertedLength(text, mode) == stored.size());
    const QString expected = reference::ConvertToPinyin(py, text, mode);
    FUZZ_CHECK(converter.convert(text, mode, true) == expected);
    FUZZ_CHECK(ConvertToPinyin(converter, text, mode).output == expected);

    // Paced with an event pass before every step, and cancelled during pass k + 1: the
    // k + 1 steps before it, as stored.
    unsigned passes = 0;
    ConversionControl control;
    control.eventIntervalMs = 0;
    control.processEvents = [&passes] { ++passes; };
    control.cancelled = [&passes, cancelAfter] { return passes > cancelAfter; };
    const ConversionResult paced = ConvertToPinyin(converter, text, mode, control);
    FUZZ_CHECK(paced.completed == (qsizetype(cancelAfter) + 1 >= text.size()));
    if (paced.completed) {
        FUZZ_CHECK(paced.output == expected);
    } else {
        FUZZ_CHECK(paced.output == converter.convert(text.first(cancelAfter + 1), mode, false));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const unsigned cancelAfter = input.byte();
    const QString py = Table(input);
    const QString ws = Table(input);
    const QString hzjm = Table(input);
    const QString dzjm = Table(input);
    const QString text = fuzz::Units(input.rest());
    const CharTables tables(py, ws, hzjm, dzjm);

    // Every unit of the text, and the units that shape the tables.
    QString probes = text.left(512) + QStringLiteral(" \r\n[\0中");
    for (const QChar c : std::as_const(probes)) {
        FUZZ_CHECK(tables.py.LookupCharEntry(c) == reference::LookupCharEntry(py, c));
        FUZZ_CHECK(tables.ws.LookupCharEntryBounded(c) == reference::LookupCharEntryBounded(ws, c));
        FUZZ_CHECK(tables.hzjm.LookupCharDetails(c) == reference::LookupCharDetails(hzjm, c));
        FUZZ_CHECK(tables.dzjm.LookupAllReadings(c) == reference::LookupAllReadings(dzjm, c));
    }
    (void)LooksLikeReadingTable(py);

    const QString source = text.left(2048);
    CheckConversion(tables, py, source, ConversionMode::FullPinyin, cancelAfter);
    CheckConversion(tables, py, source, ConversionMode::CharsWithPinyin, cancelAfter);
    return 0;
}
