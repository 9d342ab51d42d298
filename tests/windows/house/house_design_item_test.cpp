// The virtual floor tile in a real world frame: placed at once with its remapped art, drawn
// translucent over the ground, and its tile record left as it was.
#include <gtest/gtest.h>

#include <vector>

#include "app/data/def_remap.h"
#include "testkit/world_scene.h"
#include "windows/world/house/house_design_item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_lists.h"

namespace {

constexpr int16_t kC = testkit::WorldScene::kCentreX;

bool OnWorldList(const CStaticItem* object) {
    for (const CStaticItem* o = GetWorldLists().world.head; o; o = o->worldNext) {
        if (o == object) {
            return true;
        }
    }
    return false;
}

TEST(HouseDesignItem, IsPlacedAtOnceAndDrawnTranslucentLeavingItsTileRecord) {
    testkit::WorldScene scene;
    // Items are drawn only while there is a player.
    CreatePlayerMobile();
    g_Player->SetSerial(0x100);
    g_Player->PlaceInWorld(static_cast<uint32_t>(kC - 3) | static_cast<uint32_t>(kC - 3) << 16, 0);
    // The placeholder's art through the art definitions: the scene's first static image.
    GetDefRemapSet().art.Insert(0x4000 + CHouseDesignItem::kGraphic,
                                {{testkit::kSceneStaticArt[0]}, 0});
    const std::vector<uint16_t> ground = scene.FullRedraw();

    CStaticItem* plain = CreateStaticItem(CHouseDesignItem::kGraphic);
    plain->PlaceInWorld(static_cast<uint32_t>(kC) | static_cast<uint32_t>(kC) << 16, 0);
    const std::vector<uint16_t> opaque = scene.FullRedraw();
    plain->DetachFromWorld();
    plain->Destroy();

    const uint32_t flags = GetItemTileFlags(CHouseDesignItem::kGraphic);
    auto* tile = new CHouseDesignItem(kC, kC, 0, 0);
    EXPECT_TRUE(OnWorldList(tile));
    EXPECT_EQ((std::array<int32_t, 3>{tile->x, tile->y, tile->z}),
              (std::array<int32_t, 3>{kC, kC, 0}));
    EXPECT_EQ(tile->graphic, CHouseDesignItem::kGraphic);
    EXPECT_EQ(tile->displayGraphic, testkit::kSceneStaticArt[0]);
    const std::vector<uint16_t> translucent = scene.FullRedraw();
    EXPECT_EQ(GetItemTileFlags(CHouseDesignItem::kGraphic), flags);

    size_t covered = 0, blended = 0;
    for (size_t i = 0; i < ground.size(); ++i) {
        if (opaque[i] != ground[i]) {
            ++covered;
            blended += translucent[i] != opaque[i] && translucent[i] != ground[i];
        }
    }
    EXPECT_GT(covered, 100u);
    EXPECT_GT(blended, covered * 9 / 10);
    tile->DetachFromWorld();
    tile->Destroy();
    GetDefRemapSet().art.Clear();
    g_Player->DetachFromWorld();
    DestroyPlayerMobile();
}

}  // namespace
