// Times look-ups in the offline dictionary against a linear scan of the same file, the same
// queries in the same run, and checks that both give the same answers.
//
//   bench_dictionary DICTIONARY_FILE

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

#include "dictionary/offline_dictionary.h"

namespace {

using namespace velmora;

// Twelve queries of each language, the first twelve of each list, also go through the linear scan,
// and each indexed query is timed kRuns times with the best kept.
constexpr int kChineseQueries = 3000;
constexpr int kEnglishQueries = 1000;
constexpr int kScanQueries = 12;
constexpr int kRuns = 5;

// The linear scan: every entry decoded and compared, as a look-up without an index would.
QStringList ScanChinese(const OfflineDictionary& d, const QString& text) {
    // Only the longest headword that is a prefix of the text counts, which is the answer main
    // expects from lookupChinese. For "中国的人", a match on "中" is dropped once "中国" is found
    // (longest becomes 2), and any later one-character match is skipped.
    qsizetype longest = 0;
    QStringList found;
    for (qsizetype r = 0; r < d.entryCount(); ++r) {
        const DictionaryEntry e = d.entry(r);
        // The break after the first matching form adds an entry once, even when its simplified and
        // traditional forms are the same string.
        for (const QString& h : {e.simplified, e.traditional}) {
            if (h.isEmpty() || !text.startsWith(h) || h.size() < longest) continue;
            if (h.size() > longest) found.clear();
            longest = h.size();
            found << e.simplified + e.numberedPinyin;
            break;
        }
    }
    // Sorted because the index may list the same entries in another order; main sorts its answers
    // the same way.
    found.sort();
    return found;
}

// The result is row numbers as strings, best tier first, then lower row first. Main compares them,
// in order, with QString::number(e.rank) of lookupEnglish's entries.
QStringList ScanEnglish(const OfflineDictionary& d, const QString& query, qsizetype limit) {
    std::vector<QByteArray> words;
    for (SenseWord& w : SenseWords(query.toUtf8())) words.push_back(std::move(w.word));
    // A leading "to", "a", "an" or "the" is dropped only from queries of two or more words, so the
    // query "to" alone still has a core.
    std::vector<QByteArray> core = words;
    if (core.size() > 1 &&
        (core[0] == "to" || core[0] == "a" || core[0] == "an" || core[0] == "the")) {
        core.erase(core.begin());
    }
    std::vector<std::pair<int, qsizetype>> scored;
    for (qsizetype r = 0; r < d.entryCount(); ++r) {
        const DictionaryEntry e = d.entry(r);
        // Tiers, lower is better: 0 means a sense among the first kEarlySenses has exactly the
        // query's core words, 1 means a later sense does, 2 means the query's words appear in a
        // row in a sense, 3 means one sense holds every core word, and 4 means the senses hold
        // them only between them. Tier 5 means no match, and the entry is left out.
        int tier = 5;
        QSet<QByteArray> all;
        for (qsizetype s = 0; s < e.meanings.size(); ++s) {
            const std::vector<SenseWord> sw = SenseWords(e.meanings[s].toUtf8());
            QSet<QByteArray> sense;
            for (const SenseWord& w : sw) sense.insert(w.word);
            all.unite(sense);
            if (CoreWords(sw) == core) {
                tier = std::min(tier, s < qsizetype{kEarlySenses} ? 0 : 1);
                // An exact core match already beats the weaker tests, so the rest of them are
                // skipped for this sense; its words are already in `all`.
                continue;
            }
            for (std::size_t k = 0; k + words.size() <= sw.size(); ++k) {
                bool same = true;
                for (std::size_t i = 0; i < words.size() && same; ++i)
                    same = sw[k + i].word == words[i];
                if (same) tier = std::min(tier, 2);
            }
            if (std::all_of(core.begin(), core.end(),
                            [&](const QByteArray& w) { return sense.contains(w); })) {
                tier = std::min(tier, 3);
            }
        }
        // Tier 4 is given only when no single sense matched in any way.
        if (tier == 5 && std::all_of(core.begin(), core.end(),
                                     [&](const QByteArray& w) { return all.contains(w); })) {
            tier = 4;
        }
        if (tier < 5) scored.push_back({tier, r});
    }
    // Pairs sort by tier, then by row, which fixes the order among entries of the same tier.
    std::sort(scored.begin(), scored.end());
    QStringList out;
    for (const auto& [tier, r] : scored) {
        if (out.size() >= limit) break;
        out << QString::number(r);
    }
    return out;
}

struct Timing {
    double meanUs = 0;
    double p99Us = 0;
    double maxUs = 0;
};

// Each query's time is the best of `runs`, so that a moment the machine gave to another
// program does not count as the look-up's.
Timing Time(const std::vector<QString>& queries, const std::function<void(const QString&)>& run,
            int runs = 1) {
    // Every caller passes a non-empty list. The percentile index is size*99/100: for 3000 queries
    // that is 2970, and for 12 it is 11, the maximum.
    std::vector<double> us;
    for (const QString& q : queries) {
        double best = 0;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            run(q);
            const double took = static_cast<double>(t.nsecsElapsed()) / 1e3;
            best = r == 0 ? took : std::min(best, took);
        }
        us.push_back(best);
    }
    const double mean = std::accumulate(us.begin(), us.end(), 0.0) / static_cast<double>(us.size());
    std::sort(us.begin(), us.end());
    return {mean, us[us.size() * 99 / 100], us.back()};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_dictionary DICTIONARY_FILE\n");
        return 2;
    }
    // The time covers the whole of open, including the checks it makes on the file.
    QElapsedTimer openClock;
    openClock.start();
    QString error;
    const auto d = OfflineDictionary::open(QString::fromLocal8Bit(argv[1]), &error);
    if (!d) {
        std::fprintf(stderr, "bench_dictionary: %s\n", qPrintable(error));
        return 2;
    }
    const double openMs = static_cast<double>(openClock.nsecsElapsed()) / 1e6;

    // Queries drawn from the dictionary itself, the same on every run: headwords with text
    // after them, and words of the senses alone and in pairs; then the commonest words.
    std::uint32_t state = 20240611u;
    // A fixed seed and the same generator on every run give the same queries each time, so runs
    // can be compared.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    std::vector<QString> chinese, english;
    while (chinese.size() < kChineseQueries) {
        const DictionaryEntry e = d->entry(next() % d->entryCount());
        // The "的人" suffix makes each query longer than its headword, so the look-up has to find
        // the longest prefix rather than an exact whole-text match.
        chinese.push_back((next() % 2 ? e.simplified : e.traditional) + QStringLiteral("的人"));
    }
    // These nine come first, so they all fall inside the twelve-query scan sample.
    for (const char* q :
         {"to", "the", "a", "of", "to be", "friend", "to study", "person", "water"}) {
        english.push_back(QString::fromLatin1(q));
    }
    while (english.size() < kEnglishQueries) {
        // Drawn from the first 20000 rows, or from all rows if there are fewer. One time in three,
        // a sense with two or more core words gives a two-word query.
        const DictionaryEntry e = d->entry(next() % std::min<qsizetype>(d->entryCount(), 20000));
        const std::vector<QByteArray> core = CoreWords(SenseWords(e.meanings.value(0).toUtf8()));
        // value(0) gives an empty sense for an entry without meanings, which has no core words and
        // is redrawn.
        if (core.empty()) continue;
        QString q = QString::fromLatin1(core[next() % core.size()]);
        if (core.size() > 1 && next() % 3 == 0) q = QString::fromLatin1(core[0] + ' ' + core[1]);
        english.push_back(q);
    }

    const Timing zh = Time(
        chinese, [&](const QString& q) { d->lookupChinese(q); }, kRuns);
    const Timing en = Time(
        english, [&](const QString& q) { d->lookupEnglish(q); }, kRuns);

    // The scan is slow: a sample of the same queries, the commonest English words included.
    std::vector<QString> zhSample(chinese.begin(), chinese.begin() + kScanQueries);
    std::vector<QString> enSample(english.begin(), english.begin() + kScanQueries);
    std::vector<QStringList> zhScanned, enScanned;
    // With runs left at 1, each query pushes exactly one list, in order, so zhScanned[i] and
    // enScanned[i] match the sample at index i; with more runs the lists would repeat and shift.
    const Timing zhScan =
        Time(zhSample, [&](const QString& q) { zhScanned.push_back(ScanChinese(*d, q)); });
    const Timing enScan =
        Time(enSample, [&](const QString& q) { enScanned.push_back(ScanEnglish(*d, q, 30)); });

    // Chinese and English answers are counted separately, so up to 24 queries can differ.
    int differ = 0;
    for (int i = 0; i < kScanQueries; ++i) {
        QStringList indexed;
        for (const DictionaryEntry& e : d->lookupChinese(zhSample[i]).entries) {
            indexed << e.simplified + e.numberedPinyin;
        }
        indexed.sort();
        if (indexed != zhScanned[i]) ++differ;
        indexed.clear();
        // The English answers are not sorted: their order has to agree with the scan's
        // tier-then-row order.
        for (const DictionaryEntry& e : d->lookupEnglish(enSample[i]))
            indexed << QString::number(e.rank);
        if (indexed != enScanned[i]) ++differ;
    }

    std::printf("dictionary: %lld entries, opened and checked in %.1f ms\n",
                static_cast<long long>(d->entryCount()), openMs);
    std::printf("index (best of %d runs per query):\n", kRuns);
    std::printf("index: Chinese %d look-ups mean %.1f us, 99%% within %.1f us, max %.1f us\n",
                kChineseQueries, zh.meanUs, zh.p99Us, zh.maxUs);
    std::printf("index: English %d look-ups mean %.1f us, 99%% within %.1f us, max %.1f us\n",
                kEnglishQueries, en.meanUs, en.p99Us, en.maxUs);
    std::printf(
        "linear scan: Chinese mean %.0f us, English mean %.0f us (%d queries each); answers "
        "differing: %d\n",
        zhScan.meanUs, enScan.meanUs, kScanQueries, differ);
    // The slowest single query, each taken as its best of kRuns, in milliseconds.
    const double slowest = std::max(zh.maxUs, en.maxUs) / 1e3;
    // The ratio of the summed mean times of scan and index, taking both languages together.
    const double ratio = (zhScan.meanUs + enScan.meanUs) / (zh.meanUs + en.meanUs);
    std::printf(
        "dictionary look-up: at most %.2f ms (goal < 5 ms), %.0fx faster than a linear scan of the "
        "same file\n",
        slowest, ratio);
    // The exit status fails on any differing answer, whatever the timings.
    return differ == 0 ? 0 : 1;
}
