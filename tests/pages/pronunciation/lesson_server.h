/*
 * Test helpers for lesson downloads. LessonMovie builds a small compressed movie, and LessonServer
 * serves it on a loopback port under /pinyinflash/<name>.swf. A test sets the Answer for each name
 * with answer(). Each request then adds to that name's count and is served that answer, or
 * NotFound for a name never set. One mutex guards the answer table, the request counts and the
 * released flag, so a test can change answers while requests are handled. The destructor wakes
 * stalled requests before the loopback server is torn down.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/loopback_server.h"
#include "support/swf_fixture.h"

namespace velmora::testing {

// A small lesson movie: one square, and a sound started in its first frame when asked.
inline QByteArray LessonMovie(bool withSound = false) {
    namespace s = velmora::testing::swf;
    // A rectangle shape with id 1 is placed at depth 1. With a sound, id 2 is defined and started,
    // so its tags come before the first ShowFrame.
    QList<QByteArray> tags = {s::RectShape(1, 3, 200, 200, 1600, 1600, {23, 133, 130, 255}),
                              s::PlaceObject2({.depth = 1, .id = 1})};
    if (withSound) {
        tags << s::DefineSound(2, 2, QByteArray(64, '\x11'), 2, false, 576) << s::StartSound(2);
    }
    // Twenty frames at a rate of 20 make a movie one second long.
    for (int i = 0; i < 20; ++i) tags << s::ShowFrame();
    return s::Movie(tags, {.width = 120, .height = 80, .frameRate = 20, .compressed = true});
}

// The flash host on a loopback port: what each lesson path answers, and how often it was
// asked. A stalled answer waits until the server goes (or ten seconds).
class LessonServer {
public:
    enum class Answer { Lesson, Slow, NotFound, Html, Truncated, Huge, Stall };

    LessonServer() {
        server_.server().Get(R"(/pinyinflash/(.+)\.swf)",
                             [this](const httplib::Request& req, httplib::Response& res) {
                                 // matches[1] is the name captured by the route's pattern, without
                                 // the .swf suffix.
                                 const QString name = QString::fromStdString(req.matches[1]);
                                 Answer answer;
                                 {
                                     // The count and the answer are read under the lock, but serve
                                     // runs after it is released, because Stall waits on the same
                                     // mutex.
                                     const std::lock_guard lock(mutex_);
                                     ++requests_[name];
                                     answer = answers_.value(name, Answer::NotFound);
                                 }
                                 serve(answer, res);
                             });
    }
    ~LessonServer() {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        // Setting released_ under the lock and then notifying all waiters wakes every Stall
        // request, so each answers and the loopback server can close.
        release_.notify_all();
    }

    void answer(const QString& name, Answer a) {
        const std::lock_guard lock(mutex_);
        answers_[name] = a;
    }
    int requests(const QString& name) const {
        const std::lock_guard lock(mutex_);
        return requests_.value(name);
    }
    // Tests append /pinyinflash/<name>.swf to this base address.
    QString base() const { return server_.base(); }

    // The lesson served for Answer::Lesson.
    QByteArray lesson = LessonMovie();

private:
    void serve(Answer answer, httplib::Response& res) {
        switch (answer) {
            case Answer::Lesson:
                res.set_content(lesson.toStdString(), "application/x-shockwave-flash");
                break;
            case Answer::Slow:
                // Slow waits 400 ms and then sends the whole lesson.
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                res.set_content(lesson.toStdString(), "application/x-shockwave-flash");
                break;
            case Answer::NotFound:
                res.status = 404;
                res.set_content("<html><body>Not Found</body></html>", "text/html");
                break;
            case Answer::Html:
                res.set_content("<html><body>Welcome to our site</body></html>", "text/html");
                break;
            case Answer::Truncated: {
                // Claims the whole lesson, sends half of it and hangs up.
                const std::string half = lesson.left(lesson.size() / 2).toStdString();
                res.set_content_provider(static_cast<size_t>(lesson.size()),
                                         "application/x-shockwave-flash",
                                         [half](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset >= half.size()) return false;
                                             sink.write(half.data() + offset, half.size() - offset);
                                             return true;
                                         });
                break;
            }
            case Answer::Huge: {
                // 100 MB behind an SWF signature, sent as it is read, without a length.
                res.set_chunked_content_provider(
                    "application/x-shockwave-flash",
                    [head = lesson](size_t offset, httplib::DataSink& sink) {
                        // 100u << 20 is 100 MiB; 64 KiB chunks are written until the offset
                        // reaches it, and done() then ends the chunked body.
                        constexpr size_t kTotal = 100u << 20;
                        if (offset >= kTotal) {
                            sink.done();
                            return true;
                        }
                        std::string chunk(64 * 1024, 'x');
                        // Only the first chunk begins with the lesson bytes, so the stream starts
                        // like a movie and goes on with filler.
                        if (offset == 0)
                            chunk.replace(0, static_cast<size_t>(head.size()), head.toStdString());
                        return sink.write(chunk.data(), chunk.size());
                    });
                break;
            }
            case Answer::Stall: {
                std::unique_lock lock(mutex_);
                // wait_for returns once released_ is true or ten seconds pass, and the whole
                // lesson is sent in either case.
                release_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
                res.set_content(lesson.toStdString(), "application/x-shockwave-flash");
                break;
            }
        }
    }

    // It is mutable so that the const requests() can lock it.
    mutable std::mutex mutex_;
    std::condition_variable release_;
    bool released_ = false;
    // A name with no entry here is answered with NotFound.
    QHash<QString, Answer> answers_;
    QHash<QString, int> requests_;
    LoopbackServer server_;  // last: it goes first, while the answers are still there
};

}  // namespace velmora::testing
