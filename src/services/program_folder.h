#pragma once

#include <QString>

namespace velmora {

// The folder of the running executable, always ending in '/'.
QString ExecutableFolder();

// Joins a relative part to a base folder. The relative part may use '\' or '/' (or both);
// every component is matched without regard to case, so "language\english.ini" finds
// "language/English.ini"; folder listings are cached until the folder changes. Components
// that do not exist yet are kept as written, which lets callers form paths of files they
// are about to create.
QString ResolvePath(const QString& base, const QString& relative);

// How many folder listings ResolvePath has made so far in this process. Listings are
// cached per folder and made again only when the folder changes.
qint64 FolderListingsMade();

// Paths under one program folder.
class ProgramPaths {
public:
    explicit ProgramPaths(QString folder = ExecutableFolder());

    // The folder with its trailing '/'.
    const QString& folder() const { return folder_; }

    // The program folder followed by a relative part, resolved as ResolvePath does.
    QString path(const QString& relative) const { return ResolvePath(folder_, relative); }

private:
    QString folder_;
};

}  // namespace velmora
