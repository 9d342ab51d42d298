// Outside bytes as art images through the decoders the client draws with: a static image
// blitted hued, half-blended, translucent and copied, clipped at every edge and unclipped when it
// fits, read pixel by pixel as a pick reads it, and turned as an effect's sprite (plain, hued,
// blended); the same bytes as a land tile, plain and grey, clipped and whole; and as gump art of
// the width and height the input names, drawn, drawn clipped and hit-tested. The target is a small
// buffer with guard rows above and below, made once; nothing may be read outside the input or
// written outside the buffer.
//
// Input: the gump width and height (u16 each, little-endian), the turn angle and the hue (u8
// each), then the image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gfx/draw/art.h"
#include "gfx/draw/gump_art.h"
#include "gfx/effects/rotated_art.h"

namespace {

constexpr size_t kHeader = 6;
constexpr int kPitch = 128, kRows = 128, kGuardRows = 4;
constexpr uint16_t kGuard = 0xA5A5;

std::vector<uint16_t>& Buffer() {
    static std::vector<uint16_t> buffer(kPitch * (kRows + 2 * kGuardRows));
    return buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size <= kHeader)
        return 0;
    uint16_t w, h;
    std::memcpy(&w, data, 2);
    std::memcpy(&h, data + 2, 2);
    const uint8_t angle = data[4];
    const int32_t hue = data[5];
    // Aligned copy of exactly the image's size: images are used in place as u16 pixels.
    const size_t bytes = size - kHeader;
    std::vector<uint16_t> aligned((bytes + 1) / 2);
    std::memcpy(aligned.data(), data + kHeader, bytes);
    std::span<const uint8_t> image(reinterpret_cast<const uint8_t*>(aligned.data()), bytes);

    std::vector<uint16_t>& buffer = Buffer();
    std::fill(buffer.begin(), buffer.end(), kGuard);
    uint16_t* target = buffer.data() + kPitch * kGuardRows;
    std::fill_n(target, kPitch * kRows, uint16_t{0});
    const Rect whole{0, 0, kPitch, kRows};

    SetBlitTarget(target, kPitch);
    BlitRunLengthArt(PixelOp::HuePixels, image, whole, -3, -5);
    BlitRunLengthArt(PixelOp::BlendPixelsHalf, image, {10, 10, 100, 90}, 20, 30);
    BlitRunLengthArt(PixelOp::CopyPixels, image, whole, kPitch - 7, kRows - 9);
    int sw = 0, sh = 0;
    if (GetStaticArtSize(image, sw, sh)) {
        if (sw <= kPitch && sh <= kRows) {
            BlitRunLengthRows(PixelOp::CopyPixels, image, 0, 0);
            // Whole in the clip: the paired row walks of the vector forms.
            BlitRunLengthArt(PixelOp::TranslucentPixels, image, whole, 0, 0);
            BlitRunLengthArt(PixelOp::CopyPixelsTransparent, image, whole, 0, 0);
        }
        for (int y = 0; y < sh && y < 8; ++y) {
            GetArtPixelAt(image, (w + y * 7) % (sw + 1), y);
        }
        if (angle != 0) {
            const Rect source{0, 0, sw, sh};
            BlitArtRotated(image, source, 40, 40, angle, whole);
            BlitArtRotatedHued(image, source, -20, 70, angle, {8, 8, 120, 120}, hue);
            BlitArtRotatedBlend(image, source, 90, -10, angle, whole);
            BlitArtRotatedHueBlend(image, source, 60, 60, angle, whole, hue);
        }
    }
    DrawLandTileArtPixels(image, -10, 100, whole, false);
    DrawLandTileArtPixels(image, 50, 20, {0, 0, 70, 40}, true);
    DrawLandTileArtPixels(image, 30, 30, whole, false);  // whole: the unrolled copy
    SetBlitTarget(nullptr, 0);

    const GumpArtImage gump{image, uint32_t{w} << 16 | h};
    const PixelBuffer dst{target, kPitch, kRows};
    DrawGump(PixelOp::CopyPixels, gump, -7, -9, dst);
    DrawGump(PixelOp::HuePixels, gump, kPitch - 20, kRows - 30, dst);
    DrawGumpClipped(PixelOp::TranslucentPixels, gump, {5, 5, 100, 110}, 3, 4, dst);
    GumpPixelHit(gump, h % 1200, w % 1200);

    for (int row = 0; row < kGuardRows; ++row) {
        for (int x = 0; x < kPitch; ++x) {
            if (buffer[row * kPitch + x] != kGuard ||
                buffer[(kGuardRows + kRows + row) * kPitch + x] != kGuard) {
                std::abort();
            }
        }
    }
    return 0;
}
