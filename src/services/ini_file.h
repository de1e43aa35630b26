#pragma once

#include <QString>

namespace velmora {

// The classic ini format, read and written key by key with no cache: every read opens the
// file afresh and every write goes straight to disk.
//  - section and key names compare without regard to case;
//  - a value is the text after the first '=', trimmed, with one matching pair of single or
//    double quotes removed;
//  - an absent file, section or key gives the caller's default;
//  - a write creates the file, section and key as needed and leaves every other byte of
//    the file as it was: only the changed or added line is encoded (in the file's own
//    encoding), whatever encodings the other lines are in. The file is replaced in one
//    step (temporary file, then rename), so a failed write never leaves it truncated; a
//    folder that cannot be written, or a file that exists but cannot be read, fails the
//    write and leaves the file as it is;
//  - anything but a regular file at the path reads as an absent file.
class IniFile {
public:
    explicit IniFile(QString path) : path_(std::move(path)) {}

    QString read(const QString& section, const QString& key, const QString& defaultValue) const;
    bool write(const QString& section, const QString& key, const QString& value) const;
    // Removes every section of that name with all its lines; the other lines stay as they
    // are. True when the file no longer holds the section (also when it never did).
    bool eraseSection(const QString& section) const;

    const QString& path() const { return path_; }

private:
    QString path_;
};

// Splits "name=value" the way the reader does; false for lines that hold no key.
bool ParseIniKeyLine(const QString& line, QString* key, QString* value);

}  // namespace velmora
