/*
 * Reads the built-in tables from ":/tables/<name>.txt". A table that is missing or cannot be
 * opened gives empty bytes, so it comes back as an empty list or an empty text.
 */
#include "resources/builtin_tables.h"

#include <QFile>

#include "services/text_files.h"

namespace velmora {

namespace {

QByteArray ReadTable(const QString& name) {
    QFile file(QStringLiteral(":/tables/") + name + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

}  // namespace

QStringList BuiltinTableLines(const QString& name) {
    return DecodeLineList(ReadTable(name));
}

QString BuiltinTableText(const QString& name) {
    const QByteArray bytes = ReadTable(name);
    QString text = QString::fromUtf8(bytes);
    // CR LF and lone CR first become LF, so that the last step turns every break into exactly one
    // CR LF: "a\r\nb\rc" ends as "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

}  // namespace velmora
