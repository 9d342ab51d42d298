// Painters of gump buffers and the resize outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/draw/colour.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/resize_gump.h"
#include "gump/core/frame_buffer.h"
#include "tests/gump/controls/control_fixture.h"

namespace {

using controltest::ControlTest;
using controltest::RecordingWindow;

// Each set owns a block of art numbers: a frame uses base + 0 to 8 for its nine pieces and base +
// 11 to 18 for ornaments, so kFrame reaches 218. A new set needs a base clear of these ranges.
constexpr int32_t kFrame = 200;  // nine 2 x 2 arts of colours 1..9
constexpr int32_t kBare = 300;   // a frame set without its top art
constexpr int32_t kBar = 400;
constexpr int32_t kEnds = 500;      // two end arts opaque in their first column only
constexpr int32_t kLopsided = 600;  // a long and a short top ornament

// Arts are made up in SetUp, painted into plain GumpFrame buffers, and compared by colour. Because
// each piece has its own colour, a pixel tells which art was drawn there.
class PainterTest : public ControlTest {
protected:
    void SetUp() override {
        for (int32_t i = 0; i < 9; ++i) {
            harness.AddSolidGumpArt(kFrame + i, 2, 2, static_cast<uint16_t>(i + 1));
            // Index 1 is the top edge, left out so that kBare lacks that one piece while the other
            // eight exist.
            if (i != 1) {
                harness.AddSolidGumpArt(kBare + i, 2, 2, static_cast<uint16_t>(i + 1));
            }
        }
        // Ornament pairs: 10 pixels along their edge, 2 across.
        for (int32_t i = 11; i <= 18; ++i) {
            // Arts 11, 12, 17 and 18 lie along x (10 x 2), and 13 to 16 stand along y (2 x 10).
            // Their colours start at 0x10B, well above the frame's 1 to 9, so the two cannot be
            // confused.
            const bool alongX = i <= 12 || i >= 17;
            harness.AddSolidGumpArt(kFrame + i, alongX ? 10 : 2, alongX ? 2 : 10,
                                    static_cast<uint16_t>(0x100 + i));
        }
        for (int32_t i = 0; i < 9; ++i) {
            harness.AddSolidGumpArt(kLopsided + i, 2, 2, static_cast<uint16_t>(i + 1));
        }
        // This is the single ornament pair of the set. With lengths 100 and 10 the required
        // distance depends strongly on the first one, which APairWithNoRoomIsLeftOut needs.
        harness.AddSolidGumpArt(kLopsided + 11, 100, 2, 0x0111);
        harness.AddSolidGumpArt(kLopsided + 12, 10, 2, 0x0112);
        harness.AddSolidGumpArt(kBar, 3, 4, 0x0011);
        harness.AddSolidGumpArt(kBar + 1, 4, 4, 0x0022);
        harness.AddSolidGumpArt(kBar + 2, 3, 4, 0x0033);
        for (int32_t i = 0; i < 2; ++i) {
            // Colour 0 counts as transparent, so each 3-pixel-wide end art affects just its column
            // 0.
            harness.AddGumpArt(kEnds + i, 3, 2, [](int32_t x, int32_t) { return x == 0 ? 1 : 0; });
        }
        // OpenData comes last because it writes the data files from the arts added so far; an art
        // added after it would be missing from them.
        OpenData();
    }

    // Rows of the buffer: each pixel as a hex digit ('.' for 0, '*' above 15).
    static std::vector<std::string> Rows(const GumpFrame& f) {
        std::vector<std::string> rows;
        for (int32_t y = 0; y < f.height; ++y) {
            std::string row;
            for (int32_t x = 0; x < f.width; ++x) {
                const uint16_t p = f.PixelAt(x, y);
                row += p == 0 ? '.' : p < 16 ? "0123456789abcdef"[p] : '*';
            }
            rows.push_back(row);
        }
        return rows;
    }
    // The tests count on Allocate leaving the pixels at 0, which Rows shows as '.' wherever
    // nothing was painted.
    static GumpFrame Buffer(int32_t w, int32_t h) {
        GumpFrame f;
        f.Allocate(w, h);
        return f;
    }
};

TEST_F(PainterTest, NinePartFramePlacesEveryPiece) {
    GumpFrame f = Buffer(7, 6);
    // Corners take 2 pixels on each side, leaving 7 - 4 = 3 columns and 6 - 4 = 2 rows for the
    // middle. The 2-pixel tile is therefore cut off in its second repeat. The last argument, true,
    // leaves the ornaments out, so the result is fixed.
    PaintGumpFrame9(kFrame, f, true);
    EXPECT_EQ(Rows(f), (std::vector<std::string>{
                           "1122233",
                           "1122233",
                           "4455566",
                           "4455566",
                           "7788899",
                           "7788899",
                       }));
}

TEST_F(PainterTest, ARectangleFrameIsShiftedAndTheRestUntouched) {
    GumpFrame f = Buffer(9, 7);
    // The rectangle is x 1, y 1, 6 wide and 4 high. Its height is used up by the two 2-pixel
    // corner rows, so pieces 4, 5 and 6 do not appear at all.
    PaintGumpFrame({1, 1, 6, 4, kFrame, &f, true});
    EXPECT_EQ(Rows(f), (std::vector<std::string>{
                           ".........",
                           ".112233..",
                           ".112233..",
                           ".778899..",
                           ".778899..",
                           ".........",
                           ".........",
                       }));
}

TEST_F(PainterTest, WithoutATopArtOnlyTheCornerIsPainted) {
    GumpFrame f = Buffer(6, 4);
    // The right and bottom pieces of this set exist and still stay unpainted: a missing top art
    // ends the painting after the first corner.
    PaintGumpFrame9(kBare, f, false);
    EXPECT_EQ(Rows(f), (std::vector<std::string>{"11....", "11....", "......", "......"}));
}

// Over many seeds: both ornaments of a pair lie at least 10 pixels inside their edge and at
// least the first one's length + 10 apart; without ornaments every run paints the same.
TEST_F(PainterTest, OrnamentsKeepTheirDistances) {
    const int32_t W = 120, H = 110;
    GumpFrame plain = Buffer(W, H);
    PaintGumpFrame9(kFrame, plain, true);
    int placedPairs = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        // A fixed seed makes each round repeatable, and the seed in the failure message below is
        // enough to replay a bad placement.
        std::srand(seed);
        GumpFrame f = Buffer(W, H);
        PaintGumpFrame9(kFrame, f, false);
        // Top edge: arts 11 and 12 at y 0.
        std::vector<int32_t> starts[2];
        for (int32_t x = 0; x < W; ++x) {
            for (int i = 0; i < 2; ++i) {
                // A start is a pixel of the ornament's colour whose left neighbour has another
                // colour, so an unbroken run of 10 pixels yields one entry. Two entries would mean
                // the ornament was drawn twice or split.
                if (f.PixelAt(x, 0) == 0x100 + 11 + i &&
                    (x == 0 || f.PixelAt(x - 1, 0) != f.PixelAt(x, 0))) {
                    starts[i].push_back(x);
                }
            }
        }
        // A pair is drawn whole or not at all, so a missing first ornament must mean a missing
        // second one.
        if (starts[0].empty()) {
            EXPECT_TRUE(starts[1].empty());
            continue;
        }
        ++placedPairs;
        ASSERT_EQ(starts[0].size(), 1u);
        ASSERT_EQ(starts[1].size(), 1u);
        const int32_t p1 = starts[0][0], p2 = starts[1][0];
        EXPECT_GE(p1, 10);
        // p1 + 10 is the column just past the ornament. With W = 120 the first ornament can start
        // from 10 to 100.
        EXPECT_LE(p1 + 10, W - 10);
        EXPECT_GE(p2, 10);
        // The distance is between the starts: the first one's 10 pixels plus a gap of 10. With p1
        // = 30, for example, p2 may be 10, or 50 and beyond, but not 49.
        EXPECT_GE(std::abs(p1 - p2), 10 + 10) << "seed " << seed;
        GumpFrame again = Buffer(W, H);
        PaintGumpFrame9(kFrame, again, true);
        EXPECT_EQ(again.pixels, plain.pixels);
    }
    // Guards against the loop passing because it skipped nearly every seed.
    EXPECT_GT(placedPairs, 150);
}

// A long first ornament far along a short edge leaves no place for the second one at its
// distance: the pair is left out instead of being drawn again forever.
TEST_F(PainterTest, APairWithNoRoomIsLeftOut) {
    int placed = 0, skipped = 0;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        std::srand(seed);
        // On a 200-pixel edge the long ornament can start from 10 to 90. The short one must start
        // at least 100 + 10 away, which to the left would be below 10. To the right it must end by
        // 190, so p + 110 + 10 <= 190 and the pair fits up to p = 70.
        GumpFrame f = Buffer(200, 20);
        PaintGumpFrame9(kLopsided, f, false);
        // Pixels are stored row by row, so the first 200 are row 0, where the top ornaments lie.
        const bool hasLong = std::count(f.pixels.begin(), f.pixels.begin() + 200, 0x111) > 0;
        (hasLong ? placed : skipped) += 1;
    }
    // Both outcomes have to occur, or the seeds would not have exercised the case without room.
    EXPECT_GT(placed, 0);
    EXPECT_GT(skipped, 0);
}

TEST_F(PainterTest, ThreePartBarAndTiles) {
    GumpFrame f = Buffer(12, 4);
    // The end arts are 3 wide and keep columns 0 to 2 and 9 to 11. The 4-wide middle art fills
    // columns 3 to 8, so its second repeat is cut after 2 columns; pixels 8 and 9 check that seam.
    DrawThreePartBar(kBar, f);
    EXPECT_EQ(f.PixelAt(0, 0), 0x11);
    EXPECT_EQ(f.PixelAt(5, 3), 0x22);
    EXPECT_EQ(f.PixelAt(8, 0), 0x22);
    EXPECT_EQ(f.PixelAt(9, 0), 0x33);
    EXPECT_EQ(f.PixelAt(11, 3), 0x33);

    GumpFrame tiles = Buffer(7, 5);
    // A 5 x 3 rectangle is no multiple of the 2 x 2 art, so the last tiles must be cut at the
    // right and bottom instead of spilling into the border.
    TileGumpArtRect(1, 1, 5, 3, kFrame + 4, tiles, false);
    EXPECT_EQ(Rows(tiles), (std::vector<std::string>{
                               ".......",
                               ".55555.",
                               ".55555.",
                               ".55555.",
                               ".......",
                           }));
    GumpFrame stippled = Buffer(8, 2);
    // With the last argument true, half of the 8 x 2 = 16 pixels are left alone.
    TileGumpArtRect(0, 0, 8, 2, kFrame + 4, stippled, true);
    int painted = 0;
    for (uint16_t p : stippled.pixels) {
        painted += p != 0;
    }
    EXPECT_EQ(painted, 8);
}

TEST_F(PainterTest, LightenedBarsBlendHalfWayToWhite) {
    GumpFrame f = Buffer(12, 3);
    // Even field values halve without a remainder, so the expected colour does not depend on how
    // odd values round.
    std::fill(f.pixels.begin(), f.pixels.end(), PackFields(4, 8, 12));
    LightenBarArt(1, 0, 10, kEnds, f);
    // Each 5-bit field becomes half of itself plus half of 31, rounded down to 15: 4, 8 and 12
    // turn into 17, 19 and 21.
    const uint16_t lit = PackFields(2 + 15, 4 + 15, 6 + 15);
    const uint16_t dark = PackFields(4, 8, 12);
    std::string row;
    for (int32_t x = 0; x < 12; ++x) {
        // The '?' stands for any third colour, which is what a pixel blended twice gets: 17 would
        // become 8 + 15 = 23.
        row += f.PixelAt(x, 0) == lit ? '#' : f.PixelAt(x, 0) == dark ? '.' : '?';
    }
    // Start art: column 1 only; middle: columns 4..7; the end art starts one column before the
    // middle ends, so column 7 is lightened twice.
    EXPECT_EQ(row, ".#..###?....");
    EXPECT_EQ(f.PixelAt(5, 2), dark);  // below the start art's two rows
}

TEST_F(PainterTest, ResizeOutlineClampsToEvenWidthsAndResizesOnce) {
    auto* window = new RecordingWindow(200, 150);
    struct Case {
        int32_t x, y, wantW, wantH;
    };
    // The limits 51 and 181 are odd and become 52 and 182, while heights are left as given. The
    // gump itself takes the maximum size, so the outline can grow inside it without a new buffer.
    auto* outline = new CResizeGump(0, 0, 100, 100, 51, 60, 181, 170, window, 3);
    outline->Link(nullptr);
    EXPECT_EQ(outline->minWidth, 52);
    EXPECT_EQ(outline->maxWidth, 182);
    EXPECT_EQ(outline->width, 182);
    EXPECT_EQ(GetCapturedGump(), outline);
    // The outline sits at 0, 0, so the mouse position is directly the wanted size. 101 rounds up
    // to 102, 10 and 500 are held at the limits, and 77 x 61 gives 78 x 61 with the odd height
    // kept.
    for (Case c : {Case{101, 90, 102, 90}, Case{10, 10, 52, 60}, Case{500, 500, 182, 170},
                   Case{77, 61, 78, 61}}) {
        outline->HandleCapturedMouseMove(c.x, c.y);
        EXPECT_EQ(outline->currentWidth, c.wantW) << c.x;
        EXPECT_EQ(outline->currentHeight, c.wantH) << c.y;
        EXPECT_EQ(outline->currentWidth % 2, 0);
    }
    // The outline does not answer hit tests; the mouse reaches it through the capture alone.
    EXPECT_FALSE(outline->HitTest(5, 5));
    harness.LeftUp(77, 61);
    // One entry, with the flag 3 from the constructor, shows that the moves above did not resize
    // the window and that the release did. The outline has left the gump list by now, so its
    // pointer must not be used any more.
    EXPECT_EQ(window->resizes, (std::vector<RecordingWindow::Size>{{78, 61, 3}}));
    EXPECT_EQ(GetTopLevelGumps(), window);
    EXPECT_EQ(GetCapturedGump(), nullptr);
}

TEST_F(PainterTest, TheOutlineIsAWhiteLineOfTheCurrentSize) {
    auto* outline = new CResizeGump(10, 10, 40, 30, 20, 20, 100, 100, nullptr, 0);
    outline->Link(nullptr);
    harness.Frame();
    const uint16_t white = RgbTo16(255, 255, 255);
    EXPECT_EQ(harness.ShownPixel(10, 10), white);
    EXPECT_EQ(harness.ShownPixel(10 + 38, 10), white);
    EXPECT_EQ(harness.ShownPixel(10 + 39, 10), 0);
    EXPECT_EQ(harness.ShownPixel(10 + 38, 10 + 28), white);  // the right side, at x = w - 2
    EXPECT_EQ(harness.ShownPixel(10 + 20, 10 + 28), white);  // the bottom, at y = h - 2
    EXPECT_EQ(harness.ShownPixel(10 + 20, 10 + 15), 0);
    // No button is released here, so the capture is given up by hand to keep it from outlasting
    // the test.
    SetCapturedGump(nullptr);
}

}  // namespace
