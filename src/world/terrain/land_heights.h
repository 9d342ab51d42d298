// Land questions about any cell of the current facet: the map and statics blocks (difference
// files first), the land height and id of a cell, its corner heights and its slope class.
#pragma once

#include <array>
#include <cstdint>

#include "app/data/data_formats.h"

// The land id of a cell outside the map or in a block that cannot be read.
inline constexpr uint16_t kNoLandId = 0x8001;

// The 196 bytes of a map block, or null when it is missing.
const uint8_t* GetMapBlock(int32_t block);
// The statics records of a block and their byte length; null with length 0 when there are none.
const uint8_t* GetStaticsBlockEntry(int32_t block, uint32_t* length);

// The z of the land cell; coordinates fold into the map first. 0 when the block is missing.
int32_t GetLandZ(int32_t x, int32_t y);
// The four corner heights in the order (x, y), (x+1, y), (x+1, y+1), (x, y+1); all 0 outside
// the map.
std::array<int8_t, 4> GetCornerHeights(int32_t x, int32_t y);
// The slope class 0..7 of a cell for the threshold, with the steepness.
int32_t GetLandSlope(int32_t x, int32_t y, int32_t threshold, int32_t* steepness);
// The slope class from the four heights: d at (x, y), e at (x+1, y+1), f at (x, y+1), g at
// (x+1, y).
int32_t ClassifyLandSlope(int32_t d, int32_t e, int32_t f, int32_t g, int32_t threshold);
// The season's land id of a cell; kNoLandId outside the map or for an unreadable block.
uint16_t GetLandTileId(int32_t x, int32_t y);
// The land id stored for a cell inside the map, kNoLandId when its block cannot be read.
uint16_t ReadLandId(int32_t x, int32_t y);
