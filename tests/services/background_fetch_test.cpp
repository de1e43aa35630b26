/*
 * Tests BackgroundFetch against a loopback HTTP server. The tests check that only one fetch runs
 * at a time, that the body arrives through finished on the application's thread, and that a
 * failure arrives as no body. They also check that cancel or destroying the object ends a fetch
 * with no answer at all. Answers come through the event loop, so the tests pump it while they
 * wait.
 */
#include "services/background_fetch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <chrono>
#include <thread>

#include "support/loopback_server.h"

using namespace velmora;
using velmora::testing::LoopbackServer;

namespace {

// Runs the event loop until done() or a few seconds have passed.
template <typename Done>
bool Pump(Done done) {
    // Gives up after 10 s; done() is asked once more at the end so a condition met on the last
    // pass still counts.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace

TEST(BackgroundFetch, DeliversTheBodyOnTheOwnersThread) {
    LoopbackServer server;
    server.server().Get("/page", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello", "text/plain");
    });
    BackgroundFetch fetch;
    // The outer optional stays empty until an answer arrives; an empty inner optional is a failed
    // fetch.
    std::optional<std::optional<QByteArray>> answer;
    QObject::connect(
        &fetch, &BackgroundFetch::finished, [&](const std::optional<QByteArray>& body) {
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            answer = body;
        });
    ASSERT_TRUE(fetch.start(server.url("/page"), 1024));
    EXPECT_TRUE(fetch.running());
    EXPECT_FALSE(fetch.start(server.url("/page"), 1024));  // one at a time
    ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, QByteArray("hello"));
    EXPECT_FALSE(fetch.running());

    // Failures arrive as no body; the object can fetch again.
    answer.reset();
    // No handler serves /missing, so the server's error reply must arrive as an empty body.
    ASSERT_TRUE(fetch.start(server.url("/missing"), 1024));
    ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value());
}

TEST(BackgroundFetch, CancelAndDestroyEndAFetchWithoutAnAnswer) {
    LoopbackServer server;
    server.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("late", "text/plain");
    });
    int answers = 0;
    {
        BackgroundFetch fetch;
        QObject::connect(&fetch, &BackgroundFetch::finished, [&] { ++answers; });
        ASSERT_TRUE(fetch.start(server.url("/slow"), 1024));
        // Cancel takes effect at once: running() is false and a new start is accepted straight
        // away.
        fetch.cancel();
        EXPECT_FALSE(fetch.running());
        ASSERT_TRUE(fetch.start(server.url("/slow"), 1024));
    }  // destroyed while the second fetch waits
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(answers, 0);
}
