/*
 * Supplies the real clock and an atomic pointer to the clock in use, which can be swapped while
 * other threads read it.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

class SystemClock final : public Clock {
public:
    uint32_t TickMs() override {
        // The steady clock keeps ticks from jumping when the system time is changed.
        auto now = std::chrono::steady_clock::now().time_since_epoch();
        // The cast keeps the low 32 bits, so the tick wraps after about 49.7 days.
        return static_cast<uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
    int64_t WallSeconds() override {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::seconds>(now).count();
    }
    void Sleep(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

SystemClock g_systemClock;
std::atomic<Clock*> g_clock{&g_systemClock};

}  // namespace

Clock& GetClock() {
    return *g_clock.load(std::memory_order_acquire);
}

void SetClock(Clock* clock) {
    g_clock.store(clock ? clock : &g_systemClock, std::memory_order_release);
}

std::string FormatAscTime(int64_t wallSeconds) {
    ::tzset();
    const auto seconds = static_cast<std::time_t>(wallSeconds);
    std::tm local{};
    char text[64] = {};
    // On failure the result is still a line break, so the text ends its line either way.
    if (!::localtime_r(&seconds, &local) || !::asctime_r(&local, text)) {
        return "\n";
    }
    return text;
}

}  // namespace platform
