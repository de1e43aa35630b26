#include "pinyin/conversion.h"

#include <QElapsedTimer>
#include <algorithm>

namespace velmora {

namespace {

// Units converted between looks at the clock.
constexpr qsizetype kBlock = 4096;

}  // namespace

qsizetype RunConversionSteps(qsizetype n, const ConversionControl& control,
                             const std::function<void(qsizetype from, qsizetype to)>& convert) {
    const bool paced = control.processEvents || control.progress;
    const qint64 interval = std::max(0, control.eventIntervalMs);
    QElapsedTimer clock;
    clock.start();
    qint64 lastEvents = 0;
    bool checkCancel = true;
    qsizetype i = 0;
    while (i < n) {
        if (checkCancel && control.cancelled && control.cancelled()) return i;
        checkCancel = false;
        qsizetype stop = n;
        if (paced) {
            stop = std::min(n, i + kBlock);
            if (interval == 0 || clock.elapsed() - lastEvents >= interval) {
                if (control.processEvents) control.processEvents();
                if (control.progress) control.progress(i + 1);
                lastEvents = clock.elapsed();
                // A cancel seen during these events ends the conversion after this step.
                checkCancel = true;
                stop = i + 1;
            }
        }
        convert(i, stop);
        i = stop;
    }
    return n;
}

ConversionResult ConvertToPinyin(const PinyinConverter& converter, QStringView source,
                                 ConversionMode mode, const ConversionControl& control) {
    // The whole output is sized up front, so each step is a table read and a short copy.
    QString out(converter.convertedLength(source, mode) + PinyinConverter::kSlack,
                Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* end = begin;
    const qsizetype done =
        RunConversionSteps(source.size(), control, [&](qsizetype from, qsizetype to) {
            end = converter.convertInto(source.sliced(from, to - from), mode, true, end);
        });
    if (done < source.size()) {
        // What the finished steps produced, with script g as the table writes it.
        return {converter.convert(source.first(done), mode, false), false};
    }
    out.truncate(end - begin);
    return {std::move(out), true};
}

}  // namespace velmora
