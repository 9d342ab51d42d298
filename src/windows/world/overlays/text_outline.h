// The one-pixel outline that overhead texts and server gump texts give their rendered glyphs.
#pragma once

#include <cstdint>

// Over the interior pixels of a width x height block (rows width apart), top to bottom and left
// to right: every empty neighbour of a pixel that is neither 0 nor key becomes key (up, up-right,
// right, down-right, down, down-left, left, up-left); pixels made key do not spread. Blocks of
// height 2 or less are left alone.
void AddTextOutline(uint16_t* pixels, int32_t width, int32_t height, uint16_t key);
