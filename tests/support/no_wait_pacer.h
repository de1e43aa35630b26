#pragma once

#include "pinyin/event_pacer.h"

namespace velmora::testing {

// Runs long interface work without waiting: no event passes, no pauses.
class NoWaitPacer : public EventPacer {
public:
    void processPendingEvents() override {}
    bool wait(int) override { return true; }
};

}  // namespace velmora::testing
