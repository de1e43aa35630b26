// The HSK page's word table (data\hsk\cs.txt): any bytes read as the page reads the table
// (UTF-16 with its mark, scrambled), then counted and cut into the records the page shows.
#include "fuzz_support.h"
#include "pages/characters/hsk_model.h"
#include "services/text_files.h"

using namespace velmora;

namespace {

fuzz::MemoryFile* g_file = nullptr;

// A field the page shows between separators holds neither separator.
bool Plain(const QString& field) {
    return !field.contains(QLatin1Char('/')) && !field.contains(QLatin1Char('\\'));
}

void CheckRecord(const QString& table, int n) {
    const HskRecordView v = ShowHskRecord(table, n);
    for (const QString* field : {&v.word, &v.pinyin, &v.english}) FUZZ_CHECK(Plain(*field));
    // The number field is the number's length of units from the record's start, which is the
    // table's start for a number it lacks.
    for (const QString* field : {&v.number, &v.word, &v.pinyin, &v.english})
        FUZZ_CHECK(table.contains(*field));
    FUZZ_CHECK(v.partOfSpeech.endsWith(QLatin1Char(')')) &&
               v.partOfSpeech.contains(QLatin1Char('(')));
    FUZZ_CHECK(!v.partOfSpeech.contains(QLatin1Char('\\')));

    if (!table.contains(QLatin1Char('\\'))) {
        // No record ends anywhere: nothing to show.
        FUZZ_CHECK(v.number.isEmpty() && v.word.isEmpty() && v.pinyin.isEmpty() &&
                   v.english.isEmpty());
        FUZZ_CHECK(v.partOfSpeech == QStringLiteral("()"));
        return;
    }
    const QString key = QString::number(n);
    const qsizetype at = table.indexOf(key);
    // The record ends at a "\" before the table's last unit: it starts with its number.
    if (at >= 0 && QStringView(table).mid(at, table.size() - 1 - at).contains(QLatin1Char('\\'))) {
        FUZZ_CHECK(v.number == key);
        // Its fields are separate pieces of it. (For a number the table lacks, the number
        // field is cut from the table's start and may overlap the next fields.)
        FUZZ_CHECK(v.number.size() + v.word.size() + v.partOfSpeech.size() + v.pinyin.size() +
                       v.english.size() <=
                   table.size() + 2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_file = new fuzz::MemoryFile;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString table =
        DescrambleText(LoadUnicodeText(g_file->set(fuzz::Bytes(data, size)), true));

    const int count = HskRecordCount(table);
    FUZZ_CHECK(count >= 0 && count <= table.size());
    for (int n = 1; n <= count; ++n) FUZZ_CHECK(table.contains(QString::number(n)));

    // Every record the stepper reaches (a few dozen), and numbers the table lacks.
    for (int n = 1; n <= std::min(count, 40); ++n) CheckRecord(table, n);
    for (const int n : {0, -1, count + 1, 9999}) CheckRecord(table, n);
    return 0;
}
