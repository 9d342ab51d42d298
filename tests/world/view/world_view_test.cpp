// The world view's mouse: scripted presses, moves and hovers with the manual clock over objects
// of the world fixture, checked against the requests sent, the windows opened and the target.
#include "world/view/world_view_gump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/settings/settings.h"
#include "frontend/yes_no_question.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "net/login/in_world.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "platform/input_state.h"
#include "testkit/scoped_value.h"
#include "testkit/world_fixture.h"
#include "tests/gump/core/test_gumps.h"
#include "view_fixture.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/movement/walking.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/view/criminal_warning.h"
#include "world/view/local_target.h"
#include "world/view/target_lists.h"

namespace view_test {
namespace {

using testkit::WorldFixture;

// Adds a world view over drawn bodies to the shared fixture. Click and Hover call the view's
// handlers directly, which suits tests of the view alone; tests about which window gets a press go
// through `ui` instead and let the gumps run with ui.Tick.
class WorldViewTest : public ViewTest {
protected:
    WorldViewTest() {
        OpenBodies();
        CreateWorldViewGump();
        view = static_cast<CWorldViewGump*>(GetWorldViewGump());
    }
    // Runs before the base destructor, so the held item, the queued steps and an open question are
    // gone before the windows and lists are cleared. The question is answered with no, which sends
    // no attack.
    ~WorldViewTest() override {
        ClearHeldItem();
        ResetWalkQueue();
        AnswerYesNo(false);
    }
    // A point of the object's picture in view coordinates: for a mobile a pixel of its body ten
    // rows above its foot point (its rectangle also holds the shadow's room, the player's on the
    // right only); the fixture's items have no art, so each gets a 44-pixel square over its
    // tile, pointed at its centre.
    static void PointOn(CItem* o, int32_t& px, int32_t& py) {
        if (o->IsMobile()) {
            // The result is dropped. The call has to stand before drawnZ is read below and before
            // a test reads the mobile's rectangle, as the frame pixel test does with m->left.
            o->GetScreenBounds();
            const auto* m = static_cast<const CMobile*>(o);
            // One tile east moves the point 22 pixels right and 22 down, and each unit of height
            // lifts it by 4. A mobile two tiles east of the player at the same height is therefore
            // 44 pixels right of and 44 below the player's point.
            px = (m->x - m->y + GetColumnBias()) * 22 + 1 - GetScrollX();
            py = (m->x + m->y) * 22 - 4 * m->drawnZ + 20 - 10 - GetScrollY();
            return;
        }
        // The scroll is added here and taken off again below, so the point comes out at
        // GetScreenX() across and GetScreenY() - 22 down. The rectangle stays on the item, which
        // makes the point hit it when the view picks.
        o->left = o->GetScreenX() + GetScrollX() - 22;
        o->top = o->GetScreenY() + GetScrollY() - 44;
        o->right = o->left + 44;
        o->bottom = o->top + 44;
        px = (o->left + o->right) / 2 - GetScrollX();
        py = (o->top + o->bottom) / 2 - GetScrollY();
    }
    // dx and dy are tiles from the world's centre, where the player stands, so MobileAt(0x55, 2)
    // is two tiles to the east.
    CMobile* MobileAt(uint32_t serial, int32_t dx, int32_t dy = 0) {
        return world.Mobile(serial, 400, WorldFixture::kCentreX + dx, WorldFixture::kCentreY + dy);
    }
    // Press and release at one point with the clock standing still, so it is never a drag. Two
    // calls in a row, or with a short Hover between them, make a double click.
    void Click(int32_t px, int32_t py) {
        view->OnLButtonDown(px, py);
        view->OnLButtonUp(px, py);
    }
    // The clock moves first, because the view decides in OnHover whether a waiting click has
    // become old enough for a look.
    void Hover(uint32_t ms) {
        world.Advance(ms);
        view->OnHover();
    }
    // Gives just the head of the player's text chain, which is the newest text, or an empty string
    // when there is none.
    static std::string PlayerText() {
        const CBarkGump* text = g_Player ? g_Player->overheadText : nullptr;
        return text ? text->GetText() : std::string();
    }

    CWorldViewGump* view = nullptr;
};

// The two picks differ on purpose: ObjectAtScreenPoint wants a painted pixel, while
// PickWorldObject with both flags set is content with the rectangle. The same edge point therefore
// misses with one and hits with the other.
TEST_F(WorldViewTest, AMobileIsPickedByItsFramePixelsNotByItsRectangle) {
    CMobile* m = MobileAt(0x55, 2);
    int32_t px, py;
    PointOn(m, px, py);
    ASSERT_EQ(ObjectAtScreenPoint(px, py, 0), m);
    // The rectangle's left edge lies in the shadow room, beside the figure.
    const int32_t edgeX = m->left - GetScrollX();
    EXPECT_EQ(ObjectAtScreenPoint(edgeX, py, 0), nullptr) << "no pixel of the frame there";
    EXPECT_EQ(PickWorldObject(edgeX, py, true, true), m) << "inside the rectangle";
}

TEST_F(WorldViewTest, ASingleClickLooksOnlyAfterTheDoubleClickTime) {
    CMobile* m = MobileAt(0x55, 2);
    int32_t px, py;
    PointOn(m, px, py);
    ASSERT_EQ(ObjectAtScreenPoint(px, py, 0), m);
    Click(px, py);
    Hover(500);
    EXPECT_TRUE(SentWithId(0x09).empty()) << "not before the double-click time";
    // This makes 501 ms in all. The wait must be longer than the double-click time, not equal to
    // it, as the 500 ms before show.
    Hover(1);
    EXPECT_EQ(SentWithId(0x09), (std::vector<Bytes>{{0x09, 0, 0, 0, 0x55}}));

    platform::SetDoubleClickTime(200);
    Click(px, py);
    Hover(201);
    EXPECT_EQ(SentWithId(0x09).size(), 2u) << "the time comes from the setting";
    // The setting outlives the test, and other tests here count on 500 when they hover for 501. A
    // failed EXPECT above does not skip this line.
    platform::SetDoubleClickTime(500);
}

// A single click looked at after the double-click time ends the view's press: the next press
// belongs to the window under the pointer, not to the view.
TEST_F(WorldViewTest, AfterASingleClicksLookTheNextPressGoesToTheWindowUnderThePointer) {
    CMobile* m = MobileAt(0x55, 2);
    int32_t px, py;
    PointOn(m, px, py);
    // Placed at the view's top left corner, away from the mobile, so the first click reaches the
    // world and only the later one at 30,20 falls on the window.
    auto* window = new TestGump(10, 10, 60, 40);
    ui.Click(px, py);
    world.Advance(platform::GetDoubleClickTime() + 1);
    // The world's clock was already moved by Advance, so the tick adds no time and only lets the
    // gumps run.
    ui.Tick(0);
    ASSERT_EQ(SentWithId(0x09), (std::vector<Bytes>{{0x09, 0, 0, 0, 0x55}}));

    ui.Click(30, 20);
    // The window logs its own coordinates: 30 - 10 and 20 - 10 give 20,10.
    EXPECT_EQ(std::count(window->events.begin(), window->events.end(), "ldown 20,10"), 1);
    world.Advance(platform::GetDoubleClickTime() + 1);
    ui.Tick(0);
    EXPECT_EQ(SentWithId(0x09).size(), 1u) << "the press on the window is no click in the world";
}

TEST_F(WorldViewTest, ADoubleClickUsesAndNeverLooks) {
    CMobile* m = MobileAt(0x55, 2);
    int32_t px, py;
    PointOn(m, px, py);
    Click(px, py);
    // 100 ms is inside the double-click time, so the next click pairs with the first. The 1000 ms
    // afterwards would bring out a look if one were still waiting.
    Hover(100);
    Click(px, py);
    Hover(1000);
    EXPECT_TRUE(SentWithId(0x09).empty());
    EXPECT_EQ(SentWithId(0x06), (std::vector<Bytes>{{0x06, 0, 0, 0, 0x55}}));
    EXPECT_EQ(TargetLists::GetCurrentSerial(), 0u) << "the target system is off by default";

    // Zero is the value that turns the target system on here, so the same double click now also
    // sets the current target.
    testkit::ScopedValue<uint8_t> on(g_CurrentStatusGump, 0);
    Click(px, py);
    Click(px, py);
    EXPECT_EQ(TargetLists::GetCurrentSerial(), 0x55u) << "with it on a double click targets";
}

TEST_F(WorldViewTest, MovingFivePixelsLiftsAndFourDoesNot) {
    CItem* apple = world.Item(0x40000001, testkit::kTileApple, WorldFixture::kCentreX + 1,
                              WorldFixture::kCentreY + 1);
    int32_t px, py;
    PointOn(apple, px, py);
    ASSERT_EQ(ObjectAtScreenPoint(px, py, 0), apple);
    view->OnLButtonDown(px, py);
    // Four pixels on both axes at once add up to 8, and the straight distance is about 5.7, yet
    // nothing is lifted: the limit of five holds for each axis by itself.
    view->HandleCapturedMouseMove(px + 4, py - 4);
    EXPECT_TRUE(SentWithId(0x07).empty());
    // The distance counts from the press and not from the previous move, which was only one pixel
    // away across and four down.
    view->HandleCapturedMouseMove(px + 5, py);
    EXPECT_EQ(SentWithId(0x07), (std::vector<Bytes>{{0x07, 0x40, 0, 0, 1, 0, 1}}));
    view->OnLButtonUp(px + 5, py);
    Hover(1000);
    EXPECT_TRUE(SentWithId(0x09).empty()) << "a drag is no click";
}

TEST_F(WorldViewTest, DraggingAMobilePullsItsStatusBarUnlessThePlayerIsDeadAndItIsNoMember) {
    CMobile* m = MobileAt(0x55, 2);
    int32_t px, py;
    PointOn(m, px, py);
    // A drag of ten pixels is well past the limit for a pull, so it is the player's death that
    // holds the bar back here. The next test pulls the bar with a living player.
    g_Player->SetDead(true);
    view->OnLButtonDown(px, py);
    view->HandleCapturedMouseMove(px + 10, py);
    EXPECT_EQ(FindWindow("status gump"), nullptr);
    EXPECT_TRUE(SentWithId(0x34).empty());
    view->OnLButtonUp(px + 10, py);
    g_Player->SetDead(false);
}

// A bar pulled off a mobile takes the pointer and its release: the next double click in the
// world uses what it is on, its first click not taken for the end of the pull.
TEST_F(WorldViewTest, ADoubleClickAfterABarWasPulledOffAMobileUsesTheMobile) {
    CMobile* m = MobileAt(0x55, 2);
    int32_t px, py;
    PointOn(m, px, py);
    auto tick = [&](uint32_t ms) {
        world.Advance(ms);
        ui.Tick(0);
    };
    ui.LeftDown(px, py);
    ui.MoveMouse(px + 10, py);
    // The gumps need a tick to act on the moved pointer; the bar exists only after it.
    tick(33);
    ASSERT_NE(FindWindow("status gump"), nullptr);
    // The bar is carried off the mobile before the release, so that it does not lie over the point
    // double-clicked later.
    ui.MoveMouse(px + 150, py + 120);
    tick(33);
    ui.LeftUp(px + 150, py + 120);
    // Lets the double-click time run out, so the release cannot count as half of the double click
    // that follows.
    tick(platform::GetDoubleClickTime() + 1);
    ASSERT_TRUE(SentWithId(0x06).empty());

    ui.LeftDown(px, py);
    ui.LeftUp(px, py);
    tick(100);
    ui.LeftDown(px, py);
    ui.LeftUp(px, py);
    tick(platform::GetDoubleClickTime() + 1);
    EXPECT_EQ(SentWithId(0x06), (std::vector<Bytes>{{0x06, 0, 0, 0, 0x55}}));
    EXPECT_TRUE(SentWithId(0x09).empty()) << "no look";
}

TEST_F(WorldViewTest, AltClickStartsAndStopsFollowingAndCtrlAltIsAPlainClick) {
    CMobile* m = MobileAt(0x55, 2);
    int32_t mx, my, selfX, selfY;
    PointOn(m, mx, my);
    PointOn(g_Player, selfX, selfY);
    platform::SetKeyDown(platform::kVkMenu, true);
    // With Alt down, a click on the player stops following and a click on another mobile starts
    // it. Nobody is followed yet, so this first one only gives a notice.
    Click(selfX, selfY);
    Hover(501);
    EXPECT_EQ(PlayerText(), "Not following.");
    Click(mx, my);
    Hover(501);
    EXPECT_EQ(PlayerText(), "Now following.");
    EXPECT_EQ(g_Player->followedSerial, 0x55u);
    // The offset is the player's place minus the mobile's: the mobile stands two tiles east, hence
    // -2.
    EXPECT_EQ(g_Player->followOffsetX, -2);
    Click(selfX, selfY);
    Hover(501);
    EXPECT_EQ(PlayerText(), "Stopped following.");
    EXPECT_EQ(g_Player->following, 0);

    // Alt is still down from above, so both keys are held for this click. It sends the look
    // request and leaves following off.
    platform::SetKeyDown(platform::kVkControl, true);
    Click(mx, my);
    Hover(501);
    EXPECT_EQ(SentWithId(0x09), (std::vector<Bytes>{{0x09, 0, 0, 0, 0x55}}));
    EXPECT_EQ(g_Player->following, 0);
}

TEST_F(WorldViewTest, AltClickNoticesJoinThePlayersOtherTexts) {
    CMobile* m = MobileAt(0x55, 2);
    int32_t mx, my, selfX, selfY;
    PointOn(m, mx, my);
    PointOn(g_Player, selfX, selfY);
    g_Player->ShowOverheadText("hello", 0, 3, nullptr, false);
    // Follows the chain from its head through chainNext. New notices are put in front, so the
    // expected lists read from newest to oldest.
    const auto playerTexts = [] {
        std::vector<std::string> out;
        for (const CBarkGump* t = g_Player->overheadText; t; t = t->chainNext) {
            out.push_back(t->GetText());
        }
        return out;
    };
    platform::SetKeyDown(platform::kVkMenu, true);
    ui.Click(mx, my);
    world.Advance(501);
    ui.Tick(0);
    EXPECT_EQ(playerTexts(), (std::vector<std::string>{"Now following.", "hello"}));
    ui.Click(selfX, selfY);
    world.Advance(501);
    ui.Tick(0);
    EXPECT_EQ(playerTexts(),
              (std::vector<std::string>{"Stopped following.", "Now following.", "hello"}));
    platform::SetKeyDown(platform::kVkMenu, false);
}

TEST_F(WorldViewTest, AWarModeDoubleClickOnAnInnocentAsksBeforeTheAttack) {
    testkit::ScopedValue<uint8_t> query(g_NotorietyQuery, 1);
    CMobile* m = MobileAt(0x55, 2);
    m->notoriety = 1;
    int32_t px, py;
    PointOn(m, px, py);
    Click(px, py);
    Click(px, py);
    EXPECT_EQ(SentWithId(0x06), (std::vector<Bytes>{{0x06, 0, 0, 0, 0x55}})) << "peace: used";

    g_Player->warMode = 1;
    // The same double click that used the mobile in peace now opens the question, and no attack
    // goes out until it is answered.
    Click(px, py);
    Click(px, py);
    EXPECT_EQ(GetOpenYesNoText(), "This may flag you criminal!");
    EXPECT_TRUE(SentWithId(0x05).empty());
    AnswerYesNo(true);
    EXPECT_EQ(SentWithId(0x05), (std::vector<Bytes>{{0x05, 0, 0, 0, 0x55}}));

    g_AttackWarning = 0;  // a notoriety of 100 or more was seen
    // Called directly, without clicks, because only the choice of question and the sending matter
    // from here on. With g_AttackWarning at 0 the other wording is shown.
    CWorldViewGump::UseObject(m);
    EXPECT_EQ(GetOpenYesNoText(), "This will lower notoriety !");
    AnswerYesNo(false);
    EXPECT_EQ(SentWithId(0x05).size(), 1u) << "declining only closes";

    g_NotorietyQuery = 0;
    CWorldViewGump::UseObject(m);
    EXPECT_EQ(GetOpenYesNoText(), "");
    EXPECT_EQ(SentWithId(0x05).size(), 2u) << "without the setting the attack goes at once";
    g_Player->warMode = 0;
}

TEST_F(WorldViewTest, HoldingTheRightButtonWalksTowardsThePointerBySector) {
    struct Case {
        int32_t dx, dy;
        uint8_t worldDirection;
    };
    // Screen up is world north-west; the sectors turn clockwise from there.
    const Case cases[] = {{0, -100, 7}, {100, -75, 0}, {100, 0, 1},  {100, 75, 2},
                          {0, 100, 3},  {-100, 75, 4}, {-100, 0, 5}, {-100, -75, 6}};
    SetCurrentConnection(NewGameConnection());
    for (const Case& c : cases) {
        ResetWalkQueue();
        // The player starts facing away from the goal, for example 3 when the case expects 7, so
        // the right direction can only come from the pointer and not from the way the player
        // already stood.
        g_Player->direction = static_cast<uint8_t>((c.worldDirection + 4) % 8);
        ui.MoveMouse(320 + c.dx, 240 + c.dy);
        view->OnRButtonDown(320 + c.dx, 240 + c.dy);
        // The step is queued while the button is held and the view hovers, not by the press alone.
        Hover(40);
        ASSERT_GE(GetWalkQueue().length, 1) << c.dx << "," << c.dy;
        // Only the low three bits hold the direction; the mask drops whatever else the step
        // carries above them.
        EXPECT_EQ(GetWalkQueue().steps[0].direction & 7, c.worldDirection) << c.dx << "," << c.dy;
        view->OnRButtonUp(320 + c.dx, 240 + c.dy);
    }
    ShutdownConnections();
}

TEST_F(WorldViewTest, ATargetCursorTakesTheClickedObject) {
    CMobile* m = MobileAt(0x55, 2);
    int32_t px, py;
    PointOn(m, px, py);
    // The handler is a lambda without captures, so it can reach this variable only because it is
    // static. The assignment below clears it on each run, as a static is initialised just once.
    static CDrawObject* picked = nullptr;
    picked = nullptr;
    SetLocalTargetHandler(1, [](CDrawObject* o) {
        picked = o;
        EndTargeting();
    });
    InWorldFlag = 1;
    BeginTargeting();
    view->OnMouseMove(px, py);  // the target cursor shows
    ASSERT_TRUE(IsTargeting());
    ASSERT_EQ(GetCursorType(), kCursorTargeting);
    ASSERT_EQ(PickWorldObject(px, py, false, false), m);
    // No Hover follows: with the target cursor up, the click is delivered without waiting for the
    // double-click time.
    Click(px, py);
    EXPECT_EQ(picked, m) << "at once, without waiting";
    SetLocalTargetHandler(0, nullptr);
}

TEST_F(WorldViewTest, TheLookGoesOutThroughTheCurrentConnection) {
    // The fixture's capturing sender has to go first, or the request would land in `sent` instead
    // of the connection's queue.
    SetWorldPacketSender(nullptr);
    CGameConnection* connection = NewGameConnection();
    SetCurrentConnection(connection);
    CMobile* m = MobileAt(0x55, 2);
    int32_t px, py;
    PointOn(m, px, py);
    Click(px, py);
    Hover(501);
    const auto queued = connection->SendQueue();
    EXPECT_EQ(Bytes(queued.begin(), queued.end()), (Bytes{0x09, 0, 0, 0, 0x55}));
    ShutdownConnections();
}

}  // namespace
}  // namespace view_test
