// The carried item's picture: its art by graphic and amount (board pieces from gump art, coin
// piles, censored flesh, the fallback art), stacks drawn twice, hues, censored blood, and the
// back buffer's 5-6-5 format.
#include <gtest/gtest.h>

#include <vector>

#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "drag_fixture.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/hues.h"
#include "gump/core/frame_buffer.h"
#include "gump/drag/drag_gump.h"
#include "gump/drag_gump.h"
#include "testkit/hues_writer.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"

namespace drag_test {
namespace {

constexpr uint32_t kHeld = 0x40000010;

using DragPicture = DragTest;

TEST_F(DragPicture, TheArtComesFromTheGraphicAndTheAmount) {
    // A stack's frame is its art plus 5 pixels each way. For coins the amount also picks the art:
    // 1 keeps 3821 (20 wide), 2 takes 3822 (21 + 5 = 26) and 6 takes 3823 (22 + 5 = 27). An artId
    // of -1 means that the picture did not come from gump art.
    struct Case {
        const char* what;
        uint16_t graphic;
        uint16_t amount;
        uint8_t censorFlesh;
        int32_t width, height;
        int32_t artId;
    } cases[] = {
        {"a plain item", kApple, 1, 0, 44, 44, -1},
        {"one of a stackable graphic", kBottle, 1, 0, 44, 44, -1},
        {"a stack: drawn twice, 5 pixels apart", kBottle, 3, 0, 49, 49, -1},
        {"one coin", kCoin, 1, 0, 20, 20, -1},
        {"a few coins: the next art, as a pile", kCoin, 2, 0, 21 + 5, 25, -1},
        {"many coins: the art after that", kCoin, 6, 0, 22 + 5, 25, -1},
        {"flesh", kFlesh, 1, 0, 30, 30, -1},
        {"flesh censored", kFlesh, 1, 1, 15, 16, -1},
        {"no art of its own: static art 0", kNoArt, 1, 0, 10, 12, -1},
        {"a board piece: its gump art", 13700, 1, 0, 30, 26, 13700 - 11369},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Scoped to the loop body, so each case starts from the setting's former value.
        testkit::ScopedValue<uint8_t> censor(g_CensorFlesh, c.censorFlesh);
        CDragGump* drag = Lift(Item(kHeld, c.graphic, kPlayerX + 1, kPlayerY + 1, 0, c.amount));
        ASSERT_NE(drag, nullptr);
        EXPECT_EQ(drag->width, c.width);
        EXPECT_EQ(drag->height, c.height);
        EXPECT_EQ(drag->artId, c.artId);
        ASSERT_EQ(drag->frames.size(), 1u);
        // The rows follow each other without padding, so the pitch equals the width.
        EXPECT_EQ(drag->frames[0].pitch, c.width);
        EXPECT_EQ(drag->frames[0].PixelAt(0, 0), kPictureColour);
        // For a stack the top left pixel belongs to the first copy and the bottom right one to the
        // second, so the two checks show that both were drawn. For three bottles the last pixel is
        // (48, 48).
        EXPECT_EQ(drag->frames[0].PixelAt(c.width - 1, c.height - 1), kPictureColour);
        DestroyDragGump();
        ClearHeldItem();
    }
}

TEST_F(DragPicture, AnArtWiderThanAnyWindowIsCutToTheLongestSide) {
    CDragGump* drag = Lift(Item(kHeld, kHuge, kPlayerX + 1, kPlayerY + 1));
    ASSERT_NE(drag, nullptr);
    // The 4000 pixels are cut, not scaled: the height stays 3 and the last column kept still has
    // the picture's colour.
    EXPECT_EQ(drag->width, kMaxGumpFrameSide);
    EXPECT_EQ(drag->height, 3);
    EXPECT_EQ(drag->frames[0].PixelAt(kMaxGumpFrameSide - 1, 0), kPictureColour);
    EXPECT_EQ(drag->frames[0].PixelAt(0, 1), 0);
}

TEST_F(DragPicture, AStacksSecondCopyLiesFivePixelsRightAndDown) {
    // The reference points into the drag gump, so it holds only while the drag lasts; nothing in
    // this test ends it.
    const GumpFrame& frame =
        Lift(Item(kHeld, kBottle, kPlayerX + 1, kPlayerY + 1, 0, 2))->frames[0];
    // The first copy covers 0 to 43 both ways and the second 5 to 48. That leaves two empty
    // corners: the top right from x = 44 above y = 5, and the bottom left from y = 44 left of x =
    // 5.
    EXPECT_EQ(frame.PixelAt(43, 0), kPictureColour);
    EXPECT_EQ(frame.PixelAt(44, 0), 0) << "right of the first copy, above the second";
    EXPECT_EQ(frame.PixelAt(48, 4), 0);
    EXPECT_EQ(frame.PixelAt(48, 5), kPictureColour);
    EXPECT_EQ(frame.PixelAt(0, 48), 0) << "below the first copy, left of the second";
    EXPECT_EQ(frame.PixelAt(5, 48), kPictureColour);
}

TEST_F(DragPicture, HueCensoredBloodAndThe565Format) {
    std::vector<testkit::HueRecord> records(100);
    for (size_t i = 0; i < records.size(); ++i) {
        // Each record holds one colour throughout, so the result doesn't depend on the pixel's
        // shade. Hues count from 1: hue 7 uses records[6], which is filled with 0x0407.
        records[i].colours.fill(static_cast<uint16_t>(0x0400 + i + 1));
    }
    LoadHuesFrom(testkit::WriteHues(records));
    struct Case {
        const char* what;
        uint16_t graphic;
        uint16_t hue;
        uint8_t censorBlood;
        uint8_t use565;
        uint16_t pixel;
    } cases[] = {
        {"no hue", kApple, 0, 0, 0, kPictureColour},
        {"hue 7 paints with its record", kApple, 7, 0, 0, 0x0400 + 7},
        {"blood as it is", kBlood, 0, 0, 0, 0x7C00},
        {"blood censored", kBlood, 0, 1, 0, 0x03E0},
        {"censored blood wins over a hue", kBlood, 7, 1, 0, 0x03E0},
        {"5-6-5", kApple, 0, 0, 1, Convert555To565(kPictureColour)},
    };
    // Stands for all cases; only those that switch censoring on for blood show it.
    testkit::ScopedValue<int32_t> bloodColour(g_CensoredBloodColor, 0x03E0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::ScopedValue<uint8_t> censor(g_CensorBlood, c.censorBlood);
        // Both settings must be in place before the lift, because the frame is already finished
        // when Lift returns.
        testkit::ScopedValue<uint8_t> format(g_Use565, c.use565);
        CDragGump* drag = Lift(Item(kHeld, c.graphic, kPlayerX + 1, kPlayerY + 1, 0, 1, c.hue));
        ASSERT_NE(drag, nullptr);
        // A point that lies inside the 8 x 8 blood picture as well as the 44 x 44 apple.
        EXPECT_EQ(drag->frames[0].PixelAt(2, 2), c.pixel);
        DestroyDragGump();
        ClearHeldItem();
    }
    // The hue records outlive the test and the fixture's destructor leaves them alone, so they are
    // reset here.
    ResetHues();
}

TEST_F(DragPicture, ThePictureIsDrawnOverTheWorldUnderTheMouse) {
    ui.MoveMouse(200, 150);
    Lift(Item(kHeld, kApple, kPlayerX + 1, kPlayerY + 1));
    ui.Frame();
    EXPECT_EQ(ui.ShownPixel(200, 150), kPictureColour);
    EXPECT_EQ(ui.ShownPixel(200 - 22, 150 - 22), kPictureColour);
    // The picture covers x 178 to 221 and y 128 to 171, so (222, 172) is the first pixel
    // diagonally outside it.
    EXPECT_NE(ui.ShownPixel(200 + 22, 150 + 22), kPictureColour);
}

}  // namespace
}  // namespace drag_test
