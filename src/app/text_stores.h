#pragma once

#include <QString>

#include "pinyin/char_tables.h"

namespace velmora {

class ProgramPaths;

// The six data tables, read whole once at start-up and read-only afterwards.
struct TextStores {
    QString PyTableText;
    QString WsTableText;
    QString HzjmTableText;
    QString CsTableText;
    QString CharList3500Text;
    QString DzjmTableText;

    // The four character tables with their look-up structures, built from the texts above.
    CharTables tables;

    // Loads all six in start-up order; a missing or unreadable file leaves its store empty.
    // Builds the look-up structures too.
    void Load(const ProgramPaths& paths);
    // Rebuilds the look-up structures after the texts were set directly.
    void BuildIndexes();
};

}  // namespace velmora
