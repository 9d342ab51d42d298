// The vector frame conversion against the plain one: every 16-bit value of both formats, and
// random frames of every small width, rotation and pitch, convert to identical 32-bit pixels.
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

#include "platform/display.h"

namespace {

using platform::PixelFormat16;

// Selects the conversion form for one scope. The switch is global, and the destructor sets it back
// to the fast form rather than to its earlier value, so nesting two of these would lose the outer
// choice.
struct PlainConversion {
    explicit PlainConversion(bool plain) { platform::UsePlainFrameConversionForTesting(plain); }
    ~PlainConversion() { platform::UsePlainFrameConversionForTesting(false); }
};

std::vector<uint32_t> Convert(const platform::Frame16& frame, int32_t pitch, bool plain) {
    PlainConversion use(plain);
    // The marker value also fills the padding between width and pitch. Comparing whole buffers
    // then catches a form that writes past the end of a row.
    std::vector<uint32_t> out(size_t(pitch) * frame.height, 0xDEADBEEF);
    platform::ConvertFrameToXrgb(frame, out.data(), pitch);
    return out;
}

TEST(FrameConversion, FastFormMatchesThePlainOneForEveryValueAndFrameShape) {
    // As a 256 by 256 picture, row r and column c hold r * 256 + c, so the output index is also
    // the input value.
    std::vector<uint16_t> every(65536);
    std::iota(every.begin(), every.end(), uint16_t{0});
    for (PixelFormat16 format : {PixelFormat16::Rgb555, PixelFormat16::Rgb565}) {
        platform::Frame16 all{every.data(), 256, 256, 0, format};
        std::vector<uint32_t> fast = Convert(all, 256, false);
        for (uint32_t v = 0; v < 65536; ++v)
            ASSERT_EQ(fast[v], platform::PixelToXrgb(uint16_t(v), format)) << std::hex << v;
    }
    // A fixed seed makes a failing round repeat.
    std::mt19937 random(18);
    for (int round = 0; round < 400; ++round) {
        const int32_t w = 1 + int32_t(random() % 70), h = 1 + int32_t(random() % 6);
        std::vector<uint16_t> pixels(size_t(w) * h);
        for (uint16_t& p : pixels)
            p = uint16_t(random());
        const auto format = round % 2 ? PixelFormat16::Rgb565 : PixelFormat16::Rgb555;
        // The start runs from -2 to w * h + 2, so it also falls outside the pixels at both ends: a
        // 1x1 frame gets -2 to 3.
        platform::Frame16 frame{pixels.data(), w, h, int32_t(random() % (w * h + 5)) - 2, format};
        const int32_t pitch = w + int32_t(random() % 4);
        ASSERT_EQ(Convert(frame, pitch, false), Convert(frame, pitch, true))
            << w << "x" << h << " start " << frame.start;
    }
}

}  // namespace
