// Writes Velmora's readings of a text for the accuracy benchmark: one syllable a line for
// each Chinese character, by the word-aware conversion and by the per-character one.
//
//   bench_pinyin_accuracy DATA_DIR TEXT WORDS_OUT CHARS_OUT

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

#include "dictionary/offline_dictionary.h"
#include "pinyin/char_tables.h"
#include "pinyin/word_conversion.h"
#include "services/text_files.h"

namespace {

using namespace velmora;

// The characters the benchmark reads, as the scorer counts them.
bool IsHan(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) ||
           (u >= 0xF900 && u <= 0xFAFF) || u == 0x3007;
}

// One syllable for each character of a conversion whose source held only characters and line
// breaks: a character without a reading stands for itself.
QByteArray Syllables(const QString& converted) {
    QByteArray out;
    for (const QString& token :
         converted.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (IsHan(token[0])) {
            for (const QChar c : token) out += QString(c).toUtf8() + '\n';
        } else {
            out += token.toUtf8() + '\n';
        }
    }
    return out;
}

bool Write(const char* path, const QByteArray& bytes) {
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_pinyin_accuracy DATA_DIR TEXT WORDS_OUT CHARS_OUT\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_pinyin_accuracy: cannot read %s\n", argv[2]);
        return 2;
    }
    // Everything but the characters becomes a line break: words and tone changes only ever
    // span characters, so no reading changes.
    QString text = QString::fromUtf8(file.readAll());
    for (QChar& c : text) {
        if (!IsHan(c)) c = QLatin1Char('\n');
    }
    const PinyinConverter characters(
        DescrambleText(LoadUnicodeText(data + QStringLiteral("/py/py.txt"), true)));
    QString error;
    auto dictionary = OfflineDictionary::open(data + QStringLiteral("/dict/cedict.bin"), &error);
    if (!dictionary) {
        std::fprintf(stderr, "bench_pinyin_accuracy: %s\n", qPrintable(error));
        return 2;
    }
    const WordPinyinConverter words(std::move(dictionary), characters);
    if (!Write(argv[3], Syllables(words.convert(text, ConversionMode::FullPinyin))) ||
        !Write(argv[4], Syllables(characters.convert(text, ConversionMode::FullPinyin, true)))) {
        std::fprintf(stderr, "bench_pinyin_accuracy: cannot write the readings\n");
        return 2;
    }
    return 0;
}
