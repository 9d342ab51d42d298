/*
 * Checks the display code that needs no real window: widening 16-bit pixels to 32 bits, unrolling
 * a frame stored in rotated order, the null display's full-screen flag, and placing a frame on a
 * larger output. The conversion test relies on the pixel widening checked before it.
 */
#include "platform/display.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

TEST(Display, WidensChannelsByRepeatingTheirTopBits) {
    using platform::PixelFormat16;
    struct Case {
        uint16_t pixel;
        PixelFormat16 format;
        uint32_t expected;
    } cases[] = {
        {0x7FFF, PixelFormat16::Rgb555, 0xFFFFFF}, {0x7C00, PixelFormat16::Rgb555, 0xFF0000},
        {0x03E0, PixelFormat16::Rgb555, 0x00FF00}, {0x0421, PixelFormat16::Rgb555, 0x080808},
        {0x8000, PixelFormat16::Rgb555, 0x000000}, {0xF800, PixelFormat16::Rgb565, 0xFF0000},
        {0x07E0, PixelFormat16::Rgb565, 0x00FF00}, {0x0020, PixelFormat16::Rgb565, 0x000400},
        {0xFFDF, PixelFormat16::Rgb565, 0xFFFBFF},
    };
    // A 5-bit channel v becomes v<<3 | v>>2, so 1 gives 0x08. Green in Rgb565 has 6 bits and
    // becomes v<<2 | v>>4: in 0xFFDF it is 62, giving 0xFB. The top bit of Rgb555 is ignored.
    for (const Case& c : cases) {
        EXPECT_EQ(platform::PixelToXrgb(c.pixel, c.format), c.expected) << std::hex << c.pixel;
    }
}

TEST(Display, ConversionUndoesTheCircularRotation) {
    struct Case {
        int32_t w, h, start;
    } cases[] = {{8, 4, 0}, {8, 4, 16}, {8, 4, 1}, {8, 4, 19}, {8, 4, 31}, {7, 3, 5}, {8, 4, -3}};
    for (const Case& c : cases) {
        int32_t total = c.w * c.h;
        std::vector<uint16_t> pixels(total);
        std::iota(pixels.begin(), pixels.end(), uint16_t{1});
        // Rows are written three pixels apart, so code that mistakes the width for the pitch shows
        // up in the comparison.
        const int32_t pitch = c.w + 3;
        std::vector<uint32_t> out(size_t(pitch) * c.h, 0xDEADBEEF);
        platform::Frame16 frame{pixels.data(), c.w, c.h, c.start, platform::PixelFormat16::Rgb555};
        platform::ConvertFrameToXrgb(frame, out.data(), pitch);
        // C++ keeps the sign in a remainder, so -3 on 32 pixels becomes -3 + 32 = 29. With start
        // 19, k = 13 wraps round to pixel 0.
        int32_t start = ((c.start % total) + total) % total;
        for (int32_t k = 0; k < total; ++k) {
            uint16_t expected = pixels[(start + k) % total];
            ASSERT_EQ(out[size_t(k / c.w) * pitch + k % c.w],
                      platform::PixelToXrgb(expected, frame.format))
                << c.w << "x" << c.h << " start " << c.start << " k " << k;
        }
        for (int32_t y = 0; y < c.h; ++y) {
            EXPECT_EQ(out[size_t(y) * pitch + c.w], 0xDEADBEEFu);  // the pitch's padding is kept
        }
    }
}

TEST(Display, NullDisplayAcceptsEverything) {
    auto display = platform::MakeNullDisplay();
    uint16_t pixel = 1;
    EXPECT_TRUE(display->Present({&pixel, 1, 1, 0, platform::PixelFormat16::Rgb555}));
    EXPECT_TRUE(display->SetFullScreenMode(640, 480));
    EXPECT_TRUE(display->IsFullScreen());
    display->LeaveFullScreen();
    EXPECT_FALSE(display->IsFullScreen());
}

TEST(Display, AFrameIsPlacedByTheLargestWholeFactorAndCentred) {
    struct Case {
        int32_t outW, outH, frameW, frameH;
        platform::FramePlacement expected;
    } cases[] = {
        {640, 480, 640, 480, {0, 0, 1}},      {1920, 1080, 640, 480, {320, 60, 2}},
        {1366, 768, 640, 480, {363, 144, 1}}, {2560, 1440, 640, 480, {320, 0, 3}},
        {1024, 768, 800, 600, {112, 84, 1}},  {3840, 2160, 800, 600, {720, 180, 3}},
        {639, 480, 640, 480, {0, 0, 1}},  // smaller than the frame: top-left, unscaled
        {800, 600, 0, 0, {0, 0, 1}},
    };
    // The factor is the smaller whole quotient, at least 1: 1920x1080 over 640x480 gives 3 and 2,
    // so 2, with margins (1920 - 1280) / 2 = 320 and (1080 - 960) / 2 = 60. An empty frame must
    // not cause a division by zero.
    for (const Case& c : cases) {
        const platform::FramePlacement got =
            platform::PlaceFrame(c.outW, c.outH, c.frameW, c.frameH);
        EXPECT_EQ(got.left, c.expected.left) << c.outW << "x" << c.outH;
        EXPECT_EQ(got.top, c.expected.top) << c.outW << "x" << c.outH;
        EXPECT_EQ(got.factor, c.expected.factor) << c.outW << "x" << c.outH;
    }
}
