// A clock that moves only when a test says so; Sleep advances it instead of waiting.
#pragma once

#include "platform/clock.h"

namespace testkit {

class ManualClock final : public platform::Clock {
public:
    explicit ManualClock(uint32_t tick = 0, int64_t wall = 1'700'000'000)
        : tick_(tick), wallMs_(wall * 1000) {
        platform::SetClock(this);
    }
    ~ManualClock() override { platform::SetClock(nullptr); }

    uint32_t TickMs() override { return tick_; }
    int64_t WallSeconds() override { return wallMs_ / 1000; }
    void Sleep(uint32_t ms) override { Advance(ms); }

    void Advance(uint32_t ms) {
        tick_ += ms;
        wallMs_ += ms;
    }
    void SetTick(uint32_t tick) { tick_ = tick; }

private:
    uint32_t tick_;
    int64_t wallMs_;
};

}  // namespace testkit
