// The triangle rasteriser of sloped land: a texture mapped over one triangle of a land cell,
// shaded by a light value per corner, in 12-bit fixed point. Textures are 64x64 or 128x128
// 5-5-5 pixels, rows top to bottom. A span whose texel coordinates and light stay inside their
// ranges from end to end is walked without clamping each pixel; it writes what the clamped walk
// would.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/draw/rect.h"

struct LandVertex {
    int32_t x = 0;
    int32_t y = 0;
    // Texel coordinates.
    int32_t u = 0;
    int32_t v = 0;
    // 0..15: each colour field c is drawn as c * (32 - light) / 32.
    int32_t light = 0;
};

// Both fill one triangle into the blit target, inside the clip. The grey form passes every
// texel through the grey table and fills one more column on the rows down to the middle vertex.
// A texture smaller than its size needs draws nothing; texel coordinates are kept inside it.
void RasteriseLandTexture(std::span<const uint16_t> texels, bool large, const LandVertex& a,
                          const LandVertex& b, const LandVertex& c, const Rect& clip);
void RasteriseLandTextureAlt(std::span<const uint16_t> texels, bool large, const LandVertex& a,
                             const LandVertex& b, const LandVertex& c, const Rect& clip);
// c * (32 - light) / 32 for a 5-bit field.
uint8_t AttenuateField(int32_t light, int32_t field);

// While set, every span clamps its texel coordinates and light pixel by pixel, as spans that
// leave the texture do, so that tests compare the unclamped walk with it.
void PinClampedLandSpansForTesting(bool pin);
