#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

#include "pinyin/char_tables.h"
#include "pinyin/conversion.h"

namespace velmora {

class OfflineDictionary;

// Word-aware pinyin: a text is read by the words of the offline dictionary rather than
// character by character, so that 银行 reads yín háng and 长江很长 cháng jiāng hěn cháng.
//
// Each run of Chinese characters is cut into the dictionary words whose frequencies give the
// likeliest cut (the product of the words' shares in the frequency list; words the list lacks
// count as rare). A word gives every character its syllable; a character outside any word
// takes the reading it has standing alone in running text (了 le, 长 cháng), or its main
// reading from the reading table when the dictionary has none. 一 and 不 change their tone as
// textbooks write them: 一 reads yí before a fourth tone and yì before the others (yī where it
// counts or orders: 十一, 第一, 一九, 一月, and at the end of a word: 统一), 不 reads bú before a
// fourth tone, and both are neutral between a repeated verb or adjective (看一看, 好不好).
// A neutral syllable after them counts with its character's own tone (一个 yí ge).
//
// The output has the form of ConvertToPinyin's: every character with a reading gives its
// syllable and a space (after the character itself in CharsWithPinyin), everything else is
// copied. Readings are always written with g, also in the output of a cancelled conversion.
class WordPinyinConverter {
public:
    // Without a dictionary every character takes its main reading, as ConvertToPinyin does.
    WordPinyinConverter(std::shared_ptr<const OfflineDictionary> dictionary,
                        PinyinConverter characters);
    ~WordPinyinConverter();

    // The conversion of a whole text in one go.
    QString convert(QStringView source, ConversionMode mode) const;

    class Run;

private:
    friend class Run;
    friend ConversionResult ConvertToPinyinByWords(const WordPinyinConverter&, QStringView,
                                                   ConversionMode, const ConversionControl&);

    std::shared_ptr<const OfflineDictionary> dictionary_;
    PinyinConverter characters_;
    // The marked syllables a character can be given: the dictionary's syllable ids first,
    // then the changed tones of 一 and 不.
    std::vector<char16_t> piecePool_;
    std::vector<std::uint8_t> pieceLength_;
    std::vector<std::uint8_t> pieceTone_;
    // The reading of each unit that is a headword alone.
    std::vector<std::uint16_t> singlePiece_;
    // The weight of each headword in a cut: the log of its share in the frequency list.
    std::vector<float> weight_;
    float unlistedWeight_ = 0;
    std::uint32_t yi1_, yi2_, yi4_, yi5_, bu4_, bu2_, bu5_;
};

// Converts a text that arrives in pieces (a file read in chunks) as if it came whole: the
// run of characters at the end of a piece waits for the next piece, unless it grows beyond
// kMaxPending units.
class WordPinyinStream {
public:
    static constexpr qsizetype kMaxPending = 1 << 20;

    WordPinyinStream(const WordPinyinConverter& converter, ConversionMode mode)
        : converter_(converter), mode_(mode) {}

    // The conversion of what can be converted so far.
    QString feed(QStringView text);
    // The conversion of what is left at the end of the text.
    QString finish();

private:
    const WordPinyinConverter& converter_;
    ConversionMode mode_;
    QString pending_;
};

// ConvertToPinyin's pacing, cancelling and progress over the word-aware reading: the
// cancelled output holds the units converted before the cancel, each read as in the whole
// conversion of the text.
ConversionResult ConvertToPinyinByWords(const WordPinyinConverter& converter, QStringView source,
                                        ConversionMode mode, const ConversionControl& control = {});

}  // namespace velmora
