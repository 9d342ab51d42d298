/*
 * Tells single clicks, double clicks and drags apart by a stage that presses raise and that a
 * drag, a finished double click or a settled hover clears. A double click is reported by the
 * release after the second press, a single click by Hover.
 */
#include "windows/world/trade/shop_click.h"

#include <cstdlib>

#include "platform/clock.h"
#include "platform/input_state.h"

namespace {
constexpr int32_t kMoveThreshold = 4;
}  // namespace

void ShopClick::Press(int32_t x, int32_t y) {
    pressX = x;
    pressY = y;
    held = true;
    if (stage == 1) {
        stage = 2;
    } else {
        stage = 1;
        firstPressTick = platform::GetTickCount();
    }
}

bool ShopClick::Move(int32_t x, int32_t y) {
    if (std::abs(x - pressX) > kMoveThreshold || std::abs(y - pressY) > kMoveThreshold) {
        moved = true;
        stage = 0;
    }
    return moved;
}

bool ShopClick::Release() {
    held = false;
    if (moved) {
        moved = false;
        stage = 0;
        return false;
    }
    if (stage == 2) {
        stage = 0;
        return true;
    }
    return false;
}

ShopClick::Settled ShopClick::Hover() {
    if (stage != 1 || platform::GetTickCount() - firstPressTick <= platform::GetDoubleClickTime()) {
        return Settled::None;
    }
    stage = 0;
    if (held) {
        // A long hold counts as a move, so the release that follows clears it and reports no
        // double click.
        moved = true;
        return Settled::Held;
    }
    return Settled::SingleClick;
}
