#include "platform/feeder_thread.h"

#include "platform/thread_priority.h"

namespace platform {

void FeederThread::Start(std::chrono::milliseconds period, std::function<void()> pass) {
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
            pass();
            guard.lock();
            wake_.wait_for(guard, period, [this] { return !running_; });
        }
    });
}

void FeederThread::Stop() {
    {
        std::lock_guard guard(lock_);
        running_ = false;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace platform
