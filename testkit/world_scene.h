// A synthetic facet drawn through the real world view: a data set of land art, two textures
// (64 and 128 wide) and tile data, land tiles with slopes over a height field, statics of
// several heights (tall ones reaching over the cells in front), roofs and foliage, in a grid
// centred on one tile, and a back buffer of the view's size. Statics are test draw objects that
// blit their own run-length art, so that the picture depends only on the grid, the dirty
// rectangles and the circular buffer. Everything is undone when the scene goes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/world/draw_object.h"
#include "testkit/data_dir.h"

namespace testkit {

// Land graphics of the scene's data set.
inline constexpr uint16_t kSceneGrass = 3;  // flat art
inline constexpr uint16_t kSceneRock = 4;   // texture 1 (64x64)
inline constexpr uint16_t kSceneSand = 5;   // texture 2 (128x128)
// Static art ids: heights 20, 44, 90 and 150 pixels.
inline constexpr uint16_t kSceneStaticArt[4] = {10, 11, 12, 13};
inline constexpr uint16_t kSceneRoofGraphic = 600;     // tile flag 0x10000000
inline constexpr uint16_t kSceneFoliageGraphic = 601;  // tile flag 0x20000

// A static that blits its art with its foot at the bottom of its cell's diamond.
class CSceneStatic : public CDrawObject {
public:
    CSceneStatic(int16_t px, int16_t py, int16_t pz, int32_t artIndex);
    void Draw(const Rect& clip) override;
    void GetScreenBounds() override;
    // Statics stay when their cell is cleared.
    bool ReleaseWithCell() const override { return false; }

    int32_t artIndex = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class WorldScene {
public:
    static constexpr int16_t kCentreX = 100;
    static constexpr int16_t kCentreY = 100;

    // The view (640x480 or 800x600) with its back buffer, the data set, the grid centred.
    explicit WorldScene(int32_t viewWidth = 640, int32_t viewHeight = 480);
    ~WorldScene();
    WorldScene(const WorldScene&) = delete;
    WorldScene& operator=(const WorldScene&) = delete;

    // Land in every cell of the grid window (flat, or sloped and textured where the height
    // field rises), and `perCell` statics in each, `tallPercent` of them tall.
    void BuildFacet(uint32_t seed, int32_t perCell, int32_t tallPercent);
    // A static of the given art index at a tile, inserted into the grid.
    CSceneStatic* AddStatic(int16_t x, int16_t y, int16_t z, int32_t artIndex);
    // Moves a scene object to another tile through the grid.
    void Move(CDrawObject* object, int16_t x, int16_t y, int16_t z);
    // Scrolls the view by (dx, dy) screen pixels, the world scroll following.
    void Scroll(int32_t dx, int32_t dy);
    // The view as the world shows it now, read through the circular layout.
    std::vector<uint16_t> ViewPixels() const;
    // The view redrawn whole from the same state.
    std::vector<uint16_t> FullRedraw();
    const std::vector<std::unique_ptr<CSceneStatic>>& Statics() const { return statics_; }

    FileManagerDataDir dir;

private:
    std::vector<std::unique_ptr<CSceneStatic>> statics_;
};

}  // namespace testkit
