// Times ConvertToPinyin on a 1M-unit Chinese text in both forms, and the word-aware
// ConvertToPinyinByWords over the data set's dictionary, called the way the conversion page
// calls them, and writes the text for the pinyin-pro run of the same bench.
//
//   bench_conversion DATA_DIR FALLBACK_TABLE TEXT_OUT
//
// The reading table is the data set's py.txt when DATA_DIR holds a full one, else
// FALLBACK_TABLE (UTF-8, same grammar).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

#include "dictionary/offline_dictionary.h"
#include "pinyin/char_tables.h"
#include "pinyin/conversion.h"
#include "pinyin/event_pacer.h"
#include "pinyin/word_conversion.h"
#include "services/text_files.h"

namespace {

using namespace velmora;

constexpr qsizetype kTextUnits = 1000000;
constexpr int kEntriesOfAFullTable = 1000;

bool IsHan(QChar c) {
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF;
}

// The characters that have an entry, in table order.
QString EntryCharacters(const QString& table) {
    QString chars;
    for (qsizetype i = 0; i + 1 < table.size(); ++i) {
        if (table[i] == QLatin1Char(' ') && IsHan(table[i + 1])) chars += table[i + 1];
    }
    return chars;
}

QString ReadUtf8(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A text of Chinese characters with punctuation and line breaks, the same on every run.
QString MakeText(const QString& characters) {
    QString text;
    text.reserve(kTextUnits + 2);
    std::uint32_t state = 20240601u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    while (text.size() < kTextUnits) {
        text += characters[next() % characters.size()];
        const std::uint32_t r = next() % 240;
        if (r < 20) {
            text += QChar(0xFF0C);  // ，
        } else if (r < 28) {
            text += QChar(0x3002);  // 。
        } else if (r < 31) {
            text += QStringLiteral("\r\n");
        }
    }
    text.truncate(kTextUnits);
    return text;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The median wall time of a run, and beside it the median processor time of the thread: on a
// machine shared with other work the wall time counts the waits for a core too.
double MedianSeconds(const std::function<void()>& run, double* cpuSeconds = nullptr) {
    run();  // warm-up
    std::vector<double> times;
    std::vector<double> cpuTimes;
    QElapsedTimer total;
    total.start();
    while (times.size() < 15 || total.elapsed() < 1500) {
        QElapsedTimer t;
        const double cpu = ThreadCpuSeconds();
        t.start();
        run();
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e9);
        cpuTimes.push_back(ThreadCpuSeconds() - cpu);
    }
    std::sort(times.begin(), times.end());
    std::sort(cpuTimes.begin(), cpuTimes.end());
    if (cpuSeconds) *cpuSeconds = cpuTimes[cpuTimes.size() / 2];
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_conversion DATA_DIR FALLBACK_TABLE TEXT_OUT\n");
        return 2;
    }
    const QString dataDir = QString::fromLocal8Bit(argv[1]);
    QString table = DescrambleText(LoadUnicodeText(dataDir + QStringLiteral("/py/py.txt"), true));
    QString source = QStringLiteral("data set py.txt");
    if (EntryCharacters(table).size() < kEntriesOfAFullTable) {
        table = ReadUtf8(QString::fromLocal8Bit(argv[2]));
        source = QStringLiteral("pinyin-pro readings (no full data set)");
    }
    QString characters = EntryCharacters(table);
    if (characters.isEmpty()) {
        std::fprintf(stderr, "bench_conversion: no reading table\n");
        return 2;
    }
    // The common characters when the data set lists them.
    QString common;
    for (const QChar c : LoadUnicodeText(dataDir + QStringLiteral("/xxnr/3500.txt"), true)) {
        if (IsHan(c)) common += c;
    }
    if (common.size() >= kEntriesOfAFullTable)
        characters = common;
    else
        characters.truncate(3500);

    const QString text = MakeText(characters);
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "bench_conversion: cannot write the text\n");
        return 2;
    }
    out.close();

    const PinyinConverter converter(table);
    std::printf("text: %lld code units drawn from %lld characters; table: %s, %lld entries\n",
                static_cast<long long>(text.size()), static_cast<long long>(characters.size()),
                qPrintable(source), static_cast<long long>(EntryCharacters(table).size()));

    // As the page runs it: cancel flag, progress, a pass of events every 5 ms.
    QtEventPacer pacer;
    bool cancelled = false;
    qsizetype lastStep = 0;
    ConversionControl control;
    control.cancelled = [&cancelled] { return cancelled; };
    control.processEvents = [&pacer] { pacer.processPendingEvents(); };
    control.progress = [&lastStep](qsizetype step) { lastStep = step; };

    double cps[2] = {0, 0};
    for (const ConversionMode mode :
         {ConversionMode::FullPinyin, ConversionMode::CharsWithPinyin}) {
        const char* name = mode == ConversionMode::FullPinyin ? "FullPinyin" : "CharsWithPinyin";
        qsizetype outputUnits = 0;
        bool completed = true;
        const double seconds = MedianSeconds([&] {
            const ConversionResult r = ConvertToPinyin(converter, text, mode, control);
            outputUnits = r.output.size();
            completed = completed && r.completed;
        });
        if (!completed || outputUnits == 0) {
            std::fprintf(stderr, "bench_conversion: %s did not complete\n", name);
            return 1;
        }
        cps[int(mode)] = static_cast<double>(text.size()) / seconds;
        std::printf("ConvertToPinyin %s: %.2f ms (median), %.1f M chars/s, %lld units out\n", name,
                    seconds * 1000, cps[int(mode)] / 1e6, static_cast<long long>(outputUnits));
    }
    std::printf("ConvertToPinyin cps FullPinyin=%.0f CharsWithPinyin=%.0f\n", cps[0], cps[1]);

    QString error;
    auto dictionary = OfflineDictionary::open(dataDir + QStringLiteral("/dict/cedict.bin"), &error);
    if (!dictionary) {
        std::fprintf(stderr, "bench_conversion: %s\n", qPrintable(error));
        return 1;
    }
    const WordPinyinConverter words(std::move(dictionary), converter);
    qsizetype wordUnits = 0;
    bool wordsCompleted = true;
    double wordCpuSeconds = 0;
    const double wordSeconds = MedianSeconds(
        [&] {
            const ConversionResult r =
                ConvertToPinyinByWords(words, text, ConversionMode::FullPinyin, control);
            wordUnits = r.output.size();
            wordsCompleted = wordsCompleted && r.completed;
        },
        &wordCpuSeconds);
    if (!wordsCompleted) {
        std::fprintf(stderr, "bench_conversion: the word-aware conversion did not complete\n");
        return 1;
    }
    const double wordCps = static_cast<double>(text.size()) / wordSeconds;
    std::printf(
        "ConvertToPinyinByWords FullPinyin: %.2f ms (median), %.1f M chars/s, %lld units out\n",
        wordSeconds * 1000, wordCps / 1e6, static_cast<long long>(wordUnits));
    std::printf("ConvertToPinyinByWords processor time: %.2f ms (median)\n", wordCpuSeconds * 1000);
    std::printf("ConvertToPinyinByWords cps=%.0f cpu-cps=%.0f\n", wordCps,
                static_cast<double>(text.size()) / wordCpuSeconds);
    return 0;
}
