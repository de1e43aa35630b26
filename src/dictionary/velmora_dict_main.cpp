// velmora-dict: looks words up in the offline dictionary from the command line, Chinese to
// English by the longest headword a text starts with, or English to Chinese with --en.

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "dictionary/offline_dictionary.h"
#include "services/program_folder.h"

namespace {

// Two failure statuses let a script tell a word without entries (1) from a run that could not work
// at all (2); 0 is returned only when every word produced entries.
constexpr int kExitNotFound = 1;
constexpr int kExitTrouble = 2;

const char kUsage[] =
    "usage: velmora-dict [--en] [--max N] [--data DIR] WORD...\n"
    "Looks words up in Velmora's offline dictionary (CC-CEDICT) and writes every entry found\n"
    "as UTF-8: the headword, its traditional form in brackets, the pinyin, numbered meanings.\n"
    "  WORD        Chinese text: the longest headword it starts with, all its readings\n"
    "  --en        English to Chinese: each WORD is an English word or phrase (\"to study\")\n"
    "  --max N     at most N entries for each English word (default 10)\n"
    "  --data DIR  program folder whose data/ holds the dictionary (default: this tool's folder)\n"
    "Exit status 0 when every word was found, 1 when one was not, 2 on trouble.\n";

// Messages go to stderr in the local 8-bit encoding, while answers go to stdout as UTF-8, so a
// pipe of the output receives only dictionary text.
void Complain(const QString& text) {
    std::fprintf(stderr, "velmora-dict: %s\n", text.toLocal8Bit().constData());
}

// Returns kExitTrouble, so the argument loop can end the program with a single return statement.
int UsageError(const QString& text) {
    Complain(text);
    std::fputs(kUsage, stderr);
    return kExitTrouble;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);

    bool english = false;
    qsizetype max = 10;
    QString folder = velmora::ExecutableFolder();
    QStringList words;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // A lone "-" and every argument after "--" count as words, so a word that starts with a
        // dash can still be looked up.
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            words << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--en")) {
            english = true;
        } else if (arg == QLatin1String("--max") || arg == QLatin1String("--data")) {
            // The value is the next argument; when the option is the last one there is none, e.g.
            // "velmora-dict 中 --max" reports "--max needs a value".
            if (++i >= args.size()) return UsageError(QStringLiteral("%1 needs a value").arg(arg));
            if (arg == QLatin1String("--data")) {
                folder = args[i];
                continue;
            }
            bool ok = false;
            // toLongLong rejects texts such as "abc" or "5x"; a number below 1 is refused as well,
            // so max is at least 1 from here on.
            max = args[i].toLongLong(&ok);
            if (!ok || max < 1) return UsageError(QStringLiteral("--max needs a number from 1"));
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            return UsageError(QStringLiteral("unknown option %1").arg(arg));
        }
    }
    if (words.isEmpty()) return UsageError(QStringLiteral("no word to look up"));

    // The folder is made absolute before ProgramPaths resolves the dictionary path under it, so a
    // relative --data value is taken from the current directory.
    const velmora::ProgramPaths paths(QDir(folder).absolutePath());
    QString error;
    const auto dictionary =
        velmora::OfflineDictionary::open(paths.path(velmora::kOfflineDictionaryPath), &error);
    if (!dictionary) {
        Complain(error);
        return kExitTrouble;
    }

    // status only ever moves from 0 to kExitNotFound; a missing word does not stop the loop, so
    // the words that were found are still printed.
    int status = 0;
    QString out;
    for (const QString& word : words) {
        const QList<velmora::DictionaryEntry> entries =
            english ? dictionary->lookupEnglish(word, max)
                    : dictionary->lookupChinese(word).entries;
        if (entries.isEmpty()) {
            Complain(QStringLiteral("no entry for %1").arg(word));
            status = kExitNotFound;
            continue;
        }
        // A blank line separates the answers of successive words; nothing comes before the first.
        if (!out.isEmpty()) out += QLatin1Char('\n');
        out += velmora::FormatAnswer(entries).meanings;
    }
    // Output is written in one piece at the end; a short write or a failed flush (a closed pipe, a
    // full disk) gives kExitTrouble even when every word was found.
    const QByteArray bytes = out.toUtf8();
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
            static_cast<std::size_t>(bytes.size()) ||
        std::fflush(stdout) != 0) {
        Complain(QStringLiteral("cannot write the output"));
        return kExitTrouble;
    }
    return status;
}
