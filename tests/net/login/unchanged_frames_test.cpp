// Frames that nothing changed are not composed again: a session against the test shard (its
// default desktop of paperdoll, status, buff bar, radar and backpack), driven through the mouse
// and key routing and the game tick's real frames, shows after every step the same picture as a
// frame composed afresh, and a tick where nothing moved composes nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/game_tick.h"
#include "app/shell/main_loop.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/hues.h"
#include "gump/core/cursor.h"
#include "gump/core/frame_changes.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_tree.h"
#include "gump/core/input_routing.h"
#include "net/transport/connections.h"
#include "platform/input_state.h"
#include "testkit/manual_clock.h"
#include "testkit/memory_display.h"
#include "tests/net/login/against_test_shard.h"
#include "windows/character/items/container_gump.h"
#include "windows/world/maps/radar_gump.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"

namespace {

using shardtest::AgainstTestShard;
using shardtest::WindowOf;

constexpr uint32_t kTickMs = 50;

class UnchangedFrames : public AgainstTestShard {
protected:
    void SetUp() override {
        AgainstTestShard::SetUp();
        InitBackBuffer();
        SetBackBufferSize(640, 480);
        ResetScreenDC();
        SetDisplay(&shown);
    }
    void TearDown() override {
        SetComposeEveryFrame(false);
        SetDisplay(nullptr);
        ShutdownBackBuffer();
        AgainstTestShard::TearDown();
    }

    // One pass of the loop with its game tick, 50 ms later than the one before.
    void Tick() {
        PollConnections();
        shard->Poll();
        clock.Advance(kTickMs);
        GameTick(false);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    // Ticks until `done`, at most `limit` of them.
    bool TickUntil(const std::function<bool()>& done, int limit = 400) {
        for (int i = 0; i < limit && !done(); ++i)
            Tick();
        return done();
    }

    // Long enough for every reply, click timer and follow-up frame to have come and gone.
    void Settle() { Ticks(20); }

    // The picture on the display against a frame composed now over the same back buffer.
    void ExpectShowsAFreshFrame(const std::string& step) {
        testkit::MemoryDisplay fresh;
        // The display is new: what the last one was shown says nothing about it.
        InvalidateShownFrame();
        SetDisplay(&fresh);
        RenderGumps({0, 0, GetBackBufferWidth(), GetBackBufferHeight()}, true);
        SetDisplay(&shown);
        ASSERT_EQ(fresh.frames, 1) << step;
        ASSERT_EQ(shown.picture.size(), fresh.picture.size()) << step;
        size_t differing = 0;
        for (size_t i = 0; i < fresh.picture.size(); ++i)
            differing += shown.picture[i] != fresh.picture[i];
        EXPECT_EQ(differing, 0u) << step << ": pixels the skipped frames left stale";
    }

    // While nothing moves, ticks compose no frame: a display put in place gets none for ten
    // ticks in a row, and gets one as soon as every frame is composed. On a loaded machine a
    // change from outside the script (a late reply, another thread's message) now and then
    // composes a frame of its own, so the ten may start a little later.
    void ExpectIdleTicksComposeNothing(const std::string& step) {
        testkit::MemoryDisplay other;
        InvalidateShownFrame();
        SetDisplay(&other);
        int quiet = 0;
        for (int i = 0; i < 100 && quiet < 10; ++i) {
            const int before = other.frames;
            Tick();
            quiet = other.frames == before ? quiet + 1 : 0;
        }
        EXPECT_EQ(quiet, 10) << step << ": frames composed while nothing changed";
        other.frames = 0;
        InvalidateShownFrame();
        SetComposeEveryFrame(true);
        Tick();
        SetComposeEveryFrame(false);
        EXPECT_EQ(other.frames, 1) << step;
        SetDisplay(&shown);
        // The display in use missed the frame: it shows again at the next change.
        InvalidateShownFrame();
    }

    void PointAt(int32_t x, int32_t y) {
        platform::SetPointerPosition(x, y);
        SetMousePosition(x, y);
        UpdateMouseHover();
    }
    void Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
        PointAt(fromX, fromY);
        HandleLButtonDown(fromX, fromY);
        for (int step = 1; step <= 4; ++step) {
            PointAt(fromX + (toX - fromX) * step / 4, fromY + (toY - fromY) * step / 4);
            Tick();
        }
        HandleLButtonUp(toX, toY);
    }

    testkit::ManualClock clock{1000};
    testkit::MemoryDisplay shown;
};

// A screen point where the window itself is hit (its picture, not a child's or a hole).
bool FindHitPoint(const CGump* window, int32_t& sx, int32_t& sy) {
    for (int32_t y = 2; y < window->height; ++y)
        for (int32_t x = 2; x < window->width; ++x)
            if (FindGumpAt(window->x + x, window->y + y, nullptr, false) == window) {
                sx = window->x + x;
                sy = window->y + y;
                return true;
            }
    return false;
}

// An item of the window and a window point where it is drawn, if any.
bool FindShownItem(CContainerGump* window, int32_t& sx, int32_t& sy) {
    for (int32_t y = 0; y < window->height; ++y)
        for (int32_t x = 0; x < window->width; ++x)
            if (window->ItemAt(x, y)) {
                sx = window->x + x;
                sy = window->y + y;
                return true;
            }
    return false;
}

TEST_F(UnchangedFrames, EachStepShowsWhatAFullFrameShowsAndIdleTicksComposeNothing) {
    OpenDemoData();
    LoadHues();
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    Settle();
    ExpectShowsAFreshFrame("in the world");
    // The radar's player dot blinks, a change of its own that is composed: a right click closes
    // it, so that the world stands still.
    CRadarGump* radar = GetRadarGump();
    ASSERT_NE(radar, nullptr);
    int32_t rx = 0, ry = 0;
    ASSERT_TRUE(FindHitPoint(radar, rx, ry));
    PointAt(rx, ry);
    HandleRButtonDown(rx, ry);
    HandleRButtonUp(rx, ry);
    ASSERT_EQ(GetRadarGump(), nullptr);
    Settle();
    ExpectShowsAFreshFrame("the radar closed");
    ExpectIdleTicksComposeNothing("standing in the world");

    // A window opened, moved by its edge, hovered over an item and closed.
    const uint32_t pack = 0x40000000u | g_Player->serial;
    UseObject(FindObjectBySerial(pack));
    ASSERT_TRUE(TickUntil([&] { return WindowOf(pack) != nullptr; })) << "the backpack opened";
    Settle();
    ExpectShowsAFreshFrame("the backpack opened");
    CContainerGump* window = WindowOf(pack);
    int32_t gx = 0, gy = 0;
    ASSERT_TRUE(FindHitPoint(window, gx, gy));
    const int32_t oldX = window->x;
    Drag(gx, gy, gx + 60, gy + 90);
    ASSERT_EQ(window->x, oldX + 60) << "the drag moved the backpack";
    Settle();
    ExpectShowsAFreshFrame("the backpack moved");
    ExpectIdleTicksComposeNothing("the backpack open");
    int32_t ix = 0, iy = 0;
    ASSERT_TRUE(FindShownItem(window, ix, iy));
    PointAt(ix, iy);
    Settle();
    ExpectShowsAFreshFrame("an item hovered");
    PointAt(600, 20);
    Settle();
    ExpectShowsAFreshFrame("the pointer away");

    // Text typed into the speech line, then said: the line, the journal and the text over
    // the player come and go.
    for (char c : std::string("hello there"))
        HandleGameKey(static_cast<uint32_t>(c));
    Settle();
    ExpectShowsAFreshFrame("text typed");
    HandleGameKey(13);
    Settle();
    ExpectShowsAFreshFrame("text said");

    // The world changes: the player walks a few steps with the right button held.
    PointAt(500, 240);
    HandleRButtonDown(500, 240);
    Ticks(20);
    HandleRButtonUp(500, 240);
    Settle();
    ExpectShowsAFreshFrame("after walking");

    // Closed by a right click on its edge.
    window = WindowOf(pack);
    ASSERT_NE(window, nullptr);
    window->BringToFront(false);
    ASSERT_TRUE(FindHitPoint(window, gx, gy));
    PointAt(gx, gy);
    HandleRButtonDown(gx, gy);
    HandleRButtonUp(gx, gy);
    ASSERT_EQ(WindowOf(pack), nullptr);
    Settle();
    ExpectShowsAFreshFrame("the backpack closed");
    ExpectIdleTicksComposeNothing("the backpack closed");
}

}  // namespace
