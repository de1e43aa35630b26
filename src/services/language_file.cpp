#include "services/language_file.h"

#include <QSet>
#include <algorithm>

#include "services/program_folder.h"
#include "services/text_files.h"

namespace velmora {

namespace {

// Characters a component name is made of. Only a name made of these can be matched
// through the run of such characters in front of a marker.
bool IsNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_';
}

bool IsPlainName(const QString& name) {
    return !name.isEmpty() && std::all_of(name.cbegin(), name.cend(), IsNameChar);
}

}  // namespace

QString JoinLinesWithCrLf(QStringView text) {
    return SplitLines(text).join(QStringLiteral("\r\n"));
}

LanguageText::LanguageText(QStringView text) : text_(JoinLinesWithCrLf(text)) {}

QString LanguageText::cut(qsizetype from) const {
    const qsizetype end = text_.indexOf(QStringLiteral("\r\n"), from);
    return end < 0 ? text_.sliced(from) : text_.sliced(from, end - from);
}

std::optional<QString> LanguageText::caption(const QString& name) const {
    const QString key = name + kMarker.toString();
    const qsizetype at = text_.indexOf(key);
    if (at < 0) return std::nullopt;
    return cut(at + key.size());
}

QHash<QString, QString> LanguageText::captions(const QStringList& names) const {
    QHash<QString, QString> found;
    // The key's first occurrence ends in the first marker whose name-character run in
    // front ends with the name (markers never overlap, so their order is the keys' order).
    QSet<QString> wanted;
    QList<qsizetype> lengths;
    for (const QString& name : names) {
        if (!IsPlainName(name)) {
            if (std::optional<QString> c = caption(name)) found.insert(name, *c);
            continue;
        }
        wanted.insert(name);
        if (!lengths.contains(name.size())) lengths.append(name.size());
    }
    std::sort(lengths.begin(), lengths.end());
    const qsizetype longest = lengths.isEmpty() ? 0 : lengths.last();
    for (qsizetype at = text_.indexOf(kMarker); at >= 0 && !wanted.isEmpty();
         at = text_.indexOf(kMarker, at + kMarker.size())) {
        qsizetype start = at;
        while (start > 0 && at - start < longest && IsNameChar(text_[start - 1])) --start;
        for (const qsizetype length : std::as_const(lengths)) {
            if (length > at - start) break;
            const QString name = text_.sliced(at - length, length);
            if (wanted.remove(name)) found.insert(name, cut(at + kMarker.size()));
        }
    }
    return found;
}

QString LanguageFilePath(const ProgramPaths& paths, const QString& languageName) {
    return paths.path(QStringLiteral("language\\") + languageName + QStringLiteral(".ini"));
}

LanguageFile LoadLanguageFile(const ProgramPaths& paths, const QString& languageName) {
    const QString path = LanguageFilePath(paths, languageName);
    const FileBytes file = ReadRegularFile(path, kLanguageFileLimit);
    LanguageFile out;
    if (!file.ok()) {
        QString reason;
        switch (file.error) {
            case FileError::Missing:
            case FileError::NotRegular:
                reason = QStringLiteral("No such file or directory");
                break;
            case FileError::TooLarge:
                reason = QStringLiteral("File too large");
                break;
            case FileError::Unreadable:
                reason = QStringLiteral("Permission denied");
                break;
            case FileError::None:
                break;
        }
        // The framework's words for a file that cannot be opened.
        out.error = QStringLiteral("Cannot open file \"%1\". %2.").arg(path, reason);
        return out;
    }
    out.text = LanguageText(DecodeText(file.bytes));
    return out;
}

}  // namespace velmora
