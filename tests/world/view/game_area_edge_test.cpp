/*
 * Checks the bars around the game view: how they are tiled and placed, and how dragging one moves
 * the whole game area. Positions of the bars are relative to the view, while the game area's
 * offset is relative to the window. One drag test calls the top bar's mouse methods directly; the
 * other goes through the pointer, capture and ticks.
 */
#include "world/view/game_area_edge_gump.h"

#include <gtest/gtest.h>

#include "app/settings/config_values.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "testkit/scoped_value.h"
#include "view_fixture.h"
#include "world/view/world_view_gump.h"

namespace view_test {
namespace {

constexpr uint16_t kBar = 0x1234, kSide = 0x2345;
// The horizontal piece is 100 by 5 and the vertical one 10 by 8, so the expected bar thicknesses
// are 5 and 10.
const SolidArt kEdgeArts[] = {{2700, 100, 5, kBar}, {2701, 10, 8, kSide}};

class GameAreaEdgeTest : public ViewTest {
protected:
    // The window is made larger than the 640 by 480 view, leaving 360 by 220 pixels to drag
    // within. The pictures and sizes are set before the view is created.
    GameAreaEdgeTest() {
        OpenArts(kEdgeArts);
        SetBackBufferSize(1000, 700);
        ResizeBackBuffer();
        SetGameAreaOffset(100, 100);
        CreateWorldViewGump();
    }
    ~GameAreaEdgeTest() override { SetGameAreaOffset(0, 0); }

    // As a member it is set before the constructor's body runs, so resizing is already allowed
    // when the view is created.
    testkit::ScopedValue<uint8_t> resize{g_AllowWindowResize, 1};
};

TEST_F(GameAreaEdgeTest, TheBarsAreTiledAroundTheView) {
    CGameAreaEdgeGump* top = CGameAreaEdgeGump::Get(CGameAreaEdgeGump::kTop);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->x, -10);
    EXPECT_EQ(top->y, -5);
    // The 640 of the view plus a 10 pixel side bar at each end.
    EXPECT_EQ(top->width, 660);
    EXPECT_EQ(top->frames[0].PixelAt(659, 4), kBar) << "the seventh piece, cut to 60";
    const CGameAreaEdgeGump* bottom = CGameAreaEdgeGump::Get(CGameAreaEdgeGump::kBottom);
    EXPECT_EQ(bottom->y, 480);
    const CGameAreaEdgeGump* left = CGameAreaEdgeGump::Get(CGameAreaEdgeGump::kLeft);
    EXPECT_EQ(left->x, -10);
    EXPECT_EQ(left->height, 480);
    // The last pixel of the bar: sixty pieces of 8 fill 480 exactly.
    EXPECT_EQ(left->frames[0].PixelAt(9, 479), kSide);
    const CGameAreaEdgeGump* right = CGameAreaEdgeGump::Get(CGameAreaEdgeGump::kRight);
    EXPECT_EQ(right->x, 640);

    NotifyWorldViewResized(800, 600);
    EXPECT_EQ(GetWorldViewGump()->width, 800);
}

TEST_F(GameAreaEdgeTest, DraggingMovesTheGameAreaInsideTheWindowAndTheRightButtonNever) {
    CGameAreaEdgeGump* top = CGameAreaEdgeGump::Get(CGameAreaEdgeGump::kTop);
    // A right press must not begin a drag, so the move after it leaves the offset alone.
    top->OnRButtonDown(50, 2);
    top->HandleCapturedMouseMove(80, 40);
    EXPECT_EQ(GetGameAreaOffsetX(), 100);
    EXPECT_EQ(GetGameAreaOffsetY(), 100);

    top->OnLButtonDown(50, 2);
    // The offset follows the distance from the press: 100 + (70 - 50) = 120 and 100 + (12 - 2) =
    // 110.
    top->HandleCapturedMouseMove(70, 12);
    EXPECT_EQ(GetGameAreaOffsetX(), 120);
    EXPECT_EQ(GetGameAreaOffsetY(), 110);
    top->HandleCapturedMouseMove(-500, -500);
    EXPECT_EQ(GetGameAreaOffsetX(), 0) << "stopped at the corner";
    EXPECT_EQ(GetGameAreaOffsetY(), 0);
    top->HandleCapturedMouseMove(2000, 2000);
    EXPECT_EQ(GetGameAreaOffsetX(), 1000 - 640) << "stopped at the window's edge";
    EXPECT_EQ(GetGameAreaOffsetY(), 700 - 480);
    top->OnLButtonUp(0, 0);
    // After the release a move no longer drags, so the offset keeps its last value.
    top->HandleCapturedMouseMove(0, 0);
    EXPECT_EQ(GetGameAreaOffsetX(), 360);
}

TEST_F(GameAreaEdgeTest, AStillPointerLeavesTheDraggedAreaWhereItIs) {
    // The top bar spans screen rows 95..99 above the area at (100, 100).
    ui.LeftDown(150, 97);
    ASSERT_EQ(GetCapturedGump(), CGameAreaEdgeGump::Get(CGameAreaEdgeGump::kTop));
    ui.MoveMouse(170, 107);
    // The bar travels with the area, so a still pointer's place relative to the bar changes.
    // Repeated ticks must not count that as more movement.
    for (int tick = 0; tick < 3; ++tick) {
        ui.Tick();
        EXPECT_EQ(GetGameAreaOffsetX(), 120) << "tick " << tick;
        EXPECT_EQ(GetGameAreaOffsetY(), 110) << "tick " << tick;
    }
    // Measured from the press at (150, 97), the pointer is now 10 right and 5 down, which gives
    // 110 and 105.
    ui.MoveMouse(160, 102);
    ui.Tick();
    ui.Tick();
    EXPECT_EQ(GetGameAreaOffsetX(), 110);
    EXPECT_EQ(GetGameAreaOffsetY(), 105);
    ui.LeftUp(160, 102);
    EXPECT_EQ(GetCapturedGump(), nullptr);
}

}  // namespace
}  // namespace view_test
