// Sprites turned by an angle index 0..255 (a full turn): the 16.16 sine and cosine tables, the
// bounds of a turned rectangle and the blitters that draw static art turned about its centre.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/draw/rect.h"

// sin and cos of i * 2 pi / 256 in 16.16 fixed point, truncated toward zero.
int32_t SinTable(uint8_t angle);
int32_t CosTable(uint8_t angle);
// The angle index of a direction in radians (counter-clockwise, y up).
uint8_t AngleToIndex(double radians);

// The bounding box of the rectangle turned about its centre.
void GetRotatedArtBounds(uint8_t angle, Rect& rect);

// Draws the area (in art coordinates) of a static image turned by the angle, with the area's
// top-left at (sx, sy) of the blit target, inside the clip; 0 pixels are transparent. The hued
// forms recolour by the hue record's row at the pixel's grey level; the blend forms combine
// with the destination through the current combination table.
void BlitArtRotated(std::span<const uint8_t> art, const Rect& area, int32_t sx, int32_t sy,
                    uint8_t angle, const Rect& clip);
void BlitArtRotatedHued(std::span<const uint8_t> art, const Rect& area, int32_t sx, int32_t sy,
                        uint8_t angle, const Rect& clip, int32_t hue);
void BlitArtRotatedBlend(std::span<const uint8_t> art, const Rect& area, int32_t sx, int32_t sy,
                         uint8_t angle, const Rect& clip);
void BlitArtRotatedHueBlend(std::span<const uint8_t> art, const Rect& area, int32_t sx, int32_t sy,
                            uint8_t angle, const Rect& clip, int32_t hue);
