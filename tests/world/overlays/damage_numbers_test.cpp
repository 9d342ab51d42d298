// Damage numbers from packets 0x0B and 0xBF 0x22: hue by serial, nothing for 0, the rise under
// the clock, translucency and expiry at a drawn frame, the stacking of a second hit, clamping
// into the game view, and the anchor that follows its mobile only when the view scrolls.
#include <gtest/gtest.h>

#include <string_view>

#include "gfx/draw/back_buffer.h"
#include "gfx/draw/pixel_ops.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_frame.h"
#include "overlay_fixture.h"
#include "testkit/general_info_packet_writer.h"
#include "testkit/small_packet_writer.h"
#include "windows/world/overlays/damage_numbers_gump.h"
#include "world/objects/mobile.h"

namespace overlay_test {
namespace {

using testkit::WorldFixture;

constexpr uint32_t kOrc = 0x00000200;
// No object is made with this serial, so its numbers have no mobile to sit on.
constexpr uint32_t kUnknown = 0x00000999;

// Gives each test one mobile besides the player, with a known rectangle on the screen. The
// position of a number is worked out from that rectangle, so the tests set it directly and do not
// rely on drawing to fill it in.
class DamageNumbers : public OverlayTest {
protected:
    DamageNumbers() {
        orc = world.Mobile(kOrc, 400, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
        PlaceAt(orc, 300, 200);
    }
    // Puts the mobile's screen rectangle (in view pixels) at (left, top), 40 x 60.
    static void PlaceAt(CMobile* m, int32_t left, int32_t top) {
        // Mobiles keep their rectangle in scrolled coordinates, so the scroll is added to make
        // left and top count from the corner of the view.
        m->left = left + GetScrollX();
        m->right = m->left + 40;
        m->top = top + GetScrollY();
        m->bottom = m->top + 60;
    }
    // Collects the open damage windows in window-list order, newest first, so at(0) is the one
    // just made. The cast is sound because the predicate has already picked out this type.
    static std::vector<CDamageNumbersGump*> Numbers() {
        std::vector<CDamageNumbersGump*> out;
        for (CGump* g : Windows(&CGump::IsDamageNumbersGump)) {
            out.push_back(static_cast<CDamageNumbersGump*>(g));
        }
        return out;
    }
    CMobile* orc = nullptr;
};

TEST_F(DamageNumbers, EachPacketMakesANumberInTheHueOfItsTarget) {
    struct Case {
        const char* what;
        std::vector<uint8_t> packet;
        bool shown;
        uint16_t hue;
        const char* text;
    } cases[] = {
        {"0x0B to the player", testkit::DamagePacket(WorldFixture::kPlayerSerial, 12), true, 52,
         "12"},
        {"0x0B to another", testkit::DamagePacket(kOrc, 65535), true, 33, "65535"},
        {"0x0B of 0", testkit::DamagePacket(kOrc, 0), false, 0, ""},
        {"0x0B to an unknown serial", testkit::DamagePacket(kUnknown, 7), true, 33, "7"},
        {"0xBF 0x22 to the player", testkit::DamageNumberPacket(WorldFixture::kPlayerSerial, 255),
         true, 52, "255"},
        {"0xBF 0x22 to another", testkit::DamageNumberPacket(kOrc, 9), true, 33, "9"},
        {"0xBF 0x22 of 0", testkit::DamageNumberPacket(kOrc, 0), false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Feed(c.packet);
        std::vector<CDamageNumbersGump*> made = Numbers();
        ASSERT_EQ(made.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(made[0]->hue, c.hue);
            EXPECT_EQ(made[0]->text, c.text);
            // The window is exactly as wide as its text in font 3, with no padding.
            EXPECT_EQ(
                made[0]->width,
                MeasureAsciiChars(3, static_cast<int>(std::string_view(c.text).size()), c.text));
        }
        // Clears the number so that the next row counts from zero and is not stacked below this
        // one.
        DeleteWindows(&CGump::IsDamageNumbersGump);
    }
}

TEST_F(DamageNumbers, ANumberRisesFadesAndGoesAtTheFirstFrameAfterItsLife) {
    Feed(testkit::DamagePacket(kOrc, 30));
    CDamageNumbersGump* n = Numbers().at(0);
    const int32_t startY = n->y;
    // Centred over the head: the rectangle's middle less half the width and 10.
    EXPECT_EQ(n->x, 320 - n->width / 2 - 10);
    // The number starts with its lower edge on the top of the rectangle, 200.
    EXPECT_EQ(startY, 200 - n->height);

    // 50 pixels a second.
    Tick(480);
    // 480 ms at 50 pixels a second is 24 pixels.
    EXPECT_EQ(n->y, startY - 24);
    ui.Frame();
    EXPECT_FALSE(n->translucent);
    Tick(540);  // 1020 ms
    ui.Frame();
    // The switch to translucent is made while a frame is drawn: still opaque at 480 ms,
    // translucent at 1020 ms, when the rise has reached 51 pixels.
    EXPECT_TRUE(n->translucent);
    EXPECT_EQ(n->y, startY - 51);
    Tick(480);  // 1500 ms: still there
    ui.Frame();
    ASSERT_EQ(Numbers().size(), 1u);
    // At 1501 ms the life of 1500 ms is exceeded. Only the clock moves here, so it is the
    // following frame that removes the window; n must not be used after it.
    world.Advance(1);
    ui.Frame();
    EXPECT_TRUE(Numbers().empty()) << "deleted from its own draw, in the middle of a frame";
}

TEST_F(DamageNumbers, TheStackingOffsetKeepsASecondNumberBelow) {
    struct Case {
        int32_t y, earlier, offset;
    } cases[] = {{100, 100, 20}, {100, 90, 10}, {100, 120, 40}, {100, 180, 100},
                 {100, 181, 0},  {100, 80, 0},  {100, 75, 0}};
    for (const Case& c : cases) {
        // The offset is earlier - y + 20, used only when it lies between 1 and 100. For y 100, an
        // earlier number at 90 gives 10 and one at 180 gives 100; 181 would give 101, and 80 and
        // 75 give 0 and -5, so all three end as 0.
        EXPECT_EQ(DamageStackOffset(c.y, c.earlier), c.offset) << c.y << " " << c.earlier;
    }

    Feed(testkit::DamagePacket(kOrc, 5));
    Tick(100);  // the first rose 5 pixels
    Feed(testkit::DamagePacket(kOrc, 6));
    std::vector<CDamageNumbersGump*> made = Numbers();
    ASSERT_EQ(made.size(), 2u);
    // Newest first in the window list.
    EXPECT_EQ(made[0]->text, "6");
    // The first number is 5 pixels above the starting height, so the offset is -5 + 20 = 15.
    EXPECT_EQ(made[0]->stackOffset, 15);
    // The 15 pixels of offset and the 5 the first has risen make a gap of 20.
    EXPECT_EQ(made[0]->y, made[1]->y + 20);
    // Another mobile's number does not stack on them.
    Feed(testkit::DamagePacket(WorldFixture::kPlayerSerial, 7));
    EXPECT_EQ(Numbers().at(0)->stackOffset, 0);
}

TEST_F(DamageNumbers, NumbersStayInsideTheGameView) {
    struct Case {
        const char* what;
        int32_t left, top;
        bool atRight, atBottom;
    } cases[] = {
        {"beyond the right edge", 5000, 200, true, false},
        {"beyond the left edge", -5000, 200, false, false},
        {"below the view", 300, 5000, false, true},
        {"above the view", 300, -5000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row puts the whole rectangle far outside the view on one side, so the position must
        // be clamped.
        PlaceAt(orc, c.left, c.top);
        Feed(testkit::DamagePacket(kOrc, 1234));
        CDamageNumbersGump* n = Numbers().at(0);
        EXPECT_GE(n->x, 0);
        EXPECT_LE(n->x, GetScreenWidth() - 1 - n->width);
        EXPECT_GE(n->y, 0);
        EXPECT_LE(n->y + n->height, GetScreenHeight() - 1);
        // Past the right or lower edge the number lies exactly against the limit, which the range
        // checks above would not prove.
        if (c.atRight) {
            EXPECT_EQ(n->x, GetScreenWidth() - 1 - n->width);
        }
        if (c.atBottom) {
            EXPECT_EQ(n->y, GetScreenHeight() - 1 - n->height);
        }
        // Keeps an old number of the same mobile from adding a stacking offset to the next row.
        DeleteWindows(&CGump::IsDamageNumbersGump);
    }
    // A serial the client does not know sits in the top-left corner and still expires.
    Feed(testkit::DamagePacket(kUnknown, 8));
    CDamageNumbersGump* lost = Numbers().at(0);
    EXPECT_EQ(lost->x, 0);
    EXPECT_EQ(lost->y, 0);
    // Without a mobile to follow, the number must still be removed by its age alone.
    world.Advance(1501);
    ui.Frame();
    EXPECT_TRUE(Numbers().empty());
}

TEST_F(DamageNumbers, TheAnchorFollowsTheMobileOnlyWhenTheViewScrolls) {
    Feed(testkit::DamagePacket(kOrc, 5));
    CDamageNumbersGump* n = Numbers().at(0);
    const int32_t x = n->x;
    PlaceAt(orc, 340, 200);
    // Runs the window update with no time passing, so neither a rise nor the moved mobile may
    // change x.
    Tick(0);
    EXPECT_EQ(n->x, x) << "the gump update only moves it up";
    // This is the step that reads the mobile's rectangle again; x then follows by the full 40
    // pixels, from 300 to 340.
    RefreshAttachedGumps();
    EXPECT_EQ(n->x, x + 40);
}

TEST_F(DamageNumbers, TranslucentNumbersBlendOpaqueOnesKeyTheirColourZero) {
    LoadFlatHues();
    // A single background colour makes the expected blend the same wherever the number lies.
    ui.FillWorld([](int32_t, int32_t) { return uint16_t{0x0842}; });
    Feed(testkit::DamagePacket(kOrc, 1));
    CDamageNumbersGump* n = Numbers().at(0);
    const GumpFrame& f = n->frames.at(0);
    int32_t inkX = -1, inkY = -1, holeX = -1, holeY = -1;
    // Finds one pixel with colour and one of value zero in the number's first frame. The last of
    // each kind wins, and the asserts below make sure that both exist.
    for (int32_t y = 0; y < f.height; ++y) {
        for (int32_t x = 0; x < f.width; ++x) {
            (f.PixelAt(x, y) ? inkX : holeX) = x;
            (f.PixelAt(x, y) ? inkY : holeY) = y;
        }
    }
    ASSERT_GE(inkX, 0);
    ASSERT_GE(holeX, 0);
    const uint16_t ink = f.PixelAt(inkX, inkY);
    ui.Frame();
    EXPECT_EQ(ui.ShownPixel(n->x + inkX, n->y + inkY), ink);
    // A zero pixel is not drawn, so the world shows through even while the number is opaque.
    EXPECT_EQ(ui.ShownPixel(n->x + holeX, n->y + holeY), 0x0842);
    // Old enough to be translucent but short of the 1500 ms at which it would be deleted.
    world.Advance(1100);
    ui.Frame();
    ASSERT_TRUE(n->translucent);
    // Ink is now mixed half and half with the background, while the holes still show the plain
    // background.
    EXPECT_EQ(ui.ShownPixel(n->x + inkX, n->y + inkY), pixel_ops_detail::BlendHalf(ink, 0x0842));
    EXPECT_EQ(ui.ShownPixel(n->x + holeX, n->y + holeY), 0x0842);
}

TEST_F(DamageNumbers, TwoNumbersMidRiseOneOpaqueOneTranslucentAgainstTheirPicture) {
    LoadFlatHues();
    // A checkerboard of 4-pixel squares in two colours, so the translucent digits cross both and
    // the picture shows the blending.
    ui.FillWorld(
        [](int32_t x, int32_t y) { return uint16_t(((x / 4 + y / 4) & 1) ? 0x2108 : 0x0C63); });
    Feed(testkit::DamagePacket(kOrc, 47));
    // The second hit comes 1000 ms after the first. With 100 ms more, the numbers are 1100 and 100
    // ms old when drawn, one translucent and one opaque.
    Tick(1000);
    Feed(testkit::DamageNumberPacket(kOrc, 255));
    Tick(100);
    ui.Frame();
    const std::vector<CDamageNumbersGump*> numbers = Numbers();
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_NE(numbers[0]->translucent, numbers[1]->translucent);
    // Compares a part of the screen around the mobile's head, where both numbers rise, with the
    // stored picture.
    EXPECT_TRUE(ShownMatches(280, 120, 80, 100, "damage_numbers_mid_rise"));
}

}  // namespace
}  // namespace overlay_test
