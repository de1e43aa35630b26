/*
 * Splits a card-list line into its three fields, builds the relative paths of the card data, and
 * keeps the state of the eight-picture row. The row's forward step uses a caller-supplied
 * existence check, so the model never touches files itself.
 */
#include "pages/characters/picture_cards_model.h"

#include <algorithm>

namespace velmora {

CardLine ParseCardLine(const QString& line) {
    CardLine card;
    const qsizetype first = line.indexOf(QLatin1Char(','));
    if (first < 0) {
        card.name = line;
        return card;
    }
    card.name = line.left(first);
    const qsizetype second = line.indexOf(QLatin1Char(','), first + 1);
    if (second < 0) {
        card.english = line.mid(first + 1);
        return card;
    }
    card.english = line.mid(first + 1, second - first - 1);
    // mid stops at the string's end, so a shorter pinyin is taken whole and a longer one is cut
    // after 20 units.
    card.pinyin = line.mid(second + 1, kCardPinyinLimit);
    return card;
}

QString CardListFile() {
    return QStringLiteral("data\\picture\\card_list.txt");
}

QString CategoryListFile(const QString& category) {
    return QStringLiteral("data\\picture\\") + category + QLatin1Char('\\') + category +
           QStringLiteral("-list.txt");
}

QString CardPictureFile(const QString& category, int k) {
    return QStringLiteral("data\\picture\\") + category + QLatin1Char('\\') + category +
           QLatin1Char('-') + QString::number(k) + QStringLiteral(".jpg");
}

void ThumbnailRow::reset(int cardCount) {
    first_ = 1;
    previousEnabled_ = false;
    nextEnabled_ = cardCount > kRowLength;
}

void ThumbnailRow::next(const PictureExists& exists) {
    previousEnabled_ = true;
    first_ += kRowLength;
    // Checks the card one row past the new first: from first 1, next makes first 9 and asks about
    // card 17.
    if (!exists(first_ + kRowLength)) nextEnabled_ = false;
}

void ThumbnailRow::previous() {
    nextEnabled_ = true;
    // The clamp means a row that started below 9 steps back to card 1, which also disables
    // previous.
    first_ = std::max(1, first_ - kRowLength);
    if (first_ == 1) previousEnabled_ = false;
}

}  // namespace velmora
