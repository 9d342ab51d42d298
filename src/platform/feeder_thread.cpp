/*
 * Runs a caller's pass on a worker thread that sleeps between passes on a condition variable,
 * which Nudge and Stop signal. running_ and nudged_ are guarded by lock_, which is let go while
 * the pass runs, so a pass can call Nudge.
 */
#include "platform/feeder_thread.h"

#include "platform/thread_priority.h"

namespace platform {

void FeederThread::Start(std::chrono::milliseconds period, std::function<void()> pass) {
    StartUntilIdle(period, [pass = std::move(pass)] {
        pass();
        return true;
    });
}

void FeederThread::StartUntilIdle(std::chrono::milliseconds period, std::function<bool()> pass) {
    std::lock_guard guard(lock_);
    if (running_) {
        return;
    }
    running_ = true;
    thread_ = std::thread([this, period, pass = std::move(pass)] {
        // Without the privilege for it the thread runs at the ordinary priority.
        RaiseCurrentThreadPriority();
        std::unique_lock guard(lock_);
        while (running_) {
            guard.unlock();
            const bool busy = pass();
            guard.lock();
            if (busy) {
                // A nudge made during the pass has already set nudged_, so the predicate holds at
                // once and the next pass follows without sleeping.
                wake_.wait_for(guard, period, [this] { return !running_ || nudged_; });
            } else {
                wake_.wait(guard, [this] { return !running_ || nudged_; });
            }
            nudged_ = false;
        }
    });
}

void FeederThread::Nudge() {
    {
        std::lock_guard guard(lock_);
        nudged_ = true;
    }
    wake_.notify_all();
}

void FeederThread::Stop() {
    {
        std::lock_guard guard(lock_);
        running_ = false;
    }
    wake_.notify_all();
    // Joined with lock_ free, since the worker must retake it to see running_ cleared.
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace platform
