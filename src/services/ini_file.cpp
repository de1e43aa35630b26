#include "services/ini_file.h"

#include <QFile>

#include "services/text_files.h"

namespace velmora {

namespace {

// The section name of a "[name]" line, or a null string for any other line.
QString SectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) {
        return QString();
    }
    return t.mid(1, t.size() - 2).trimmed();
}

QStringList ReadLines(const QString& path, bool* exists) {
    QFile file(path);
    *exists = file.open(QIODevice::ReadOnly);
    if (!*exists) return {};
    return DecodeLineList(file.readAll());
}

}  // namespace

bool ParseIniKeyLine(const QString& line, QString* key, QString* value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('['))) {
        return false;
    }
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0) return false;
    *key = t.left(eq).trimmed();
    QString v = t.mid(eq + 1).trimmed();
    if (v.size() >= 2) {
        const QChar first = v.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && v.back() == first) {
            v = v.mid(1, v.size() - 2);
        }
    }
    *value = v;
    return !key->isEmpty();
}

QString IniFile::read(const QString& section, const QString& key,
                      const QString& defaultValue) const {
    bool exists = false;
    const QStringList lines = ReadLines(path_, &exists);
    bool inSection = false;
    for (const QString& line : lines) {
        const QString name = SectionName(line);
        if (!name.isNull()) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection) continue;
        QString k, v;
        if (ParseIniKeyLine(line, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) return v;
    }
    return defaultValue;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) const {
    bool exists = false;
    QStringList lines = ReadLines(path_, &exists);
    const QString entry = key + QLatin1Char('=') + value;

    qsizetype sectionLine = -1;
    qsizetype lastEntryLine = -1;  // last non-blank line of the section
    bool inSection = false;
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        const QString name = SectionName(lines[i]);
        if (!name.isNull()) {
            if (inSection) break;  // the section ends here
            inSection = sectionLine < 0 && name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) {
                sectionLine = i;
                lastEntryLine = i;
            }
            continue;
        }
        if (!inSection) continue;
        if (!lines[i].trimmed().isEmpty()) lastEntryLine = i;
        QString k, v;
        if (ParseIniKeyLine(lines[i], &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = entry;
            done = true;
        }
    }
    if (!done) {
        if (sectionLine >= 0) {
            lines.insert(lastEntryLine + 1, entry);
        } else {
            lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
            lines.append(entry);
        }
    }

    return WriteLineList(path_, lines);
}

}  // namespace velmora
