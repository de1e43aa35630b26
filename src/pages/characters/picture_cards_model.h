#pragma once

#include <QString>
#include <functional>

namespace velmora {

// One line of a category's card list: Chinese name, English name, pinyin.
struct CardLine {
    QString name;
    QString english;
    QString pinyin;

    bool operator==(const CardLine&) const = default;
};

// The pinyin is read as at most this many units after the second comma.
inline constexpr qsizetype kCardPinyinLimit = 20;

// The name is the text before the first ",", the English name the text between the first
// and the second ",", the pinyin at most 20 units after the second ",". A missing comma
// leaves the fields after it empty.
CardLine ParseCardLine(const QString& line);

// Paths under the program folder (with "\" as the data folder writes them).
QString CardListFile();                                   // the list of categories
QString CategoryListFile(const QString& category);        // the cards of a category
QString CardPictureFile(const QString& category, int k);  // the picture of card k

// The row of eight small pictures: it shows cards first .. first + 7, first being 1, 9,
// 17, ... Which buttons are enabled follows the page's rules, which ask whether a card's
// picture exists rather than how long the list is.
inline constexpr int kRowLength = 8;

class ThumbnailRow {
public:
    using PictureExists = std::function<bool(int card)>;

    int first() const { return first_; }
    int last() const { return first_ + kRowLength - 1; }
    bool previousEnabled() const { return previousEnabled_; }
    bool nextEnabled() const { return nextEnabled_; }

    // A category was chosen: the row starts at card 1; the next row is offered when the
    // list has 9 lines or more.
    void reset(int cardCount);
    // The next row; it is the last one when card first + 8 has no picture.
    void next(const PictureExists& exists);
    // The previous row (never before the first).
    void previous();

private:
    int first_ = 1;
    bool previousEnabled_ = false;
    bool nextEnabled_ = false;
};

// Left edges of the frame that marks small picture 1 .. 8, as designed (the row's left
// end at 52).
inline constexpr int kMarkerLefts[kRowLength] = {52, 112, 171, 230, 292, 350, 411, 471};
inline constexpr int kMarkerWidth = 59;
inline constexpr int kMarkerHeight = 51;

}  // namespace velmora
