// The grid item of a graphic effect: sorts the effect's sprite among the world objects by the
// effect's current tile and draws it at the effect's screen point, turned, hued and blended.
#pragma once

#include <cstdint>

#include "gfx/world/draw_object.h"

class CMissileGump;

class CEffectDrawItem : public CDrawObject {
public:
    // At the tile, not yet in the grid.
    CEffectDrawItem(CMissileGump* owner, int32_t x, int32_t y, int32_t z);
    // Leaves the grid and clears the owner's pointer to it.
    ~CEffectDrawItem() override;

    void Draw(const Rect& clip) override;
    void GetScreenBounds() override;
    bool IsEffect() const override { return true; }
    uint32_t GetTileFlags() const override { return 0x4; }

    // Sets the base tile from the exact tile position and re-enters the grid (a redraw).
    void MoveToTile();

    CMissileGump* owner = nullptr;
    double tileX = 0, tileY = 0, tileZ = 0;
    double stepX = 0, stepY = 0, stepZ = 0;
};

// Draws static art with its top-left at the rectangle's (world pixels) minus the scroll, clipped,
// hued and blended as an effect asks (effects on mobiles).
void DrawEffectArt(uint16_t graphic, uint8_t angle, const Rect& rect, const Rect& clip,
                   uint32_t hue, uint32_t renderMode);
