#pragma once

#include <QString>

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

    // Loads all six in start-up order; a missing or unreadable file leaves its store empty.
    void Load(const ProgramPaths& paths);
};

}  // namespace velmora
