/*
 * Hands out screen cells for minimized windows and remembers the taken ones in one shared list.
 * Finding a free cell also takes it, so a caller must release it later and must not take it again.
 */
#include "gump/core/minimized_slots.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "gfx/draw/back_buffer.h"

namespace {

std::vector<std::pair<int32_t, int32_t>> g_taken;

}  // namespace

bool IsMinimizedSlotTaken(int32_t x, int32_t y) {
    return std::find(g_taken.begin(), g_taken.end(), std::pair{x, y}) != g_taken.end();
}

bool FindFreeMinimizedSlot(int32_t& x, int32_t& y) {
    int32_t w = GetScreenWidth(), h = GetScreenHeight();
    if (w - 112 <= 16) {
        return false;
    }
    // On a 640 x 480 screen cx runs 16 to 496 and cy 16 to 336, which gives 6 columns of 6 cells.
    for (int32_t cx = 16; cx < w - 112; cx += 96) {
        for (int32_t cy = 16; cy < h - 80; cy += 64) {
            if (!IsMinimizedSlotTaken(cx, cy)) {
                g_taken.emplace_back(cx, cy);
                x = cx;
                y = cy;
                return true;
            }
        }
    }
    return false;
}

bool TakeMinimizedSlot(int32_t x, int32_t y) {
    if (IsMinimizedSlotTaken(x, y)) {
        return false;
    }
    g_taken.emplace_back(x, y);
    return true;
}

void ReleaseMinimizedSlot(int32_t x, int32_t y) {
    auto it = std::find(g_taken.begin(), g_taken.end(), std::pair{x, y});
    if (it != g_taken.end()) {
        g_taken.erase(it);
    }
}

void ResetMinimizedSlots() {
    g_taken.clear();
}
