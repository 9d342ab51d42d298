// The run-length blitters against a plain walk of the record format: over random art, whole and
// damaged, random clips and every built-in operation, the target comes out bit-identical:
// through the widest vector forms the processor has, through the forms every processor has, and
// with the plain row loops pinned.
// Land tiles against a pixel-by-pixel walk of the row table, whole and clipped, plain and grey,
// through each of the forms.
// Also the inline pixel copy against memmove, overlapping or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "gfx/draw/art.h"
#include "gfx/draw/palette.h"
#include "gfx/draw/vector_blit.h"
#include "testkit/art_writer.h"
#include "testkit/hues_writer.h"
#include "tests/gfx/draw/gfx_state.h"

namespace {

uint16_t U16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// The record walked straight from its layout, every read checked, each visible run piece handed
// to `op` in row order: what the blitter must do, without any of its shortcuts.
void PlainBlit(PixelOp op, std::span<const uint8_t> image, const Rect& clip, int x, int y,
               uint16_t* target, int pitch) {
    if (image.size() < 8 || (reinterpret_cast<uintptr_t>(image.data()) & 1))
        return;
    const int width = U16(image, 4), height = U16(image, 6);
    const size_t base = 8 + 2 * size_t(height);
    if (base > image.size())
        return;
    for (int row = 0; row < height; ++row) {
        if (y + row < clip.top || y + row >= clip.bottom)
            continue;
        size_t pos = base + 2 * size_t(U16(image, 8 + 2 * size_t(row)));
        int column = 0;
        while (pos + 4 <= image.size()) {
            int start = column + U16(image, pos);
            int length = U16(image, pos + 2);
            if (length == 0 || start + length > width ||
                pos + 4 + 2 * size_t(length) > image.size())
                break;
            int from = std::max(start, clip.left - x);
            int to = std::min(start + length, clip.right - x);
            if (to > from) {
                const auto* pixels = reinterpret_cast<const uint16_t*>(image.data() + pos + 4);
                ApplyPixelOp(op, target + (y + row) * pitch + x + from, pixels + (from - start),
                             to - from);
            }
            column = start + length;
            pos += 4 + 2 * size_t(length);
        }
    }
}

// Random art: rows of runs with random gaps and lengths (some long, some of one pixel), pixels
// of every kind the operations tell apart (0, 1, greys, colours).
std::vector<uint8_t> RandomArt(std::mt19937& random) {
    testkit::StaticArt art;
    art.width = static_cast<uint16_t>(1 + random() % 90);
    art.height = static_cast<uint16_t>(1 + random() % 40);
    art.rows.resize(art.height);
    for (auto& row : art.rows) {
        int column = 0;
        while (column < art.width && random() % 8 != 0) {
            int skip = static_cast<int>(random() % 6);
            int room = art.width - column - skip;
            if (room <= 0)
                break;
            int length = 1 + static_cast<int>(random() % std::min(room, random() % 4 ? 12 : 80));
            testkit::ArtRun run{static_cast<uint16_t>(skip), {}};
            for (int i = 0; i < length; ++i) {
                uint16_t grey = static_cast<uint16_t>(random() % 32 * 0x421);
                uint16_t any = static_cast<uint16_t>(random());
                uint16_t kinds[] = {0, 1, grey, any, any};
                run.pixels.push_back(kinds[random() % 5]);
            }
            row.push_back(run);
            column += skip + length;
        }
    }
    return testkit::WriteStaticArt(art);
}

// The same art damaged the ways a data file can be: cut short anywhere, a run stretched past
// the width, a row offset pointing out of the record.
std::vector<uint8_t> Damage(std::vector<uint8_t> image, std::mt19937& random) {
    switch (random() % 4) {
        case 0:
            image.resize(8 + random() % (image.size() - 7));
            image.resize(image.size() & ~size_t{1});
            break;
        case 1: {
            size_t at = 8 + 2 * size_t(U16(image, 6));
            if (at + 4 <= image.size())
                image[at + 2] = static_cast<uint8_t>(image[at + 2] + 1 + random() % 40);
            break;
        }
        case 2:
            if (image.size() >= 10)
                image[8 + 2 * (random() % std::max<size_t>(1, U16(image, 6)))] = 0xF0;
            break;
        default:
            break;
    }
    return image;
}

class BlitEquality : public GfxStateTest {
protected:
    static constexpr int kPitch = 160;
    static constexpr int kRows = 120;

    void SetUp() override {
        GfxStateTest::SetUp();
        std::vector<testkit::HueRecord> hues(40, testkit::RampHue(0x7C00));
        LoadHuesFrom(testkit::WriteHues(hues));
        LoadPaletteFrom({});
    }
    void TearDown() override {
        PinBlitFormsForTesting(BlitFormsForTesting::Widest);
        SetBlitTarget(nullptr, 0);
        GfxStateTest::TearDown();
    }
    void CompareEveryOperation(unsigned seed);
};

TEST_F(BlitEquality, EveryOperationMatchesThePlainWalkOverRandomArtAndClips) {
    CompareEveryOperation(2026);
}

TEST_F(BlitEquality, TheFormsEveryProcessorHasMatchThePlainWalkToo) {
    PinBlitFormsForTesting(BlitFormsForTesting::Portable);
    CompareEveryOperation(2028);
}

TEST_F(BlitEquality, ThePinnedPlainRowLoopsMatchThePlainWalkToo) {
    PinBlitFormsForTesting(BlitFormsForTesting::Plain);
    CompareEveryOperation(2027);
}

void BlitEquality::CompareEveryOperation(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint16_t> background(kPitch * kRows);
    for (uint16_t& p : background)
        p = static_cast<uint16_t>(random());
    int compared = 0;
    for (int image = 0; image < 300; ++image) {
        std::vector<uint8_t> art = RandomArt(random);
        if (image % 3 == 2)
            art = Damage(art, random);
        // Placements wholly inside the target, with the clip around it or cutting it.
        const int x = static_cast<int>(random() % 60), y = static_cast<int>(random() % 70);
        const Rect clips[] = {{0, 0, kPitch, kRows},
                              {x + 3, y + 2, x + 40, y + 30},
                              {static_cast<int>(random() % kPitch),
                               static_cast<int>(random() % kRows), kPitch, kRows}};
        for (const Rect& clip : clips) {
            for (int op = 0; op < static_cast<int>(PixelOp::DoNothing); ++op) {
                // Loaded records, and the table's edges (outside it reads record 0).
                const int32_t hues[] = {static_cast<int32_t>(random() % 40), 39, 0, -1, 2999, 3000};
                SetCurrentHue(hues[random() % 6]);
                SelectShadeTable(static_cast<int>(random() % 16));
                std::vector<uint16_t> expected = background, actual = background;
                auto& state = pixel_ops_detail::g_state;
                const bool phase = state.stipplePhase;
                PlainBlit(static_cast<PixelOp>(op), art, clip, x, y, expected.data(), kPitch);
                const bool phaseAfter = state.stipplePhase;
                state.stipplePhase = phase;
                SetBlitTarget(actual.data(), kPitch);
                BlitRunLengthArt(static_cast<PixelOp>(op), art, clip, x, y);
                ASSERT_EQ(state.stipplePhase, phaseAfter) << "image " << image << " op " << op;
                ASSERT_EQ(actual, expected) << "image " << image << " op " << op;
                ++compared;
            }
        }
        // Unclipped drawing is the clipped drawing with a clip that holds the whole image.
        std::vector<uint16_t> expected = background, actual = background;
        int w = 0, h = 0;
        GetStaticArtSize(art, w, h);
        PlainBlit(PixelOp::HuePixels, art, {x, y, x + w, y + h}, x, y, expected.data(), kPitch);
        SetBlitTarget(actual.data(), kPitch);
        BlitRunLengthRows(PixelOp::HuePixels, art, x, y);
        ASSERT_EQ(actual, expected) << "image " << image;
    }
    EXPECT_GT(compared, 15000);
}

// The land diamond drawn pixel by pixel from the row table: what DrawLandTileArtPixels must do.
void PlainLandTile(std::span<const uint8_t> image, int x, int y, const Rect& clip, bool grey,
                   uint16_t* target, int pitch) {
    for (int row = 0; row < kLandArtSize; ++row) {
        const LandArtRow& r = GetLandArtRow(row);
        for (int column = r.start; column < r.end; ++column) {
            if (x + column < clip.left || x + column >= clip.right || y + row < clip.top ||
                y + row >= clip.bottom)
                continue;
            uint16_t p = U16(image, 2 * size_t(r.sourceOffset + column - r.start));
            target[(y + row) * pitch + x + column] = grey ? GreyTable()[p & 0x7FFF] : p;
        }
    }
}

TEST_F(BlitEquality, LandTilesMatchAPixelByPixelWalkOfTheRowTable) {
    std::mt19937 random(2029);
    std::vector<uint16_t> background(kPitch * kRows);
    for (uint16_t& p : background)
        p = static_cast<uint16_t>(random());
    for (int tile = 0; tile < 400; ++tile) {
        auto image =
            testkit::WriteLandArt([&](int, int) { return static_cast<uint16_t>(random()); });
        // Whole tiles (drawn without clipping each row) and tiles cut on every side.
        const int x = static_cast<int>(random() % (kPitch - 44)),
                  y = static_cast<int>(random() % (kRows - 44));
        const int l = static_cast<int>(random() % kPitch), t = static_cast<int>(random() % kRows);
        const Rect clips[] = {{0, 0, kPitch, kRows},
                              {x, y, x + 44, y + 44},
                              {x, y, x + 44, y + 43},
                              {x + 1, y, x + 44, y + 44},
                              {l, t, std::min(kPitch, l + static_cast<int>(random() % 60)),
                               std::min(kRows, t + static_cast<int>(random() % 60))}};
        for (const Rect& clip : clips) {
            for (bool grey : {false, true}) {
                std::vector<uint16_t> expected = background;
                PlainLandTile(image, x, y, clip, grey, expected.data(), kPitch);
                for (auto forms : {BlitFormsForTesting::Widest, BlitFormsForTesting::Portable,
                                   BlitFormsForTesting::Plain}) {
                    PinBlitFormsForTesting(forms);
                    std::vector<uint16_t> actual = background;
                    SetBlitTarget(actual.data(), kPitch);
                    DrawLandTileArtPixels(image, x, y, clip, grey);
                    ASSERT_EQ(actual, expected)
                        << "tile " << tile << " grey " << grey << " forms " << int(forms);
                }
            }
        }
    }
}

TEST(CopyPixelsInline, MatchesMemmoveForEveryShortLengthAndOverlap) {
    std::vector<uint16_t> source(128);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint16_t>(0x1000 + i);
    for (int n = 0; n <= 70; ++n) {
        // Distinct buffers, then the destination moved each way over its own source.
        for (int shift : {0, -5, -1, 1, 3, 16}) {
            std::vector<uint16_t> expected = source, actual = source;
            const int from = 40, to = shift == 0 ? 0 : from + shift;
            std::vector<uint16_t> otherExpected(128, 7), otherActual(128, 7);
            uint16_t* expectedTo = shift == 0 ? otherExpected.data() : expected.data() + to;
            uint16_t* actualTo = shift == 0 ? otherActual.data() : actual.data() + to;
            std::memmove(expectedTo, expected.data() + from, size_t(n) * 2);
            CopyPixels(actualTo, actual.data() + from, n);
            ASSERT_EQ(actual, expected) << n << " shift " << shift;
            ASSERT_EQ(otherActual, otherExpected) << n;
        }
    }
}

}  // namespace
