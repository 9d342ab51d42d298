// Distances and lines across the facet: tile distances that take the shorter way around the
// wrapping part of the map, and the line-of-sight test over the objects between two cells.
#pragma once

#include <cstdint>

#include "world/terrain/terrain_view.h"

// The larger of the x and y distances; inside the wrapping area (x below the wrap width W)
// each distance is the shorter way around. 9999 when exactly one of the two x values lies at or
// beyond W. The sized form takes W and H explicitly; the others use the current facet's.
int32_t TileDistance(MapPoint a, MapPoint b, int32_t wrapWidth, int32_t wrapHeight);
int32_t TileDistance(MapPoint a, MapPoint b);
int32_t TileDistanceToPoint(MapPoint a, int32_t x, int32_t y);

// Whether no object whose tile flags share a bit with the mask stands in a cell strictly
// between the two points (stepped in 16.16 fixed point, z along with x and y).
bool IsLineClear(MapPoint from, int32_t fromZ, MapPoint to, int32_t toZ, uint32_t mask);
