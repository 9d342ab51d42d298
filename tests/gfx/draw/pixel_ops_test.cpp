/*
 * Runs the operations on rows of 16-bit pixels over short fixed rows and compares the whole
 * result. The fixture loads a hue file, then selects a hue and a shade table; the operations read
 * both as shared state rather than as arguments, so a test that needs another hue or table must
 * select it before it calls an operation. The wrapper that takes either a built-in operation or a
 * callable is tested last.
 */
#include "gfx/draw/pixel_ops.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/settings/settings.h"
#include "testkit/hues_writer.h"
#include "tests/gfx/draw/gfx_state.h"

namespace {

class PixelOpsTest : public GfxStateTest {
protected:
    void SetUp() override {
        GfxStateTest::SetUp();
        std::vector<testkit::HueRecord> records(5, testkit::RampHue(0x001F));
        // Colour i of record 4 is 0x4000 | i, so the low five bits of a hued result show which
        // colour was looked up: 0x4010 means colour 16.
        for (int i = 0; i < 32; ++i)
            records[4].colours[i] = static_cast<uint16_t>(0x4000 | i);
        records[4].tableEnd = 0x4000;
        LoadHuesFrom(testkit::WriteHues(records));
        SetCurrentHue(4);
        SelectShadeTable(2);  // add
    }
};

constexpr std::array<uint16_t, 6> kSource = {0, 1, 0x4210, 0x7C00, 0x1234, 0xFC00};
constexpr std::array<uint16_t, 6> kDestination = {0x7FFF, 0x0000, 0x1111, 0x2222, 0x3333, 0x4444};

}  // namespace

// The fields of 0x1234 are 4, 17 and 20, so HuePixels takes colour 4 (0x4004) and the green form
// colour 17 (0x4011). The partial forms hue just pixels with three equal fields, such as 0x4210.
// With the add table, 0x7C00 over 0x2222 gives red 31 + 8, held at 31, and so 0x7E22.
TEST_F(PixelOpsTest, EveryOperationOverOneRow) {
    struct Case {
        PixelOp op;
        const char* name;
        std::array<uint16_t, 6> expected;
    } cases[] = {
        {PixelOp::CopyPixels, "CopyPixels", {0x0000, 0x0001, 0x4210, 0x7C00, 0x1234, 0xFC00}},
        {PixelOp::CopyPixelsTransparent,
         "CopyPixelsTransparent",
         {0x7FFF, 0x0001, 0x4210, 0x7C00, 0x1234, 0xFC00}},
        {PixelOp::HuePixels, "HuePixels", {0x4000, 0x4000, 0x4010, 0x401F, 0x4004, 0x401F}},
        {PixelOp::HuePixelsByGreen,
         "HuePixelsByGreen",
         {0x4000, 0x4000, 0x4010, 0x4000, 0x4011, 0x4000}},
        {PixelOp::PartialHuePixels,
         "PartialHuePixels",
         {0x4000, 0x0001, 0x4010, 0x7C00, 0x1234, 0xFC00}},
        {PixelOp::HueNonZeroPixels,
         "HueNonZeroPixels",
         {0x7FFF, 0x0001, 0x4010, 0x401F, 0x4004, 0x401F}},
        {PixelOp::PartialHueNonZeroPixels,
         "PartialHueNonZeroPixels",
         {0x7FFF, 0x0001, 0x4010, 0x7C00, 0x1234, 0xFC00}},
        {PixelOp::BlendPixels75, "BlendPixels75", {0x1CE7, 0x0001, 0x35D1, 0x6081, 0x1A53, 0x6801}},
        {PixelOp::BlendPixels25, "BlendPixels25", {0x5AD7, 0x0001, 0x1D51, 0x3581, 0x2AD3, 0x4C23}},
        {PixelOp::TranslucentPixels,
         "TranslucentPixels",
         {0x7FFF, 0x0001, 0x35D1, 0x6081, 0x1A53, 0x6801}},
        {PixelOp::BlendPixelsHalf,
         "BlendPixelsHalf",
         {0x7FFF, 0x0001, 0x2991, 0x4D01, 0x2293, 0x5C23}},
        {PixelOp::HueTranslucentPixels,
         "HueTranslucentPixels",
         {0x4CE7, 0x3001, 0x3451, 0x3897, 0x3CC7, 0x4017}},
        {PixelOp::HueTranslucentNonZeroPixels,
         "HueTranslucentNonZeroPixels",
         {0x7FFF, 0x3001, 0x3451, 0x3897, 0x3CC7, 0x4017}},
        {PixelOp::PartialHueTranslucentPixels,
         "PartialHueTranslucentPixels",
         {0x4CE7, 0x0001, 0x3451, 0x7C00, 0x1234, 0xFC00}},
        {PixelOp::PartialHueTranslucentNonZeroPixels,
         "PartialHueTranslucentNonZeroPixels",
         {0x7FFF, 0x0001, 0x3451, 0x7C00, 0x1234, 0xFC00}},
        {PixelOp::BlendPixelsByTable,
         "BlendPixelsByTable",
         {0x7FFF, 0x0001, 0x531F, 0x7E22, 0x43FF, 0x7C44}},
        {PixelOp::HueBlendPixelsByTable,
         "HueBlendPixelsByTable",
         {0x7FFF, 0x4000, 0x511F, 0x6222, 0x733F, 0x7C44}},
        {PixelOp::RecolourRedPixels,
         "RecolourRedPixels",
         {0x0000, 0x0001, 0x4210, 0x03E0, 0x1234, 0x03E0}},
        {PixelOp::DoNothing, "DoNothing", {0x7FFF, 0x0000, 0x1111, 0x2222, 0x3333, 0x4444}},
    };
    // RecolourRedPixels expects this value in place of pure red, so another setting would fail
    // that case by itself.
    ASSERT_EQ(g_CensoredBloodColor, 0x03E0);
    for (const Case& c : cases) {
        auto dst = kDestination;
        ApplyPixelOp(c.op, dst.data(), kSource.data(), static_cast<int>(dst.size()));
        EXPECT_EQ(dst, c.expected) << c.name;
    }
}

TEST_F(PixelOpsTest, HueRecordOutsideTheTableReadsRecordZero) {
    SetCurrentHue(3005);
    auto dst = kDestination;
    HuePixels(dst.data(), kSource.data(), 6);
    // Source pixel 3 is 0x7C00, whose red of 31 picks colour 31; in record 0 that is the end of
    // the ramp, 0x001F.
    EXPECT_EQ(dst[3], GetHueEntry(0).colours[31]);
    EXPECT_EQ(dst[3], 0x001F);
}

TEST_F(PixelOpsTest, StippleAlternatesItsPhaseBetweenCalls) {
    const std::array<uint16_t, 5> src = {1, 2, 3, 4, 5};
    std::array<uint16_t, 5> dst{};
    // The phase is kept outside the call: this call writes the odd positions, the next one the
    // even ones, and after both the row is whole. An extra call before them would swap the halves.
    StippleCopyPixels(dst.data(), src.data(), 5);
    EXPECT_EQ(dst, (std::array<uint16_t, 5>{0, 2, 0, 4, 0}));
    StippleCopyPixels(dst.data(), src.data(), 5);
    EXPECT_EQ(dst, src);
}

TEST_F(PixelOpsTest, ShadeTableLevels) {
    const uint16_t src[] = {PackFields(10, 10, 10)};
    struct Case {
        int level;
        int returned;
        uint16_t expected;  // over a destination of (4, 4, 4)
    } cases[] = {
        {0, 0, 0},
        {1, 1, PackFields(1, 1, 1)},
        {2, 2, PackFields(14, 14, 14)},
        {6, 6, 0},
        {7, 7, PackFields(6, 6, 6)},
        {9, 9, PackFields(1, 1, 1)},
        {0x12, 2, PackFields(14, 14, 14)},
    };
    // 0x12 returns 2 and blends like level 2, so bit 4 is dropped, while 9 keeps its bit 3. For
    // fields of 10 over 4, level 2 gives 10 + 4 = 14 and level 7 gives 10 - 4 = 6.
    for (const Case& c : cases) {
        EXPECT_EQ(SelectShadeTable(c.level), c.returned);
        uint16_t dst[] = {PackFields(4, 4, 4)};
        BlendPixelsByTable(dst, src, 1);
        EXPECT_EQ(dst[0], c.expected) << c.level;
    }
}

TEST_F(PixelOpsTest, CallableOperationsAreCalledThrough) {
    int calls = 0;
    // Adds up pixel counts, not calls, so the 3 at the end is one call of three pixels.
    auto count = [&](uint16_t*, const uint16_t*, int n) { calls += n; };
    PixelOperation op(count);
    uint16_t d[3] = {}, s[3] = {};
    op(d, s, 3);
    PixelOperation builtIn(PixelOp::DoNothing);
    builtIn(d, s, 3);
    EXPECT_EQ(calls, 3);
}
