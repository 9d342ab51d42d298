/*
 * Holds one process-wide record of held keys, pointer position and double-click time. Each
 * function takes the same mutex for its whole body, so reports and queries may come from different
 * threads.
 */
#include "platform/input_state.h"

#include <bitset>
#include <mutex>

namespace platform {

namespace {

constexpr uint32_t kDefaultDoubleClickMs = 500;

struct InputState {
    std::mutex mutex;
    std::bitset<256> keys;
    int32_t pointerX = 0;
    int32_t pointerY = 0;
    uint32_t doubleClickMs = kDefaultDoubleClickMs;
};

InputState g_input;

}  // namespace

bool IsKeyDown(uint32_t virtualKey) {
    std::lock_guard lock(g_input.mutex);
    // The range test must come first, because bitset::test throws for an index of 256 or more;
    // such codes read as not held.
    return virtualKey < 256 && g_input.keys.test(virtualKey);
}

void SetKeyDown(uint32_t virtualKey, bool down) {
    std::lock_guard lock(g_input.mutex);
    if (virtualKey < 256) {
        g_input.keys.set(virtualKey, down);
    }
}

void ResetInputState() {
    std::lock_guard lock(g_input.mutex);
    g_input.keys.reset();
    g_input.pointerX = 0;
    g_input.pointerY = 0;
    g_input.doubleClickMs = kDefaultDoubleClickMs;
}

void GetPointerPosition(int32_t& x, int32_t& y) {
    // Both coordinates are copied under one lock, so a caller cannot get x from one move and y
    // from another.
    std::lock_guard lock(g_input.mutex);
    x = g_input.pointerX;
    y = g_input.pointerY;
}

void SetPointerPosition(int32_t x, int32_t y) {
    std::lock_guard lock(g_input.mutex);
    g_input.pointerX = x;
    g_input.pointerY = y;
}

uint32_t GetDoubleClickTime() {
    std::lock_guard lock(g_input.mutex);
    return g_input.doubleClickMs;
}

void SetDoubleClickTime(uint32_t ms) {
    std::lock_guard lock(g_input.mutex);
    g_input.doubleClickMs = ms;
}

}  // namespace platform
