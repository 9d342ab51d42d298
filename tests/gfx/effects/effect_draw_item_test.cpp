// The grid item of an effect in the real world view: its rectangle and its pixels.
#include <gtest/gtest.h>

#include "gfx/effects/effect_draw_item.h"
#include "gfx/effects/missile_gump.h"
#include "gfx/effects/moving_effects.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_system.h"
#include "testkit/world_scene.h"

namespace {

class EffectDrawing : public ::testing::Test {
protected:
    void TearDown() override {
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
    }
    testkit::WorldScene scene{640, 480};
};

constexpr int16_t kC = testkit::WorldScene::kCentreX;

}  // namespace

TEST_F(EffectDrawing, TheSpriteStandsOnTheEffectsPointAndIsDrawnThere) {
    // Static art 10 of the scene: 30 wide, 20 tall; a fixed direction keeps it unturned.
    CMissileGump* e = CreateMovingEffectLocToLoc(testkit::kSceneStaticArt[0], {kC, kC, 0},
                                                 {kC + 5, kC - 5, 0}, 0, 1, 0);
    CEffectDrawItem* item = e->drawItem;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTileFlags(), 0x4u);
    EXPECT_EQ(item->left - GetScrollX(), e->x - 15);
    EXPECT_EQ(item->right - item->left, 30);
    EXPECT_EQ(item->bottom - GetScrollY(), e->y);
    EXPECT_EQ(item->bottom - item->top, 20);
    const std::vector<uint16_t> before = scene.FullRedraw();
    const int32_t px = e->x, py = e->y - 10;
    ASSERT_TRUE(px >= 0 && px < 640 && py >= 0 && py < 480);
    // The art's pixels are 0x0400 + y * 3 + x with the low bit set.
    EXPECT_EQ(before[static_cast<size_t>(py * 640 + px)], (0x0400 + 10 * 3 + 15) | 1);
    // Turned, the rectangle grows to the turned bounds.
    e->angle = 32;
    item->GetScreenBounds();
    EXPECT_GT(item->right - item->left, 30);
    EXPECT_GT(item->bottom - item->top, 20);
}

TEST_F(EffectDrawing, MissingArtHasNoRectangleAndDrawsNothing) {
    CMissileGump* e = CreateMovingEffectLocToLoc(0x3FFF, {kC, kC, 0}, {kC + 5, kC, 0}, 0, 0, 0);
    e->drawItem->GetScreenBounds();
    EXPECT_EQ(e->drawItem->right - e->drawItem->left, 0);
    EXPECT_EQ(e->drawItem->bottom - e->drawItem->top, 0);
    delete e;
    const std::vector<uint16_t> plain = scene.FullRedraw();
    CreateMovingEffectLocToLoc(0x3FFF, {kC, kC, 0}, {kC + 5, kC, 0}, 0, 0, 0);
    EXPECT_EQ(scene.FullRedraw(), plain);
}
