// The gump frame over the circular back buffer: save, draw, present, restore; the split at the
// wrap point; the tooltip; the menu bar; the nine-patch painter.
#include <gtest/gtest.h>

#include <cstring>

#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/tooltip_gump.h"
#include "testkit/gump_harness.h"
#include "tests/gump/core/test_gumps.h"
#include "windows/character/bars/menu_bar_gump.h"

namespace {

uint16_t World(int32_t x, int32_t y) {
    return static_cast<uint16_t>((x * 31 + y * 17 + 1) & 0x7FFF);
}

class GumpFrameTest : public ::testing::Test {
protected:
    void SetUp() override { harness.FillWorld(World); }

    // Every view pixel holds the world again.
    void ExpectWorldRestored() {
        for (int32_t y = 0; y < GetBackBufferHeight(); ++y) {
            for (int32_t x = 0; x < GetBackBufferWidth(); ++x) {
                ASSERT_EQ(harness.WorldPixel(x, y), World(x, y)) << x << "," << y;
            }
        }
    }

    testkit::GumpHarness harness;
};

TEST_F(GumpFrameTest, WithoutGumpsTheFrameShowsTheWorldAndChangesNothing) {
    harness.Frame();
    EXPECT_EQ(harness.display.frames, 1);
    EXPECT_EQ(harness.ShownPixel(0, 0), World(0, 0));
    EXPECT_EQ(harness.ShownPixel(639, 479), World(639, 479));
    ExpectWorldRestored();
}

TEST_F(GumpFrameTest, TheFrontWindowCoversTheBackOneAndTheWorldComesBack) {
    auto* back = new TestGump(100, 100, 80, 60, 0x0111);
    auto* front = new TestGump(150, 120, 80, 60, 0x0222);
    front->SetPixel(0, 0, 0);                                   // a hole shows the window behind
    auto* child = new TestGump(70, 50, 30, 30, 0x0333, front);  // sticks out of its window
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(120, 110), 0x0111);
    EXPECT_EQ(harness.ShownPixel(160, 130), 0x0222);
    EXPECT_EQ(harness.ShownPixel(150, 120), 0x0111);
    EXPECT_EQ(harness.ShownPixel(99, 99), World(99, 99));
    EXPECT_EQ(harness.ShownPixel(225, 175), 0x0333);
    EXPECT_EQ(harness.ShownPixel(245, 195), 0x0333);
    ExpectWorldRestored();
    EXPECT_EQ(back->saved, 1);
    EXPECT_EQ(child->draws, 1);
}

// The same screen composite, whatever the wrap point of the circular buffer: game-area offsets
// move the frame's start to the row start, the middle of a row, a column edge of a gump and
// close to the buffer's end.
TEST_F(GumpFrameTest, TheCompositeIsTheSameOnEitherSideOfTheWrapPoint) {
    new TestGump(0, 0, 50, 40, 0x0101);
    new TestGump(300, 200, 120, 100, 0x0202);
    new TestGump(590, 430, 50, 50, 0x0303);
    auto* half = new TestGump(20, 300, 90, 90, 0x0404);
    half->SetPixel(45, 45, 0);
    harness.Frame();
    std::vector<uint16_t> expected = harness.display.picture;

    struct Offset {
        int32_t x, y;
    };
    for (Offset o : {Offset{0, 7}, Offset{5, 0}, Offset{300, 250}, Offset{20, 300}, Offset{420, 1},
                     Offset{639, 479}, Offset{1, 479}}) {
        SetGameAreaOffset(o.x, o.y);
        harness.FillWorld(World);
        harness.Frame();
        ASSERT_EQ(harness.display.picture.size(), expected.size());
        for (size_t k = 0; k < expected.size(); ++k) {
            ASSERT_EQ(harness.display.picture[k], expected[k])
                << "offset " << o.x << "," << o.y << " pixel " << k % 640 << "," << k / 640;
        }
        ExpectWorldRestored();
    }
}

TEST_F(GumpFrameTest, AnEmptyRectangleStillPresentsAndSuppressionPresentsNothing) {
    auto* window = new TestGump(0, 0, 20, 20, 0x0101);
    RenderGumps({50, 50, 50, 80}, true);
    EXPECT_EQ(harness.display.frames, 1);
    EXPECT_EQ(window->draws, 0);
    SetPresentSuppressed(true);
    harness.Frame();
    EXPECT_EQ(harness.display.frames, 1);
    ExpectWorldRestored();
}

TEST_F(GumpFrameTest, TheMenuBarFollowsItsSettingAndStaysInFront) {
    g_DisableMenubar = 0;
    harness.Frame();
    ASSERT_NE(GetMenuBarGump(), nullptr);
    new TestGump(0, 0, 10, 10);
    harness.Frame();
    EXPECT_EQ(GetTopLevelGumps(), GetMenuBarGump());
    g_DisableMenubar = 1;
    harness.Frame();
    EXPECT_EQ(GetMenuBarGump(), nullptr);
}

class TipGump : public TestGump {
public:
    using TestGump::TestGump;
    CWString GetToolTipString(int32_t, int32_t) override { return CWString(text); }
    std::u16string text = u"Backpack";
};

TEST_F(GumpFrameTest, ATooltipAppearsAfterTheMouseRestsBesideTheCursor) {
    g_UseToolTips = 1;
    g_ToolTipPreDelay = 1000;
    auto* left = new TipGump(0, 0, 320, 480, 0x0101);
    auto* right = new TipGump(320, 0, 320, 480, 0x0202);
    // The tooltip is linked in front while the gumps draw.
    Rect seen{};
    bool shown = false;
    auto watch = [&](TestGump*) {
        CGump* front = GetTopLevelGumps();
        shown = front && front->IsTooltipGump();
        if (shown) {
            seen = {front->x, front->y, front->x + front->width, front->y + front->height};
        }
    };
    left->onDraw = watch;
    right->onDraw = watch;

    harness.MoveMouse(100, 100);
    harness.Frame();
    harness.clock.Advance(1000);
    harness.Frame();
    EXPECT_FALSE(shown);
    harness.clock.Advance(1);
    harness.Frame();
    ASSERT_TRUE(shown);
    EXPECT_EQ(seen.left, 100);  // no cursor image: its width is 0
    EXPECT_EQ(seen.top, 100);

    // In the right half it hangs left of the pointer, above it in the bottom half.
    harness.MoveMouse(400, 300);
    harness.Frame();
    harness.clock.Advance(1001);
    harness.Frame();
    ASSERT_TRUE(shown);
    EXPECT_EQ(seen.right, 400);
    EXPECT_EQ(seen.bottom, 300);

    // A new text restarts the delay; the tutorial never gets one.
    right->text = u"Pouch";
    harness.Frame();
    EXPECT_FALSE(shown);
    harness.clock.Advance(1001);
    right->debugName = "tutorial gump";
    harness.Frame();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(harness.display.frames > 0);
    ExpectWorldRestored();
}

TEST_F(GumpFrameTest, DrawResizePicPlacesCornersEdgesAndTiles) {
    for (uint32_t i = 0; i < 9; ++i) {
        harness.AddSolidGumpArt(10 + i, 2, 2, static_cast<uint16_t>(0x100 + i));
    }
    harness.OpenData();
    TestGump g(0, 0, 9, 7, 0);
    const int32_t art[9] = {10, 11, 12, 13, 14, 15, 16, 17, 18};
    g.DrawResizePic(0, 0, 9, 7, art, false, 0, 0);
    auto at = [&](int32_t x, int32_t y) { return g.frames[0].PixelAt(x, y); };
    EXPECT_EQ(at(0, 0), 0x100);
    EXPECT_EQ(at(1, 1), 0x100);
    EXPECT_EQ(at(4, 0), 0x101);
    EXPECT_EQ(at(8, 0), 0x102);
    EXPECT_EQ(at(7, 1), 0x102);
    EXPECT_EQ(at(0, 3), 0x103);
    EXPECT_EQ(at(4, 3), 0x104);
    EXPECT_EQ(at(8, 3), 0x105);
    EXPECT_EQ(at(0, 6), 0x106);
    EXPECT_EQ(at(4, 6), 0x107);
    EXPECT_EQ(at(8, 6), 0x108);
    // The band between the corners is covered to its edge by the tiled pieces.
    EXPECT_EQ(at(6, 0), 0x101);
    EXPECT_EQ(at(6, 5), 0x107);
    EXPECT_EQ(at(6, 4), 0x104);
}

}  // namespace
