// A thread that feeds sound: it runs one pass every period, at a raised priority when the
// system grants one, until it is stopped (at once, not at the end of a period). A feeder whose
// pass says it has nothing to feed sleeps until it is nudged instead of waking every period.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class FeederThread {
public:
    FeederThread() = default;
    ~FeederThread() { Stop(); }
    FeederThread(const FeederThread&) = delete;
    FeederThread& operator=(const FeederThread&) = delete;

    // Starts the passes; a thread already running is left as it is.
    void Start(std::chrono::milliseconds period, std::function<void()> pass);
    // The same with a pass that returns whether it has more to feed: after a pass that returns
    // false the next one waits for Nudge (or Stop) rather than for the period.
    void StartUntilIdle(std::chrono::milliseconds period, std::function<bool()> pass);
    // Ends an idle wait (or the current period's) at once: there is something to feed.
    void Nudge();
    // Waits for the pass under way, if any, to end.
    void Stop();

private:
    std::mutex lock_;
    std::condition_variable wake_;
    bool running_ = false;
    bool nudged_ = false;
    std::thread thread_;
};

}  // namespace platform
