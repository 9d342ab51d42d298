// The designer in a real world frame: a floor display state draws the floor's flat piece
// translucent, then not at all, and the view shows the ground again once design mode ends.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "app/data/data_files.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "gump/core/input_routing.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/general_info_packet_writer.h"
#include "testkit/house_packet_writer.h"
#include "testkit/multi_writer.h"
#include "testkit/world_scene.h"
#include "tests/windows/house/house_designer_fixture.h"
#include "windows/world/house/house_design_entry.h"
#include "windows/world/house/house_design_item.h"
#include "windows/world/house/house_designer.h"
#include "windows/world/house/house_designer_state.h"
#include "world/houses/house_design_cache.h"
#include "world/houses/multi_components.h"
#include "world/houses/multi_placement.h"
#include "world/objects/item.h"
#include "world/objects/land_tile.h"
#include "world/objects/player_mobile.h"
#include "world/view/criminal_warning.h"
#include "world/view/world_view_gump.h"

namespace {

constexpr int16_t kC = testkit::WorldScene::kCentreX;
constexpr uint32_t kHouse = 0x40005700;
constexpr uint32_t kMulti = 3;

uint32_t XY(int32_t x, int32_t y) {
    return static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 16;
}

class HouseDesignerFrame : public ::testing::Test {
protected:
    HouseDesignerFrame() {
        // Flat grass at height 0 under everything, as the world always has land.
        for (int32_t y = GetGridCornerY(); y < GetGridCornerY() + kGridSize; ++y) {
            for (int32_t x = GetGridCornerX(); x < GetGridCornerX() + kGridSize; ++x) {
                CreateLandTile(testkit::kSceneGrass, static_cast<int16_t>(x),
                               static_cast<int16_t>(y), 0)
                    ->InsertIntoGrid();
            }
        }
        // The house item's own record is graphic 1, as a design's first record is.
        testkit::MultiWriter()
            .Add(kMulti, {{1, 0, 0, 0, 1}, {kPiece, 3, 3, 0, 0}})
            .Add(kStairs, {{kPiece, 0, 0, 0, 1}, {kPiece, 0, 1, 0, 1}})
            .Reserve(5)
            .WriteTo(scene.dir);
        CloseDataFiles();
        OpenDataFiles();
        SetCurrentConnection(NewGameConnection());
        CreatePlayerMobile();
        g_Player->SetSerial(0x100);
        g_Player->PlaceInWorld(XY(kC + 1, kC + 2), 7);
        house = CreateItem(kHouse, 1, 0);
        PlaceMultiItem(house, XY(kC - 1, kC - 1), 0, kMulti);
    }
    ~HouseDesignerFrame() override {
        CHouseDesigner::EndDesign();
        house->Destroy();
        CHouseDesignCache::Clear();
        CHouseDesigner::FreeComponentTables();
        g_Player->DetachFromWorld();
        DestroyPlayerMobile();
        ShutdownConnections();
    }
    static void Dispatch(const std::vector<uint8_t>& packet) {
        GetCurrentConnection()->DispatchPacket(packet);
    }
    // The piece at the view's centre tile on the first floor, and design mode.
    void DesignAndBegin() {
        const std::vector<testkit::HouseRecordSpec> records = {{kPiece, 1, 1, 7}};
        Dispatch(
            testkit::CustomHousePacket(0, false, kHouse, 1, 1, testkit::HouseRecordBytes(records)));
        Dispatch(testkit::HouseDesignActionPacket(kHouse, 4, 0, 0, 0, 0));
    }
    std::vector<uint8_t> Sent() const {
        const auto queue = GetCurrentConnection()->SendQueue();
        return {queue.begin(), queue.end()};
    }

    static constexpr uint16_t kPiece = testkit::kSceneStaticArt[1];
    static constexpr uint32_t kStairs = 4;
    testkit::WorldScene scene;
    CItem* house = nullptr;
};

TEST_F(HouseDesignerFrame, AFloorsDisplayStateDrawsItsFlatPieceTranslucentThenNotAtAll) {
    const std::vector<uint16_t> ground = scene.FullRedraw();
    DesignAndBegin();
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
    Dispatch(testkit::HouseDesignActionPacket(kHouse, 5, 0, 0, 0, 0));
    RenderDirtyRegions();
    EXPECT_EQ(scene.ViewPixels(), shown);
}

// The screen point of a tile's middle at height 0.
void PointAt(int32_t x, int32_t y, int32_t& px, int32_t& py) {
    px = (x - y + GetColumnBias()) * 22 - GetScrollX();
    py = (x + y) * 22 + 22 - GetScrollY();
}

TEST_F(HouseDesignerFrame, APressInTheWorldViewPlacesTheChosenPieceOrStaircaseAtTheCursorCell) {
    CreateWorldViewGump();
    auto* view = GetWorldViewGump();
    DesignAndBegin();
    int32_t px = 0, py = 0;
    PointAt(kC + 2, kC + 1, px, py);
    StoreMousePosition(px, py);
    int32_t cellX = 0, cellY = 0;
    ASSERT_TRUE(GetObjectCellPosition(px, py, cellX, cellY));
    ASSERT_EQ((std::pair{cellX, cellY}), (std::pair{kC + 2, kC + 1}));
    struct Case {
        const char* name;
        int32_t tool, graphic;
        bool roof;
        std::vector<uint8_t> sent;
    } cases[] = {
        {"a piece", 0, kPiece, false, designertest::EncodedCommandBytes(6, {kPiece, 3, 2})},
        {"a roof piece at roof height 3", 0, kPiece + 1, true,
         designertest::EncodedCommandBytes(19, {kPiece + 1, 3, 2, 3})},
        {"a staircase", 3, static_cast<int32_t>(kStairs), false,
         designertest::EncodedCommandBytes(13, {static_cast<int32_t>(kStairs), 3, 2})},
    };
    for (const Case& c : cases) {
        CHouseDesigner::SetTool(c.tool);
        CHouseDesigner::SetSelectedGraphic(c.graphic);
        CHouseDesigner::SetRoofMode(c.roof);
        if (c.roof) {
            // The roof height stays from one design to the next: set it, not step it.
            CHouseDesigner::AdjustRoofHeight(3 - CHouseDesigner::GetRoofZ());
        }
        c.tool == 3 ? CHouseDesigner::ArmStairsPlacement() : CHouseDesigner::ArmPiecePlacement();
        const size_t mark = Sent().size();
        view->OnLButtonDown(px, py);
        view->OnLButtonUp(px, py);
        if (c.tool == 3) {
            // The staircase goes by the click the press leaves to the designer's cursor.
            DeliverToTargetCursor(nullptr);
        }
        const std::vector<uint8_t> all = Sent();
        EXPECT_EQ(std::vector<uint8_t>(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()),
                  c.sent)
            << c.name;
    }
    // The prediction stands in the house at once.
    bool placed = false;
    for (const MultiComponentNode& n : house->multiList->nodes) {
        placed |= n.dx == 3 && n.dy == 2 && n.dz == 7 && n.object->graphic == kPiece;
    }
    EXPECT_TRUE(placed);
    delete view;
}

TEST_F(HouseDesignerFrame, TheCursorMarksWhatAPieceWouldReplaceAndWhatTheEraserWouldTake) {
    CreateWorldViewGump();
    auto* view = GetWorldViewGump();
    DesignAndBegin();
    const CStaticItem* piece = house->multiList->nodes.front().object;
    int32_t px = 0, py = 0, ex = 0, ey = 0;
    PointAt(kC, kC, px, py);
    PointAt(kC + 2, kC + 1, ex, ey);
    // A tall piece over the floor's piece marks it in hue 52, which its drawing takes first.
    CHouseDesigner::SetTool(0);
    CHouseDesigner::SetSelectedGraphic(testkit::kSceneFoliageGraphic);
    CHouseDesigner::ArmPiecePlacement();
    StoreMousePosition(px, py);
    view->OnMouseMove(px, py);
    ASSERT_EQ(CHouseDesigner::GetHighlights().size(), 1u);
    EXPECT_EQ(CHouseDesigner::GetHighlights()[0].hue, 52);
    EXPECT_EQ(CHouseDesigner::GetComponentHue(piece), 52);
    StoreMousePosition(ex, ey);
    view->OnMouseMove(ex, ey);
    EXPECT_TRUE(CHouseDesigner::GetHighlights().empty());
    // The eraser marks the piece under it in hue 38 and keeps the mark over empty ground.
    CHouseDesigner::SetTool(1);
    CHouseDesigner::ArmErase();
    StoreMousePosition(px, py - 10);
    view->OnMouseMove(px, py - 10);
    ASSERT_EQ(CHouseDesigner::GetHighlights().size(), 1u);
    EXPECT_EQ(CHouseDesigner::GetHighlights()[0].hue, 38);
    StoreMousePosition(ex, ey);
    view->OnMouseMove(ex, ey);
    EXPECT_EQ(CHouseDesigner::GetHighlights().size(), 1u);
    delete view;
}

TEST_F(HouseDesignerFrame, ANewDesignMarksTheCellTheCursorRestsOnAgain) {
    CreateWorldViewGump();
    auto* view = GetWorldViewGump();
    int32_t px = 0, py = 0;
    PointAt(kC, kC, px, py);
    StoreMousePosition(px, py);
    // The same cell under the cursor in two designs: the second marks it too, not only a move.
    for (int round = 0; round < 2; ++round) {
        DesignAndBegin();
        CHouseDesigner::SetTool(0);
        CHouseDesigner::SetSelectedGraphic(testkit::kSceneFoliageGraphic);
        CHouseDesigner::ArmPiecePlacement();
        view->OnMouseMove(px, py);
        EXPECT_EQ(CHouseDesigner::GetHighlights().size(), 1u) << "design " << round + 1;
        CHouseDesigner::EndDesign();
        EXPECT_TRUE(CHouseDesigner::GetHighlights().empty());
    }
    delete view;
}

// On the second floor a tall piece over a cell without components marks the virtual floor tile
// there in hue 52, and the tile takes its floor's hue again when the cursor leaves it. The preview
// goes in hue 0 where the piece may stand and 38 outside the house.
TEST_F(HouseDesignerFrame, TheCursorMarksTheVirtualTileUnderItAndHuesThePreviewByTheRule) {
    CreateWorldViewGump();
    auto* view = GetWorldViewGump();
    CreateMultiPlacement();
    DesignAndBegin();
    g_Player->DetachFromWorld();
    g_Player->PlaceInWorld(XY(kC + 1, kC + 2), 27);
    CHouseDesigner::RebuildDesignItems();
    ASSERT_EQ(CHouseDesigner::GetCurrentFloor(), 2);
    CHouseDesigner::SetTool(0);
    CHouseDesigner::SetSelectedGraphic(testkit::kSceneFoliageGraphic);
    CHouseDesigner::ArmPiecePlacement();
    const auto tileAt = [](int32_t x, int32_t y) -> CHouseDesignItem* {
        for (CHouseDesignItem* item : DesignerState().designItems) {
            if (item->x == x && item->y == y && item->z == 27) {
                return item;
            }
        }
        return nullptr;
    };
    int32_t px = 0, py = 0, ox = 0, oy = 0, cellX = 0, cellY = 0;
    PointAt(kC + 1, kC + 1, px, py);
    ASSERT_TRUE(GetObjectCellPosition(px, py + CHouseDesigner::GetViewZOffset(), cellX, cellY));
    CHouseDesignItem* tile = tileAt(cellX, cellY);
    ASSERT_NE(tile, nullptr) << "a virtual tile lies under the cursor's cell";
    const uint16_t floorHue = tile->hue;
    EXPECT_EQ(floorHue, 81);
    StoreMousePosition(px, py);
    view->OnMouseMove(px, py);
    EXPECT_EQ(tile->hue, 52);
    ASSERT_NE(GetMultiPlacement(), nullptr);
    ASSERT_TRUE(GetMultiPlacement()->HasPreview());
    EXPECT_EQ(GetMultiPlacement()->set->components.front().hue, 0) << "a legal cell";

    // Off the house: the tile is itself again and the preview says no.
    PointAt(kC + 6, kC - 4, ox, oy);
    StoreMousePosition(ox, oy);
    view->OnMouseMove(ox, oy);
    EXPECT_EQ(tile->hue, floorHue);
    EXPECT_EQ(GetMultiPlacement()->set->components.front().hue, 38) << "outside the house";
    DestroyMultiPlacement();
    delete view;
}

// The staircase tool marks the tall pieces in its box in hue 52 and, once marked, in 38.
TEST_F(HouseDesignerFrame, TheStaircaseToolMarksATallPieceAgainInHue38) {
    CreateWorldViewGump();
    auto* view = GetWorldViewGump();
    const std::vector<testkit::HouseRecordSpec> records = {
        {testkit::kSceneFoliageGraphic, 1, 1, 7}};
    Dispatch(
        testkit::CustomHousePacket(0, false, kHouse, 1, 1, testkit::HouseRecordBytes(records)));
    Dispatch(testkit::HouseDesignActionPacket(kHouse, 4, 0, 0, 0, 0));
    ASSERT_TRUE(CHouseDesigner::IsDesigning());
    const CStaticItem* tall = house->multiList->nodes.front().object;
    CHouseDesigner::SetTool(3);
    CHouseDesigner::SetSelectedGraphic(static_cast<int32_t>(kStairs));
    CHouseDesigner::ArmStairsPlacement();
    // The staircase covers its cell and the one south of it: first the cell north of the piece,
    // then the piece's own.
    int32_t px = 0, py = 0, cellX = 0, cellY = 0;
    for (const auto& [x, y, hue] : {std::tuple<int32_t, int32_t, int32_t>{kC, kC - 1, 52},
                                    std::tuple<int32_t, int32_t, int32_t>{kC, kC, 38}}) {
        PointAt(x, y, px, py);
        ASSERT_TRUE(GetObjectCellPosition(px, py + CHouseDesigner::GetViewZOffset(), cellX, cellY));
        ASSERT_EQ((std::pair{cellX, cellY}),
                  (std::pair{static_cast<int32_t>(x), static_cast<int32_t>(y)}));
        StoreMousePosition(px, py);
        view->OnMouseMove(px, py);
        ASSERT_EQ(CHouseDesigner::GetHighlights().size(), 1u);
        EXPECT_EQ(CHouseDesigner::GetHighlights()[0].hue, hue);
        EXPECT_EQ(CHouseDesigner::GetComponentHue(tall), hue);
    }
    delete view;
}

}  // namespace
