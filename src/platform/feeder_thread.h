// A thread that feeds sound: it runs one pass every period, at a raised priority when the
// system grants one, until it is stopped (at once, not at the end of a period).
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
    // Waits for the pass under way, if any, to end.
    void Stop();

private:
    std::mutex lock_;
    std::condition_variable wake_;
    bool running_ = false;
    std::thread thread_;
};

}  // namespace platform
