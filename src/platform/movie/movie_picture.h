// A decoded movie picture on its way to the back buffer: packed from 8-bit RGB into the
// display's 16-bit 5-5-5 or 5-6-5 pixels, at its own size or doubled in width and height, and
// clipped to the destination.
#pragma once

#include <cstdint>

#include "platform/display.h"

namespace platform {

// One picture of 0x00RRGGBB pixels, rows `pitch` pixels apart.
struct MoviePicture {
    const uint32_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
};

// Where a picture goes: `height` rows of `pitch` bytes; (x, y) is its top-left corner there.
struct MovieTarget {
    uint16_t* pixels = nullptr;
    int32_t pitch = 0;
    int32_t height = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// The top five (green: five or six) bits of each channel.
uint16_t PackMoviePixel(uint32_t xrgb, PixelFormat16 format);

// Writes the picture, each pixel as a 2x2 block when doubled; what falls outside the target
// is left out.
void CopyMoviePicture(const MoviePicture& picture, const MovieTarget& target, bool doubled,
                      PixelFormat16 format);

}  // namespace platform
