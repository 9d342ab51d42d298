// Drawing items and mobiles: the graphics that drawing leaves out, and the pixel hit tests of
// bodies that picking uses.
#pragma once

#include <cstdint>

class CCorpse;
class CMobile;

// True for graphics 1, 8600-8612 and 8636 (the low 16 bits are compared).
bool IsListedSpecialId(uint32_t graphic);
// Whether the frame a corpse or mobile shows now (with its worn layers) has a pixel at the world
// pixel (x, y).
bool IsCorpsePixelHit(CCorpse* corpse, int32_t x, int32_t y);
bool IsMobilePixelHit(CMobile* mobile, int32_t x, int32_t y);
