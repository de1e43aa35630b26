#pragma once

namespace velmora {

// How long-running work on the interface thread lets the interface breathe: the syllable
// player's pauses and the conversion's event passes go through here, so tests can run them
// without waiting.
class EventPacer {
public:
    virtual ~EventPacer() = default;

    // Lets the pending interface events run once.
    virtual void processPendingEvents() = 0;

    // Waits ms milliseconds on the interface thread while events keep being served (a click
    // may start other work, which runs to its end before this returns). False when the wait
    // was cut short because the program is quitting.
    virtual bool wait(int ms) = 0;
};

// The real pacer: a pass of QCoreApplication::processEvents, and a local event loop ended
// by a timer.
class QtEventPacer : public EventPacer {
public:
    void processPendingEvents() override;
    bool wait(int ms) override;
};

}  // namespace velmora
