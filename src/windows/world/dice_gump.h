// CDiceGump: a draggable row of dice drawn from gump arts. Activating it rolls them, unless its
// owner (the mahjong table) replaced the roll with a request of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "windows/character/icons/icon_gump.h"

class CDiceGump : public CIconGump {
public:
    using RollAction = std::function<void(CDiceGump&)>;

    // All faces 1; activation rolls.
    CDiceGump(int32_t x, int32_t y, int32_t count);

    // Each die a pseudo-random face 1 to 6, drawn.
    static void Roll(CDiceGump& dice);
    // Ignored for an index past the last die; redraws when asked.
    void SetDieValue(int32_t index, int32_t value, bool redraw);
    void Redraw();

    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void Activate(int32_t x, int32_t y) override;

    RollAction rollAction;
    int32_t count = 0;
    std::vector<int32_t> values;
};
