// The reading page's collections (data\Poems\poems.txt, data\xiaohua\joke.txt): any bytes
// read as the page reads them (UTF-16 with its mark), then cut into every poem and joke
// its title lists reach, and some they do not.
#include "fuzz_support.h"
#include "pages/characters/reading_model.h"
#include "services/text_files.h"

using namespace velmora;

namespace {

fuzz::MemoryFile* g_file = nullptr;

// A cut piece: empty without its mark; else the text from `skip` units after the mark,
// ending one unit before the first `next` mark of the window, which it does not hold.
void CheckCut(const QString& text, const QString& piece, const QString& mark, qsizetype skip,
              const QString& next) {
    FUZZ_CHECK(piece.size() < reading::kCutWindow);
    const qsizetype at = text.indexOf(mark);
    if (at < 0) {
        FUZZ_CHECK(piece.isEmpty());
        return;
    }
    if (piece.isEmpty()) return;
    const QStringView after = QStringView(text).mid(at + skip);
    FUZZ_CHECK(after.startsWith(piece));
    FUZZ_CHECK(after.mid(piece.size() + 1).startsWith(next));
    FUZZ_CHECK(!piece.contains(next));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_file = new fuzz::MemoryFile;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = LoadUnicodeText(g_file->set(fuzz::Bytes(data, size)), true);
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99, 100, 998, 999, 1000}) {
        const QString mark = QString::asprintf("%03d", n), next = QString::asprintf("%03d", n + 1);
        CheckCut(text, reading::CutPoem(text, n), mark, 4, next);
    }
    for (int i : {0, 1, 2, 3, 4, 5, 9, 10, 11, 99, 100}) {
        CheckCut(text, reading::CutJoke(text, i), QStringLiteral("[%1]").arg(i), 5,
                 QStringLiteral("["));
    }
    return 0;
}
