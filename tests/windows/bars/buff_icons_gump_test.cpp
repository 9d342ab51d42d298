// The buff icon bar: filled and emptied by the server's buff records (0xDF), its size, the icon
// under a point and the tooltips in each orientation, the stored orientation, the rotation
// through the game tick, and its pictures in a real frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/language/cliloc.h"
#include "app/settings/config_file.h"
#include "app/settings/settings.h"
#include "app/shell/game_tick.h"
#include "gfx/draw/back_buffer.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "gump/desktop/desktop.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/cliloc_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/property_buff_packet_writer.h"
#include "testkit/reference_image.h"
#include "testkit/scoped_value.h"
#include "windows/character/bars/buff_icons_gump.h"
#include "world/actions/buff_repository.h"
#include "world/actions/timers.h"

namespace {

constexpr int32_t kIcon = 18;
// The background and button colours are none that IconColour gives for the art used here, so one
// pixel tells an icon from bare bar.
constexpr uint16_t kBackground = 0x0842;
constexpr uint16_t kButton = 0x7C00;
constexpr uint32_t kTitle = 1075655;
constexpr uint32_t kDescription = 1075656;

uint16_t IconColour(int32_t art) {
    // Each art number gets its own colour, so a pixel names the picture drawn: 30028 gives 0x0400
    // + 28 * 0x21 = 0x079C, and 30026 gives 0x075A.
    return static_cast<uint16_t>(0x0400 + (art - 30000) * 0x21);
}

// Runs the bar on made-up solid art and a small text table. The records, timers, settings and
// texts it touches are global, so SetUp starts them afresh and TearDown clears them for the next
// test. The tests drive time by changing `now`.
class BuffBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t art = 30010; art <= 30057; ++art) {
            harness.AddSolidGumpArt(static_cast<uint32_t>(art), kIcon, kIcon, IconColour(art));
        }
        harness.AddSolidGumpArt(30079, 40, 60, kBackground);  // down
        harness.AddSolidGumpArt(30081, 40, 60, kBackground);  // up
        harness.AddSolidGumpArt(30080, 60, 40, kBackground);  // right
        harness.AddSolidGumpArt(30082, 60, 40, kBackground);  // left
        // The rotation button at rest, and below it the same button lit under the pointer; the two
        // colours let the hover test tell them apart.
        harness.AddSolidGumpArt(30085, 10, 10, kButton);
        harness.AddSolidGumpArt(30089, 10, 10, 0x03E0);
        harness.OpenData();
        ClilocTable().LoadBytes(testkit::ClilocWriter()
                                    .Add(kTitle, "Bless")
                                    .Add(kDescription, "+~1_STR~ strength")
                                    .Add(1075611, "Time left: ~1_SECONDS~ seconds")
                                    .Add(1075891, "Buffs and debuffs")
                                    .Take());
        // The clock reads `now` through this fixture, so TearDown has to take it away before the
        // fixture dies.
        SetTimerCalendarClock([this] { return now; });
        CTimerManager::Reset();
        CDataRepository::Clear();
        // Bars open at (100, 100), which is why tests write screen points as 100 plus a place on
        // the bar.
        SetBuffIconsPlace(100, 100);
    }
    void TearDown() override {
        // The list's head is read again after each delete, so the loop relies on a gump leaving
        // the list as it is destroyed.
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        CDataRepository::Clear();
        CTimerManager::Reset();
        SetTimerCalendarClock(nullptr);
        ClilocTable().LoadBytes(testkit::ClilocWriter().Take());
        SetBuffIconsPlace(10, 450);
        TakeBuffBarRequest();
    }

    // Sends a buff record through the handler registered for the packet's first byte, as a server
    // packet would arrive. A count of 0 carries no entry and removes the buff; another count
    // carries one entry, whatever its value. Duration 0 makes the buff untimed.
    static void Send(uint16_t type, uint16_t count, uint16_t duration = 0, uint32_t title = kTitle,
                     const std::u16string& arguments = u"5") {
        testkit::BuffEntrySpec e;
        e.duration = duration;
        e.clilocs[0] = title;
        e.clilocs[1] = kDescription;
        e.texts[1] = arguments;
        const std::vector<uint8_t> packet = testkit::BuffPacketBytes(
            1, type, count, count ? std::vector{e} : std::vector<testkit::BuffEntrySpec>{});
        FindPacketHandler(packet[0])(packet);
    }
    static CBuffIconsGump* OpenIn(int32_t orientation) {
        // The orientation has to be stored first, because the bar takes it from the settings when
        // it opens.
        SetConfigValue(ConfigKind::BuffIconsGumpOrientation, std::to_string(orientation));
        OpenBuffIconsGump();
        return GetBuffIconsGump();
    }
    std::string TipAt(CBuffIconsGump* bar, int32_t lx, int32_t ly) {
        int32_t sx = lx, sy = ly;
        // LocalToScreen changes its arguments in place, so it is given copies. The tooltip is then
        // narrowed unit by unit, which suits the plain ASCII texts loaded in SetUp.
        bar->LocalToScreen(sx, sy);
        const CWString tip = bar->GetToolTipString(sx, sy);
        return std::string(tip.View().begin(), tip.View().end());
    }

    testkit::GumpHarness harness;
    int64_t now = 1'000'000;
};

TEST(BuffIconArt, EveryBuffIdHasItsArtOrNone) {
    struct Case {
        int32_t id, art;
    };
    // The first element names Case because the list's type is deduced from it. The ids cover both
    // ends, 1001 and 1048, their neighbours 1000 and 1049, and 1003 and 1004, which lie inside the
    // range but have no art.
    for (const Case c : {Case{1001, 30028},
                         {1002, 30026},
                         {1003, -1},
                         {1004, -1},
                         {1009, 30010},
                         {1042, 30057},
                         {1048, 30018},
                         {1000, -1},
                         {1049, -1},
                         {0, -1},
                         {-1, -1},
                         {2999, -1},
                         {3000, -1}}) {
        EXPECT_EQ(GetBuffIconGumpId(c.id), c.art) << c.id;
    }
}

// Three icons fit the first frame; the fourth re-makes it at the size computed for the icons.
TEST_F(BuffBarTest, TheBarGrowsAlongItsOrientationFromTheFourthIcon) {
    struct Case {
        int32_t orientation, barW, barH;
    };
    const int32_t grown = 21;  // one icon and its gap
    // Orientations 0 and 1 stand upright, 2 and 3 lie flat. The fourth icon adds 18 + 3 along the
    // bar's length, so 40 x 80 becomes 40 x 101 and 80 x 40 becomes 101 x 40.
    for (const Case c : {Case{0, 40, 80}, {1, 40, 80}, {2, 80, 40}, {3, 80, 40}}) {
        CBuffIconsGump* bar = OpenIn(c.orientation);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->orientation, c.orientation);
        for (uint16_t type : {1001, 1002, 1005}) {
            Send(type, 1);
        }
        EXPECT_EQ(bar->icons.size(), 3u);
        EXPECT_EQ(std::pair(bar->width, bar->height), std::pair(c.barW, c.barH)) << c.orientation;
        Send(1006, 1);
        const bool across = c.orientation >= 2;
        const int32_t w = c.barW + (across ? grown : 0), h = c.barH + (across ? 0 : grown);
        // barWidth and barHeight are the size worked out from the icons, width and height that of
        // the frame; both are checked so that they cannot drift apart.
        EXPECT_EQ(std::pair(bar->barWidth, bar->barHeight), std::pair(w, h)) << c.orientation;
        EXPECT_EQ(std::pair(bar->width, bar->height), std::pair(w, h));
        EXPECT_EQ(std::pair(bar->columns, bar->rows), across ? std::pair(4, 1) : std::pair(1, 4));
        delete bar;
        // The records outlive the bar, so without this the next orientation would open with four
        // icons already in it.
        CDataRepository::Clear();
    }
}

// A bar placed against the screen's bottom right corner stays there as an icon goes and
// another comes: the frame it makes again is as large as what it draws, so the screen clamp has
// nothing to move.
TEST_F(BuffBarTest, ABarAtTheScreensCornerStaysPutAsItsIconsChange) {
    // One upright and one flat bar, so that growth is tried against both the bottom and the right
    // edge.
    for (const int32_t orientation : {1, 2}) {
        SCOPED_TRACE(orientation);
        CBuffIconsGump* bar = OpenIn(orientation);
        ASSERT_NE(bar, nullptr);
        for (uint16_t type : {1001, 1002, 1005}) {
            Send(type, 1);
        }
        // The bar's far edges now touch the screen's, so a frame even one pixel larger would be
        // pushed back and change x or y. `place` holds copies, not references.
        bar->x = GetBackBufferWidth() - bar->width;
        bar->y = GetBackBufferHeight() - bar->height;
        const std::pair place(bar->x, bar->y);
        // The count goes from three to two and back, so the bar is made again both on a removal
        // and on an addition.
        Send(1002, 0);
        Send(1009, 1);
        EXPECT_EQ(bar->icons.size(), 3u);
        EXPECT_EQ(std::pair(bar->x, bar->y), place);
        EXPECT_EQ(std::pair(bar->width, bar->height), std::pair(bar->barWidth, bar->barHeight));
        delete bar;
        CDataRepository::Clear();
    }
}

// With four icons: each icon's centre names its record, in the order they grow, and a point
// beside the strip shows the general text.
TEST_F(BuffBarTest, TheIconUnderAPointInEveryOrientation) {
    struct Case {
        int32_t orientation;
        std::array<std::pair<int32_t, int32_t>, 4> centres;  // of records 0..3
        std::pair<int32_t, int32_t> outside;
    };
    // Centres lie 21 apart, one icon and its gap. Orientation 0 grows upwards, 1 downwards, 2 to
    // the right and 3 to the left, so record 0 is at the lowest y in 1 but the highest in 0.
    const Case cases[] = {
        {0, {{{16, 72}, {16, 51}, {16, 30}, {16, 9}}}, {3, 50}},
        {1, {{{34, 34}, {34, 55}, {34, 76}, {34, 97}}}, {20, 40}},
        {2, {{{29, 16}, {50, 16}, {71, 16}, {92, 16}}}, {5, 16}},
        {3, {{{72, 16}, {51, 16}, {30, 16}, {9, 16}}}, {90, 16}},
    };
    const uint16_t types[] = {1001, 1002, 1005, 1006};
    for (const Case& c : cases) {
        CBuffIconsGump* bar = OpenIn(c.orientation);
        for (uint16_t type : types) {
            Send(type, 1);
        }
        for (int32_t i = 0; i < 4; ++i) {
            const auto [lx, ly] = c.centres[static_cast<size_t>(i)];
            // The index comes from hit testing and the pixel below from drawing. Checking both at
            // one point proves that the tooltip shown belongs to the icon seen there.
            EXPECT_EQ(bar->IconIndexAt(lx, ly), i) << c.orientation << " " << i;
            harness.Frame();
            int32_t sx = lx, sy = ly;
            bar->LocalToScreen(sx, sy);
            EXPECT_EQ(harness.ShownPixel(sx, sy), IconColour(GetBuffIconGumpId(types[i])))
                << "the icon drawn there is the record's";
        }
        // The outside points are on the bar but clear of the icons: in orientation 2 the first
        // icon spans x 20 to 37, and the point is at x 5.
        EXPECT_EQ(TipAt(bar, c.outside.first, c.outside.second), "Buffs and debuffs");
        delete bar;
        CDataRepository::Clear();
    }
}

TEST_F(BuffBarTest, TooltipsShowTitleDescriptionAndTheWholeSecondsLeft) {
    CBuffIconsGump* bar = OpenIn(2);
    // The 30 seconds count from `now`, so this buff ends at 1000030. The default argument "5"
    // fills the description's placeholder.
    Send(1001, 1, 30);
    Send(1002, 1);
    EXPECT_EQ(TipAt(bar, 29, 16),
              "<body align=left><B>Bless<B><br>+5 strength<br>Time left: 30 seconds</body>");
    // The calendar clock and CheckTimers are given the same time. Twelve seconds on, 30 - 12
    // leaves 18.
    now += 12;
    CTimerManager::CheckTimers(now);
    EXPECT_EQ(TipAt(bar, 29, 16),
              "<body align=left><B>Bless<B><br>+5 strength<br>Time left: 18 seconds</body>");
    EXPECT_EQ(TipAt(bar, 50, 16), "<body align=left><B>Bless<B><br>+5 strength</body>")
        << "untimed";
    // The description is still sent, yet without a title the whole tooltip stays empty.
    Send(1005, 1, 0, kNoBuffText);
    EXPECT_EQ(TipAt(bar, 71, 16), "") << "a buff without a title";
    // Of the 150 units sent, the first 100 reach the tooltip; the rest of the sentence still
    // follows them.
    Send(1006, 1, 0, kTitle, std::u16string(150, u'z'));
    EXPECT_EQ(TipAt(bar, 92, 16),
              "<body align=left><B>Bless<B><br>+" + std::string(100, 'z') + " strength</body>")
        << "the arguments a record holds: 100 units";
}

TEST_F(BuffBarTest, AStoredOrientationOutOfRangeBecomesOneAndIsWrittenBack) {
    CBuffIconsGump* bar = OpenIn(7);
    EXPECT_EQ(bar->orientation, 1);
    // OpenIn stored 7 here, so reading 1 shows that the bar corrected the setting and not just its
    // own field.
    EXPECT_EQ(ReadConfigValue(ConfigKind::BuffIconsGumpOrientation), "1");
    EXPECT_EQ(bar->debugName, std::string_view("BuffIcons Gump"));
    // This keeps the bar out of the close-all operations; a right click still closes it, as a
    // later test shows.
    EXPECT_FALSE(bar->IsClosable());
}

// Inside the bracket the records change but nothing is drawn; a removal empties the slot.
TEST_F(BuffBarTest, BeginUpdateHoldsRedrawsAndARemovalEmptiesTheSlot) {
    CBuffIconsGump* bar = OpenIn(2);
    bar->BeginUpdate();
    Send(1001, 1);
    // The record is in the list at once, while the pixel below still shows the bare background.
    EXPECT_EQ(bar->icons.size(), 1u);
    EXPECT_EQ(bar->frames[0].PixelAt(29, 16), kBackground);
    bar->EndUpdate();
    Send(1002, 1);
    // The record added inside the bracket appears along with the new one, so a redraw paints the
    // whole list and not just the latest icon.
    EXPECT_EQ(bar->frames[0].PixelAt(29, 16), IconColour(30028));
    EXPECT_EQ(bar->frames[0].PixelAt(50, 16), IconColour(30026));
    Send(1001, 0);
    // An assertion that stops the test, because the next line reads the first element.
    ASSERT_EQ(bar->icons.size(), 1u);
    EXPECT_EQ(bar->icons[0].gumpId, 30026);
    EXPECT_EQ(bar->frames[0].PixelAt(29, 16), IconColour(30026)) << "the next icon moves up";
    // The slot left free must be painted over with the background, or the old icon would linger
    // there.
    EXPECT_EQ(bar->frames[0].PixelAt(50, 16), kBackground);
}

// The rotation button turns the bar: the game tick builds the turned bar at the place that
// keeps its anchor, with the icons it had.
TEST_F(BuffBarTest, RotationTurnsTheBarAndKeepsItsAnchor) {
    OpenIn(1);
    Send(1001, 1);
    struct Step {
        std::pair<int32_t, int32_t> button;  // a point on the rotation button
        int32_t orientation, x, y;
    };
    // The button point belongs to the bar before the turn, the other values to the bar after it.
    // The first step clicks screen point (102, 102) on orientation 1 and expects orientation 2 at
    // (100, 87). Each later step starts from the place the last one reached.
    const Step steps[] = {
        {{2, 2}, 2, 100, 87}, {{2, 30}, 3, 47, 87}, {{70, 30}, 0, 82, 57}, {{28, 74}, 1, 112, 107}};
    for (const Step& s : steps) {
        CBuffIconsGump* bar = GetBuffIconsGump();
        ASSERT_NE(bar, nullptr);
        int32_t sx = s.button.first, sy = s.button.second;
        bar->LocalToScreen(sx, sy);
        harness.Click(sx, sy);
        // The click merely asks for the turn. Replacing the bar at once would destroy it while its
        // own button is still handling the click.
        EXPECT_EQ(GetBuffIconsGump(), bar) << "the bar lives until the tick";
        harness.clock.Advance(40);
        GameTick(true);
        CBuffIconsGump* turned = GetBuffIconsGump();
        ASSERT_NE(turned, nullptr);
        // After the tick the old bar may be gone, so its pointer is compared but not followed.
        ASSERT_NE(turned, bar);
        EXPECT_EQ(turned->orientation, s.orientation);
        EXPECT_EQ(ReadConfigValue(ConfigKind::BuffIconsGumpOrientation),
                  std::to_string(s.orientation));
        EXPECT_EQ(std::pair(turned->x, turned->y), std::pair(s.x, s.y)) << s.orientation;
        // The buff was sent once, before the loop, so the icon in a turned bar can come only from
        // the stored records.
        EXPECT_EQ(turned->icons.size(), 1u) << "the buff data fills the new bar";
    }
}

TEST_F(BuffBarTest, TheBarMovesWithTheMouseAndRemembersItsPlace) {
    CBuffIconsGump* bar = OpenIn(2);
    // The press is at (40, 30) on the bar, clear of the rotation button at its lower left. Moving
    // 20 right and 20 down takes the bar from (100, 100) to (120, 120).
    harness.LeftDown(100 + 40, 100 + 30);
    harness.MoveMouse(100 + 60, 100 + 50);
    harness.Tick();
    harness.LeftUp(100 + 60, 100 + 50);
    EXPECT_EQ(std::pair(bar->x, bar->y), std::pair(120, 120));
    int32_t px = 0, py = 0;
    GetBuffIconsPlace(px, py);
    EXPECT_EQ(std::pair(px, py), std::pair(120, 120));
    // This toggle destroys the bar, so `bar` must not be used from here on. The next one opens a
    // new bar, which has to take its place from the stored position.
    ToggleBuffIconsGump();
    EXPECT_EQ(GetBuffIconsGump(), nullptr);
    ToggleBuffIconsGump();
    ASSERT_NE(GetBuffIconsGump(), nullptr);
    EXPECT_EQ(GetBuffIconsGump()->x, 120);
}

// The rotation button lights while the pointer is on it; a right click closes the bar, which
// the close-all operations leave alone.
TEST_F(BuffBarTest, TheRotationButtonLightsUnderThePointerAndARightClickCloses) {
    CBuffIconsGump* bar = OpenIn(1);
    // (3, 3) lies inside the 10 x 10 button at this orientation's top left corner. The tick lets
    // the bar notice the pointer before the frame is drawn.
    harness.MoveMouse(100 + 3, 100 + 3);
    harness.Tick();
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(100 + 3, 100 + 3), 0x03E0);
    harness.MoveMouse(100 + 30, 100 + 60);
    harness.Tick();
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(100 + 3, 100 + 3), kButton);
    harness.RightDown(100 + 30, 100 + 60);
    harness.RightUp(100 + 30, 100 + 60);
    EXPECT_EQ(GetBuffIconsGump(), nullptr);
    // The desktop and the buff records find the bar by separate routes, and both must forget it;
    // otherwise the next record would reach a destroyed bar.
    EXPECT_EQ(GetBuffIconBar(), nullptr) << "the repository no longer talks to it";
    (void)bar;
}

TEST_F(BuffBarTest, EachOrientationDrawnInAFrame) {
    for (int32_t orientation = 0; orientation < 4; ++orientation) {
        CBuffIconsGump* bar = OpenIn(orientation);
        for (uint16_t type : {1001, 1002, 1005, 1006}) {
            Send(type, 1);
        }
        harness.Frame();
        // Cuts the bar out of the whole screen picture, using the screen's width as the row
        // length. With four icons the region is 40 x 101 or 101 x 40, and each orientation has its
        // own reference, buff_bar_0 to buff_bar_3.
        const testkit::PixelRegion region{harness.display.picture.data(),
                                          harness.display.last.width,
                                          bar->x,
                                          bar->y,
                                          bar->width,
                                          bar->height,
                                          false};
        EXPECT_TRUE(testkit::MatchesReference(region, QM_WINDOWS_REFERENCE_DIR,
                                              QM_WINDOWS_OUTPUT_DIR,
                                              "buff_bar_" + std::to_string(orientation)));
        delete bar;
        CDataRepository::Clear();
    }
}

}  // namespace
