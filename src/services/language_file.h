#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

class ProgramPaths;

// The text of an interface-language file, and the captions it gives.
//
// An entry is a component's name, then ".Caption =", then the caption up to the end of
// that line. Entries may stand anywhere, in any order; everything else is ignored. The
// key is found by a plain, case-sensitive search for its first occurrence, so a longer
// name that ends in the same characters (xlbl_hint for lbl_hint) gives its caption when
// its entry comes first. A blank after "=" is the caption's first character. An entry on
// the last line, with no line break after it, takes the caption to the end of the text.
class LanguageText {
public:
    static constexpr QStringView kMarker = u".Caption =";

    LanguageText() = default;
    // The text as read; every line break becomes CR LF.
    explicit LanguageText(QStringView text);

    const QString& text() const { return text_; }

    // The caption of one name; nothing when its key is not in the text.
    std::optional<QString> caption(const QString& name) const;

    // The captions of many names in one pass over the text (a window asks for hundreds):
    // exactly what caption() gives for each, names without an entry left out.
    QHash<QString, QString> captions(const QStringList& names) const;

private:
    QString cut(qsizetype from) const;

    QString text_;
};

// Line breaks of any form (CR LF, CR, LF) become CR LF; no line break is added after the
// last line.
QString JoinLinesWithCrLf(QStringView text);

// A language file is a few hundred lines; anything far larger is not one and is refused
// unread (the search stays quick and memory small whatever lies in the folder).
inline constexpr qint64 kLanguageFileLimit = 4 * 1024 * 1024;

struct LanguageFile {
    std::optional<LanguageText> text;
    // When the file could not be read: the message the framework shows for it.
    QString error;
    bool ok() const { return text.has_value(); }
};

// The path of a language file: "language\" + name + ".ini" under the program folder
// (names match without regard to case, so "english" finds English.ini).
QString LanguageFilePath(const ProgramPaths& paths, const QString& languageName);

// Reads a language file as a line list (byte-order mark: UTF-8 or UTF-16; without one
// UTF-8, else GB 18030) into one text with CR LF line breaks.
LanguageFile LoadLanguageFile(const ProgramPaths& paths, const QString& languageName);

}  // namespace velmora
