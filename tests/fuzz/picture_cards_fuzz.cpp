// A picture-card category's list (data\picture\<category>\<category>-list.txt): any bytes
// read as a line list, every line cut into the card's name, English name and pinyin.
#include "fuzz_support.h"
#include "pages/characters/picture_cards_model.h"
#include "services/text_files.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList lines = DecodeLineList(fuzz::Bytes(data, size));
    const QLatin1Char comma(',');
    for (const QString& line : lines.mid(0, 256)) {
        const CardLine card = ParseCardLine(line);
        FUZZ_CHECK(!card.name.contains(comma) && !card.english.contains(comma));
        FUZZ_CHECK(card.pinyin.size() <= kCardPinyinLimit);
        switch (line.count(comma)) {
            case 0:
                FUZZ_CHECK(card.name == line && card.english.isEmpty() && card.pinyin.isEmpty());
                break;
            case 1:
                FUZZ_CHECK(card.name + comma + card.english == line && card.pinyin.isEmpty());
                break;
            default: {
                // The fields and their commas are the line's start; only a long pinyin is cut.
                const QString joined = card.name + comma + card.english + comma + card.pinyin;
                FUZZ_CHECK(line.startsWith(joined));
                FUZZ_CHECK(joined.size() == line.size() || card.pinyin.size() == kCardPinyinLimit);
            }
        }
    }
    return 0;
}
