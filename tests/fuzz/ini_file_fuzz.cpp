// option.ini and update.ini: reading keys from any bytes, and a write that changes one line
// only. The input is the file, followed by two choice bytes (the key and the value).
#include <QFile>

#include "fuzz_support.h"
#include "services/ini_file.h"
#include "services/text_files.h"

using namespace velmora;

namespace {

struct Key {
    const char* section;
    const char* key;
};
// The keys the program reads and writes, and a few that look like them.
constexpr Key kKeys[] = {
    {"start", "update"}, {"language", "language"}, {"dict", "select"},
    {"site", "update"},  {"site", "download"},     {"Version", "latest version"},
    {"SITE", "Web"},     {"new section", "key"},   {"start", "start"},
};
const char* const kValues[] = {
    "1",   "0",       "",     "http://127.0.0.1:8080", "  padded  ", "'quoted'",
    "a=b", "中文 值", "\"\"", ";not a comment",
};

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool IsWide(const QByteArray& bytes) {
    qsizetype mark = 0;
    const TextMark kind = DetectTextMark(bytes, &mark);
    return kind == TextMark::Utf16LE || kind == TextMark::Utf16BE;
}

// Everything the write changed lies within one line of the old file, or nothing of it
// changed at all (a line was added): a write never touches its neighbours.
void CheckOneLineChanged(const QByteArray& before, const QByteArray& after) {
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    const QByteArrayView removed =
        QByteArrayView(before).sliced(prefix, before.size() - prefix - suffix);
    FUZZ_CHECK(!removed.contains('\n'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString path = fuzz::ScratchFolder() + QStringLiteral("option.ini");
    fuzz::Input input(data, size);
    const Key& chosen = kKeys[input.below(std::size(kKeys))];
    const QString value = QString::fromUtf8(kValues[input.below(std::size(kValues))]);
    const QByteArray before = QByteArray::fromStdString(input.rest());
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(before) != before.size()) {
            std::abort();
        }
    }

    const IniFile ini(path);
    const QString absent = QStringLiteral("\x01absent");
    QStringList values;
    for (const Key& k : kKeys) values.append(ini.read(k.section, k.key, absent));

    const bool written = ini.write(chosen.section, chosen.key, value);
    const QByteArray after = ReadAll(path);
    if (!written) {
        FUZZ_CHECK(after == before);
        return 0;
    }
    // What was written reads back, by the reader's own rule for a key line.
    QString expectedKey, expected;
    FUZZ_CHECK(ParseIniKeyLine(QString::fromLatin1(chosen.key) + QLatin1Char('=') + value,
                               &expectedKey, &expected));
    FUZZ_CHECK(ini.read(chosen.section, chosen.key, absent) == expected);
    // Every other key reads as it did.
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const Key& k = kKeys[i];
        if (QString::fromLatin1(k.section).compare(chosen.section, Qt::CaseInsensitive) == 0 &&
            QString::fromLatin1(k.key).compare(chosen.key, Qt::CaseInsensitive) == 0) {
            continue;
        }
        FUZZ_CHECK(ini.read(k.section, k.key, absent) == values[i]);
    }
    if (!IsWide(before)) CheckOneLineChanged(before, after);
    return 0;
}
