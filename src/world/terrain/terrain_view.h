// The terrain view: the part of the facet the client has turned into objects (the land cells
// within 18 tiles of the view centre and the statics of the 6 x 6 map blocks around it), the
// view centre itself (the position the server has confirmed), the facet's sizes and the
// below-surface state the drawing reads. Main thread only.
#pragma once

#include <array>
#include <cstdint>

// The facet (0..4) whose files the terrain reads, set by the facet change.
extern uint8_t CurrentFacet;

// A map position in tiles.
struct MapPoint {
    int16_t x = 0;
    int16_t y = 0;
};

inline constexpr int32_t kLoadedBlockSlots = 36;
inline constexpr int32_t kNoWindowCorner = -9999;
// The land cells made around the centre in each direction.
inline constexpr int32_t kLandRadius = 18;

struct TerrainView {
    std::array<int32_t, kLoadedBlockSlots> loadedBlocks{};  // -1: a free slot
    int32_t cornerBlockX = kNoWindowCorner;
    int32_t cornerBlockY = kNoWindowCorner;
    int32_t blocksAcross = 0;
    int32_t blocksDown = 0;
    std::array<int32_t, 4> mapBounds{};
    int32_t mapWidth = 7168;
    int32_t mapHeight = 4096;
    int32_t wrapWidth = 5120;
    int32_t wrapHeight = 4096;
    int32_t areaByte = -1;
    int32_t centreX = 0;
    int32_t centreY = 0;
    int32_t centreZ = 0;
    int32_t facet = 0;
    bool belowSurface = false;
    int32_t cutZ = 0;
};

TerrainView& GetTerrainView();

// Start-up: the first map sizes, the centre cleared, nothing loaded.
void ResetTerrainView();
// Destroys the loaded statics and forgets their blocks and the window corner, so that they are
// read again (the season changed).
void InvalidateTerrainBlocks();
// Forgets the loaded blocks, the window corner and the area byte and empties the cell grid.
void ResetTerrainCache();
// Takes the sizes of another facet, destroys the loaded statics, empties the cell grid and resets
// the walk queue; nothing when the facet is the current one.
void ChangeFacet(int32_t facet);

// The tile the view is centred on; the range tests measure from it.
MapPoint GetViewCentre();
int32_t GetViewCentreZ();
// Sets the centre (unless x is -1) and the area byte, and loads the terrain around it once the
// player is placed.
void SetViewCentre(int32_t x, int32_t y, int32_t z, int32_t areaByte);
// Moves the centre by a confirmed step, wrapping across the facet's seam.
void MoveViewCentre(int32_t dx, int32_t dy, int32_t z);
// Adds (dx, dy) to every object of the cell grid and files each in its new cell.
void ShiftWorldForWrap(int32_t dx, int32_t dy);
// Recentres the grid, loads the statics window and the missing land cells, and updates the
// below-surface state.
void RefreshTerrainWindow();
// Destroys the statics of blocks that left the 6 x 6 window and loads those that entered it.
void LoadStaticsAroundCentre();
// Destroys every static read from the facet's files (multi components stay).
void UnloadStatics();
// Makes the land object of a cell; the wrapped form reads the cell folded into the wrap area.
void LoadLandTiles(int32_t x, int32_t y);
void LoadLandTilesWrapped(int32_t x, int32_t y);

bool IsViewBelowSurface();
int32_t GetViewCutZ();

// The index (0..4) of the facet shown.
int32_t GetFacetIndex();
