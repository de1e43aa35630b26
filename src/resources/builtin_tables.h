#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

// A table built into the program (kept as editable UTF-8 text under resources/tables).
// Its line breaks come back as CR LF, as the tables' grammars expect.
QString BuiltinTableText(const QString& name);

// The same table as lines.
QStringList BuiltinTableLines(const QString& name);

}  // namespace velmora
