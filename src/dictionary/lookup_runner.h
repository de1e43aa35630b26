#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora {

// Runs look-ups on worker threads, one thread per look-up, and hands what they show back to
// the thread that owns the runner (the interface thread). The newest look-up wins: starting
// one cancels those before it, and whatever they hand back afterwards is dropped, so their
// results never mix into the newer one's. Destroying the runner cancels and joins every
// thread.
class LookupRunner : public QObject {
    Q_OBJECT
public:
    explicit LookupRunner(QObject* parent = nullptr) : QObject(parent) {}
    ~LookupRunner() override;
    LookupRunner(const LookupRunner&) = delete;
    LookupRunner& operator=(const LookupRunner&) = delete;

    // What a worker holds of its look-up.
    class Ticket {
    public:
        // Set once a newer look-up has started or the runner is going: the work may stop.
        const std::atomic<bool>* cancelFlag() const { return cancel_.get(); }
        bool cancelled() const { return cancel_->load(std::memory_order_acquire); }
        // Runs f on the runner's thread, in the order of the calls, unless a newer look-up
        // has started by the time it would run.
        void post(std::function<void()> f) const;

    private:
        friend class LookupRunner;
        LookupRunner* runner_ = nullptr;
        quint64 id_ = 0;
        std::shared_ptr<std::atomic<bool>> cancel_;
    };
    using Work = std::function<void(const Ticket&)>;

    // Starts a look-up on a new thread; false when no thread can be started.
    bool start(Work work);
    // Drops the look-up under way: its thread is cancelled, its results go nowhere.
    void cancel();
    // Whether any worker thread has not finished yet.
    bool running() const;

private:
    // Runs the calls handed back so far, in order, dropping those of older look-ups.
    Q_INVOKABLE void runHandedBack();

    struct Job {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> cancel;
        std::shared_ptr<std::atomic<bool>> done;
    };
    // Joins the threads that have finished.
    void reap();

    std::vector<Job> jobs_;
    quint64 current_ = 0;
    // Calls handed back by workers, with the look-up each belongs to. They pass through this
    // queue under a standard mutex rather than inside queued functors, so that every thread
    // checker sees the hand-over ordered (Qt's own queue lock is invisible to them).
    std::mutex handedBackMutex_;
    std::vector<std::pair<quint64, std::function<void()>>> handedBack_;
};

}  // namespace velmora
