/*
 * Implements the position arithmetic of the single-character page. CharList reads characters at
 * odd 1-based positions of its text, and CharListStepper moves such a position and keeps the
 * enabled state of the two step buttons. The page calls next or previous and then reads those
 * states; openBookmark only sets the position, so its caller follows it with next. The free
 * functions parse bookmarks, gather what a character shows and check sound names.
 */
#include "pages/characters/character_study_model.h"

#include <algorithm>

#include "pinyin/notation.h"
#include "services/platform.h"

namespace velmora {

QString CharList::at(int position) const {
    // Positions -1 and 1 both read index 0; position 3 reads index 2, the second character, as the
    // separator sits at index 1.
    const qsizetype index = std::max(position, 1) - 1;
    if (index >= text_.size()) return QString();
    return QString(text_[index]);
}

int CharListStepper::randomDraw(Platform& platform) const {
    // Uniform over the even numbers 0 .. 2 (m - 1): the same choice as drawing below
    // 2m and drawing again until the number is even, without the repetition.
    const int drawable = std::max(1, list_->count() - 1);
    // E.g. a list of 4 characters: drawable is 3, so the draw is 0, 2 or 4.
    return 2 * platform.randomBelow(drawable);
}

CharListStepper::Step CharListStepper::next(Platform& platform) {
    if (mode == Mode::Order) {
        // E.g. 3 characters (last position 5): from position 5 the step would reach 7, so the
        // position stays at 5 and the end is reported.
        if (position_ + 2 > list_->lastPosition()) {
            nextEnabled_ = false;
            return {QString(), true};
        }
        position_ += 2;
    } else {
        if (list_->count() == 0) {
            nextEnabled_ = false;
            return {QString(), true};
        }
        // The draw is even, so the position is odd; the largest draw, 2 (count - 2), gives
        // position 2 count - 3, the next-to-last character.
        position_ = randomDraw(platform) + 1;
    }
    previousEnabled_ = true;
    // With last position 5, position 3 keeps Next enabled (3 < 4) and position 5 disables it.
    nextEnabled_ = position_ < list_->lastPosition() - 1;
    return {list_->at(position_), false};
}

CharListStepper::Step CharListStepper::previous(Platform& platform) {
    nextEnabled_ = true;
    if (mode == Mode::Order) {
        position_ = std::max(position_ - 2, -1);
    } else {
        // A backward random step takes the draw minus 1, so draws 0 and 2 both show the first
        // character (positions -1 and 1).
        position_ = list_->count() == 0 ? -1 : randomDraw(platform) - 1;
    }
    // Only positions -1 and 1, both of which show the first character, disable Previous.
    if (position_ <= 2) previousEnabled_ = false;
    return {list_->at(position_), false};
}

void CharListStepper::openBookmark(int value) {
    // A value past the list opens at its last character; an even value (no character
    // follows it) at the character before.
    value = std::max(-1, std::min(value, list_->lastPosition() - 2));
    // In C++, -1 % 2 is -1, so -1 stays as it is; only even values move down by one.
    if (value % 2 == 0) value -= 1;
    position_ = value;
}

std::optional<int> ParseBookmark(const QString& text) {
    bool ok = false;
    // Surrounding spaces are ignored; an empty text, a fraction or a number outside int fails the
    // conversion.
    const int value = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

QString BookmarkErrorMessage(const QString& text) {
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

StudyCharView ShowStudyChar(const CharTables& tables, QChar c, StepDirection direction) {
    StudyCharView view;
    view.readings = LookupAllReadings(tables, c);
    view.details = LookupCharDetails(tables, c);
    view.soundName = LookupCharEntry(tables.ws, c);
    view.reading = LookupCharEntry(tables.py, c);
    // Only a forward step replaces the script g; a backward step keeps the reading as stored.
    if (direction == StepDirection::Next) view.reading = ReplaceScriptG(view.reading);
    // A character without a list of readings shows its single reading in the readings field.
    if (view.readings.isEmpty()) view.readings = view.reading;
    return view;
}

bool IsPlainSoundName(const QString& name) {
    if (name.contains(QLatin1String(".."))) return false;
    for (const QChar c : name) {
        // Both separators are refused, whatever the platform, and so is any code below 0x20 (tab,
        // line feed and the other control characters).
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20) return false;
    }
    return true;
}

QString StudyCharSoundError(StepDirection direction) {
    return direction == StepDirection::Next
               ? QStringLiteral("A specified file don''t exist!")
               : QStringLiteral("没有找到指定的文件，请检查程序是否完整!");
}

}  // namespace velmora
