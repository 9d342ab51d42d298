// Coarse looks of a shot: how many pixels of a rectangle are near a colour, so that a test can
// say a text of one hue is drawn inside the box it belongs in.
#pragma once

#include <array>
#include <cstdint>

#include "testkit/png_image.h"

namespace systemtest {

using Rgb8 = std::array<uint8_t, 3>;

// Pixels of [left, right) x [top, bottom) whose every channel lies within `tolerance` of `colour`.
int CountPixelsNear(const testkit::RgbImage& shot, int left, int top, int right, int bottom,
                    Rgb8 colour, int tolerance = 28);

}  // namespace systemtest
