// The bounding rectangle of the set pixels of a 16-bit picture, for centring a picture by what
// it shows rather than by its size.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/draw/rect.h"

// Right and bottom inclusive; the whole picture (0, 0, width - 1, height - 1) when no pixel is
// set or the pixels do not cover width x height.
Rect GetOpaqueBounds(std::span<const uint16_t> pixels, int32_t width, int32_t height);
