#pragma once

#include <QString>
#include <QStringView>
#include <functional>

#include "pinyin/char_tables.h"

namespace velmora {

struct ConversionResult {
    QString output;
    bool completed = false;
};

// How a conversion on the interface thread stays responsive.
struct ConversionControl {
    // The cancel flag (ConversionCancelled), read at the first step and at the step after
    // every event pass; the flag can only change while events run.
    std::function<bool()> cancelled;
    // Lets pending interface events run once.
    std::function<void()> processEvents;
    // The number of the step about to run (1 to the source's length), told after each
    // event pass.
    std::function<void(qsizetype step)> progress;
    // Milliseconds of work between event passes; 0 runs a pass before every step.
    int eventIntervalMs = 5;
};

// Runs the steps of a conversion of n units the way ConvertToPinyin paces them: the cancel
// flag, event passes and progress reports as ConversionControl describes, and in between
// convert(from, to) for the units [from, to). Gives the number of units converted: n when
// the conversion ran to its end, fewer when it was cancelled.
qsizetype RunConversionSteps(qsizetype n, const ConversionControl& control,
                             const std::function<void(qsizetype from, qsizetype to)>& convert);

// Converts a whole text to pinyin (FullPinyin) or to characters each followed by its pinyin
// (CharsWithPinyin). Every character found as " " + character in the reading table
// contributes its reading and the space that ends it; everything else is copied. A
// completed result has every script g replaced by g; a cancelled one gives the output of
// the steps before the cancel as stored, marked as not completed.
ConversionResult ConvertToPinyin(const PinyinConverter& converter, QStringView source,
                                 ConversionMode mode, const ConversionControl& control = {});

}  // namespace velmora
