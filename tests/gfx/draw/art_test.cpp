/*
 * Checks how run-length static art and diamond-shaped land art are decoded, clipped and drawn, and
 * how a 32-entry cyclic list wraps. The fixture points the global blit target at its own 64 by 64
 * buffer. Static art goes through a recording callback that turns each target pointer back into a
 * column and row and leaves the buffer untouched, while land art is drawn into the buffer and read
 * from it. Cut or altered copies of one small image show which rows survive damage.
 */
#include "gfx/draw/art.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/cyclic_list.h"
#include "gfx/draw/palette.h"
#include "testkit/art_writer.h"
#include "testkit/hues_writer.h"
#include "tests/gfx/draw/gfx_state.h"

namespace {

// One call of a pixel operation: where it wrote (column, row of the target) and what.
struct Call {
    int column;
    int row;
    std::vector<uint16_t> pixels;
    bool operator==(const Call&) const = default;
};

class ArtTest : public GfxStateTest {
protected:
    static constexpr int kPitch = 64;

    void SetUp() override {
        GfxStateTest::SetUp();
        target_.assign(kPitch * 64, 0);
        SetBlitTarget(target_.data(), kPitch);
    }
    // The target pointer is withdrawn while target_ still exists, since the global would otherwise
    // outlive the buffer.
    void TearDown() override {
        SetBlitTarget(nullptr, 0);
        GfxStateTest::TearDown();
    }

    // A null clip selects the unclipped BlitRunLengthRows. Each callback becomes one Call, in
    // order, so the tests see how a row is split as well as its pixels.
    std::vector<Call> Record(std::span<const uint8_t> image, const Rect* clip, int x, int y) {
        std::vector<Call> calls;
        auto record = [&](uint16_t* d, const uint16_t* s, int n) {
            // The difference counts pixels: 1291 gives column 1291 % 64 = 11 and row 1291 / 64 =
            // 20.
            auto offset = d - target_.data();
            calls.push_back({static_cast<int>(offset % kPitch), static_cast<int>(offset / kPitch),
                             std::vector<uint16_t>(s, s + n)});
        };
        if (clip) {
            BlitRunLengthArt(record, image, *clip, x, y);
        } else {
            BlitRunLengthRows(record, image, x, y);
        }
        return calls;
    }

    std::vector<uint16_t> target_;
};

// Row 0: pixels 1,2 at columns 1-2, a gap, then 3,4,5 at columns 5-7. Row 1: only a terminator.
// Row 2: one run 6..13 across all 8 columns.
std::vector<uint8_t> GapImage() {
    testkit::StaticArt art;
    art.width = 8;
    art.height = 3;
    // Each run is a gap and its pixels, the gap counted from the end of the run before: 1 + 2 + 2
    // puts the second run at column 5.
    art.rows = {{{1, {1, 2}}, {2, {3, 4, 5}}}, {}, {{0, {6, 7, 8, 9, 10, 11, 12, 13}}}};
    return testkit::WriteStaticArt(art);
}

}  // namespace

TEST_F(ArtTest, PixelAtReadsRunsAndGaps) {
    auto image = GapImage();
    struct Case {
        int x, y;
        uint16_t expected;
    } cases[] = {{0, 0, 0}, {1, 0, 1},  {2, 0, 2}, {3, 0, 0},  {5, 0, 3}, {7, 0, 5},
                 {0, 1, 0}, {7, 2, 13}, {8, 0, 0}, {-1, 0, 0}, {0, 3, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetArtPixelAt(image, c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    EXPECT_EQ(GetArtPixelAt({}, 0, 0), 0);
    int w = 0, h = 0;
    EXPECT_TRUE(GetStaticArtSize(image, w, h));
    EXPECT_EQ(w * 100 + h, 803);
}

TEST_F(ArtTest, ClippedBlitCallsOncePerVisibleRunPiece) {
    auto image = GapImage();
    struct Case {
        const char* name;
        // Left, top, right, bottom in target coordinates, with right and bottom excluded. The
        // image sits at (10, 20), so {13, 22, 16, 23} keeps columns 13 to 15 of its last row,
        // which are pixels 3 to 5 of the run: 9, 10, 11.
        Rect clip;
        std::vector<Call> expected;
    } cases[] = {
        {"whole image, last row included",
         {0, 0, 64, 64},
         {{11, 20, {1, 2}}, {15, 20, {3, 4, 5}}, {10, 22, {6, 7, 8, 9, 10, 11, 12, 13}}}},
        {"a run straddling both edges is one call of last - first",
         {13, 22, 16, 23},
         {{13, 22, {9, 10, 11}}}},
        {"left edge inside the first run", {12, 20, 64, 21}, {{12, 20, {2}}, {15, 20, {3, 4, 5}}}},
        {"right edge in the gap", {0, 20, 14, 21}, {{11, 20, {1, 2}}}},
        {"clip right of the image", {18, 0, 64, 64}, {}},
        {"clip below the image", {0, 23, 64, 64}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Record(image, &c.clip, 10, 20), c.expected) << c.name;

    EXPECT_EQ(Record(image, nullptr, 0, 0),
              (std::vector<Call>{
                  {1, 0, {1, 2}}, {5, 0, {3, 4, 5}}, {0, 2, {6, 7, 8, 9, 10, 11, 12, 13}}}));
}

TEST_F(ArtTest, DamagedImagesDrawOnlyWhatLiesInside) {
    auto good = GapImage();
    auto rowOffsetPastEnd = good;
    rowOffsetPastEnd[8] = 0xFF;  // row 0 points far beyond the record
    testkit::StaticArt wide;
    wide.width = 4;
    wide.height = 2;
    wide.rows = {{{2, {1, 2, 3}}}, {{0, {4}}}};  // row 0 runs past the width
    auto tooWide = testkit::WriteStaticArt(wide);
    auto noTerminator = GapImage();
    noTerminator.resize(noTerminator.size() - 4);  // row 2 loses its terminating run
    auto cutPixels = GapImage();
    cutPixels.resize(cutPixels.size() - 8);  // and the last pixels of its run
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 9);  // row table cut

    Rect all{0, 0, 64, 64};
    EXPECT_EQ(Record(rowOffsetPastEnd, &all, 0, 0).size(), 1u);
    // A gap of 2 plus 3 pixels makes 5 in a width of 4, and the run is dropped whole rather than
    // trimmed.
    EXPECT_EQ(Record(tooWide, &all, 0, 0), (std::vector<Call>{{0, 1, {4}}}));
    EXPECT_EQ(Record(noTerminator, &all, 0, 0).size(), 3u);
    // Eight bytes off the end take the terminator and two pixels, so the 8-pixel run no longer
    // fits and only the two runs of row 0 remain.
    EXPECT_EQ(Record(cutPixels, &all, 0, 0).size(), 2u);
    EXPECT_TRUE(Record(headerOnly, &all, 0, 0).empty());
    EXPECT_TRUE(Record(headerOnly, nullptr, 0, 0).empty());
    EXPECT_EQ(GetArtPixelAt(headerOnly, 0, 0), 0);

    // An image at an odd address cannot hand out its pixels in place.
    std::vector<uint8_t> shifted(good.size() + 1);
    // The vector's storage is aligned, so an image starting one byte in has its 16-bit pixels at
    // odd addresses.
    std::copy(good.begin(), good.end(), shifted.begin() + 1);
    EXPECT_TRUE(Record(std::span(shifted).subspan(1), &all, 0, 0).empty());
}

TEST_F(ArtTest, LandRowTable) {
    // Offsets count pixels. Row 21 follows 2 + 4 + ... + 42 = 462 of them. From row 22 on, the
    // first and last stored pixel of a row are left out: that row is stored as 44 pixels at 506,
    // so 42 are drawn from 507.
    struct Case {
        int y, start, width, offset;
    } cases[] = {{0, 21, 2, 0},    {21, 0, 44, 462},  {22, 1, 42, 507},
                 {23, 2, 40, 551}, {42, 21, 2, 1007}, {43, 22, 0, 1011}};
    for (const Case& c : cases) {
        const LandArtRow& r = GetLandArtRow(c.y);
        EXPECT_EQ(r.start, c.start) << c.y;
        EXPECT_EQ(r.width, c.width) << c.y;
        EXPECT_EQ(r.end, c.start + c.width) << c.y;
        EXPECT_EQ(r.sourceOffset, c.offset) << c.y;
    }
}

TEST_F(ArtTest, LandTileDrawsTheDiamondInsideTheClip) {
    // Every stored pixel holds 0x100 * row + index + 1, so each drawn pixel tells its source.
    auto image =
        testkit::WriteLandArt([](int row, int i) { return uint16_t(0x100 * row + i + 1); });
    // Counts non-zero pixels per target row, which works because no stored value is 0.
    auto rowWidths = [&] {
        std::vector<int> widths(64, 0);
        for (int r = 0; r < 64; ++r) {
            for (int c = 0; c < kPitch; ++c)
                widths[r] += target_[r * kPitch + c] != 0;
        }
        return widths;
    };

    DrawLandTileArtPixels(image, 5, 3, {0, 0, 64, 64}, false);
    auto widths = rowWidths();
    for (int y = 0; y < 43; ++y)
        EXPECT_EQ(widths[3 + y], y < 22 ? 2 * (y + 1) : 2 * (43 - y)) << y;
    EXPECT_EQ(widths[3 + 43], 0);
    EXPECT_EQ(target_[3 * kPitch + 5 + 21], 0x0001);            // top row, first pixel
    EXPECT_EQ(target_[(3 + 22) * kPitch + 5 + 1], 0x1600 + 2);  // lower row from its 2nd
    EXPECT_EQ(target_[(3 + 42) * kPitch + 5 + 21], 0x2A00 + 2);

    std::fill(target_.begin(), target_.end(), 0);
    // Tile row 10 starts at column 11, so tile column 30 is index 19 and holds 0x0A00 + 20.
    DrawLandTileArtPixels(image, 5, 3, {5 + 30, 3 + 10, 5 + 32, 3 + 11}, false);  // 2x1 window
    EXPECT_EQ(target_[13 * kPitch + 35], 0x0A00 + 20);
    EXPECT_EQ(target_[13 * kPitch + 36], 0x0A00 + 21);
    EXPECT_EQ(std::count_if(target_.begin(), target_.end(), [](uint16_t p) { return p; }), 2);

    std::fill(target_.begin(), target_.end(), 0);
    DrawLandTileArtPixels(image, 5, 3, {49, 0, 64, 64}, false);  // right of the diamond
    DrawLandTileArtPixels(std::span(image).first(2022), 5, 3, {0, 0, 64, 64}, false);  // short
    EXPECT_EQ(std::count_if(target_.begin(), target_.end(), [](uint16_t p) { return p; }), 0);

    LoadPaletteFrom({});
    auto white = testkit::WriteLandArt([](int, int) { return uint16_t(0x7C00); });
    // With the last argument true, pixels are looked up in GreyTable(), so the palette is loaded
    // first.
    DrawLandTileArtPixels(white, 0, 0, {0, 0, 64, 64}, true);
    EXPECT_EQ(target_[21], GreyTable()[0x7C00]);
}

TEST(CyclicList, WrapsAndRefusesTheThirtyThird) {
    CCyclicList list;
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.Current(), nullptr);
    int items[33];
    for (int i = 0; i < 32; ++i)
        EXPECT_TRUE(list.Push(&items[i]));
    EXPECT_FALSE(list.Push(&items[32]));
    EXPECT_EQ(list.Current(), &items[0]);
    for (int i = 1; i < 32; ++i)
        EXPECT_EQ(list.Next(), &items[i]);
    // After the 32nd item Next() returns to the first; the refused push has left no trace in the
    // cycle.
    EXPECT_EQ(list.Next(), &items[0]);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}
