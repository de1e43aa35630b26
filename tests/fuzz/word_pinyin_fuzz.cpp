// Word-aware pinyin over the data set's own dictionary and reading table: any text, as
// UTF-16 units, converted whole, paced with a cancel, and in pieces as a file is read. The
// last two bytes of the input choose the cancel and the piece sizes.
#include "dictionary/offline_dictionary.h"
#include "fuzz_support.h"
#include "pinyin/word_conversion.h"
#include "services/text_files.h"

using namespace velmora;

namespace {

struct Converters {
    std::unique_ptr<WordPinyinConverter> words;
    std::unique_ptr<WordPinyinConverter> withoutDictionary;
    PinyinConverter characters;
};

Converters* g_converters = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const QString data = fuzz::DataDir();
    const QString py = DescrambleText(LoadUnicodeText(data + QStringLiteral("/py/py.txt"), true));
    QString error;
    auto dictionary = OfflineDictionary::open(data + QStringLiteral("/dict/cedict.bin"), &error);
    if (py.isEmpty() || !dictionary) {
        std::fprintf(stderr, "word_pinyin needs the data set (VELMORA_DATA_DIR=%s): %s\n",
                     qPrintable(data), qPrintable(error));
        std::exit(1);
    }
    g_converters = new Converters{
        std::make_unique<WordPinyinConverter>(dictionary, PinyinConverter(py)),
        std::make_unique<WordPinyinConverter>(nullptr, PinyinConverter(py)), PinyinConverter(py)};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const unsigned cancelAfter = input.byte();
    const unsigned pieceSeed = input.byte();
    const QString text = fuzz::Units(input.rest());
    const WordPinyinConverter& words = *g_converters->words;

    for (const ConversionMode mode :
         {ConversionMode::FullPinyin, ConversionMode::CharsWithPinyin}) {
        const QString whole = words.convert(text, mode);

        // Without a dictionary, every character its main reading (一 and 不 still change
        // their tone, so texts with them are left out).
        if (!text.contains(QChar(u'一')) && !text.contains(QChar(u'不'))) {
            FUZZ_CHECK(g_converters->withoutDictionary->convert(text, mode) ==
                       g_converters->characters.convert(text, mode, true));
        }

        // Paced: the same text, or, once cancelled, the beginning of it.
        FUZZ_CHECK(ConvertToPinyinByWords(words, text, mode).output == whole);
        unsigned passes = 0;
        ConversionControl control;
        control.eventIntervalMs = 0;
        control.processEvents = [&passes] { ++passes; };
        control.cancelled = [&passes, cancelAfter] { return passes > cancelAfter; };
        const ConversionResult paced = ConvertToPinyinByWords(words, text, mode, control);
        FUZZ_CHECK(paced.completed == (qsizetype(cancelAfter) + 1 >= text.size()));
        FUZZ_CHECK(whole.startsWith(paced.output));

        // In pieces, as if it came whole.
        WordPinyinStream stream(words, mode);
        QString streamed;
        qsizetype step = pieceSeed % 13 + 1;
        for (qsizetype at = 0; at < text.size(); at += step, step = step % 13 + 1) {
            streamed += stream.feed(QStringView(text).sliced(at, std::min(step, text.size() - at)));
        }
        streamed += stream.finish();
        FUZZ_CHECK(streamed == whole);
    }
    return 0;
}
