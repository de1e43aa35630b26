// The practice page's exercise files (data/exercise/*.txt word lists and the polyphonic
// characters' dyz.txt): any bytes read as the page reads them, then filled into its grid
// and spoken by every speaker.
#include "fuzz_support.h"
#include "pages/pronunciation/pronunciation_model.h"
#include "services/text_files.h"

using namespace velmora;

namespace {

void CheckGrid(const pron::PracticeGrid& grid, bool polyphonic) {
    for (int j = 0; j < pron::kSpeakerCount; ++j)
        (void)pron::SpeakerText(grid.pinyins, j, polyphonic);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList lines = DecodeLineList(fuzz::Bytes(data, size));

    const pron::PracticeGrid list = pron::FillFromWordList(lines);
    for (int j = 0; j < pron::kSlotCount; ++j) {
        const QString line = j < lines.size() ? lines[j] : QString();
        FUZZ_CHECK(list.words[j] + list.pinyins[j] == line.left(17));
    }
    FUZZ_CHECK(list.speakers[0]);
    CheckGrid(list, false);

    for (const QString& line : lines.mid(0, 64)) {
        const pron::PolyphonicFill fill = pron::FillFromPolyphonicLine(line);
        FUZZ_CHECK(fill.ok ==
                   (!line.isEmpty() && line[0] >= QLatin1Char('0') && line[0] <= QLatin1Char('9')));
        for (int j = 0; j < pron::kSlotCount; ++j) {
            FUZZ_CHECK(fill.grid.pinyins[j].size() <= 300 && fill.grid.words[j].size() <= 300);
        }
        CheckGrid(fill.grid, true);
    }
    return 0;
}
