/*
 * Writes test files into a temporary program folder. Every writer ends in writeBytes, which
 * creates any missing parent folders and writes the bytes; text goes in as UTF-8 and tables as
 * UTF-16 LE behind a mark.
 */
#include "support/program_folder_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "services/text_files.h"

namespace velmora::testing {

TempProgramFolder::TempProgramFolder() = default;

void TempProgramFolder::writeBytes(const QString& relative, const QByteArray& bytes) const {
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    // If the file cannot be opened, nothing is written and nothing is reported.
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

void TempProgramFolder::writeText(const QString& relative, const QString& text) const {
    writeBytes(relative, text.toUtf8());
}

void TempProgramFolder::writeTable(const QString& relative, const QString& text,
                                   bool scrambled) const {
    writeBytes(relative, Utf16LeWithMark(scrambled ? DescrambleText(text) : text));
}

QByteArray Utf16LeWithMark(const QString& text) {
    QByteArray out("\xFF\xFE", 2);
    for (const QChar c : text) {
        // Low byte first: 'A' (0x0041) becomes 41 00.
        out.append(static_cast<char>(c.unicode() & 0xFF));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
    return out;
}

}  // namespace velmora::testing
