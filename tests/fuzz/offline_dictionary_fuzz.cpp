// The offline dictionary file: any bytes offered as dict/cedict.bin. A file the check
// accepts must then answer every look-up within its own bounds.
#include "dictionary/offline_dictionary.h"
#include "fuzz_support.h"

using namespace velmora;

namespace {

void CheckChinese(const OfflineDictionary& dict, QStringView text) {
    const ChineseMatch match = dict.lookupChinese(text);
    FUZZ_CHECK(match.length <= text.size());
    FUZZ_CHECK(match.entries.isEmpty() || match.length > 0);
    // A damaged file may pair a key with another word's entries (the load checks bounds,
    // not meaning): what matters is that they are read within the file.
    for (const DictionaryEntry& e : match.entries)
        FUZZ_CHECK(e.rank >= 0 && e.rank < dict.entryCount());
    (void)FormatAnswer(match.entries);

    OfflineDictionary::Word words[OfflineDictionary::kMaxWordLength];
    for (const bool readingsOnly : {false, true}) {
        const int found = dict.wordsAt(text, readingsOnly, words);
        FUZZ_CHECK(found >= 0 && found <= OfflineDictionary::kMaxWordLength);
        for (int i = 0; i < found; ++i) {
            FUZZ_CHECK(words[i].length >= 1 && words[i].length <= text.size());
            FUZZ_CHECK(i == 0 || words[i].length > words[i - 1].length);
            FUZZ_CHECK(words[i].key < dict.keyCount());
            FUZZ_CHECK(!readingsOnly || dict.hasReading(words[i].key));
            std::uint16_t reading[OfflineDictionary::kMaxWordLength];
            if (dict.copyReading(words[i].key, reading)) {
                for (std::uint32_t u = 0; u < words[i].length; ++u) {
                    FUZZ_CHECK(reading[u] == dict.readingSyllable(words[i].key, u));
                    FUZZ_CHECK(reading[u] < dict.syllableCount());
                    (void)dict.syllable(reading[u]);
                }
            }
            (void)dict.frequency(words[i].key);
        }
    }
}

void CheckEnglish(const OfflineDictionary& dict, const QString& query, qsizetype limit) {
    const QList<DictionaryEntry> found = dict.lookupEnglish(query, limit);
    FUZZ_CHECK(found.size() <= std::max<qsizetype>(limit, 0));
    for (const DictionaryEntry& e : found) FUZZ_CHECK(e.rank >= 0 && e.rank < dict.entryCount());
    (void)FormatAnswer(found);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QString error;
    const auto dict = OfflineDictionary::fromBytes(fuzz::Bytes(data, size), &error);
    if (!dict) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    for (const char16_t* text : {u"中国人", u"银行", u"一个", u"長城", u"", u"a"}) {
        CheckChinese(*dict, QStringView(text));
    }
    for (const char* query : {"to study", "friend", "friends", "boxes", "the", "a b", "[x]"}) {
        CheckEnglish(*dict, QString::fromLatin1(query), 10);
    }
    CheckEnglish(*dict, QStringLiteral("study"), 0);

    // The file's own headwords and senses as queries, from its first and last entries.
    const qsizetype count = dict->entryCount();
    for (qsizetype rank : {qsizetype(0), qsizetype(1), count / 2, count - 1}) {
        if (rank < 0 || rank >= count) continue;
        const DictionaryEntry e = dict->entry(rank);
        FUZZ_CHECK(e.rank == rank);
        (void)e.pinyin();
        CheckChinese(*dict, e.simplified + e.traditional);
        for (const QString& sense : e.meanings.mid(0, 3)) CheckEnglish(*dict, sense, 5);
    }
    FUZZ_CHECK(dict->entry(count).rank == -1);
    for (qsizetype id = 0; id < std::min<qsizetype>(dict->syllableCount(), 64); ++id) {
        (void)dict->syllable(static_cast<std::uint16_t>(id));
    }
    return 0;
}
