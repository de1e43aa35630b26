#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "support/fault_server.h"

namespace velmora::testing {

// A waiting fetch that held the event loop would stall it for seconds; a busy machine (the
// tests run in parallel, some under sanitizers) can delay a 10 ms tick by a few hundred
// milliseconds without anything being wrong.
inline constexpr qint64 kBlockedLoopMs = 1000;

// The faults that never end on their own: a feature waits until its timeout or until it is
// closed.
inline constexpr FaultServer::Fault kStallingFaults[] = {FaultServer::Fault::Silent,
                                                         FaultServer::Fault::TrickleForever};

// Threads of this process, as /proc lists them.
int ThreadCount();

// The thread count once it has held still for 150 ms (at most 3 s): a thread that has just
// been joined can take a moment to leave /proc.
int SettledThreadCount();

// Threads of the process before and after a sweep.
struct SweepThreads {
    int before = 0;
    int after = 0;
};

// Runs check(fault, delivers) once for a plain answer, which starts what the process keeps
// for good (a sanitizer's helper, a library's threads), then for every fault that ends on
// its own and every stalling one (which never delivers), until a check returns false. The
// threads are counted, once settled, after the first check and after the last.
SweepThreads SweepHostFaults(
    const std::function<bool(FaultServer::Fault fault, bool delivers)>& check);

// Measures the longest gap between the ticks of a 10 ms timer while the event loop turns:
// how long the interface thread was kept from its events.
class LoopWatch {
public:
    LoopWatch() {
        since_.start();
        QObject::connect(&tick_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, since_.restart()); });
        tick_.start(10);
    }
    qint64 longestGapMs() const { return longest_; }

private:
    QElapsedTimer since_;
    QTimer tick_;
    qint64 longest_ = 0;
};

}  // namespace velmora::testing
