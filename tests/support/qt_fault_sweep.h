#pragma once

#include <QtTest>

#include "support/fault_sweep.h"

namespace velmora::testing {

// SweepHostFaults for a QtTest slot: each fault is named in the log, and the sweep stops at
// the first failed check.
template <class Check>
SweepThreads SweepHostFaultsQt(Check check) {
    return SweepHostFaults([&check](FaultServer::Fault fault, bool delivers) {
        qInfo("%s", FaultServer::Name(fault));
        check(fault, delivers);
        return !QTest::currentTestFailed();
    });
}

}  // namespace velmora::testing
