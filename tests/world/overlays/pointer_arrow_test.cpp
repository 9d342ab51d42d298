// The server's pointer arrow through packet 0xBA: the direction for each angle, placement on
// the game view's edge for a far target, hiding that keeps the target, the flash one update in
// eleven, and clicks of both buttons (none on a transparent pixel) sent as 0xBF 0x07.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gfx/draw/back_buffer.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/hues.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_frame.h"
#include "gump/desktop/pointer_gump.h"
#include "net/login/in_world.h"
#include "overlay_fixture.h"
#include "testkit/small_packet_writer.h"
#include "windows/world/overlays/pointer_gump.h"
#include "world/objects/player_mobile.h"
#include "world/view/world_view_gump.h"

namespace overlay_test {
namespace {

using testkit::WorldFixture;
using Bytes = std::vector<uint8_t>;

// The opaque pixel value of every test arrow. It must not be 0, which these arts use for
// transparency, and the flash test tells a plain update from a hued one by comparing against it.
constexpr uint16_t kArrowColour = 0x4210;

// Puts a player in the world with eight drawable arrows. Arrow() asks for the current gump on each
// call, so a test sees null until a packet has made one.
class PointerArrow : public OverlayTest {
protected:
    PointerArrow() {
        // Each arrow 20 x 20 with its left half transparent.
        std::vector<PatternArt> arts;
        // One art for each direction 0 to 7, at ids 4500 to 4507. A pixel with x below 10 is 0, so
        // x = 5 probes the transparent half and x = 15 the opaque one in the tests below.
        for (uint32_t d = 0; d < 8; ++d) {
            arts.push_back(
                {4500 + d, 20, 20, [](int x, int) { return x < 10 ? uint16_t{0} : kArrowColour; }});
        }
        OpenPatternArts(arts);
        LoadFlatHues();
        ui.SetInWorld(true);
    }
    // Runs before the base destructor, so the world is left while the windows still exist; the
    // base then closes them.
    ~PointerArrow() override { ui.SetInWorld(false); }
    CPointerGump* Arrow() const { return GetPointerGump(); }
};

// A full turn is 256 steps, 32 to a direction, numbered one ahead: angle 100 lies in the fourth
// range and gives 4. The last range wraps to 0 and also takes in 256 itself, which must not start
// over at 1.
TEST_F(PointerArrow, AnglesGiveTheEightDirections) {
    struct Case {
        int32_t from, to, direction;
    } cases[] = {{0, 31, 1},    {32, 63, 2},   {64, 95, 3},   {96, 127, 4},
                 {128, 159, 5}, {160, 191, 6}, {192, 223, 7}, {224, 256, 0}};
    for (const Case& c : cases) {
        for (int32_t a = c.from; a <= c.to; ++a) {
            EXPECT_EQ(PointerDirectionForAngle(a), c.direction) << a;
        }
    }
    // Through the packet: a target straight east of the player is drawn with the arrow the
    // angle names.
    Feed(testkit::PointerArrowPacket(1, WorldFixture::kCentreX + 10, WorldFixture::kCentreY));
    ASSERT_NE(Arrow(), nullptr);
    Tick(32);
    // East is a quarter turn, 64, the first angle of the third range, so 3 is expected; an angle
    // one step smaller would already give 2.
    EXPECT_EQ(Arrow()->direction, PointerDirectionForAngle(64));
}

TEST_F(PointerArrow, ANearTargetIsPointedAtAndAFarOneSitsOnTheViewsEdge) {
    Feed(testkit::PointerArrowPacket(1, WorldFixture::kCentreX + 2, WorldFixture::kCentreY));
    Tick(32);
    // This pointer is used for all the far cases too, so later packets have to retarget the same
    // gump rather than replace it.
    CPointerGump* arrow = Arrow();
    ASSERT_NE(arrow, nullptr);
    int32_t sx = 0, sy = 0;
    TileToScreen(arrow->targetX, arrow->targetY, sx, sy);
    EXPECT_GT(arrow->x, 0);
    EXPECT_LT(arrow->x + arrow->width, GetScreenWidth());
    // Only the horizontal distance is checked: the arrow's centre may be up to two arrow widths,
    // 40 pixels, from the target tile.
    EXPECT_LE(std::abs(arrow->x + arrow->width / 2 - sx), arrow->width * 2);

    // In the isometric view x grows down-right and y down-left, so +400, -400 cancels vertically
    // and lies straight right. The last two rows are the extremes of a 16-bit coordinate. A false
    // flag leaves that edge unchecked; it does not claim the arrow is away from it.
    struct Case {
        uint16_t x, y;
        bool left, right, top, bottom;
    } cases[] = {
        {WorldFixture::kCentreX + 400, WorldFixture::kCentreY - 400, false, true, false, false},
        {WorldFixture::kCentreX - 400, WorldFixture::kCentreY + 400, true, false, false, false},
        {WorldFixture::kCentreX - 400, WorldFixture::kCentreY - 400, false, false, true, false},
        {WorldFixture::kCentreX + 400, WorldFixture::kCentreY + 400, false, false, false, true},
        {0, 0, false, false, true, false},
        {65535, 65535, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Feed(testkit::PointerArrowPacket(1, c.x, c.y));
        Tick(32);
        // Holds for every case: the whole arrow stays on the screen, so its left edge may reach at
        // most the screen width less its own.
        EXPECT_GE(arrow->x, 0);
        EXPECT_GE(arrow->y, 0);
        EXPECT_LE(arrow->x, GetScreenWidth() - arrow->width);
        EXPECT_LE(arrow->y, GetScreenHeight() - arrow->height);
        if (c.left) {
            EXPECT_EQ(arrow->x, 0);
        }
        if (c.right) {
            EXPECT_EQ(arrow->x, GetScreenWidth() - arrow->width);
        }
        if (c.top) {
            EXPECT_EQ(arrow->y, 0);
        }
        if (c.bottom) {
            EXPECT_EQ(arrow->y, GetScreenHeight() - arrow->height);
        }
    }
}

TEST_F(PointerArrow, ModeZeroHidesAndKeepsTheTarget) {
    Feed(testkit::PointerArrowPacket(0, 10, 20));
    ASSERT_NE(Arrow(), nullptr) << "the first packet makes the arrow, hidden for mode 0";
    EXPECT_EQ(Arrow()->visible, 0);
    Feed(testkit::PointerArrowPacket(2, 30, 40));
    EXPECT_EQ(Arrow()->visible, 1);
    Feed(testkit::PointerArrowPacket(0, 50, 60));
    EXPECT_EQ(Arrow()->visible, 0);
    Feed(testkit::PointerArrowPacket(0, 70, 80));
    EXPECT_EQ(Arrow()->visible, 0);
    // Both coordinates in one number: 30 * 1000 + 40. The target is still that of the mode 2
    // packet, so neither later mode 0 packet overwrote it.
    EXPECT_EQ(Arrow()->targetX * 1000 + Arrow()->targetY, 30040);
    EXPECT_EQ(Windows(&CGump::IsPointerGump).size(), 1u);
    // Close-all leaves it; a cut packet is dropped.
    CloseAllClosableGumps();
    EXPECT_NE(Arrow(), nullptr);
    // Mode 1 would show the arrow if it were read, so its staying hidden proves the drop. Feed
    // calls the handler directly, which leaves the handler to notice the missing byte.
    Bytes cut = testkit::PointerArrowPacket(1, 90, 90);
    cut.pop_back();
    Feed(cut);
    EXPECT_EQ(Arrow()->visible, 0);
}

TEST_F(PointerArrow, ItFlashesInHue34OneUpdateInEleven) {
    Feed(testkit::PointerArrowPacket(1, WorldFixture::kCentreX + 400, WorldFixture::kCentreY));
    std::vector<int32_t> flashes;
    // Three whole cycles of eleven. The loop ends on a flashing update, which the first picture
    // below relies on.
    for (int32_t update = 1; update <= 33; ++update) {
        Tick(32);
        const uint16_t shown = Arrow()->frames[0].PixelAt(15, 10);
        if (shown != kArrowColour) {
            // The top bit is masked off so that only the 15 colour bits are compared.
            EXPECT_EQ(shown & 0x7FFF, view_test::kHueColourBase + kPointerFlashHue) << update;
            flashes.push_back(update);
        }
        EXPECT_EQ(Arrow()->frames[0].PixelAt(5, 10), 0) << "transparent pixels stay so";
    }
    EXPECT_EQ(flashes, (std::vector<int32_t>{11, 22, 33}));
    // Drawn only in the world: flashing on the view's right edge, then plain.
    ui.FillWorld([](int32_t, int32_t) { return uint16_t{0x0001}; });
    ui.Frame();
    // Both pictures are taken at this one position, so the arrow must not move between the
    // flashing and the plain update.
    const int32_t left = Arrow()->x, top = Arrow()->y;
    EXPECT_EQ(Arrow()->x, GetScreenWidth() - Arrow()->width);
    EXPECT_TRUE(ShownMatches(left, top, 20, 20, "pointer_arrow_edge_flashing"));
    // Update 34 begins the next cycle, and the arrow is back in its own colour.
    Tick(32);
    ui.Frame();
    EXPECT_TRUE(ShownMatches(left, top, 20, 20, "pointer_arrow_edge_plain"));
    EXPECT_NE(ui.ShownPixel(Arrow()->x + 15, Arrow()->y + 10), 0x0001);
    ui.SetInWorld(false);
    ui.Frame();
    // The gump still exists and has a position, but the world's fill colour shows where its opaque
    // half was.
    EXPECT_EQ(ui.ShownPixel(Arrow()->x + 15, Arrow()->y + 10), 0x0001);
}

TEST_F(PointerArrow, ClicksOfEitherButtonAreSentButNotOnATransparentPixel) {
    Feed(testkit::PointerArrowPacket(1, WorldFixture::kCentreX + 400, WorldFixture::kCentreY));
    Tick(32);
    const int32_t ax = Arrow()->x, ay = Arrow()->y;
    // The expected bytes are the id, the length 6, the subcommand 7 and the button, 0 for left and
    // 1 for right. An empty list means that no such packet may go out.
    struct Case {
        const char* what;
        int32_t dx;
        bool right;
        Bytes sent;
    } cases[] = {
        {"left on the arrow", 15, false, {0xBF, 0x00, 0x06, 0x00, 0x07, 0x00}},
        {"right on the arrow", 15, true, {0xBF, 0x00, 0x06, 0x00, 0x07, 0x01}},
        {"left on its transparent half", 5, false, {}},
        {"right on its transparent half", 5, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, because the send queue still holds the packets of the earlier
        // clicks.
        const size_t mark = SentMark();
        if (c.right) {
            ui.RightDown(ax + c.dx, ay + 10);
            ui.RightUp(ax + c.dx, ay + 10);
        } else {
            ui.LeftDown(ax + c.dx, ay + 10);
            ui.LeftUp(ax + c.dx, ay + 10);
        }
        const Bytes sent = SentSince(mark);
        // A click beside the arrow reaches the world view, which sends nothing of its own kind.
        if (c.sent.empty()) {
            EXPECT_TRUE(sent.empty() || sent[0] != 0xBF);
        } else {
            EXPECT_EQ(sent, c.sent);
        }
        // The later cases click at the same saved position, so they too depend on the arrow
        // surviving a right click.
        EXPECT_NE(Arrow(), nullptr) << "the arrow cannot be closed";
    }
}

}  // namespace
}  // namespace overlay_test
