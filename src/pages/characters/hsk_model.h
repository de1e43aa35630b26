#pragma once

#include <QString>
#include <optional>

#include "app/startup.h"

namespace velmora {

class Platform;

// What the HSK page shows of one record of the word table (cs.txt).
struct HskRecordView {
    QString number;        // hsk_xh
    QString word;          // hsk_nr
    QString partOfSpeech;  // hsk_cx: the Chinese part, "(", the English part, ")"
    QString pinyin;        // hsk_py, also the text read aloud
    QString english;       // hsk_english

    bool operator==(const HskRecordView&) const = default;
};

// Cuts record n out of the table the way the page always has: the record starts at the
// first occurrence of n's digits anywhere in the table and ends at the first "\" after
// it; its fields are separated by "/", and the English part of speech ends one unit
// before the "\". A number the table lacks reads from the table's start; a record
// without "\" shows empty fields and "()".
HskRecordView ShowHskRecord(const QString& table, int n);

// The number of records: the record numbers 1, 2, 3, ... in the order they stand, up to
// the first one missing.
int HskRecordCount(const QString& table);

// Stepping through the records by hand or automatically, in order or at random, with the
// enabled state of the two buttons. The number is 0 until the first step.
class HskStepper {
public:
    explicit HskStepper(int recordCount) : count_(recordCount) {}

    enum class Mode { Order, Random };
    Mode mode = Mode::Order;

    int number() const { return number_; }
    int count() const { return count_; }
    bool nextEnabled() const { return nextEnabled_; }
    bool previousEnabled() const { return previousEnabled_; }

    // A step forward or back; returns the number to show. In order mode a step that
    // cannot move keeps the number and disables the button that asked for it.
    int forward(Platform& platform);
    int backward(Platform& platform);

    // Order mode chosen: the next forward step shows record 2.
    void chooseOrderMode() {
        mode = Mode::Order;
        number_ = 1;
    }

private:
    int step(Platform& platform, bool forward);

    int count_;
    int number_ = 0;
    bool nextEnabled_ = true;
    bool previousEnabled_ = false;
};

// The four detail fields (hsk_xh, hsk_py, hsk_cx, hsk_english) as the language actions
// place them: English captions are longer, so the fields start further right. Nothing
// for a language that leaves them where they are.
struct HskFieldGeometry {
    int left;
    int width;
};
std::optional<HskFieldGeometry> HskFieldGeometryFor(LanguageAction action);

}  // namespace velmora
