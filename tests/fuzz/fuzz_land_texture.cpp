// Outside bytes as sloped land: the first bytes give three full-range vertices (position,
// texel coordinates, light) and the size flag, the rest is the texture entry, rasterised by
// both forms into a buffer drawn through a base offset, the way the world view draws after the
// circular buffer's wrap point. Nothing may be read outside the texture or written outside the
// buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx/draw/art.h"
#include "gfx/draw/palette.h"
#include "gfx/world/land_raster.h"

namespace {

int32_t Read32(const uint8_t*& p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    p += 4;
    return v;
}

// Positions and texel coordinates keep to the screen and texture ranges the world projects
// (a vertex is a land corner: a few thousand pixels at most), lights to their 0..15 and beyond.
LandVertex ReadVertex(const uint8_t*& p) {
    LandVertex v;
    v.x = Read32(p) % 4096;
    v.y = Read32(p) % 4096;
    v.u = Read32(p) % 100000;
    v.v = Read32(p) % 100000;
    v.light = Read32(p) % 64;
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kHeader = 3 * 5 * 4 + 1;
    if (size < kHeader) {
        return 0;
    }
    static const bool greyReady = (LoadPaletteFrom({}), true);
    (void)greyReady;
    const uint8_t* p = data;
    const LandVertex a = ReadVertex(p), b = ReadVertex(p), c = ReadVertex(p);
    const bool large = (*p++ & 1) != 0;
    std::vector<uint16_t> texels((size - kHeader) / 2);
    if (!texels.empty()) {
        std::memcpy(texels.data(), p, texels.size() * 2);
    }

    constexpr int32_t kPitch = 128, kRows = 96;
    std::vector<uint16_t> target(kPitch * kRows);
    SetBlitTarget(target.data(), kPitch);
    // Rows 40.. of the clip lie from index 0: the base is 40 rows before the buffer.
    SetBlitBase(-40 * kPitch);
    const Rect clip{0, 40, kPitch, 40 + kRows};
    RasteriseLandTexture(texels, large, a, b, c, clip);
    RasteriseLandTextureAlt(texels, large, a, b, c, clip);
    // The clip is the caller's promise to stay inside the target: the whole buffer, no more.
    SetBlitBase(0);
    RasteriseLandTextureAlt(texels, large, c, a, b, {0, 0, kPitch, kRows});
    SetBlitTarget(nullptr, 0);
    return 0;
}
