// Colours written into gump buffers are in the back buffer's format: a 5-5-5 colour becomes
// 5-6-5 when the back buffer is.
#pragma once

#include <cstdint>

#include "app/settings/settings.h"
#include "gfx/draw/colour.h"

inline uint16_t ToDisplayColour(uint16_t colour) {
    return g_Use565 ? Convert555To565(colour) : colour;
}

// A text colour held in 32 bits (its bits above the 5-5-5 colour ignored), in the back buffer's
// format.
inline uint16_t ToBufferColour(int32_t colour) {
    return ToDisplayColour(static_cast<uint16_t>(colour & 0x7FFF));
}
