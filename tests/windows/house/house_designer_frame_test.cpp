// The designer in a real world frame: a floor display state draws the floor's flat piece
// translucent, then not at all, and the view shows the ground again once design mode ends.
#include <gtest/gtest.h>

#include <vector>

#include "app/data/data_files.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/general_info_packet_writer.h"
#include "testkit/house_packet_writer.h"
#include "testkit/multi_writer.h"
#include "testkit/world_scene.h"
#include "windows/world/house/house_designer.h"
#include "world/houses/house_design_cache.h"
#include "world/houses/multi_components.h"
#include "world/objects/item.h"
#include "world/objects/land_tile.h"
#include "world/objects/player_mobile.h"

namespace {

constexpr int16_t kC = testkit::WorldScene::kCentreX;
constexpr uint32_t kHouse = 0x40005700;
constexpr uint32_t kMulti = 3;

uint32_t XY(int32_t x, int32_t y) {
    return static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 16;
}

TEST(HouseDesignerFrame, AFloorsDisplayStateDrawsItsFlatPieceTranslucentThenNotAtAll) {
    testkit::WorldScene scene;
    // Flat grass at height 0 under everything, as the world always has land.
    for (int32_t y = GetGridCornerY(); y < GetGridCornerY() + kGridSize; ++y) {
        for (int32_t x = GetGridCornerX(); x < GetGridCornerX() + kGridSize; ++x) {
            CreateLandTile(testkit::kSceneGrass, static_cast<int16_t>(x), static_cast<int16_t>(y),
                           0)
                ->InsertIntoGrid();
        }
    }
    const uint16_t piece = testkit::kSceneStaticArt[1];
    // The house item's own record is graphic 1, as a design's first record is.
    testkit::MultiWriter()
        .Add(kMulti, {{1, 0, 0, 0, 1}, {piece, 3, 3, 0, 0}})
        .Reserve(4)
        .WriteTo(scene.dir);
    CloseDataFiles();
    OpenDataFiles();
    SetCurrentConnection(NewGameConnection());
    CreatePlayerMobile();
    g_Player->SetSerial(0x100);
    g_Player->PlaceInWorld(XY(kC + 1, kC + 2), 7);
    CItem* house = CreateItem(kHouse, 1, 0);
    PlaceMultiItem(house, XY(kC - 1, kC - 1), 0, kMulti);
    const std::vector<uint16_t> ground = scene.FullRedraw();

    // The piece at the view's centre tile on the first floor.
    const std::vector<testkit::HouseRecordSpec> records = {{piece, 1, 1, 7}};
    GetCurrentConnection()->DispatchPacket(
        testkit::CustomHousePacket(0, false, kHouse, 1, 1, testkit::HouseRecordBytes(records)));
    GetCurrentConnection()->DispatchPacket(testkit::HouseDesignActionPacket(kHouse, 4, 0, 0, 0, 0));
    ASSERT_TRUE(CHouseDesigner::IsDesigning());
    const std::vector<uint16_t> shown = scene.FullRedraw();

    size_t covered = 0;
    for (size_t i = 0; i < ground.size(); ++i) {
        covered += shown[i] != ground[i];
    }
    ASSERT_GT(covered, 100u);
    // States 1 and 2 touch tall pieces only; 3 draws the flat piece translucent, 4 hides it.
    for (int32_t i = 0; i < 3; ++i) {
        CHouseDesigner::CycleFloorDisplayState(1);
    }
    RenderDirtyRegions();
    const std::vector<uint16_t> translucent = scene.ViewPixels();
    size_t blended = 0;
    for (size_t i = 0; i < ground.size(); ++i) {
        blended +=
            shown[i] != ground[i] && translucent[i] != shown[i] && translucent[i] != ground[i];
    }
    EXPECT_GT(blended, covered * 9 / 10);
    CHouseDesigner::CycleFloorDisplayState(1);
    RenderDirtyRegions();
    EXPECT_EQ(scene.ViewPixels(), ground);
    // The end of design mode shows the piece again.
    GetCurrentConnection()->DispatchPacket(testkit::HouseDesignActionPacket(kHouse, 5, 0, 0, 0, 0));
    RenderDirtyRegions();
    EXPECT_EQ(scene.ViewPixels(), shown);

    house->Destroy();
    CHouseDesignCache::Clear();
    CHouseDesigner::FreeComponentTables();
    g_Player->DetachFromWorld();
    DestroyPlayerMobile();
    ShutdownConnections();
}

}  // namespace
