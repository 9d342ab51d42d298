// The terrain view around the player: the facet of the player's world, and the distances the
// rest of the client reads from it.
#pragma once

#include <array>
#include <cstdint>

// Start-up reset of the terrain view.
void ResetTerrainView();
// Forgets the loaded statics blocks, so that they are read again (the season changed).
void InvalidateTerrainBlocks();

// The facet (0..4) whose files the terrain reads, set by the facet change.
extern uint8_t CurrentFacet;

// A map position in tiles.
struct MapPoint {
    int16_t x = 0;
    int16_t y = 0;
};

// The tile the view is centred on; the range tests measure from it.
MapPoint GetViewCentre();
void SetViewCentre(MapPoint centre);

// The land height of a map cell, and whether the view lies below the land surface.
int32_t GetLandZ(int32_t x, int32_t y);
// The four corner heights of a map cell: (x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1).
std::array<int8_t, 4> GetCornerHeights(int32_t x, int32_t y);
bool IsViewBelowSurface();

// Whether nothing with the tile flags of the mask stands on the line between the two points.
bool IsLineClear(MapPoint from, int32_t fromZ, MapPoint to, int32_t toZ, uint32_t mask);

// The larger of the x and y distances; inside the wrapping area (x below the facet's wrap width)
// each distance is the shorter way around. 9999 when exactly one of the two x values lies at or
// beyond the wrap width.
int32_t TileDistance(MapPoint a, MapPoint b);

// The index (0..4) of the facet shown.
int32_t GetFacetIndex();
