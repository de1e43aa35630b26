/*
 * Tests WordPinyinConverter, which reads Chinese text word by word from an OfflineDictionary and
 * applies the tone changes of 一 and 不. Characters outside the dictionary fall back to the
 * character table's main reading. The fixture dictionary and table are built once and shared. Some
 * table readings (行 xíng, 长 zhǎng, 了 liǎo) differ from the dictionary's, so a test can see which
 * source a reading came from. Other tests compare the paced ConvertToPinyinByWords and the
 * piecewise WordPinyinStream with the one-shot convert. BuiltWordPinyin repeats checks on the real
 * data set when it has been built.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStringList>

#include "conversion_recorder.h"
#include "dictionary/offline_dictionary.h"
#include "pinyin/word_conversion.h"
#include "services/text_files.h"
#include "support/dictionary_writer.h"

namespace velmora {
namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Main readings as py.txt gives them: 行 xíng, 长 zhǎng, 了 liǎo, with script g.
const QString& Table() {
    static const QString table =
        U(" 银yín 行xínɡ 长zhǎnɡ 江jiānɡ 一yī 不bù 个ɡè 天tiān 样yànɡ 对duì 是shì 看kàn 第dì 十shí "
          "月yuè 九jiǔ 统tǒnɡ 好hǎo 了liǎo 来lái 中zhōnɡ 百bǎi 本běn \r\n");
    return table;
}

std::shared_ptr<const OfflineDictionary> FixtureDictionary() {
    testing::FixtureDictionary d;
    // Adds a word with one sense and its reading; a count of 0 adds no frequency entry, as for 银.
    auto word = [&d](const char* text, const char* reading, quint32 count) {
        const QString w = U(text);
        d.entries.push_back({w, w, U(reading), {QStringLiteral("sense")}});
        d.readings[w] = U(reading);
        if (count) d.counts[w] = count;
    };
    d.total = 60000000;
    word("银行", "yin2 hang2", 7684);
    word("行长", "hang2 zhang3", 419);
    word("长江", "chang2 jiang1", 18930);
    word("行", "xing2", 40000);
    word("长", "chang2", 40281);
    word("了", "le5", 883634);
    word("一个", "yi1 ge5", 142747);
    word("一样", "yi1 yang4", 22569);
    word("统一", "tong3 yi1", 10000);
    word("不是", "bu4 shi4", 46856);
    word("江", "jiang1", 5000);
    word("银", "yin2", 0);
    return OfflineDictionary::fromBytes(d.bytes());
}

const WordPinyinConverter& Converter() {
    static const WordPinyinConverter converter(FixtureDictionary(), PinyinConverter(Table()));
    return converter;
}

TEST(WordPinyin, ReadsByWordsWithToneChanges) {
    const ConversionMode full = ConversionMode::FullPinyin;
    const struct {
        const char* name;
        const char* source;
        ConversionMode mode;
        const char* expected;
    } cases[] = {
        {"empty", "", full, ""},
        {"word readings", "银行行长", full, "yín háng háng zhǎng "},
        {"frequencies choose the cut", "行长江", full, "xíng cháng jiāng "},
        {"a character alone reads as in running text", "长了", full, "cháng le "},
        {"outside the dictionary the main reading, with g", "个中", full, "gè zhōng "},
        {"characters with pinyin", "银行。", ConversionMode::CharsWithPinyin, "银yín 行háng 。"},
        {"Latin letters and digits are copied", "A1银行 b2", full, "A1yín háng  b2"},
        {"一 before a fourth tone", "一样", full, "yí yàng "},
        {"一 before a neutral syllable counts its own tone", "一个", full, "yí ge "},
        {"一 before other tones", "一天一本", full, "yì tiān yì běn "},
        {"一 counted or ordered", "第一十一一九一月", full, "dì yī shí yī yī jiǔ yī yuè "},
        {"一 before hundreds changes", "一百", full, "yì bǎi "},
        {"一 at the end of a word", "统一天", full, "tǒng yī tiān "},
        {"一 at the end of the text or before punctuation", "一。一", full, "yī 。yī "},
        {"不 before a fourth tone", "不是不对", full, "bú shì bú duì "},
        {"不 before other tones", "不好", full, "bù hǎo "},
        {"between a repeated verb or adjective", "看一看好不好", full, "kàn yi kàn hǎo bu hǎo "},
    };
    // For 行长江 the cut 行|长江 is taken, whose counts 40000 and 18930 far exceed 419 and 5000 for
    // 行长|江. Characters with their own dictionary entry (长 chang2, 了 le5) beat the table. 个 and 中
    // are absent from the dictionary, so they get the table's reading with script g turned into g.
    // The space copied before b2 follows háng's trailing space, hence two spaces.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Converter().convert(U(c.source), c.mode), U(c.expected));
        // Each case also runs through the paced form, which must complete with the same text.
        const ConversionResult paced = ConvertToPinyinByWords(Converter(), U(c.source), c.mode);
        EXPECT_TRUE(paced.completed);
        EXPECT_EQ(paced.output, U(c.expected));
    }
}

TEST(WordPinyin, WithoutADictionaryReadsLikeTheCharacterConversion) {
    const PinyinConverter characters(Table());
    // With a null dictionary every character reads from the table, just as
    // PinyinConverter::convert with true. 个 keeps the table's fourth tone gè, so 一 before it still
    // becomes yí.
    const WordPinyinConverter converter(nullptr, characters);
    const QString source = U("银行行长说，个 OK\r\n");
    for (const ConversionMode mode :
         {ConversionMode::FullPinyin, ConversionMode::CharsWithPinyin}) {
        EXPECT_EQ(converter.convert(source, mode), characters.convert(source, mode, true));
    }
    // The tone changes still apply.
    EXPECT_EQ(converter.convert(U("一个"), ConversionMode::FullPinyin), U("yí gè "));
}

TEST(WordPinyin, LongRunsReadTheSameAcrossWindows) {
    // No break for many windows, with words across every window's edge.
    QString source = U("长");
    // One 长 followed by 3000 copies of 银行行长 gives 12001 characters with no break, so window edges
    // fall inside words. The leading 长 alone reads cháng.
    QString expected = U("cháng ");
    for (int i = 0; i < 3000; ++i) {
        source += U("银行行长");
        expected += U("yín háng háng zhǎng ");
    }
    EXPECT_EQ(Converter().convert(source, ConversionMode::FullPinyin), expected);
}

TEST(WordPinyin, AStreamReadsAsTheWholeText) {
    const QString whole = U("银行行长。银行行长");
    WordPinyinStream stream(Converter(), ConversionMode::FullPinyin);
    QString out;
    // The pieces end inside words (行行, then 长。银). The stream must therefore hold back text whose
    // cut the next piece can change, and finish emits whatever is left.
    for (const char* piece : {"银", "行行", "长。银", "行", "行长"}) out += stream.feed(U(piece));
    out += stream.finish();
    EXPECT_EQ(out, Converter().convert(whole, ConversionMode::FullPinyin));
}

TEST(WordPinyin, PacesAndCancelsLikeTheCharacterConversion) {
    const QString source = U("银a行长");
    testing::Recorder words;
    testing::Recorder characters;
    // Both conversions run one events pass and one step per source unit, the Latin a included, so
    // their logs match.
    const ConversionResult w =
        ConvertToPinyinByWords(Converter(), source, ConversionMode::FullPinyin, words.control());
    ConvertToPinyin(PinyinConverter(Table()), source, ConversionMode::FullPinyin,
                    characters.control());
    EXPECT_TRUE(w.completed);
    EXPECT_EQ(words.log, characters.log);

    const struct {
        int cancelAtPass;
        const char* expected;
        bool completed;
    } cases[] = {
        // The third character already reads as part of 行长, the word it starts.
        {3, "yín háng háng ", false},
        {1, "yín ", false},
        {4, "yín háng háng zhǎng ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cancelAtPass);
        testing::Recorder r;
        r.cancelAtPass = c.cancelAtPass;
        // A cancel at pass 1 still emits 银's reading. A cancel at pass 4, during the last step,
        // lets the run complete.
        const ConversionResult result = ConvertToPinyinByWords(
            Converter(), U("银行行长"), ConversionMode::FullPinyin, r.control());
        EXPECT_EQ(result.output, U(c.expected));
        EXPECT_EQ(result.completed, c.completed);
    }
    testing::Recorder early;
    // Cancelled before starting, so no events pass runs and nothing is emitted.
    early.cancelled = true;
    const ConversionResult none =
        ConvertToPinyinByWords(Converter(), U("银行"), ConversionMode::FullPinyin, early.control());
    EXPECT_FALSE(none.completed);
    EXPECT_EQ(none.output, QString());
}

// The data set's dictionary and reading table, when they have been built.
class BuiltWordPinyin : public ::testing::Test {
protected:
    // Skips unless cedict.bin opens and py.txt exists. A skip in SetUp leaves converter_ null, and
    // the test body does not run.
    void SetUp() override {
        const QString data = QStringLiteral(VELMORA_TEST_DATA_DIR);
        auto dictionary = OfflineDictionary::open(data + QStringLiteral("/dict/cedict.bin"));
        if (!dictionary || !QFileInfo::exists(data + QStringLiteral("/py/py.txt"))) {
            GTEST_SKIP() << "no data set built";
        }
        converter_ = std::make_unique<WordPinyinConverter>(
            std::move(dictionary), PinyinConverter(DescrambleText(LoadUnicodeText(
                                       data + QStringLiteral("/py/py.txt"), true))));
    }
    std::unique_ptr<WordPinyinConverter> converter_;
};

TEST_F(BuiltWordPinyin, ReadsPolyphonicCharactersByWord) {
    const std::pair<const char*, const char*> cases[] = {
        {"银行行长", "yín háng háng zhǎng "},
        {"长江很长", "cháng jiāng hěn cháng "},
        {"重庆重新", "chóng qìng chóng xīn "},
        {"音乐快乐", "yīn yuè kuài lè "},
        {"觉得睡觉", "jué de shuì jiào "},
        {"还书还是", "huán shū hái shi "},
        {"一个一样一天", "yí ge yí yàng yì tiān "},
        {"不对不是", "bú duì bú shì "},
        {"了解来了", "liǎo jiě lái le "},
        {"銀行行長說長江很長。", "yín háng háng zhǎng shuō cháng jiāng hěn cháng 。"},
        {"我有3个iPhone，4999元。", "wǒ yǒu 3gè iPhone，4999yuán 。"},
        {"", ""},
    };
    // Traditional forms read like the simplified ones. Digits and Latin words are copied, with the
    // next reading attached straight after them, as in 3gè.
    for (const auto& [source, expected] : cases) {
        EXPECT_EQ(converter_->convert(U(source), ConversionMode::FullPinyin), U(expected))
            << source;
    }
}

}  // namespace
}  // namespace velmora
