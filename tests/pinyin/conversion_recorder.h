#pragma once

#include <QStringList>

#include "pinyin/conversion.h"

namespace velmora::testing {

// Records what a conversion told its caller; cancels when asked to at one event pass.
struct Recorder {
    QStringList log;
    bool cancelled = false;
    int cancelAtPass = 0;
    int passes = 0;

    ConversionControl control() {
        ConversionControl control;
        control.eventIntervalMs = 0;
        control.cancelled = [this] { return cancelled; };
        control.processEvents = [this] {
            log << QStringLiteral("events");
            if (++passes == cancelAtPass) cancelled = true;
        };
        control.progress = [this](qsizetype step) { log << QStringLiteral("step %1").arg(step); };
        return control;
    }
};

}  // namespace velmora::testing
