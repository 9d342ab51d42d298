// The designer's virtual floor tile: a translucent placeholder on an interior cell of an upper
// floor, showing the player where that floor's pieces go.
#pragma once

#include <cstdint>

#include "world/objects/static_item.h"

class CHouseDesignItem : public CStaticItem {
public:
    static constexpr uint16_t kGraphic = 1174;

    // Placed in the world at once, drawn in the hue.
    CHouseDesignItem(int32_t x, int32_t y, int32_t z, uint16_t hue);
    ~CHouseDesignItem() override = default;
    // Drawn translucent: its tile record carries the translucent flag while it draws.
    void Draw(const Rect& clip) override;
};
