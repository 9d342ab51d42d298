// The course map window of a map item: the map art of the shown area with the item's pins.
#pragma once

#include <array>
#include <cstdint>

#include "gump/core/gump.h"

class CCourseGump : public CGump {
public:
    // The bounds are the shown area's world rectangle (left, top, right, bottom).
    CCourseGump(int32_t x, int32_t y, int32_t gumpArtId, CItem* mapItem,
                const std::array<uint16_t, 4>& bounds, int32_t width, int32_t height);
    bool IsCourseGump() const override { return true; }

    int32_t gumpArtId = 0;
    std::array<uint16_t, 4> worldBounds{};
};
