// The course map window of a map item: the map picture with its pins, which the player may
// edit while the server allows it.
#pragma once

#include <array>
#include <cstdint>

#include "gump/core/gump.h"

class CMapItem;

class CCourseGump : public CGump {
public:
    // The map of the world rectangle (left, top)-(right, bottom) drawn from the gump art at the
    // window's width and height.
    CCourseGump(int32_t x, int32_t y, int32_t gumpId, CMapItem* map, int32_t left, int32_t top,
                int32_t right, int32_t bottom, int32_t width, int32_t height);
    ~CCourseGump() override;
    bool IsCourseGump() const override { return true; }

    // Draws the map picture and its pins again.
    void RenderMap();
    // Pin editing on or off: the edit flag, the edit button's checked art (centred across the
    // window) and the editing controls follow.
    void SetEditMode(bool on);

    CMapItem* map = nullptr;
    int32_t gumpId = 0;
    bool editing = false;
    int32_t renders = 0;
    // The shown area's world rectangle: left, top, right, bottom.
    std::array<int32_t, 4> worldBounds{};
};
