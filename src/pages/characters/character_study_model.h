#pragma once

#include <QString>
#include <optional>

#include "pinyin/char_tables.h"

namespace velmora {

class Platform;

// The single-character page's list: character k of the list text stands at position
// 2k - 1 (1-based, counted in UTF-16 code units), each followed by one separator that is
// never read.
class CharList {
public:
    CharList() = default;
    explicit CharList(QString text) : text_(std::move(text)) {}

    const QString& text() const { return text_; }
    // Characters in the list: one for every odd position the text reaches.
    int count() const { return static_cast<int>((text_.size() + 1) / 2); }
    // Position of the last character (-1 for an empty list).
    int lastPosition() const { return 2 * count() - 1; }
    // The character at a position: below 1 reads position 1, past the end reads nothing.
    QString at(int position) const;

private:
    QString text_;
};

// Stepping through the list by hand or automatically, in order or at random, with the
// enabled state of the two buttons. Positions stay odd; -1 (after a random step back)
// reads as the first character.
//
// The end of the list: the rules the page follows were made for 3500 characters, where a
// step past the last one would be repeated without end. Here a forward step in order mode
// that finds no character further on stays on the last character, disables Next and says
// that the end was reached (automatic stepping stops there). Random steps draw only among
// the characters the list holds (the last one is never drawn, as the full list's 3500th
// is not), so they never land past the end.
class CharListStepper {
public:
    explicit CharListStepper(const CharList& list) : list_(&list) {}

    enum class Mode { Order, Random };
    Mode mode = Mode::Order;

    int position() const { return position_; }
    bool nextEnabled() const { return nextEnabled_; }
    bool previousEnabled() const { return previousEnabled_; }

    struct Step {
        QString character;        // the character now shown
        bool endReached = false;  // order mode found nothing further: nothing new is shown
    };

    // One step forward (the Next button, a timer tick, opening the bookmark).
    Step next(Platform& platform);
    // One step back.
    Step previous(Platform& platform);

    // The bookmark stores the position minus 2, so that a step forward from it lands on
    // the saved character.
    int bookmarkValue() const { return position_ - 2; }
    // Opens a bookmark value: the position becomes the value (kept within -1 and the last
    // position, and odd) and the caller runs a forward step.
    void openBookmark(int value);

    // Sets the position directly (start-up sets it to 1).
    void setPosition(int position) { position_ = position; }

private:
    // An even number r from 0 to 2 (m - 1), m being the characters that may be drawn.
    int randomDraw(Platform& platform) const;

    const CharList* list_;
    int position_ = 1;
    bool nextEnabled_ = true;
    bool previousEnabled_ = false;
};

// A bookmark text as a whole number; nothing for a text that is not one (the message
// then names the text as the number conversion does).
std::optional<int> ParseBookmark(const QString& text);
QString BookmarkErrorMessage(const QString& text);

// What the page shows for a character, looked up in the four tables. The two step
// directions differ: a forward step shows the reading with every script g replaced by g,
// a backward step as stored.
enum class StepDirection { Next, Previous };
struct StudyCharView {
    QString readings;  // xx_py: all readings, else the reading of lbl_py
    CharDetails details;
    QString reading;    // lbl_py
    QString soundName;  // the numbered syllable of the sound file (empty: none)
};
StudyCharView ShowStudyChar(const CharTables& tables, QChar c, StepDirection direction);

// Whether a sound name from the table can name a file in the sound folder: nothing in it
// may lead elsewhere (folder separators, "..", control characters). The empty name is
// plain; it names no file and plays nothing.
bool IsPlainSoundName(const QString& name);

// The message a reading that cannot be asked for shows, by direction.
QString StudyCharSoundError(StepDirection direction);

}  // namespace velmora
