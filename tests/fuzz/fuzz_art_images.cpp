// Outside bytes as art images: a static image blitted clipped and unclipped into the middle of a
// guarded buffer, the same bytes as gump art of a width and height taken from the input, and as
// a land image. Nothing may be read outside the input or written outside the buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx/draw/art.h"
#include "gfx/draw/gump_art.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size <= 4)
        return 0;
    uint16_t w, h;
    std::memcpy(&w, data, 2);
    std::memcpy(&h, data + 2, 2);
    // Aligned copy: images are used in place as u16 pixels.
    std::vector<uint16_t> aligned((size - 4 + 1) / 2);
    std::memcpy(aligned.data(), data + 4, size - 4);
    std::span<const uint8_t> image(reinterpret_cast<const uint8_t*>(aligned.data()), size - 4);

    // A static image's width and height are at most 65535; with the image placed at 0, 0 an
    // unclipped blit needs that much room, so the unclipped walk runs into a buffer of that size
    // only when the header asks for little.
    constexpr int kPitch = 256, kRows = 256;
    std::vector<uint16_t> target(kPitch * kRows);
    SetBlitTarget(target.data(), kPitch);
    BlitRunLengthArt(PixelOp::HuePixels, image, {0, 0, kPitch, kRows}, -3, -5);
    BlitRunLengthArt(PixelOp::BlendPixelsHalf, image, {10, 10, 100, 90}, 20, 30);
    int sw = 0, sh = 0;
    if (GetStaticArtSize(image, sw, sh) && sw <= kPitch && sh <= kRows) {
        BlitRunLengthRows(PixelOp::CopyPixels, image, 0, 0);
    }
    GetArtPixelAt(image, w % 300, h % 300);
    DrawLandTileArtPixels(image, -10, 200, {0, 0, kPitch, kRows}, true);
    SetBlitTarget(nullptr, 0);

    GumpArtImage gump{image, uint32_t{w} << 16 | h};
    PixelBuffer dst{target.data(), kPitch, kRows};
    DrawGump(PixelOp::CopyPixels, gump, -7, -9, dst);
    DrawGumpClipped(PixelOp::TranslucentPixels, gump, {5, 5, 200, 300}, 3, 4, dst);
    DrawGumpRotated(PixelOp::CopyPixels, gump, {0, 0, kPitch, kRows}, 1, 2, dst, w & 3);
    GumpPixelHit(gump, h % 1200, w % 1200);
    return 0;
}
