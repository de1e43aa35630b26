#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "services/program_folder.h"

namespace velmora::testing {

// A temporary program folder that tests fill with the files they need.
class TempProgramFolder {
public:
    TempProgramFolder();

    QString folder() const { return dir_.path() + QLatin1Char('/'); }
    ProgramPaths paths() const { return ProgramPaths(folder()); }
    // Absolute path of a relative part written with '/'.
    QString path(const QString& relative) const { return folder() + relative; }

    // Writes bytes to a relative path, creating folders as needed.
    void writeBytes(const QString& relative, const QByteArray& bytes) const;
    // Writes text as UTF-8 without a mark.
    void writeText(const QString& relative, const QString& text) const;
    // Writes a data table: UTF-16 LE with its mark, scrambled when asked.
    void writeTable(const QString& relative, const QString& text, bool scrambled) const;

private:
    QTemporaryDir dir_;
};

// UTF-16 little-endian bytes of a text, with FF FE in front.
QByteArray Utf16LeWithMark(const QString& text);

}  // namespace velmora::testing
