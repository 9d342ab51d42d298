// Where a walking mobile is drawn between its cells: the player moves with the view's
// smooth-walk scroll, every other mobile by its own walking offsets.
#pragma once

#include <cstdint>

class CMobile;

struct WalkOffset {
    int32_t x = 0;
    int32_t y = 0;
};

// The offset (world pixels) added to the screen place of the mobile's cell and drawn height.
WalkOffset GetWalkDrawOffset(const CMobile& mobile);
