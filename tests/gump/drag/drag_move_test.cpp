// The carried picture on the move: it stays centred on the mouse, previews the paperdoll slot the
// item would be worn on, lets the right button and the hover through to the world view so that
// the player keeps walking, and never touches a paperdoll closed under it.
#include <gtest/gtest.h>

#include "drag_fixture.h"
#include "gump/core/gump_system.h"
#include "gump/drag/drag_gump.h"
#include "gump/drag_gump.h"
#include "net/transport/connections.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "world/movement/walking.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/view/world_view_gump.h"

namespace drag_test {
namespace {

constexpr uint32_t kHeld = 0x40000010;

using DragMove = DragTest;

TEST_F(DragMove, ThePictureFollowsTheMouseCentredOnIt) {
    // The mouse is placed before the lift, so the first position checked is the one the gump gets
    // when it is made: half of 44 is 22, which puts its corner at (178, 128).
    ui.MoveMouse(200, 150);
    CDragGump* drag = Lift(Item(kHeld, kApple, kPlayerX + 1, kPlayerY + 1));
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(GetCapturedGump(), drag);
    EXPECT_EQ(drag->x, 200 - 22);
    EXPECT_EQ(drag->y, 150 - 22);
    ui.MoveMouse(333, 77);
    // The new position is checked only after a tick, with the corner expected at (311, 55).
    ui.Tick();
    EXPECT_EQ(drag->x, 333 - 22);
    EXPECT_EQ(drag->y, 77 - 22);
    EXPECT_EQ(GetCapturedGump(), drag) << "the hover gives the capture back to the drag";
}

TEST_F(DragMove, AFreeSlotOfTheItemsLayerIsHighlightedWhileTheMouseIsOverThePaperdoll) {
    CMobile* other = scene.Mobile(0x55, 400, kPlayerX + 1, kPlayerY);
    CItem* worn = CreateObjectByClassRule(0x40000050, kApple, 0);
    // The layer is given outright, so the apple graphic fills slot 5 although its tile data makes
    // it no wearable. What counts for the test is that the slot is taken.
    worn->EquipOnMobile(other, 5);
    auto* mine = new CPaperdollGump(0, 0, nullptr, g_Player, 1, 0, 0);
    // This window covers x 300 to 449 and the other 460 to 609, both y 100 to 249. So (350, 150)
    // hits only the player's, (500, 150) only the other, and (100, 300) neither.
    Place(mine, 300, 100, 150, 150);
    auto* theirs = new CPaperdollGump(0, 0, nullptr, other, 1, 0, 0);
    Place(theirs, 460, 100, 150, 150);
    // A layer of -1 means that no slot is highlighted.
    struct Case {
        const char* what;
        uint16_t held;
        int32_t mx, my;
        int32_t mineLayer, theirsLayer;
    } cases[] = {
        {"a shirt over the player's paperdoll", kShirt, 350, 150, 5, -1},
        {"a shirt over a paperdoll whose layer 5 is taken", kShirt, 500, 150, -1, -1},
        {"a cloak: animation 926 wears it on layer 23", kCloak, 350, 150, 23, -1},
        {"an apple is worn nowhere", kApple, 350, 150, -1, -1},
        {"a shirt over the world", kShirt, 100, 300, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The serial can be used again in each case because the lift takes the earlier item out of
        // the world.
        Lift(Item(kHeld, c.held, kPlayerX + 1, kPlayerY + 1));
        ui.MoveMouse(c.mx, c.my);
        ui.Tick();
        EXPECT_EQ(mine->highlightedLayer, c.mineLayer);
        EXPECT_EQ(theirs->highlightedLayer, c.theirsLayer);
        EXPECT_EQ(GetDragGump()->highlightedPaperdoll, c.mineLayer != -1 ? mine : nullptr);
        // Moving away takes the highlight off.
        ui.MoveMouse(100, 300);
        ui.Tick();
        EXPECT_EQ(mine->highlightedLayer, -1);
        EXPECT_EQ(GetDragGump()->highlightedPaperdoll, nullptr);
        // The windows live on through all cases, so the drag and the hold must be ended here for
        // the next Lift to start afresh.
        DestroyDragGump();
        ClearHeldItem();
    }
}

TEST_F(DragMove, APaperdollClosedUnderTheHighlightIsLeftAlone) {
    auto* paperdoll = new CPaperdollGump(0, 0, nullptr, g_Player, 1, 0, 0);
    Place(paperdoll, 300, 100, 150, 150);
    Lift(Item(kHeld, kShirt, kPlayerX + 1, kPlayerY + 1));
    ui.MoveMouse(350, 150);
    ui.Tick();
    ASSERT_EQ(GetDragGump()->highlightedPaperdoll, paperdoll);
    // The drag still points at the paperdoll at this moment. The next move is where it would take
    // the highlight off, so it must have dropped the pointer by then.
    delete paperdoll;
    ui.MoveMouse(100, 300);
    ui.Tick();
    EXPECT_EQ(GetDragGump()->highlightedPaperdoll, nullptr);
    DestroyDragGump();
    EXPECT_EQ(GetCapturedGump(), nullptr);
    // ClearHeldItem is not called in this test, so the hold can only have ended through
    // DestroyDragGump.
    EXPECT_FALSE(GetHeldItem().held) << "the end of the drag ends the hold";
}

TEST_F(DragMove, TheRightButtonWalksThePlayerWhileTheItemIsCarried) {
    Lift(Item(kHeld, kApple, kPlayerX + 1, kPlayerY + 1));
    CDragGump* drag = GetDragGump();
    auto* view = static_cast<CWorldViewGump*>(GetWorldViewGump());
    SetCurrentConnection(NewGameConnection());
    // With the queue emptied first, a length of 1 or more below can only come from this press.
    ResetWalkQueue();
    // Far right of the player.
    ui.MoveMouse(600, 240);
    ui.Tick();
    ui.RightDown(600, 240);
    EXPECT_TRUE(drag->rightButtonHeld);
    EXPECT_TRUE(view->rightDown) << "the press went through to the world view";
    // The press only marks the button as held; the step is looked for after time has passed in a
    // tick.
    ui.Tick(100);
    EXPECT_GE(GetWalkQueue().length, 1) << "the player walks";
    EXPECT_EQ(GetDragGump(), drag);
    EXPECT_EQ(GetCapturedGump(), drag);
    ui.RightUp(600, 240);
    EXPECT_FALSE(drag->rightButtonHeld);
    EXPECT_FALSE(view->rightDown);
    // The drag must keep the capture after the release too, or the item would no longer follow the
    // mouse.
    EXPECT_EQ(GetCapturedGump(), drag) << "the world view leaves the capture to the drag";
    ShutdownConnections();
}

}  // namespace
}  // namespace drag_test
