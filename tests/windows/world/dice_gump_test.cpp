// The dice window through the mouse: faces drawn from their arts, a double click rolls (or
// runs the owner's action instead), a right click raises but never closes, a drag stays inside
// the parent, and faces past the last die are ignored.
#include "windows/world/dice_gump.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "gump/core/gump_system.h"
#include "testkit/gump_harness.h"
#include "testkit/reference_image.h"

namespace {

// Tests the dice window with small made-up arts whose colours tell the faces apart. The fixture
// writes one art per face, a test clicks or drags the dice, and ShownFace reads the drawn frame
// back into a face number. Values can therefore be checked both in the gump and on the screen, but
// a frame must be drawn before the screen is read.
constexpr int32_t kDieW = 10;
constexpr int32_t kDieH = 12;
constexpr int32_t kParentArt = 11264;

// Gives 0x041F for face 1 up to 0x181F for face 6. The six must stay distinct, and different from
// the pip colour, or ShownFace could not tell them apart.
uint16_t FaceColour(int32_t face) {
    return static_cast<uint16_t>(0x0400 * face + 0x1F);
}

class DiceWindow : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t face = 1; face <= 6; ++face) {
            // Each face a frame in its own colour with a pip row that counts the face.
            harness.AddGumpArt(11279 + face, kDieW, kDieH, [face](int32_t x, int32_t y) {
                // Face 6 fills x 2 to 7, which still fits the 10 pixel width.
                const bool pip = y == 5 && x >= 2 && x < 2 + face;
                return pip ? uint16_t{0x7FFF} : FaceColour(face);
            });
        }
        harness.AddSolidGumpArt(kParentArt, 200, 200, 0x0421);
        harness.OpenData();
    }
    // The face a die shows in the last frame, by its colour; 0 when none.
    int32_t ShownFace(const CDiceGump& dice, int32_t die) {
        int32_t sx = 0, sy = 0;
        dice.GetScreenPosition(sx, sy);
        // Reads the top left pixel of the die. The pips lie in row 5, so row 0 holds the plain
        // face colour.
        const uint16_t c = harness.ShownPixel(sx + die * kDieW, sy);
        for (int32_t face = 1; face <= 6; ++face) {
            if (c == FaceColour(face)) {
                return face;
            }
        }
        return 0;
    }

    testkit::GumpHarness harness;
};

TEST_F(DiceWindow, ADoubleClickRollsSeededFaces) {
    auto* dice = new CDiceGump(40, 40, 3);
    dice->Link(nullptr);
    // Three dice of 10 pixels make 30, which goes up to 32.
    EXPECT_EQ(dice->width, 32) << "three dice rounded up to a multiple of 8";
    harness.Frame();
    for (int32_t die = 0; die < 3; ++die) {
        EXPECT_EQ(ShownFace(*dice, die), 1);
    }
    // The expected faces are drawn first, then the same seed is set again so that the window meets
    // the same sequence. This holds only while a roll takes one rand() per die, from left to
    // right, with nothing else drawing in between.
    std::srand(4242);
    int32_t expected[3];
    for (int32_t& face : expected) {
        face = std::rand() % 6 + 1;
    }
    std::srand(4242);
    harness.Click(45, 45);
    harness.Click(45, 45);
    harness.Frame();
    for (int32_t die = 0; die < 3; ++die) {
        EXPECT_EQ(dice->values[die], expected[die]);
        EXPECT_EQ(ShownFace(*dice, die), expected[die]);
    }
    // Fixed faces replace the rolled ones before the picture is compared, because rand() gives
    // different sequences on different C libraries.
    dice->SetDieValue(0, 6, true);
    dice->SetDieValue(1, 2, true);
    dice->SetDieValue(2, 5, true);
    dice->SetDieValue(3, 4, true);
    ASSERT_EQ(dice->values.size(), 3u) << "an index past the last die changes nothing";
    harness.Frame();
    const testkit::PixelRegion region{
        harness.display.picture.data(), harness.display.last.width, 40, 40, 32, kDieH, false};
    EXPECT_TRUE(testkit::MatchesReference(region, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                          "dice_three"));
    delete dice;
}

TEST_F(DiceWindow, TheOwnersActionReplacesTheRoll) {
    auto* dice = new CDiceGump(40, 40, 2);
    dice->Link(nullptr);
    int32_t asked = 0;
    // The lambda holds a reference to the local counter, so the dice are deleted before the test
    // returns.
    dice->rollAction = [&asked](CDiceGump&) { ++asked; };
    harness.Click(45, 45);
    harness.Click(45, 45);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dice->values, (std::vector<int32_t>{1, 1})) << "no local roll";
    // Lets enough time pass that the next click does not pair with an earlier one.
    harness.Tick(1000);
    harness.Click(45, 45);
    EXPECT_EQ(asked, 1) << "a single click does not roll";
    delete dice;
}

TEST_F(DiceWindow, ARightClickRaisesAndNeverCloses) {
    auto* dice = new CDiceGump(40, 40, 2);
    dice->Link(nullptr);
    // Linked last, so it starts in front. It lies clear of the dice and does not catch the click
    // at 45, 45.
    auto* cover = new CGump(100, 100, nullptr, nullptr, 1, 50, 50);
    cover->Link(nullptr);
    ASSERT_EQ(GetTopLevelGumps(), cover);
    harness.RightDown(45, 45);
    harness.RightUp(45, 45);
    EXPECT_EQ(GetTopLevelGumps(), dice) << "still open, now in front";
    delete cover;
    delete dice;
}

TEST_F(DiceWindow, ADragKeepsTheDiceInsideTheirParent) {
    auto* board = new CGump(0, 0, nullptr, nullptr, 1, 200, 200);
    board->artId = kParentArt;
    board->Link(nullptr);
    auto* dice = new CDiceGump(150, 150, 2);
    dice->Link(board);
    harness.LeftDown(155, 155);
    harness.MoveMouse(300, 320);
    harness.Tick(5);
    harness.MoveMouse(400, 420);
    harness.Tick(5);
    harness.LeftUp(400, 420);
    // Unlimited, the drag of 245 pixels would put x at 395. The two dice are 24 wide, so x has to
    // stop at 176.
    EXPECT_EQ(dice->x + dice->width, 200);
    EXPECT_EQ(dice->y + dice->height, 200);
    delete board;
}

}  // namespace
