/*
 * Runs each look-up on its own thread and keeps only the newest one's results. start cancels older
 * jobs and advances current_, then gives the worker a Ticket carrying that id. A worker's posted
 * calls queue under a mutex, and runHandedBack runs them on the runner's thread only while their
 * id still equals current_. Finished threads are joined lazily by reap at the next start, and the
 * destructor joins every one.
 */
#include "dictionary/lookup_runner.h"

#include <QMetaObject>
#include <system_error>

namespace velmora {

LookupRunner::~LookupRunner() {
    // All flags are set before any join, so the threads wind down together rather than one after
    // another.
    for (Job& job : jobs_) job.cancel->store(true, std::memory_order_release);
    for (Job& job : jobs_) {
        if (job.thread.joinable()) job.thread.join();
    }
}

void LookupRunner::Ticket::post(std::function<void()> f) const {
    {
        const std::lock_guard lock(runner_->handedBackMutex_);
        runner_->handedBack_.emplace_back(id_, std::move(f));
    }
    // Queued on the runner: a runner destroyed meanwhile has joined this thread first, and
    // its pending calls go with it.
    QMetaObject::invokeMethod(runner_, "runHandedBack", Qt::QueuedConnection);
}

void LookupRunner::runHandedBack() {
    std::vector<std::pair<quint64, std::function<void()>>> calls;
    {
        const std::lock_guard lock(handedBackMutex_);
        calls.swap(handedBack_);
    }
    for (auto& [id, f] : calls) {
        // A call may start a newer look-up: the check is made call by call.
        if (current_ == id) f();
    }
}

bool LookupRunner::start(Work work) {
    // Joins only threads already marked done, so the interface thread never blocks here.
    reap();
    cancel();
    Ticket ticket;
    ticket.runner_ = this;
    // cancel has already advanced current_, so with current_ at 3 this ticket gets 5.
    ticket.id_ = ++current_;
    ticket.cancel_ = std::make_shared<std::atomic<bool>>(false);
    auto done = std::make_shared<std::atomic<bool>>(false);
    try {
        std::thread thread([ticket, done, work = std::move(work)] {
            work(ticket);
            done->store(true, std::memory_order_release);
        });
        jobs_.push_back({std::move(thread), ticket.cancel_, std::move(done)});
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void LookupRunner::cancel() {
    ++current_;
    for (Job& job : jobs_) job.cancel->store(true, std::memory_order_release);
}

bool LookupRunner::running() const {
    for (const Job& job : jobs_) {
        if (!job.done->load(std::memory_order_acquire)) return true;
    }
    return false;
}

void LookupRunner::reap() {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->done->load(std::memory_order_acquire)) {
            it->thread.join();
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace velmora
