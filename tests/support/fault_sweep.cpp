/*
 * Counts this process's threads through /proc and runs a caller's check across the host faults. A
 * settled thread count is taken before and after the sweep, so a test can see whether the faults
 * leave threads behind.
 */
#include "support/fault_sweep.h"

#include <QDir>
#include <chrono>
#include <thread>

namespace velmora::testing {

int ThreadCount() {
    return static_cast<int>(
        QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

int SettledThreadCount() {
    int last = ThreadCount();
    int still = 0;
    for (int i = 0; i < 60 && still < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int now = ThreadCount();
        still = now == last ? still + 1 : 0;
        last = now;
    }
    return last;
}

SweepThreads SweepHostFaults(const std::function<bool(FaultServer::Fault, bool)>& check) {
    SweepThreads threads;
    // If the warm-up check fails, both counts stay 0. Otherwise the threads it starts are already
    // in the first count.
    if (!check(FaultServer::Fault::Answer, true)) return threads;
    threads.before = SettledThreadCount();
    bool going = true;
    for (const EndingFault& c : kEndingFaults) {
        if (going) going = check(c.fault, c.delivers);
    }
    for (const FaultServer::Fault fault : kStallingFaults) {
        if (going) going = check(fault, false);
    }
    threads.after = SettledThreadCount();
    return threads;
}

}  // namespace velmora::testing
