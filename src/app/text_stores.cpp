#include "app/text_stores.h"

#include "services/program_folder.h"
#include "services/text_files.h"

namespace velmora {

// Reads the six table files through the program paths, descrambling all but the 3500-character
// list, then builds the look-up tables from four of them.
void TextStores::Load(const ProgramPaths& paths) {
    auto scrambled = [&](const char* relative) {
        return DescrambleText(LoadUnicodeText(paths.path(QString::fromLatin1(relative)), true));
    };
    PyTableText = scrambled("data\\py\\py.txt");
    WsTableText = scrambled("data\\py\\ws.txt");
    HzjmTableText = scrambled("data\\py\\hzjm.txt");
    CsTableText = scrambled("data\\hsk\\cs.txt");
    CharList3500Text = LoadUnicodeText(paths.path(QStringLiteral("data\\xxnr\\3500.txt")), true);
    DzjmTableText = scrambled("data\\py\\dzjm.txt");
    BuildIndexes();
}

void TextStores::BuildIndexes() {
    // CsTableText and CharList3500Text take no part in the look-up tables.
    tables = CharTables(PyTableText, WsTableText, HzjmTableText, DzjmTableText);
}

}  // namespace velmora
