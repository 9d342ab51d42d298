// The object property display as the player meets it over a container window: the hover wait
// that restarts on another object, the single-click mode's lifetime, the mode cycle stored in the
// settings by a double click on the collapsed picture, the collapse button of mode 1, the held
// button, placement beside the pointer at the screen's edges, and nothing at all while the server
// sends no property lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/language/cliloc.h"
#include "app/settings/settings.h"
#include "container_fixture.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/text/unicode_font.h"
#include "platform/clock.h"
#include "testkit/cliloc_writer.h"
#include "testkit/property_buff_packet_writer.h"
#include "testkit/scoped_value.h"
#include "testkit/unifont_writer.h"
#include "windows/character/icons/item_properties_icon_gump.h"
#include "windows/character/items/item_prop_gump.h"
#include "windows/character/items/item_props.h"

namespace view_test {
namespace {

constexpr uint32_t kLoginFlagProperties = 1u << 5;

// Opens a container window holding an apple and a blue pile and gives both a property list of four
// lines, so a test needs just a mode, a pointer position and some time. The mode and the hover
// state live in ItemProps, outside the fixture, so the destructor resets them for the next test.
class PropertyDisplay : public ContainerWindow {
protected:
    PropertyDisplay() {
        SetLoginFlags(kLoginFlagProperties);
        window = Open();
        for (uint32_t serial : {kApple, kBluePile}) {
            // Arguments are separated by tabs: 25 and 40 fill the two placeholders of 1060639. The
            // number of lines matters too, since the single-click test counts its display time
            // from it.
            Feed(testkit::PropertyListPacketBytes(1, serial, 1,
                                                  {{1042971, u"thing", {}},
                                                   {1060639, u"25\t40", {}},
                                                   {1072788, u"3", {}},
                                                   {1000000, u"", {}}}));
        }
    }
    ~PropertyDisplay() override {
        CloseAllWindows();
        ItemProps::SetMode(ItemProps::kModeFollowMouse, false);
        ItemProps::Reset();
    }
    void SetMode(int32_t mode) { ItemProps::SetMode(mode, false); }
    // Takes window coordinates and runs one pass without moving the clock, so the wait over the
    // new object starts at zero.
    void Hover(int32_t x, int32_t y) {
        ui.MoveMouse(window->x + x, window->y + y);
        ui.Tick(0);
    }
    // Moves the clock in one leap and then runs a single pass, so whatever falls due in between is
    // seen at the end of the leap.
    void Wait(uint32_t ms) {
        world.Advance(ms);
        ui.Tick(0);
    }
    static bool Shown() {
        // The property window can exist while collapsed, so a non-null pointer is not enough; no
        // window at all counts as not shown.
        const CItemPropGump* g = GetItemPropGump();
        return g && g->visible && !g->minimized;
    }

    // CloseAllWindows closes this window too, so a test that calls it must open a new one before
    // it hovers again.
    CContainerGump* window = nullptr;
};

TEST_F(PropertyDisplay, MovingToAnotherObjectWithinTheWaitStartsItAgain) {
    for (const int32_t mode : {ItemProps::kModeAtIcon, ItemProps::kModeFollowMouse}) {
        SetMode(mode);
        Hover(45, 105);  // the apple
        Wait(300);
        EXPECT_FALSE(Shown()) << mode;
        Hover(104, 134);  // the blue pile
        // By now 600 ms have passed in the container, but just 300 of them over the pile. A wait
        // that ran on from the apple would have ended.
        Wait(300);
        EXPECT_FALSE(Shown()) << "the wait starts again at the new object, mode " << mode;
        Wait(120);
        EXPECT_TRUE(Shown()) << mode;
        EXPECT_EQ(ItemProps::GetCurrentSerial(), kBluePile) << mode;
        Hover(170, 210);  // the window's empty part
        EXPECT_FALSE(Shown()) << "the window collapses when the pointer leaves, mode " << mode;
    }
}

TEST_F(PropertyDisplay, ASingleClickShowsTheListForHalfASecondALineAfterThreeSeconds) {
    SetMode(ItemProps::kModeSingleClick);
    Hover(45, 105);
    Wait(1000);
    EXPECT_FALSE(Shown()) << "hovering shows nothing in this mode";
    ui.Click(window->x + 45, window->y + 105);
    Wait(platform::GetDoubleClickTime() + 10);
    ASSERT_TRUE(Shown()) << "the click settles and shows the list";
    EXPECT_EQ(ItemProps::GetHideTime() - platform::GetTickCount(), 5000u)
        << "4 lines: 3000 ms and 500 ms a line";
    Hover(170, 210);
    EXPECT_TRUE(Shown()) << "leaving the object does not end it early";
    // Leaves 20 ms of the 5000; the next 40 take the clock 20 ms past the hide time.
    Wait(4980);
    EXPECT_TRUE(Shown());
    Wait(40);
    EXPECT_FALSE(Shown());
}

TEST_F(PropertyDisplay, ADoubleClickOnTheCollapsedPictureCyclesTheStoredMode) {
    SetMode(ItemProps::kModeAtIcon);
    CItemPropGump* prop = new CItemPropGump(-1, -1);
    ASSERT_EQ(prop, GetItemPropGump());
    // Open in mode 1 the window is hit over its whole rectangle, collapsed over its picture.
    const int32_t x = prop->x + 2, y = prop->y + 2;
    // The modes in the order of the cycle, beginning after At Icon. The fourth double click
    // arrives back there, so the wrap is covered as well.
    for (const char* expected : {"Always Up", "Follow Mouse", "Single Click", "At Icon"}) {
        ui.Click(x, y);
        world.Advance(40);
        ui.Click(x, y);
        // Outlasts the double-click time, so the first click of the next round is not paired with
        // the second of this one.
        Wait(platform::GetDoubleClickTime() + 10);
        EXPECT_STREQ(g_ItemPropsMode, expected);
    }
    EXPECT_EQ(ItemProps::GetMode(), ItemProps::kModeAtIcon);
}

TEST_F(PropertyDisplay, CollapsingTheAlwaysUpWindowSwitchesToFollowMouse) {
    SetMode(ItemProps::kModeAlwaysUp);
    Hover(45, 105);
    ui.Tick(0);
    ASSERT_TRUE(Shown()) << "mode 1 follows the hovered object at once";
    CItemPropGump* g = GetItemPropGump();
    // The collapse button begins 21 pixels before the right edge, and 2 more in both directions
    // land inside it. In a window 200 wide at x 0 that is x 181.
    const int32_t bx = g->x + g->width - 21 + 2, by = g->y + 2;
    ui.Click(bx, by);
    ui.Tick(0);
    EXPECT_TRUE(g->minimized);
    EXPECT_EQ(ItemProps::GetMode(), ItemProps::kModeFollowMouse);
    EXPECT_STREQ(g_ItemPropsMode, "Follow Mouse");
}

// The property window as drawn: open in mode 1 over the hovered apple, collapsed by its button,
// and the icon that stands for it once the mode follows the mouse.
TEST_F(PropertyDisplay, TheWindowOpenCollapsedAndItsIconAreDrawn) {
    const auto font = testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont());
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul", "unifont3.mul"}) {
        world.dir.Write(name, font);
    }
    LoadUnicodeFonts();
    // Texts for the four numbers the fixture fed; 1060639 with 25 and 40 reads durability 25 / 40.
    ClilocTable().LoadBytes(testkit::ClilocWriter()
                                .Add(1042971, "~1_NOTHING~")
                                .Add(1060639, "durability ~1_val~ / ~2_val~")
                                .Add(1072788, "weight: ~1_WEIGHT~ stones")
                                .Add(1000000, "blessed")
                                .Take());
    testkit::ScopedValue<uint8_t> icon(g_ItemPropsIcon, 1);
    SetMode(ItemProps::kModeAlwaysUp);
    Hover(45, 105);
    ui.Tick(0);
    ASSERT_TRUE(Shown());
    CItemPropGump* g = GetItemPropGump();
    ui.Frame();
    EXPECT_TRUE(testkit::MatchesReference(ContainerWindow::Shown(g), QM_WORLD_REFERENCE_DIR,
                                          QM_WORLD_OUTPUT_DIR, "property_window_open"));
    ui.Click(g->x + g->width - 21 + 2, g->y + 2);
    ui.Tick(0);
    ASSERT_TRUE(g->minimized);
    ui.Frame();
    EXPECT_TRUE(testkit::MatchesReference(ContainerWindow::Shown(g), QM_WORLD_REFERENCE_DIR,
                                          QM_WORLD_OUTPUT_DIR, "property_window_collapsed"));
    // The click on the button has changed the mode to follow-mouse, so the icon needs the hover
    // wait: 420 ms, as in the first test.
    Hover(104, 134);
    Wait(420);
    ASSERT_NE(g->icon, nullptr) << "the icon of the follow-mouse mode";
    ui.Frame();
    EXPECT_TRUE(testkit::MatchesReference(ContainerWindow::Shown(g->icon), QM_WORLD_REFERENCE_DIR,
                                          QM_WORLD_OUTPUT_DIR, "property_icon"));
    // Fonts and localized texts are global; they are emptied here so that later tests do not draw
    // with them.
    UnloadUnicodeFonts();
    ClilocTable().LoadBytes(testkit::ClilocWriter().Take());
}

TEST_F(PropertyDisplay, AHeldButtonHidesTheHoverSaveForTheCollapsedAlwaysUpWindow) {
    for (const int32_t mode : {ItemProps::kModeFollowMouse, ItemProps::kModeAlwaysUp}) {
        SetMode(mode);
        if (CItemPropGump* g = GetItemPropGump()) {
            // The button test shows that collapsing in mode 1 changes the mode to follow-mouse;
            // the second SetMode brings the loop's mode back into force.
            g->Collapse();
            SetMode(mode);
        }
        // The button goes down over the world, outside every window.
        ui.LeftDown(600, 400);
        ui.MoveMouse(window->x + 45, window->y + 105);
        // Two passes: the first meets the apple under the pointer, the second comes after the
        // hover wait would have ended.
        Wait(40);
        Wait(500);
        EXPECT_EQ(Shown(), mode == ItemProps::kModeAlwaysUp) << mode;
        ui.LeftUp(window->x + 45, window->y + 105);
        Wait(600);
        CloseAllWindows();
        window = Open();
    }
}

TEST_F(PropertyDisplay, FollowingTheMouseTheWindowStaysBesideThePointerOnTheScreen) {
    SetMode(ItemProps::kModeFollowMouse);
    Hover(45, 105);
    Wait(450);
    ASSERT_TRUE(Shown());
    const CItemPropGump* g = GetItemPropGump();
    const int32_t px = window->x + 45, py = window->y + 105;
    EXPECT_EQ(g->x, px + 10) << "no room on the pointer's left: to its right";
    EXPECT_EQ(g->y, py + 10);

    // A window at the right edge: the property window goes left of the pointer.
    CloseAllWindows();
    testkit::ScopedValue<uint8_t> noCascade(g_OffsetGumps, 0);
    window = Open();
    Hover(45, 105);
    Wait(450);
    ASSERT_TRUE(Shown());
    g = GetItemPropGump();
    // The right edge ends 10 pixels short of the pointer: x + width equals the pointer's x - 10.
    EXPECT_EQ(g->x, window->x + 45 - g->width - 10);
    EXPECT_GE(g->x + g->width, 0);
    EXPECT_LE(g->x + g->width, GetBackBufferWidth());
}

TEST_F(PropertyDisplay, NothingHappensWhileTheServerSendsNoLists) {
    // The fixture has already fed the lists, so the missing flag alone keeps the window away. Mode
    // 1 would otherwise show it at once.
    SetLoginFlags(0);
    SetMode(ItemProps::kModeAlwaysUp);
    Hover(45, 105);
    Wait(1000);
    EXPECT_EQ(GetItemPropGump(), nullptr);
    EXPECT_EQ(ItemProps::GetCurrentSerial(), 0u);
}

}  // namespace
}  // namespace view_test
