/*
 * Builds the bytes of a dictionary file from the fixture's entries, counts and readings, as twelve
 * sections of little-endian arrays behind a header. bytes() first walks the entries to write entry
 * rows and collect each headword as a key with the entries that use it. It then walks the keys to
 * write key rows, postings and reading syllables, and builds a trie of key characters that it
 * numbers breadth first. Last come English word postings grouped by sense position, and the senses
 * themselves. Strings live either in one UTF-16 unit array or in one UTF-8 byte pool, and rows
 * point into them by offset and length.
 */
#include "support/dictionary_writer.h"

#include "dictionary/offline_dictionary.h"

#include <QtEndian>
#include <algorithm>
#include <map>
#include <memory>

namespace velmora::testing {

namespace {

// Writes each value as four little-endian bytes, in order; {1, 258} gives 01 00 00 00 02 01 00 00.
QByteArray U32s(const std::vector<quint32>& values) {
    QByteArray out(static_cast<qsizetype>(values.size() * 4), Qt::Uninitialized);
    for (std::size_t i = 0; i < values.size(); ++i)
        qToLittleEndian<quint32>(values[i], out.data() + i * 4);
    return out;
}

QByteArray U16s(const std::vector<quint16>& values) {
    QByteArray out(static_cast<qsizetype>(values.size() * 2), Qt::Uninitialized);
    for (std::size_t i = 0; i < values.size(); ++i)
        qToLittleEndian<quint16>(values[i], out.data() + i * 2);
    return out;
}

// Trie node; std::map keeps children in ascending UTF-16 unit order, and key holds the 1-based
// number of the key ending here, or 0 when none does.
struct Node {
    std::map<char16_t, std::unique_ptr<Node>> edges;
    quint32 key = 0;
};

}  // namespace

QByteArray FixtureDictionary::bytes() const {
    std::vector<quint16> units;
    QByteArray pool;
    // Returns the index of the text's first unit, so rows can point at it in the units section.
    auto addUnits = [&units](const QString& text) {
        const auto at = static_cast<quint32>(units.size());
        for (const QChar c : text) units.push_back(c.unicode());
        return at;
    };
    // Returns the text's byte offset in the pool and its UTF-8 length; pinyin, syllables, English
    // words and senses all share this one pool.
    auto addBytes = [&pool](const QString& text) {
        const auto at = static_cast<quint32>(pool.size());
        pool += text.toUtf8();
        return std::pair<quint32, quint32>(at, static_cast<quint32>(pool.size()) - at);
    };

    // Keys in the order their headwords first appear.
    QStringList keyTexts;
    QMap<QString, std::vector<quint32>> keyEntries;
    std::vector<quint32> entryRows;
    QStringList senses;
    for (std::size_t id = 0; id < entries.size(); ++id) {
        const FixtureEntry& e = entries[id];
        // Both forms become keys; when they are the same string, the list.back() check keeps the
        // entry id listed once.
        for (const QString& h : {e.simplified, e.traditional}) {
            if (!keyEntries.contains(h)) keyTexts << h;
            auto& list = keyEntries[h];
            if (list.empty() || list.back() != id) list.push_back(static_cast<quint32>(id));
        }
        const auto [py, pyLength] = addBytes(e.numberedPinyin);
        // Seven values per entry: simplified and traditional unit offsets, both lengths packed low
        // and high (2 and 2 units give 131074), pinyin offset and length, first sense index and
        // sense count.
        entryRows.insert(
            entryRows.end(),
            {addUnits(e.simplified), addUnits(e.traditional),
             static_cast<quint32>(e.simplified.size() | (e.traditional.size() << 16)), py, pyLength,
             static_cast<quint32>(senses.size()), static_cast<quint32>(e.meanings.size())});
        // Senses are appended after the row is written, so the row's first-sense index is the
        // count taken before this entry.
        senses << e.meanings;
    }

    QStringList syllables;
    std::vector<quint32> keyRows, keyPostings;
    std::vector<quint16> readingUnits;
    Node root;
    for (const QString& text : keyTexts) {
        Node* node = &root;
        for (const QChar c : text) {
            auto& child = node->edges[c.unicode()];
            if (!child) child = std::make_unique<Node>();
            node = child.get();
        }
        // keyRows grows by five values per key, so size / 5 + 1 is the 1-based number of the row
        // about to be added; 0 stays free to mean no key.
        node->key = static_cast<quint32>(keyRows.size() / 5 + 1);
        // This value stays in the row when the headword has no reading.
        quint32 reading = 0xFFFFFFFFu;
        if (readings.contains(text)) {
            reading = static_cast<quint32>(readingUnits.size());
            // Each space-separated syllable is stored once in syllables and referred to by its
            // 16-bit index; "yin2 hang2" followed by "hang2" gives 0, 1 and then 1.
            for (const QString& s : readings[text].split(QLatin1Char(' '))) {
                if (!syllables.contains(s)) syllables << s;
                readingUnits.push_back(static_cast<quint16>(syllables.indexOf(s)));
            }
        }
        // Key row: first posting, posting count, reading offset in readingUnits, length in UTF-16
        // units, and the frequency count, 0 when absent.
        keyRows.insert(keyRows.end(), {static_cast<quint32>(keyPostings.size()),
                                       static_cast<quint32>(keyEntries[text].size()), reading,
                                       static_cast<quint32>(text.size()), counts.value(text, 0)});
        keyPostings.insert(keyPostings.end(), keyEntries[text].begin(), keyEntries[text].end());
    }
    std::vector<quint32> syllableRows;
    for (const QString& s : syllables) {
        const auto [at, length] = addBytes(s);
        syllableRows.insert(syllableRows.end(), {at, length});
    }

    // Flattens the trie breadth first from the root as node 0: each node row is its first edge
    // index, edge count and key, and each edge is a unit plus a child index. Children are queued
    // in the order next counts up, so next is the child's position in the queue.
    std::vector<quint32> nodeRows, edgeRows;
    std::vector<Node*> queue{&root};
    quint32 next = 1;
    for (std::size_t q = 0; q < queue.size(); ++q) {
        Node* node = queue[q];
        nodeRows.insert(nodeRows.end(), {static_cast<quint32>(edgeRows.size() / 2),
                                         static_cast<quint32>(node->edges.size()), node->key});
        for (auto& [unit, child] : node->edges) {
            edgeRows.insert(edgeRows.end(), {unit, next++});
            queue.push_back(child.get());
        }
    }

    // English words: entries with an early sense of the word alone, a later one, the rest.
    std::map<QByteArray, std::vector<quint32>[3]> wordGroups;
    // Every word in a sense starts in group 2, and emplace keeps the first group set; a sense
    // whose core words come to a single word lowers it to 0 if the sense index is below
    // kEarlySenses, else to 1.
    for (std::size_t id = 0; id < entries.size(); ++id) {
        std::map<QByteArray, int> group;
        const QStringList& meanings = entries[id].meanings;
        for (qsizetype i = 0; i < meanings.size(); ++i) {
            const std::vector<SenseWord> words = SenseWords(meanings[i].toUtf8());
            for (const SenseWord& w : words) group.emplace(w.word, 2);
            const std::vector<QByteArray> core = CoreWords(words);
            if (core.size() == 1) {
                group[core[0]] = std::min(group[core[0]], i < qsizetype{kEarlySenses} ? 0 : 1);
            }
        }
        for (const auto& [w, g] : group) wordGroups[w][g].push_back(static_cast<quint32>(id));
    }
    std::vector<quint32> wordRows, wordPostings;
    // std::map keeps words in byte order; each row is pool offset, length, first posting and
    // count, with group 0 ids first, then 1, then 2, each group in entry order.
    for (const auto& [w, groups] : wordGroups) {
        const auto [at, length] = addBytes(QString::fromLatin1(w));
        const auto first = static_cast<quint32>(wordPostings.size());
        for (const auto& g : groups) wordPostings.insert(wordPostings.end(), g.begin(), g.end());
        wordRows.insert(wordRows.end(),
                        {at, length, first, static_cast<quint32>(wordPostings.size()) - first});
    }

    // One offset per sense plus the pool's end; senses are the last strings added, so sense i
    // spans offsets i to i + 1.
    std::vector<quint32> senseOffsets;
    for (const QString& s : senses) senseOffsets.push_back(addBytes(s).first);
    senseOffsets.push_back(static_cast<quint32>(pool.size()));

    const QByteArray sections[] = {
        U16s(units),        pool,           U32s(entryRows),   U32s(senseOffsets),
        U32s(syllableRows), U32s(keyRows),  U32s(keyPostings), U16s(readingUnits),
        U32s(nodeRows),     U32s(edgeRows), U32s(wordRows),    U32s(wordPostings)};
    const int count = static_cast<int>(std::size(sections));
    // Twenty-four fixed bytes, then an offset and a size per section: 120 bytes for twelve
    // sections.
    QByteArray header(24 + count * 8, '\0');
    // Copies the eight characters without the string's terminating null.
    std::copy_n("VMDICT\r\n", 8, header.data());
    qToLittleEndian<quint32>(1, header.data() + 8);
    qToLittleEndian<quint32>(static_cast<quint32>(count), header.data() + 12);
    qToLittleEndian<quint32>(total, header.data() + 16);
    qToLittleEndian<quint32>(static_cast<quint32>(entries.size()), header.data() + 20);
    QByteArray body;
    for (int i = 0; i < count; ++i) {
        while ((header.size() + body.size()) % 4 != 0) body += '\0';
        // Offsets count from the start of the file, and sizes leave out the padding.
        qToLittleEndian<quint32>(static_cast<quint32>(header.size() + body.size()),
                                 header.data() + 24 + i * 8);
        qToLittleEndian<quint32>(static_cast<quint32>(sections[i].size()),
                                 header.data() + 28 + i * 8);
        body += sections[i];
    }
    return header + body;
}

}  // namespace velmora::testing
