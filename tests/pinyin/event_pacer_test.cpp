/*
 * Checks QtEventPacer with real Qt timers and queued calls. wait serves a due timer before
 * returning true, a wait begun inside another ends first, and processPendingEvents runs a call
 * that is already queued.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "pinyin/event_pacer.h"

namespace velmora {
namespace {

TEST(QtEventPacer, ServesEventsWhileItWaits) {
    QtEventPacer pacer;
    QStringList log;
    QTimer::singleShot(5, [&] { log << "timer"; });
    EXPECT_TRUE(pacer.wait(40));
    log << "returned";
    EXPECT_EQ(log, QStringList({"timer", "returned"}));
}

TEST(QtEventPacer, AWaitStartedInsideAWaitEndsFirst) {
    QtEventPacer pacer;
    QStringList log;
    QTimer::singleShot(5, [&] {
        log << "inner starts";
        EXPECT_TRUE(pacer.wait(60));
        log << "inner ends";
    });
    // The outer 20 ms deadline passes while the inner 60 ms wait runs, yet the outer wait returns
    // only after the inner one unwinds.
    EXPECT_TRUE(pacer.wait(20));
    log << "outer ends";
    EXPECT_EQ(log, QStringList({"inner starts", "inner ends", "outer ends"}));
}

TEST(QtEventPacer, RunsPendingEventsOnce) {
    QtEventPacer pacer;
    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
    pacer.processPendingEvents();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace velmora
