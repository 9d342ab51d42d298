// The frame readers on hand-built run lists: mirroring, hue words, clipping, the shadow's rows
// and shear, the pixel hit test, and run lists that end early or run past their bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gfx/draw/art.h"
#include "gfx/draw/hues.h"
#include "gfx/world/anim_frames.h"
#include "gfx/world/world_view.h"
#include "testkit/anim_writer.h"
#include "testkit/hues_writer.h"

namespace {

constexpr int kW = 32, kH = 32;

std::vector<uint8_t> Runs(std::initializer_list<std::vector<uint8_t>> runs, bool end = true) {
    std::vector<uint8_t> out;
    for (const auto& r : runs)
        out.insert(out.end(), r.begin(), r.end());
    if (end) {
        auto e = testkit::FrameRunsEnd();
        out.insert(out.end(), e.begin(), e.end());
    }
    return out;
}

class FrameReaders : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDirtyRects();
        SetScroll(0, 0);
        pixels.assign(kW * kH, kFill);
        SetBlitTarget(pixels.data(), kW);
        palette[1] = 0x7C00;  // red
        palette[2] = 0x4210;  // grey 16
        palette[3] = 0x03E0;  // green
        std::vector<testkit::HueRecord> hues(3000);
        for (int i = 0; i < 32; ++i) {
            hues[0].colours[i] = static_cast<uint16_t>(0x1000 + i);
            hues[4].colours[i] = static_cast<uint16_t>(0x2000 + i);
        }
        ASSERT_TRUE(LoadHuesFrom(testkit::WriteHues(hues)));
    }
    void TearDown() override { SetBlitTarget(nullptr, 0); }
    uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y * kW + x)]; }

    static constexpr uint16_t kFill = 0x7FFF;
    std::vector<uint16_t> pixels;
    uint16_t palette[256] = {};
    const Rect clip{0, 0, kW, kH};
};

TEST_F(FrameReaders, MirroringPutsARunAtXOffsetThreeAtTheAnchorMinusFour) {
    const auto runs = Runs({testkit::FrameRun(3, 0, {1}), testkit::FrameRun(0, 1, {1, 3})});
    DrawAnimationFrame(false, 0, 10, 10, clip, palette, runs);
    EXPECT_EQ(At(13, 10), 0x7C00);
    pixels.assign(kW * kH, kFill);
    DrawAnimationFrame(true, 0, 10, 10, clip, palette, runs);
    EXPECT_EQ(At(6, 10), 0x7C00);
    EXPECT_EQ(At(13, 10), kFill);
    // A mirrored run of two is read backwards: green first.
    EXPECT_EQ(At(8, 11), 0x03E0);
    EXPECT_EQ(At(9, 11), 0x7C00);
    EXPECT_TRUE(AnimationFramePixelHit(6, 10, true, 10, 10, runs));
    EXPECT_FALSE(AnimationFramePixelHit(7, 10, true, 10, 10, runs));
    EXPECT_TRUE(AnimationFramePixelHit(13, 10, false, 10, 10, runs));
    EXPECT_FALSE(AnimationFramePixelHit(12, 10, false, 10, 10, runs));
}

TEST_F(FrameReaders, HueWordsChooseTheRecordAndThePartialAndDarkenModes) {
    struct Case {
        uint16_t word;
        uint8_t index;
        uint16_t expected;
    } cases[] = {
        {0, 1, 0x7C00},                                     // no hue
        {0x4000, 1, 0x7C00},                                // darken without a hue number: plain
        {5, 1, 0x2000 + 31},                                // record 4, by the red field
        {5, 3, 0x2000 + 0},                                 // green has red 0
        {0x8000 | 5, 1, 0x7C00},                            // partial: a colour stays
        {0x8000 | 5, 2, 0x2000 + 16},                       // partial: a grey is hued
        {3001, 1, 0x1000 + 31},                             // past the table: record 0
        {0x4000 | 5, 2, (0x7FFF >> 10) * 25 / 32 * 0x421},  // darkens the destination by 9 + r
        {0xC000 | 5, 1, 0x7C00},                            // partial darken: a colour is copied
    };
    for (const Case& c : cases) {
        pixels.assign(kW * kH, kFill);
        const auto runs = Runs({testkit::FrameRun(0, 0, {c.index})});
        DrawAnimationFrame(false, c.word, 4, 4, clip, palette, runs);
        EXPECT_EQ(At(4, 4), c.expected) << std::hex << c.word;
    }
}

TEST_F(FrameReaders, PaletteColoursWithTheTopBitStillIndexTheHueInRange) {
    palette[9] = 0xFC00;  // bit 15 set: the red field is still 31
    const auto runs = Runs({testkit::FrameRun(0, 0, {9})});
    DrawAnimationFrame(false, 5, 4, 4, clip, palette, runs);
    EXPECT_EQ(At(4, 4), 0x2000 + 31);
}

TEST_F(FrameReaders, RunsAreClippedAndStopAtTheClipBottom) {
    const auto runs = Runs({testkit::FrameRun(-2, -1, {1, 1, 1, 1}), testkit::FrameRun(0, 0, {1}),
                            testkit::FrameRun(0, 2, {1})});
    const Rect small{9, 10, 11, 12};
    DrawAnimationFrame(false, 0, 10, 10, small, palette, runs);
    EXPECT_EQ(At(8, 9), kFill);  // row above the clip
    EXPECT_EQ(At(10, 10), 0x7C00);
    EXPECT_EQ(At(10, 12), kFill);  // at the clip's bottom: the walk stops
    pixels.assign(kW * kH, kFill);
    const Rect narrow{9, 0, 10, kH};
    DrawAnimationFrame(false, 0, 10, 10, narrow, palette, runs);
    EXPECT_EQ(At(8, 9), kFill);
    EXPECT_EQ(At(9, 9), 0x7C00);
    EXPECT_EQ(At(10, 9), kFill);
}

TEST_F(FrameReaders, TheShadowTakesEvenRowsAtHalfHeightShearedRight) {
    const auto runs = Runs({testkit::FrameRun(0, -10, {1, 1}), testkit::FrameRun(0, -9, {1})});
    DrawAnimationFrameShadow(false, 10, 20, clip, runs);
    EXPECT_EQ(At(15, 15), (kFill >> 1) & 0x3DEF);
    EXPECT_EQ(At(16, 15), (kFill >> 1) & 0x3DEF);
    EXPECT_EQ(At(10, 15), kFill);
    int darkened = 0;
    for (uint16_t p : pixels)
        darkened += p != kFill;
    EXPECT_EQ(darkened, 2);  // the odd row casts none
    pixels.assign(kW * kH, kFill);
    DrawAnimationFrameShadow(true, 10, 20, clip, runs);
    EXPECT_EQ(At(13, 15), (kFill >> 1) & 0x3DEF);  // 10 - 0 + 5 - 2
    EXPECT_EQ(At(14, 15), (kFill >> 1) & 0x3DEF);
}

TEST_F(FrameReaders, RunListsThatEndEarlyOrRunPastTheirBytesDrawAndHitNothingMore) {
    const auto endFirst = Runs({});
    DrawAnimationFrame(false, 0, 4, 4, clip, palette, endFirst);
    EXPECT_FALSE(AnimationFramePixelHit(4, 4, false, 4, 4, endFirst));
    // A run whose count runs past the bytes: nothing of it is read.
    auto cut = Runs({testkit::FrameRun(0, 0, {1}), testkit::FrameRun(0, 1, {1, 1, 1, 1})}, false);
    cut.resize(cut.size() - 2);
    DrawAnimationFrame(false, 0, 4, 4, clip, palette, cut);
    DrawAnimationFrameShadow(false, 4, 4, clip, cut);
    EXPECT_EQ(At(4, 4), (0x7C00 >> 1) & 0x3DEF);
    EXPECT_EQ(At(4, 5), kFill);
    EXPECT_FALSE(AnimationFramePixelHit(4, 5, false, 4, 4, cut));
    // Full-range offsets are signed 10-bit fields.
    const auto far = Runs({testkit::FrameRun(-512, -512, {1}), testkit::FrameRun(511, 511, {1})});
    EXPECT_TRUE(AnimationFramePixelHit(-512, -512, false, 0, 0, far));
    EXPECT_TRUE(AnimationFramePixelHit(511, 511, false, 0, 0, far));
    pixels.assign(kW * kH, kFill);
    DrawAnimationFrame(false, 0, 0, 0, clip, palette, far);  // both outside: nothing written
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kFill), kW * kH);
}

}  // namespace
