// Drawing items and mobiles: the graphics that drawing leaves out, and the pixel hit tests of
// bodies that picking uses.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/draw/pixel_ops.h"

class CCorpse;
class CItem;
class CMobile;
class CStaticItem;

// True for graphics 1, 8600-8612 and 8636 (the low 16 bits are compared).
bool IsListedSpecialId(uint32_t graphic);
// Whether the frame a corpse or mobile shows now (with its worn layers) has a pixel at the world
// pixel (x, y).
bool IsCorpsePixelHit(CCorpse* corpse, int32_t x, int32_t y);
bool IsMobilePixelHit(CMobile* mobile, int32_t x, int32_t y);

// The art an item is drawn (and picked) with: flesh under "CensorFlesh" shows art 24871.
std::span<const uint8_t> GetShownItemArt(const CStaticItem* item);
// The pixel operation of an item's flag word; drawn is false for a word with bit 0x4.
PixelOp ItemPixelOperation(uint32_t word, bool& drawn);
// The flag word of a blood item with hue 0 under "CensorBlood" and "OmitBlood".
uint32_t ItemBloodWord(uint32_t word, bool recolourOnly);
// The highlight hue of a mobile's notoriety (0 for none).
int32_t GetNotorietyHue(const CMobile* mobile);
// Whether a mobile is drawn in its notoriety hue: the mobile under the world view's cursor while
// targeting or in war mode, the current combatant, or the mobile whose status bar is under the
// mouse.
bool IsHighlightedMobile(const CMobile* mobile);
// The hue a mobile is marked with for staff, or -1 when it is not marked; hue is its hue so far:
// 8 for a serial in the current shard record's marked set; for the customer of the help call
// shown, 368 when the hue is 8 by then, else 53.
int32_t StaffMarkHue(const CMobile* mobile, int32_t hue);
// Whether an item is drawn in the highlight record: the movable item under the world view's
// cursor, or the one whose serial is the mobile's whose status bar is under the mouse.
bool IsHighlightedItem(const CItem* item);
// The object exists and its graphic's tile data layer is hair (11) or facial hair (16).
bool IsHairLayerItem(const class CStaticItem* object);
