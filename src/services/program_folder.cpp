#include "services/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

QString WithTrailingSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

}  // namespace

QString ExecutableFolder() {
    return WithTrailingSlash(QCoreApplication::applicationDirPath());
}

QString ResolvePath(const QString& base, const QString& relative) {
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString current = base;
    while (current.size() > 1 && current.endsWith(QLatin1Char('/'))) current.chop(1);
    bool resolving = QFileInfo(current).isDir();
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String(".")) continue;
        QString next = current + QLatin1Char('/') + part;
        if (resolving && part != QLatin1String("..") && !QFileInfo::exists(next)) {
            // The exact spelling is not there; look for one that differs only in case.
            const QStringList entries =
                QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot);
            bool found = false;
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    next = current + QLatin1Char('/') + entry;
                    found = true;
                    break;
                }
            }
            if (!found) resolving = false;
        }
        current = next;
        if (resolving && !QFileInfo(current).isDir()) resolving = false;
    }
    if (rel.endsWith(QLatin1Char('/')) && !current.endsWith(QLatin1Char('/'))) {
        current += QLatin1Char('/');
    }
    return current;
}

ProgramPaths::ProgramPaths(QString folder) : folder_(WithTrailingSlash(std::move(folder))) {}

}  // namespace velmora
