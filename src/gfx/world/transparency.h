// The circle of transparency around the player: statics near the centre of the view are drawn
// see-through, fading from invisible at the centre to opaque at the rim.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/draw/pixel_ops.h"
#include "gfx/draw/rect.h"

class CDrawObject;

struct TransparencyCircle {
    Rect bounds;
    int32_t radius = 64;
    int32_t radiusSquared = 4096;
    // log2 of the squared radius when that is a power of two, else 0 (the divide blend).
    int32_t shift = 12;
    int32_t centreX = 0;
    int32_t centreY = 0;
};

// Radius 64 at the centre of the view.
void InitTransparencyCircle();
// 2..256.
void SetTransparencyRadius(int32_t radius);
// Kept inside the view.
void SetTransparencyCentre(int32_t x, int32_t y);
const TransparencyCircle& GetTransparencyCircle();

// Whether the object is drawn see-through: a static whose top is above player z + 5 (never
// graphics 6038-6066) that meets the circle.
bool IsInTransparencyCircle(CDrawObject* object);

// The blends of a drawn pixel a over the background b at squared distance q from the centre:
// b at the centre, a at the rim.
uint16_t BlendByDistanceShift(uint16_t a, uint16_t b, int32_t q);
uint16_t BlendByDistanceDivide(uint16_t a, uint16_t b, int32_t q);
// One run of count pixels at view pixel (x, y), blended by distance inside the circle.
void BlendRunInTransparencyCircle(PixelOperation op, uint16_t* destination, const uint16_t* source,
                                  int32_t count, int32_t x, int32_t y);
// BlitRunLengthArt with every visible run blended through the circle.
void BlitRunLengthArtSeeThrough(PixelOperation op, std::span<const uint8_t> image, const Rect& clip,
                                int32_t x, int32_t y);
