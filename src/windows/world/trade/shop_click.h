// The click timing the shop and the bill share: a press, a second press within the
// double-click time, a move of more than 4 pixels that turns the press into a drag, and the
// hover update that settles a single click.
#pragma once

#include <cstdint>

struct ShopClick {
    enum class Settled { None, SingleClick, Held };

    // A press at a local point.
    void Press(int32_t x, int32_t y);
    // A move while held: true once it has gone far enough to be a drag.
    bool Move(int32_t x, int32_t y);
    // A release: true when it ends a double click.
    bool Release();
    // The hover update: a first press older than the double-click time settles.
    Settled Hover();

    int32_t pressX = 0;
    int32_t pressY = 0;
    bool held = false;
    bool moved = false;
    // 0 none, 1 after a first press, 2 after a second press in time.
    int32_t stage = 0;
    uint32_t firstPressTick = 0;
};
