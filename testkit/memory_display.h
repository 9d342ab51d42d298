// A display that keeps what it is shown: each presented frame as its linear 16-bit picture,
// the full-screen modes asked for, and a list of modes to refuse.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/display.h"

namespace testkit {

class MemoryDisplay : public platform::Display {
public:
    bool Present(const platform::Frame16& frame) override;
    bool SetFullScreenMode(int32_t width, int32_t height) override;
    void LeaveFullScreen() override { fullScreen_ = false; }
    bool IsFullScreen() const override { return fullScreen_; }
    void SetVsync(bool on) override { vsync = on; }
    void OnDeviceReset() override {}

    std::vector<std::pair<int32_t, int32_t>> refusedModes;
    std::vector<std::pair<int32_t, int32_t>> modesAsked;
    bool vsync = false;
    int frames = 0;
    platform::Frame16 last;
    std::vector<uint16_t> picture;  // picture[k] = frame pixel k

private:
    bool fullScreen_ = false;
};

}  // namespace testkit
