// Land cells as draw objects: a flat land tile, and a land tile drawn as a texture stretched
// over its four corner heights. Both come from their own block pools and go back to them.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/world/draw_object.h"

class CLandTile : public CDrawObject {
public:
    void Destroy() override;
    void Draw(const Rect& clip) override;
    void GetScreenBounds() override;
    bool IsLand() const override;
    void InsertIntoGrid() override;
    // Under the land surface: hidden above the under-land limit.
    bool IsHidden() override;
    // Sets the graphic (the 15-bit land id) and the position.
    void Setup(uint32_t landId, int16_t px, int16_t py, int8_t pz);

    uint16_t landGraphic = 0;
};

class CStretchedLandTile : public CDrawObject {
public:
    void Destroy() override;
    void Draw(const Rect& clip) override;
    void GetScreenBounds() override;
    bool IsLand() const override;
    bool IsStretchedLand() const override;
    void InsertIntoGrid() override;
    // Under the land surface: hidden when the highest corners of both triangles are above the
    // under-land limit.
    bool IsHidden() override;
    // The average height along the diagonal the tile is split on.
    int32_t GetSurfaceZ() const override;
    // The lowest corner.
    int32_t GetMinZ() const override;
    // The height of corner 0..3; z for any other point.
    int32_t GetZAtPoint(int32_t point) const override;
    // Also stores the corner heights, in the order (x, y), (x+1, y), (x+1, y+1), (x, y+1), and
    // the steep flag, the corner lights from the surface around the tile, and the split.
    void Setup(uint32_t landId, int16_t px, int16_t py, int8_t pz, const std::array<int8_t, 4>& c);

    uint16_t landGraphic = 0;
    std::array<int8_t, 4> corners{};
    // The third corner at least 11 above the first.
    uint8_t steep = 0;
    // Light 0..15 of each corner.
    std::array<int32_t, 4> cornerLight{};
    // Corner indexes of the two triangles and the highest corner of each.
    std::array<int32_t, 3> firstTriangle{};
    std::array<int32_t, 3> secondTriangle{};
    int32_t firstTopCorner = 0;
    int32_t secondTopCorner = 0;
};

// True when the tile is split along the corner 0-2 diagonal: |c1 - c3| >= |c0 - c2|.
bool UseTopBottomDiagonal(const std::array<int8_t, 4>& corners);
// Take a land object from its pool.
CLandTile* CreateLandTile(uint32_t landId, int16_t x, int16_t y, int8_t z);
CStretchedLandTile* CreateStretchedLandTile(uint32_t landId, int16_t x, int16_t y, int8_t z,
                                            const std::array<int8_t, 4>& corners);
// Live objects of the two land pools.
uint32_t GetLandTilesLive();
