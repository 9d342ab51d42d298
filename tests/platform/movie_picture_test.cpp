#include "platform/movie/movie_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::CopyMoviePicture;
using platform::MoviePicture;
using platform::MovieTarget;
using platform::PackMoviePixel;
using platform::PixelFormat16;

TEST(MoviePicture, ChannelsKeepTheirTopBitsInEitherFormat) {
    struct Case {
        uint32_t xrgb;
        uint16_t rgb555;
        uint16_t rgb565;
    };
    const Case cases[] = {
        {0x000000, 0x0000, 0x0000},
        {0xFFFFFF, 0x7FFF, 0xFFFF},
        {0xFF0000, 0x7C00, 0xF800},
        {0x00FF00, 0x03E0, 0x07E0},
        {0x0000FF, 0x001F, 0x001F},
        // Green's sixth bit exists only in 5-6-5; the low bits of every channel are dropped.
        {0x000400, 0x0000, 0x0020},
        {0x070707, 0x0000, 0x0020},
        {0x080808, 0x0421, 0x0841},
        // The unused top byte never leaks into red.
        {0xFF000000, 0x0000, 0x0000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PackMoviePixel(c.xrgb, PixelFormat16::Rgb555), c.rgb555) << std::hex << c.xrgb;
        EXPECT_EQ(PackMoviePixel(c.xrgb, PixelFormat16::Rgb565), c.rgb565) << std::hex << c.xrgb;
    }
}

// A 3x2 picture whose pixels all differ, rows padded to 4 pixels with a colour that must never
// show.
struct Synthetic {
    std::vector<uint32_t> pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xABCDEF,
                                    0xFFFFFF, 0x808080, 0x080808, 0xABCDEF};
    MoviePicture Picture() const { return {pixels.data(), 3, 2, 4}; }
};

struct Canvas {
    static constexpr int32_t kWidth = 10;
    static constexpr int32_t kHeight = 6;
    static constexpr uint16_t kUntouched = 0x1234;
    std::vector<uint16_t> pixels = std::vector<uint16_t>(kWidth * kHeight, kUntouched);
    MovieTarget At(int32_t x, int32_t y) { return {pixels.data(), kWidth * 2, kHeight, x, y}; }
    uint16_t operator()(int32_t x, int32_t y) const { return pixels[y * kWidth + x]; }
};

TEST(MoviePicture, DoublingMakesEachPixelATwoByTwoBlockAndTouchesNothingElse) {
    const Synthetic s;
    for (PixelFormat16 format : {PixelFormat16::Rgb555, PixelFormat16::Rgb565}) {
        Canvas canvas;
        CopyMoviePicture(s.Picture(), canvas.At(2, 1), true, format);
        for (int32_t y = 0; y < Canvas::kHeight; ++y) {
            for (int32_t x = 0; x < Canvas::kWidth; ++x) {
                const bool inside = x >= 2 && x < 8 && y >= 1 && y < 5;
                const uint16_t expected =
                    inside ? PackMoviePixel(s.pixels[(y - 1) / 2 * 4 + (x - 2) / 2], format)
                           : Canvas::kUntouched;
                EXPECT_EQ(canvas(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(MoviePicture, UndoubledCopiesPixelForPixel) {
    const Synthetic s;
    Canvas canvas;
    CopyMoviePicture(s.Picture(), canvas.At(0, 0), false, PixelFormat16::Rgb555);
    EXPECT_EQ(canvas(0, 0), 0x7C00);
    EXPECT_EQ(canvas(2, 0), 0x001F);
    EXPECT_EQ(canvas(1, 1), 0x4210);
    EXPECT_EQ(canvas(3, 0), Canvas::kUntouched) << "the row padding is not part of the picture";
    EXPECT_EQ(canvas(0, 2), Canvas::kUntouched);
}

TEST(MoviePicture, PlacesHalfOutsideTheTargetAreClipped) {
    const Synthetic s;
    const auto fmt = PixelFormat16::Rgb565;
    struct Case {
        int32_t x, y;
        // A target pixel and the picture pixel (column, row) expected there.
        int32_t tx, ty, column, row;
    };
    const Case cases[] = {
        // Starting one pixel left of the target: the first block shows only its right half.
        {-1, 0, 0, 0, 0, 0},
        {-1, 0, 1, 0, 1, 0},
        {-3, -1, 0, 0, 1, 0},
        {-3, -1, 0, 1, 1, 1},
        // At the right and bottom edges only what fits is written.
        {9, 5, 9, 5, 0, 0},
        {8, 4, 9, 5, 0, 0},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        CopyMoviePicture(s.Picture(), canvas.At(c.x, c.y), true, fmt);
        EXPECT_EQ(canvas(c.tx, c.ty), PackMoviePixel(s.pixels[c.row * 4 + c.column], fmt))
            << c.x << "," << c.y;
    }
    // Wholly outside, or a target without room: nothing happens and nothing is written.
    for (auto [x, y] : {std::pair{-6, 0}, {10, 0}, {0, 6}, {0, -4}, {INT32_MIN, INT32_MAX}}) {
        Canvas canvas;
        CopyMoviePicture(s.Picture(), canvas.At(x, y), true, fmt);
        CopyMoviePicture(s.Picture(), canvas.At(x, y), false, fmt);
        EXPECT_EQ(canvas.pixels, Canvas().pixels) << x << "," << y;
    }
    Canvas canvas;
    CopyMoviePicture(s.Picture(), {canvas.pixels.data(), 1, 6, 0, 0}, true, fmt);
    CopyMoviePicture(s.Picture(), {canvas.pixels.data(), 20, 0, 0, 0}, true, fmt);
    EXPECT_EQ(canvas.pixels, Canvas().pixels);
}

}  // namespace
