// The offline dictionary file, dict/cedict.bin, written by tools/dataset/steps/dict.mjs.
//
// All integers are little-endian. The file starts with a header:
//   "VMDICT\r\n", u32 version (1), u32 section count (12), u32 sum of the frequency list,
//   u32 entry count, then for each section u32 offset and u32 size in bytes.
// The sections, in this order:
//    0 units         u16[]: UTF-16 headwords, addressed by unit offset.
//    1 pool          UTF-8 strings addressed by byte offset: pinyin, syllables, English
//                    words, senses.
//    2 entries       7 x u32 per entry, entries in rank order (most common word first):
//                    simplified offset (units), traditional offset, lengths (simplified |
//                    traditional << 16), pinyin offset (pool), pinyin length, first sense,
//                    sense count.
//    3 senses        u32[] pool offsets: sense i runs from senses[i] to senses[i + 1].
//    4 syllables     2 x u32 per syllable: pool offset and length of a numbered syllable in
//                    lower case with ü as v ("lve4").
//    5 keys          5 x u32 per distinct headword (simplified and traditional forms alike):
//                    first key posting, posting count, first reading unit (0xFFFFFFFF when
//                    the headword has no reading for running text), length in units,
//                    frequency-list count.
//    6 key postings  u32[] entry ranks; a key's entries with its reading first.
//    7 readings      u16[] syllable ids, one for each unit of a key.
//    8 nodes         3 x u32 per node of a trie over the keys' units, node 0 the root: first
//                    edge, edge count, key + 1 (0 when no headword ends there).
//    9 edges         2 x u32 per edge: unit, child node; each node's edges sorted by unit.
//   10 words         4 x u32 per English word of the senses, sorted by their bytes: pool
//                    offset, length, first word posting, posting count.
//   11 word postings u32[] entry ranks: first the entries with one of their first three
//                    senses the word alone (words in round brackets and a leading
//                    to/a/an/the left out), then those with a later sense the word alone,
//                    then the rest, each group in rank order.
// English words are the runs of ASCII letters and digits, in lower case, outside square
// brackets (which hold the pinyin of cross-references).
//
// The file comes from outside the program: it is read whole and every offset, length, index
// and ordering above is checked once on opening, so look-ups can follow them without checks.

#include "dictionary/offline_dictionary.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "pinyin/tone_marks.h"
#include "services/text_files.h"

namespace velmora {

namespace {

constexpr char kMagic[8] = {'V', 'M', 'D', 'I', 'C', 'T', '\r', '\n'};
constexpr std::uint32_t kVersion = 1;
constexpr int kSections = 12;
constexpr std::uint64_t kHeaderSize = 24 + kSections * 8;
constexpr std::uint32_t kNoReading = 0xFFFFFFFFu;
constexpr std::uint64_t kEntryWords = 7, kSyllableWords = 2, kKeyWords = 5, kNodeWords = 3,
                        kEdgeWords = 2, kWordWords = 4;

bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::uint64_t EdgeHash(std::uint32_t node, std::uint32_t unit) {
    return ((std::uint64_t{node} << 16 | unit) * 0x9E3779B97F4A7C15ull) >> 20;
}

constexpr std::uint64_t kPairBits = std::uint64_t{1} << 22;
std::uint64_t PairHash(std::uint32_t first, std::uint32_t second) {
    return ((std::uint64_t{first} << 16 | second) * 0xD6E8FEB86659FD93ull) >> (64 - 22);
}

bool IsParticle(const QByteArray& w) {
    return w == "to" || w == "a" || w == "an" || w == "the";
}

}  // namespace

namespace {

// A word of a sense as it stands in the text, in any case.
struct RawWord {
    QByteArrayView word;
    bool inParens;
};

// The words of a text by the rule SenseWords documents, without copying them.
void RawWords(QByteArrayView text, std::vector<RawWord>& out) {
    out.clear();
    int round = 0;
    int square = 0;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (IsWordByte(c)) {
            if (start < 0) start = i;
            continue;
        }
        if (start >= 0 && square == 0) out.push_back({text.sliced(start, i - start), round > 0});
        start = -1;
        if (c == '(')
            ++round;
        else if (c == ')')
            round = std::max(0, round - 1);
        else if (c == '[')
            ++square;
        else if (c == ']')
            square = std::max(0, square - 1);
    }
}

bool SameWord(QByteArrayView raw, const QByteArray& lower) {
    if (raw.size() != lower.size()) return false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (Lower(raw[i]) != lower[i]) return false;
    }
    return true;
}

bool IsRawParticle(QByteArrayView raw) {
    static const QByteArray particles[] = {"to", "a", "an", "the"};
    return std::any_of(std::begin(particles), std::end(particles),
                       [raw](const QByteArray& p) { return SameWord(raw, p); });
}

}  // namespace

std::vector<SenseWord> SenseWords(QByteArrayView text) {
    std::vector<RawWord> raw;
    RawWords(text, raw);
    std::vector<SenseWord> words;
    words.reserve(raw.size());
    for (const RawWord& w : raw) {
        QByteArray lower = w.word.toByteArray();
        for (char& c : lower) c = Lower(c);
        words.push_back({std::move(lower), w.inParens});
    }
    return words;
}

std::vector<QByteArray> CoreWords(const std::vector<SenseWord>& words) {
    std::vector<QByteArray> core;
    for (const SenseWord& w : words) {
        if (!w.inParens) core.push_back(w.word);
    }
    if (core.size() > 1 && IsParticle(core.front())) core.erase(core.begin());
    return core;
}

QString DictionaryEntry::pinyin() const {
    return MarkPinyin(numberedPinyin);
}

std::shared_ptr<const OfflineDictionary> OfflineDictionary::open(const QString& path,
                                                                 QString* error) {
    // Read as a regular file only, and within a bound: a FIFO must not block the caller,
    // and a huge file is no dictionary.
    FileBytes file = ReadRegularFile(path, kFileLimit);
    if (!file.ok()) {
        if (error) {
            const char* why = file.error == FileError::TooLarge     ? "too large"
                              : file.error == FileError::NotRegular ? "not a regular file"
                              : file.error == FileError::Missing    ? "no such file"
                                                                    : "unreadable";
            *error = QStringLiteral("cannot read %1: %2").arg(path, QLatin1String(why));
        }
        return nullptr;
    }
    QByteArray bytes = std::move(file.bytes);
    return fromBytes(std::move(bytes), error);
}

std::shared_ptr<const OfflineDictionary> OfflineDictionary::fromBytes(QByteArray bytes,
                                                                      QString* error) {
    std::shared_ptr<OfflineDictionary> dictionary(new OfflineDictionary());
    QString why;
    if (!dictionary->load(std::move(bytes), &why)) {
        if (error) *error = QStringLiteral("not a sound dictionary file: ") + why;
        return nullptr;
    }
    return dictionary;
}

bool OfflineDictionary::load(QByteArray bytes, QString* error) {
    auto fail = [error](const QString& why) {
        *error = why;
        return false;
    };
    bytes_ = std::move(bytes);
    const auto* base = reinterpret_cast<const uchar*>(bytes_.constData());
    const std::uint64_t size = static_cast<std::uint64_t>(bytes_.size());
    if (size < kHeaderSize) return fail(QStringLiteral("shorter than its header"));
    if (std::memcmp(base, kMagic, sizeof kMagic) != 0) return fail(QStringLiteral("wrong magic"));
    if (qFromLittleEndian<quint32>(base + 8) != kVersion)
        return fail(QStringLiteral("unknown version"));
    if (qFromLittleEndian<quint32>(base + 12) != kSections)
        return fail(QStringLiteral("wrong section count"));
    frequencyTotal_ = qFromLittleEndian<quint32>(base + 16);
    Section* sections[kSections] = {&units_,     &pool_,  &entries_,     &senses_,
                                    &syllables_, &keys_,  &keyPostings_, &readings_,
                                    &nodes_,     &edges_, &words_,       &wordPostings_};
    const std::uint64_t itemSize[kSections] = {2,
                                               1,
                                               kEntryWords * 4,
                                               4,
                                               kSyllableWords * 4,
                                               kKeyWords * 4,
                                               4,
                                               2,
                                               kNodeWords * 4,
                                               kEdgeWords * 4,
                                               kWordWords * 4,
                                               4};
    for (int i = 0; i < kSections; ++i) {
        const std::uint64_t offset = qFromLittleEndian<quint32>(base + 24 + i * 8);
        const std::uint64_t length = qFromLittleEndian<quint32>(base + 28 + i * 8);
        if (offset < kHeaderSize || offset + length > size || length % itemSize[i] != 0) {
            return fail(QStringLiteral("section %1 out of range").arg(i));
        }
        sections[i]->data = base + offset;
        sections[i]->size = static_cast<std::uint32_t>(length / itemSize[i]);
    }
    if (qFromLittleEndian<quint32>(base + 20) != entries_.size) {
        return fail(QStringLiteral("entry count does not match"));
    }
    entryCount_ = entries_.size;
    syllableCount_ = syllables_.size;
    return check(error);
}

bool OfflineDictionary::check(QString* error) {
    auto fail = [error](const QString& why) {
        *error = why;
        return false;
    };
    auto within = [](std::uint64_t first, std::uint64_t count, std::uint64_t size) {
        return first + count <= size;
    };
    const std::uint32_t senseCount = senses_.size == 0 ? 0 : senses_.size - 1;
    if (senses_.size == 0) return fail(QStringLiteral("no sense table"));
    for (std::uint32_t i = 0; i < senses_.size; ++i) {
        const std::uint32_t at = u32(senses_, i);
        if (at > pool_.size || (i > 0 && at < u32(senses_, i - 1))) {
            return fail(QStringLiteral("sense %1 out of range").arg(i));
        }
    }
    for (std::uint32_t e = 0; e < entries_.size; ++e) {
        const std::uint64_t r = e * kEntryWords;
        const std::uint32_t lengths = u32(entries_, r + 2);
        if (!within(u32(entries_, r), lengths & 0xFFFF, units_.size) ||
            !within(u32(entries_, r + 1), lengths >> 16, units_.size) ||
            !within(u32(entries_, r + 3), u32(entries_, r + 4), pool_.size) ||
            !within(u32(entries_, r + 5), u32(entries_, r + 6), senseCount)) {
            return fail(QStringLiteral("entry %1 out of range").arg(e));
        }
    }
    if (syllables_.size > 0x10000) return fail(QStringLiteral("too many syllables"));
    for (std::uint32_t s = 0; s < syllables_.size; ++s) {
        if (!within(u32(syllables_, s * 2), u32(syllables_, s * 2 + 1), pool_.size)) {
            return fail(QStringLiteral("syllable %1 out of range").arg(s));
        }
    }
    for (std::uint32_t i = 0; i < readings_.size; ++i) {
        if (u16(readings_, i) >= syllables_.size)
            return fail(QStringLiteral("reading out of range"));
    }
    for (std::uint32_t i = 0; i < keyPostings_.size; ++i) {
        if (u32(keyPostings_, i) >= entries_.size)
            return fail(QStringLiteral("key posting out of range"));
    }
    for (std::uint32_t k = 0; k < keys_.size; ++k) {
        const std::uint64_t r = k * kKeyWords;
        const std::uint32_t reading = u32(keys_, r + 2);
        const std::uint32_t length = u32(keys_, r + 3);
        if (!within(u32(keys_, r), u32(keys_, r + 1), keyPostings_.size) || length == 0 ||
            (reading != kNoReading && !within(reading, length, readings_.size))) {
            return fail(QStringLiteral("key %1 out of range").arg(k));
        }
    }
    if (nodes_.size == 0) return fail(QStringLiteral("no trie"));
    for (std::uint32_t n = 0; n < nodes_.size; ++n) {
        const std::uint64_t r = n * kNodeWords;
        const std::uint32_t first = u32(nodes_, r);
        const std::uint32_t count = u32(nodes_, r + 1);
        if (!within(first, count, edges_.size) || u32(nodes_, r + 2) > keys_.size) {
            return fail(QStringLiteral("node %1 out of range").arg(n));
        }
        for (std::uint32_t e = first; e < first + count; ++e) {
            const std::uint32_t unit = u32(edges_, e * 2);
            const std::uint32_t child = u32(edges_, e * 2 + 1);
            if (unit > 0xFFFF || child == 0 || child >= nodes_.size ||
                (e > first && unit <= u32(edges_, (e - 1) * 2))) {
                return fail(QStringLiteral("edge %1 out of range").arg(e));
            }
        }
    }
    // The trie must be a tree whose every headword is as long as its path, so that a walk
    // never reads a reading beyond its key.
    std::vector<std::uint32_t> depth(nodes_.size, 0);
    std::vector<bool> seen(nodes_.size, false);
    std::vector<std::uint32_t> queue{0};
    seen[0] = true;
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const std::uint32_t n = queue[q];
        const std::uint32_t key = u32(nodes_, n * kNodeWords + 2);
        if (key != 0 &&
            (n == 0 || u32(keys_, (key - 1) * std::uint64_t{kKeyWords} + 3) != depth[n])) {
            return fail(QStringLiteral("node %1 ends a key of another length").arg(n));
        }
        const std::uint32_t first = u32(nodes_, n * kNodeWords);
        const std::uint32_t count = u32(nodes_, n * kNodeWords + 1);
        for (std::uint32_t e = first; e < first + count; ++e) {
            const std::uint32_t child = u32(edges_, e * 2 + 1);
            if (seen[child]) return fail(QStringLiteral("node %1 reached twice").arg(child));
            seen[child] = true;
            depth[child] = depth[n] + 1;
            queue.push_back(child);
        }
    }
    for (std::uint32_t i = 0; i < wordPostings_.size; ++i) {
        if (u32(wordPostings_, i) >= entries_.size)
            return fail(QStringLiteral("word posting out of range"));
    }
    QByteArrayView previous;
    for (std::uint32_t w = 0; w < words_.size; ++w) {
        const std::uint64_t r = w * kWordWords;
        const std::uint32_t at = u32(words_, r);
        const std::uint32_t length = u32(words_, r + 1);
        if (!within(at, length, pool_.size) ||
            !within(u32(words_, r + 2), u32(words_, r + 3), wordPostings_.size)) {
            return fail(QStringLiteral("word %1 out of range").arg(w));
        }
        const QByteArrayView word(reinterpret_cast<const char*>(pool_.data) + at, length);
        if (w > 0 && !(previous < word)) return fail(QStringLiteral("words out of order"));
        previous = word;
    }

    root_.assign(0x10000, RootStep{0, 0});
    const std::uint32_t rootFirst = u32(nodes_, 0);
    for (std::uint32_t e = rootFirst; e < rootFirst + u32(nodes_, 1); ++e) {
        const std::uint32_t unit = u32(edges_, e * 2);
        const std::uint32_t node = u32(edges_, e * 2 + 1);
        const std::uint32_t key = u32(nodes_, node * kNodeWords + 2);
        root_[unit] = {node + 1, key == 0 ? 0 : key | (hasReading(key - 1) ? kHasReading : 0)};
    }
    std::uint64_t tableSize = 16;
    while (tableSize < std::uint64_t{edges_.size} * 2) tableSize *= 2;
    edgeTable_.assign(tableSize, EdgeSlot{0, 0, 0});
    edgeMask_ = tableSize - 1;
    pairBits_.assign(kPairBits / 64, 0);
    for (std::uint32_t e = rootFirst; e < rootFirst + u32(nodes_, 1); ++e) {
        const std::uint32_t n = u32(edges_, e * 2 + 1);
        const std::uint32_t first = u32(nodes_, n * kNodeWords);
        for (std::uint32_t f = first; f < first + u32(nodes_, n * kNodeWords + 1); ++f) {
            const std::uint64_t bit = PairHash(u32(edges_, e * 2), u32(edges_, f * 2));
            pairBits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
    }
    for (std::uint32_t n = 1; n < nodes_.size; ++n) {
        const std::uint32_t first = u32(nodes_, n * kNodeWords);
        for (std::uint32_t e = first; e < first + u32(nodes_, n * kNodeWords + 1); ++e) {
            const std::uint32_t unit = u32(edges_, e * 2);
            std::uint64_t at = EdgeHash(n, unit) & edgeMask_;
            while (edgeTable_[at].child != 0) at = (at + 1) & edgeMask_;
            edgeTable_[at] = {n, unit, u32(edges_, e * 2 + 1) + 1};
        }
    }
    return true;
}

std::uint32_t OfflineDictionary::child(std::uint32_t node, char16_t unit) const {
    for (std::uint64_t at = EdgeHash(node, unit) & edgeMask_;; at = (at + 1) & edgeMask_) {
        const EdgeSlot& slot = edgeTable_[at];
        if (slot.child == 0) return 0;
        if (slot.node == node && slot.unit == unit) return slot.child;
    }
}

QString OfflineDictionary::bytesText(std::uint32_t offset, std::uint32_t length) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(pool_.data) + offset, length);
}

DictionaryEntry OfflineDictionary::entry(qsizetype rank) const {
    DictionaryEntry e;
    if (rank < 0 || rank >= entryCount_) return e;
    const std::uint64_t r = static_cast<std::uint64_t>(rank) * kEntryWords;
    const std::uint32_t lengths = u32(entries_, r + 2);
    auto units = [this](std::uint32_t at, std::uint32_t length) {
        QString text(length, Qt::Uninitialized);
        for (std::uint32_t i = 0; i < length; ++i) text[i] = QChar(u16(units_, at + i));
        return text;
    };
    e.simplified = units(u32(entries_, r), lengths & 0xFFFF);
    e.traditional = units(u32(entries_, r + 1), lengths >> 16);
    e.numberedPinyin = bytesText(u32(entries_, r + 3), u32(entries_, r + 4));
    const std::uint32_t first = u32(entries_, r + 5);
    const std::uint32_t count = u32(entries_, r + 6);
    e.meanings.reserve(count);
    for (std::uint32_t s = first; s < first + count; ++s) {
        const std::uint32_t at = u32(senses_, s);
        e.meanings << bytesText(at, u32(senses_, s + 1) - at);
    }
    e.rank = rank;
    return e;
}

int OfflineDictionary::wordsAt(QStringView text, bool readingsOnly, Word* out) const {
    if (text.isEmpty() || root_.empty()) return 0;
    const RootStep& step = root_[text[0].unicode()];
    if (step.child == 0) return 0;
    std::uint32_t node = step.child - 1;
    int found = 0;
    const std::uint32_t single = step.key;
    if (single != 0 && (!readingsOnly || (single & kHasReading)))
        out[found++] = {1, (single & ~kHasReading) - 1};
    const qsizetype limit = std::min<qsizetype>(text.size(), kMaxWordLength);
    for (qsizetype depth = 1;; ++depth) {
        if (depth > 1) {
            const std::uint32_t key = u32(nodes_, node * kNodeWords + 2);
            if (key != 0 &&
                (!readingsOnly || u32(keys_, (key - 1) * kKeyWords + 2) != kNoReading)) {
                out[found++] = {static_cast<std::uint32_t>(depth), key - 1};
            }
        }
        if (depth >= limit) break;
        if (depth == 1) {
            const std::uint64_t bit = PairHash(text[0].unicode(), text[1].unicode());
            if (!((pairBits_[bit / 64] >> (bit % 64)) & 1)) break;
        }
        const std::uint32_t next = child(node, text[depth].unicode());
        if (next == 0) break;
        node = next - 1;
    }
    return found;
}

bool OfflineDictionary::hasReading(std::uint32_t key) const {
    return key < keys_.size && u32(keys_, key * std::uint64_t{kKeyWords} + 2) != kNoReading;
}

std::uint16_t OfflineDictionary::readingSyllable(std::uint32_t key, std::uint32_t index) const {
    if (!hasReading(key) || index >= u32(keys_, key * std::uint64_t{kKeyWords} + 3)) return 0;
    return u16(readings_, std::uint64_t{u32(keys_, key * std::uint64_t{kKeyWords} + 2)} + index);
}

bool OfflineDictionary::copyReading(std::uint32_t key, std::uint16_t* out) const {
    if (key >= keys_.size) return false;
    const std::uint32_t at = u32(keys_, key * std::uint64_t{kKeyWords} + 2);
    if (at == kNoReading) return false;
    const std::uint32_t length = u32(keys_, key * std::uint64_t{kKeyWords} + 3);
    for (std::uint32_t i = 0; i < length; ++i) out[i] = u16(readings_, std::uint64_t{at} + i);
    return true;
}

std::uint32_t OfflineDictionary::frequency(std::uint32_t key) const {
    return key < keys_.size ? u32(keys_, key * std::uint64_t{kKeyWords} + 4) : 0;
}

QString OfflineDictionary::syllable(std::uint16_t id) const {
    if (id >= syllables_.size) return {};
    return bytesText(u32(syllables_, id * 2u), u32(syllables_, id * 2u + 1));
}

QList<DictionaryEntry> OfflineDictionary::keyEntries(std::uint32_t key) const {
    QList<DictionaryEntry> out;
    const std::uint32_t first = u32(keys_, key * std::uint64_t{kKeyWords});
    const std::uint32_t count = u32(keys_, key * std::uint64_t{kKeyWords} + 1);
    for (std::uint32_t p = first; p < first + count; ++p) out << entry(u32(keyPostings_, p));
    return out;
}

ChineseMatch OfflineDictionary::lookupChinese(QStringView text) const {
    Word words[kMaxWordLength];
    const int found = wordsAt(text, false, words);
    if (found == 0) return {};
    const Word& longest = words[found - 1];
    return {longest.length, keyEntries(longest.key)};
}

OfflineDictionary::Postings OfflineDictionary::wordPostings(QByteArrayView word) const {
    std::uint32_t lo = 0;
    std::uint32_t hi = words_.size;
    auto at = [this](std::uint32_t w) {
        return QByteArrayView(
            reinterpret_cast<const char*>(pool_.data) + u32(words_, w * kWordWords),
            u32(words_, w * kWordWords + 1));
    };
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (at(mid) < word)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo >= words_.size || at(lo) != word) return {};
    return {u32(words_, lo * kWordWords + 2), u32(words_, lo * kWordWords + 3)};
}

QList<DictionaryEntry> OfflineDictionary::lookupEnglish(QStringView query, qsizetype limit) const {
    const QByteArray utf8 = query.toUtf8();
    std::vector<SenseWord> parsed = SenseWords(utf8);
    std::vector<QByteArray> words;
    for (SenseWord& w : parsed) words.push_back(std::move(w.word));
    QList<DictionaryEntry> found = englishMatches(words, limit);
    // A plural that finds nothing: "friends" -> "friend", "boxes" -> "box".
    if (found.isEmpty() && words.size() == 1 && words[0].size() > 3 && words[0].endsWith('s')) {
        const QByteArray plural = words[0];
        found = englishMatches({plural.chopped(1)}, limit);
        if (found.isEmpty() && plural.endsWith("es"))
            found = englishMatches({plural.chopped(2)}, limit);
    }
    return found;
}

QList<DictionaryEntry> OfflineDictionary::englishMatches(const std::vector<QByteArray>& words,
                                                         qsizetype limit) const {
    QList<DictionaryEntry> out;
    if (words.empty() || limit <= 0) return out;
    std::vector<QByteArray> core = words;
    if (core.size() > 1 && IsParticle(core.front())) core.erase(core.begin());

    // The rarest word of the query gives the candidates.
    Postings candidates{0, 0};
    bool first = true;
    for (const QByteArray& w : core) {
        const Postings p = wordPostings(w);
        if (p.count == 0) return out;
        if (first || p.count < candidates.count) candidates = p;
        first = false;
    }
    if (words.size() == 1) {
        // The index already orders a single word's entries as the ranking wants them.
        for (std::uint32_t i = 0; i < candidates.count && out.size() < limit; ++i) {
            out << entry(u32(wordPostings_, candidates.first + i));
        }
        return out;
    }

    // Only entries that hold every word of the core somewhere can match: each other word's
    // entries are marked once, so a candidate is checked in one step per word.
    std::vector<std::vector<std::uint64_t>> holds;
    for (const QByteArray& w : core) {
        const Postings p = wordPostings(w);
        if (p.first == candidates.first) continue;
        std::vector<std::uint64_t>& bits = holds.emplace_back(entries_.size / 64 + 1, 0);
        for (std::uint32_t i = 0; i < p.count; ++i) {
            const std::uint32_t rank = u32(wordPostings_, p.first + i);
            bits[rank / 64] |= std::uint64_t{1} << (rank % 64);
        }
    }

    struct Scored {
        int tier;
        std::uint32_t rank;
    };
    std::vector<Scored> scored;
    std::vector<RawWord> sense;
    std::vector<QByteArrayView> senseCore;
    for (std::uint32_t i = 0; i < candidates.count; ++i) {
        const std::uint32_t rank = u32(wordPostings_, candidates.first + i);
        if (!std::all_of(holds.begin(), holds.end(),
                         [rank](const std::vector<std::uint64_t>& bits) {
                             return (bits[rank / 64] >> (rank % 64)) & 1;
                         })) {
            continue;
        }
        const std::uint64_t r = rank * kEntryWords;
        const std::uint32_t firstSense = u32(entries_, r + 5);
        const std::uint32_t senseCount = u32(entries_, r + 6);
        // 0: one of the first senses says just the query, 1: a later one does, 2: a sense
        // holds the query as a phrase, 3: a sense holds all its words, 4: the entry does.
        int tier = 4;
        for (std::uint32_t s = 0; s < senseCount && tier > 0; ++s) {
            const std::uint32_t at = u32(senses_, firstSense + s);
            RawWords(QByteArrayView(reinterpret_cast<const char*>(pool_.data) + at,
                                    u32(senses_, firstSense + s + 1) - at),
                     sense);
            senseCore.clear();
            for (const RawWord& w : sense) {
                if (!w.inParens) senseCore.push_back(w.word);
            }
            if (senseCore.size() > 1 && IsRawParticle(senseCore.front()))
                senseCore.erase(senseCore.begin());
            if (senseCore.size() == core.size() &&
                std::equal(senseCore.begin(), senseCore.end(), core.begin(), SameWord)) {
                tier = std::min(tier, s < kEarlySenses ? 0 : 1);
                continue;
            }
            bool phrase = false;
            for (std::size_t k = 0; k + words.size() <= sense.size() && !phrase; ++k) {
                phrase = std::equal(
                    words.begin(), words.end(), sense.begin() + static_cast<qsizetype>(k),
                    [](const QByteArray& a, const RawWord& b) { return SameWord(b.word, a); });
            }
            if (phrase) {
                tier = std::min(tier, 2);
            } else if (std::all_of(core.begin(), core.end(), [&sense](const QByteArray& w) {
                           return std::any_of(sense.begin(), sense.end(), [&w](const RawWord& x) {
                               return SameWord(x.word, w);
                           });
                       })) {
                tier = std::min(tier, 3);
            }
        }
        scored.push_back({tier, rank});
        // With one word at the core the candidates start with its exact senses in rank
        // order: once they fill the answer, nothing later can come before them.
        if (core.size() == 1 && tier == 0 && static_cast<qsizetype>(scored.size()) >= limit &&
            std::all_of(scored.begin(), scored.end(),
                        [](const Scored& x) { return x.tier == 0; })) {
            break;
        }
    }
    std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        return a.tier != b.tier ? a.tier < b.tier : a.rank < b.rank;
    });
    for (const Scored& s : scored) {
        if (out.size() >= limit) break;
        out << entry(s.rank);
    }
    return out;
}

DictionaryAnswer FormatAnswer(const QList<DictionaryEntry>& entries) {
    DictionaryAnswer answer;
    QStringList readings;
    for (const DictionaryEntry& e : entries) {
        const QString pinyin = e.pinyin();
        if (!readings.contains(pinyin)) readings << pinyin;
        if (!answer.meanings.isEmpty()) answer.meanings += QLatin1Char('\n');
        answer.meanings += e.simplified;
        if (e.traditional != e.simplified)
            answer.meanings += QStringLiteral(" [%1]").arg(e.traditional);
        answer.meanings += QLatin1Char(' ') + pinyin + QLatin1Char('\n');
        for (qsizetype i = 0; i < e.meanings.size(); ++i) {
            answer.meanings += QStringLiteral("%1. %2\n").arg(i + 1).arg(e.meanings[i]);
        }
    }
    answer.pinyin = readings.join(QStringLiteral(" / "));
    return answer;
}

}  // namespace velmora
