// The right double click over a facet with land and walls, through the mouse routing: open
// ground is a goal of the pathfinder, a walled-in cell is not, and nothing happens while
// pathfinding is not allowed.
#include <gtest/gtest.h>

#include <string>

#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/gump_harness.h"
#include "testkit/scoped_value.h"
#include "testkit/terrain_scene.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/movement/pathfinder.h"
#include "world/movement/walking.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/view/world_view_gump.h"

namespace {

class WorldViewPathTest : public ::testing::Test {
protected:
    WorldViewPathTest() {
        SetWorldPacketSender([](std::span<const uint8_t>) {});
        SetCurrentConnection(NewGameConnection());  // the walk requests need one
        // A cell walled in on every side, east of the player.
        scene.Picture(34, 28, {"#####", "#...#", "#...#", "#...#", "#####"});
        scene.Enter(30, 30);
        SetScroll(g_Player->GetScreenX() + GetScrollX() - GetScreenHalfWidth(),
                  g_Player->GetScreenY() + GetScrollY() - GetScreenHalfHeight());
        CreateWorldViewGump();
    }
    ~WorldViewPathTest() override {
        CancelPath();
        ResetWalkQueue();
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        SetScroll(0, 0);
        SetWorldPacketSender(nullptr);
        ShutdownConnections();
    }

    // The view point at the middle of a cell's land diamond.
    static void PointOnLand(int32_t x, int32_t y, int32_t& px, int32_t& py) {
        for (CDrawObject* o = GetTopObjectInCell(x, y); o; o = o->prev) {
            if (o->IsLand() && o->x == x && o->y == y) {
                px = (o->left + o->right) / 2 - GetScrollX();
                py = (o->top + o->bottom) / 2 - GetScrollY();
                return;
            }
        }
        FAIL() << "no land at " << x << "," << y;
    }
    void RightDoubleClick(int32_t px, int32_t py) {
        ui.RightDown(px, py);
        ui.RightUp(px, py);
        ui.RightDown(px, py);
        ui.RightUp(px, py);
    }
    static std::string PlayerText() {
        const CBarkGump* text = g_Player->overheadText;
        return text ? text->GetText() : std::string();
    }

    // Constructed in this order: the scene's file manager and clock win over the harness's.
    testkit::GumpHarness ui;
    testkit::TerrainScene scene;
};

TEST_F(WorldViewPathTest, OpenGroundIsAGoalAndAWalledInCellIsNot) {
    int32_t px = 0, py = 0;
    PointOnLand(33, 30, px, py);
    ASSERT_EQ(PickWorldObject(px, py, false, false)->x, 33);
    {
        testkit::ScopedValue<uint8_t> off(g_AllowPathfind, 0);
        RightDoubleClick(px, py);
        EXPECT_FALSE(IsFollowingPath());
        EXPECT_EQ(PlayerText(), "");
    }

    testkit::ScopedValue<uint8_t> on(g_AllowPathfind, 1);
    RightDoubleClick(px, py);
    EXPECT_TRUE(IsFollowingPath());
    EXPECT_EQ(PlayerText(), "Pathfinding!");
    FollowPathStep();
    ASSERT_EQ(GetWalkQueue().length, 1);
    EXPECT_EQ(GetWalkQueue().steps[0].direction, 2) << "the first step east";
    CancelPath();
    ResetWalkQueue();

    PointOnLand(36, 30, px, py);
    RightDoubleClick(px, py);
    EXPECT_FALSE(IsFollowingPath());
    EXPECT_EQ(PlayerText(), "Can't get there");
}

}  // namespace
