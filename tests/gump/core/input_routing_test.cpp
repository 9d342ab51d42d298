// Mouse and keyboard routing: capture from press to release, the right button and the wheel,
// modal boxes, hover and leave, double clicks timed by a gump, the direction from the view's
// centre, and the keys that reach the focus gump.
#include <gtest/gtest.h>

#include "gump/core/gump_system.h"
#include "gump/core/input_routing.h"
#include "gump/core/key_routing.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "platform/message_queue.h"
#include "testkit/gump_harness.h"
#include "tests/gump/core/test_gumps.h"
#include "world/actions/macros.h"
#include "world/objects/mobile.h"

namespace {

class InputRoutingTest : public ::testing::Test {
protected:
    testkit::GumpHarness harness;
};

TEST_F(InputRoutingTest, APressAndItsReleaseGoToTheGumpPressed) {
    auto* a = new TestGump(0, 0, 100, 100);
    auto* b = new TestGump(200, 0, 100, 100);
    a->releasesCapture = false;
    harness.LeftDown(10, 20);
    harness.LeftUp(250, 30);
    EXPECT_EQ(a->events, (std::vector<std::string>{"ldown 10,20", "lup 250,30"}));
    EXPECT_TRUE(b->events.empty());
    // The gump still holds the capture: the next press goes to it too, wherever it is.
    harness.LeftDown(250, 30);
    EXPECT_EQ(a->events.back(), "ldown 250,30");
    SetCapturedGump(nullptr);
    harness.Click(250, 30);
    EXPECT_EQ(b->events, (std::vector<std::string>{"ldown 50,30", "lup 50,30"}));
    int32_t x, y;
    GetMouseDownPosition(x, y);
    EXPECT_EQ(x * 1000 + y, 250030);
}

TEST_F(InputRoutingTest, AGumpThatDoesNotHandleItsReleaseLetsTheMouseGo) {
    // The base CGump handles no button: its press captures and its release frees the capture.
    auto* plain = new CGump(0, 0, nullptr, nullptr, 1, 50, 50);
    plain->AllocateFrame(0, 50, 50);
    plain->frames[0].pixels.assign(plain->frames[0].pixels.size(), 0x1111);
    plain->Link(nullptr);
    harness.LeftDown(10, 10);
    EXPECT_EQ(GetCapturedGump(), plain);
    harness.LeftUp(10, 10);
    EXPECT_EQ(GetCapturedGump(), nullptr);
    harness.RightDown(10, 10);
    harness.RightUp(10, 10);
    EXPECT_EQ(GetCapturedGump(), nullptr);
}

TEST_F(InputRoutingTest, TheRightButtonAndTheWheelPassThroughOverheadTexts) {
    CMobile mobile;
    auto* window = new TestGump(0, 0, 100, 100);
    auto* bark = new TestBark(10, 10, 30, 30);
    bark->owner = &mobile;  // over a mobile: the left button stops at it
    EXPECT_EQ(FindGumpForRightClick(20, 20), window);
    harness.RightDown(20, 20);
    harness.RightUp(20, 20);
    EXPECT_EQ(window->events, (std::vector<std::string>{"rdown 20,20", "rup 20,20"}));
    harness.LeftDown(20, 20);
    EXPECT_EQ(GetCapturedGump(), bark);
    SetCapturedGump(nullptr);
    delete bark;

    // Whole notches of 120, truncated; the wheel takes the capture away.
    struct Case {
        int32_t delta, notches;
    };
    for (Case c : {Case{120, 1}, Case{119, 0}, Case{-240, -2}, Case{-130, -1}}) {
        window->wheel = 0;
        harness.Wheel(50, 50, c.delta);
        EXPECT_EQ(window->wheel, c.notches) << c.delta;
    }
    SetCapturedGump(window);
    harness.Wheel(500, 400, 120);
    EXPECT_EQ(GetCapturedGump(), nullptr);
    EXPECT_EQ(window->events.back(), "wheel 500,400");
}

TEST_F(InputRoutingTest, WithAModalBoxClicksOutsideItReachNoGumpButKeysReachTheFocus) {
    auto* window = new TestGump(0, 0, 300, 300);
    auto* box = new TestGump(100, 100, 50, 50);
    SetModalGump(box);
    SetKeyboardFocus(window);
    harness.Click(10, 10);
    harness.RightDown(10, 10);
    harness.RightUp(10, 10);
    EXPECT_TRUE(window->events.empty());
    harness.Click(110, 110);
    EXPECT_EQ(box->events.size(), 2u);
    EXPECT_TRUE(harness.KeyDown(platform::kVkDelete));
    EXPECT_EQ(window->keys, (std::vector<uint32_t>{0xE02E}));
    SetModalGump(nullptr);
}

TEST_F(InputRoutingTest, HoverSendsMovesAndLeavesAndTheCaptureGumpMovesAndHovers) {
    auto* a = new TestGump(0, 0, 100, 100);
    auto* b = new TestGump(200, 0, 100, 100);
    harness.MoveMouse(10, 10);
    harness.Tick();
    EXPECT_EQ(a->events, (std::vector<std::string>{"move 10,10"}));
    EXPECT_EQ(a->hovers, 1);
    EXPECT_EQ(GetHoveredGump(), a);
    harness.MoveMouse(210, 10);
    harness.Tick();
    EXPECT_EQ(a->events.back(), "leave 0,0");
    EXPECT_EQ(b->events.back(), "move 10,10");

    // While a holds the capture it follows the mouse and hovers on every tick too.
    a->releasesCapture = false;
    harness.LeftDown(50, 50);
    harness.MoveMouse(250, 60);
    harness.Tick();
    EXPECT_EQ(a->events.back(), "captured 250,60");
    EXPECT_EQ(a->hovers, 2);
    EXPECT_EQ(b->hovers, 2);
}

// A gump that tells single from double clicks in its hover by the double-click time.
class ClickTimer : public TestGump {
public:
    using TestGump::TestGump;
    void OnLButtonUp(int32_t px, int32_t py) override {
        TestGump::OnLButtonUp(px, py);
        uint32_t now = platform::GetTickCount();
        if (pendingClick && now - firstClick <= platform::GetDoubleClickTime()) {
            ++doubles;
            pendingClick = false;
        } else {
            pendingClick = true;
            firstClick = now;
        }
    }
    void OnHover() override {
        if (pendingClick &&
            platform::GetTickCount() - firstClick > platform::GetDoubleClickTime()) {
            ++singles;
            pendingClick = false;
        }
    }
    bool pendingClick = false;
    uint32_t firstClick = 0;
    int singles = 0;
    int doubles = 0;
};

TEST_F(InputRoutingTest, GumpsTimeDoubleClicksInTheirHoverAgainstTheDoubleClickTime) {
    auto* g = new ClickTimer(0, 0, 100, 100);
    harness.Click(10, 10);
    harness.Tick(200);
    harness.Click(10, 10);
    EXPECT_EQ(g->doubles, 1);
    EXPECT_EQ(g->singles, 0);
    harness.Click(10, 10);
    harness.Tick(300);
    harness.Tick(300);
    EXPECT_EQ(g->singles, 1);
    platform::SetDoubleClickTime(100);
    harness.Click(10, 10);
    harness.Tick(150);
    harness.Click(10, 10);
    EXPECT_EQ(g->doubles, 1);
    EXPECT_EQ(g->singles, 2);
}

TEST_F(InputRoutingTest, TheMouseDirectionFromTheViewCentre) {
    struct Case {
        int32_t dx, dy, direction;
    };
    // The view's centre is (320, 240); sectors split at slopes 1:2 and 2:1.
    const Case cases[] = {
        {0, 0, 0},     {0, -100, 0},  {40, -100, 0},  {60, -100, 1},  {100, -30, 2},
        {100, 30, 2},  {100, 60, 3},  {30, 100, 4},   {0, 100, 4},    {-30, 100, 4},
        {-60, 100, 5}, {-100, 30, 6}, {-100, -30, 6}, {-100, -60, 7}, {-40, -100, 0},
    };
    for (const Case& c : cases) {
        harness.MoveMouse(320 + c.dx, 240 + c.dy);
        EXPECT_EQ(GetMouseDirection(false), c.direction) << c.dx << "," << c.dy;
    }
    harness.MoveMouse(700, 100);
    EXPECT_EQ(GetMouseDirection(false), -1);
    EXPECT_EQ(GetMouseDirection(true), 2);
    // 9 dx^2 + 16 dy^2 < 409601: 213 across is inside, 214 not; 160 down is inside, 161 not.
    EXPECT_TRUE(IsInsideWalkEllipse(213, 0));
    EXPECT_FALSE(IsInsideWalkEllipse(214, 0));
    EXPECT_TRUE(IsInsideWalkEllipse(0, 160));
    EXPECT_FALSE(IsInsideWalkEllipse(0, 161));
}

TEST_F(InputRoutingTest, NavigationKeysReachTheFocusGumpAsPrivateCodes) {
    auto* field = new TestGump(0, 0, 10, 10);
    SetKeyboardFocus(field);
    for (uint32_t vk : {33u, 34u, 35u, 36u, 37u, 38u, 39u, 40u, 45u, 46u}) {
        EXPECT_TRUE(harness.KeyDown(vk)) << vk;
        harness.KeyUp(vk);
    }
    EXPECT_EQ(field->keys, (std::vector<uint32_t>{0xE021, 0xE022, 0xE023, 0xE024, 0xE025, 0xE026,
                                                  0xE027, 0xE028, 0xE02D, 0xE02E}));
    EXPECT_FALSE(harness.KeyDown('A'));
    EXPECT_TRUE(harness.KeyDown(platform::kVkMenu));
    EXPECT_TRUE(harness.KeyDown(platform::kVkF10));
    EXPECT_EQ(field->keys.size(), 10u);
    KillKeyboardFocus();
    EXPECT_FALSE(harness.KeyDown(37));
}

// An Alt macro key drops the character its key makes, and nothing else that waits before or
// after it: the mouse timer's message in particular must still arrive.
TEST_F(InputRoutingTest, AnAltMacroDropsOnlyTheSystemCharacterOfItsKey) {
    const MacroEntry macro{.virtualKey = 'M', .alt = 1};
    SetMacroList(&macro);
    struct Case {
        const char* what;
        std::vector<uint32_t> queued;
        std::vector<uint32_t> left;
    } cases[] = {
        {"timer first",
         {platform::kMessageTimer, platform::kMessageSysChar, platform::kMessageKeyUp},
         {platform::kMessageTimer, platform::kMessageKeyUp}},
        {"character first",
         {platform::kMessageSysChar, platform::kMessageTimer, platform::kMessageSysChar},
         {platform::kMessageTimer, platform::kMessageSysChar}},
        {"no character", {platform::kMessageTimer}, {platform::kMessageTimer}},
    };
    for (const Case& c : cases) {
        platform::ClearMessages();
        for (uint32_t kind : c.queued)
            platform::PostMessage({kind, 'm', 0});
        harness.HoldKey(platform::kVkMenu, true);
        EXPECT_TRUE(harness.KeyDown('M', static_cast<uint32_t>(platform::kKeyFlagAlt))) << c.what;
        harness.HoldKey(platform::kVkMenu, false);
        harness.KeyUp('M');
        std::vector<uint32_t> left;
        for (platform::Message m; platform::PeekMessage(m);)
            left.push_back(m.message);
        EXPECT_EQ(left, c.left) << c.what;
    }
    SetMacroList(nullptr);
}

}  // namespace
