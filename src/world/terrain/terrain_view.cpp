/*
 * Holds the terrain view and keeps the loaded objects in step with its centre. SetViewCentre and
 * MoveViewCentre store a new centre and, once the player is placed, call RefreshTerrainWindow,
 * which loads what is missing around it. ChangeFacet swaps the sizes and drops what was loaded,
 * leaving the reload to a later refresh. They all work on g_view, so the centre and the sizes must
 * be right before a refresh starts.
 */
#include "world/terrain/terrain_view.h"

#include <vector>

#include "app/data/facets.h"
#include "gfx/world/draw_object.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_factory.h"
#include "net/login/login_flow.h"
#include "windows/world/maps/radar_gump.h"
#include "world/movement/walking.h"
#include "world/objects/player_mobile.h"
#include "world/objects/range_color.h"
#include "world/terrain/land_heights.h"

uint8_t CurrentFacet = 0;

namespace {

TerrainView g_view;
// The centre the range colouring last redrew against; unset after a reset.
bool g_haveOldCentre = false;
int32_t g_oldCentreX = 0;
int32_t g_oldCentreY = 0;

// Clears the records only; the static objects stay. No window around the map has its corner at
// -9999, so the next LoadStaticsAroundCentre cannot return early and reads every map block in its
// window again.
void ForgetLoadedBlocks() {
    g_view.loadedBlocks.fill(-1);
    g_view.cornerBlockX = kNoWindowCorner;
    g_view.cornerBlockY = kNoWindowCorner;
}

bool IsPlayerPlaced() {
    return g_Player && !g_Player->detached;
}

// The land object of exactly (x, y) in its grid cell, or null.
CDrawObject* FindLandObject(int32_t x, int32_t y) {
    for (CDrawObject* o = GetTopObjectInCell(x, y); o; o = o->prev) {
        if (o->IsLand() && o->x == x && o->y == y)
            return o;
    }
    return nullptr;
}

// The cut height r is 16 above the centre's z, and the view is below the surface when the land
// there is higher than r. With centreZ -40, r is -24 and land at 0 lies above it; with centreZ
// -10, r is 6 and it does not. Without a land object, 0 serves as the land height. The view is
// redrawn only when the state or the cut height changes.
void UpdateBelowSurface() {
    CDrawObject* land = FindLandObject(g_view.centreX, g_view.centreY);
    const int32_t landZ = land ? land->z : 0;
    const int32_t r = g_view.centreZ + 16;
    if (r < landZ) {
        if (!g_view.belowSurface) {
            // What the view showed above the surface is not drawn again under it.
            ClearViewArea();
            g_view.belowSurface = true;
            g_view.cutZ = r;
            InvalidateWholeView();
        } else if (g_view.cutZ != r) {
            g_view.cutZ = r;
            InvalidateWholeView();
        }
    } else if (g_view.belowSurface) {
        g_view.belowSurface = false;
        InvalidateWholeView();
    }
}

void RedrawChangedRange() {
    if (!IsRangeColorEnabled())
        return;
    // After a reset there is no earlier centre, so the current one stands in and is compared with
    // itself below.
    if (!g_haveOldCentre) {
        g_haveOldCentre = true;
        g_oldCentreX = g_view.centreX;
        g_oldCentreY = g_view.centreY;
    } else if (g_oldCentreX == g_view.centreX && g_oldCentreY == g_view.centreY) {
        return;
    }
    const int32_t range = g_Player ? g_Player->GetUpdateRange() : kDefaultUpdateRange;
    InvalidateChangedObjects(g_oldCentreX, g_oldCentreY, range, g_view.centreX, g_view.centreY,
                             range, false);
    // Stored only after the call above, which needs the old and the new centre side by side.
    g_oldCentreX = g_view.centreX;
    g_oldCentreY = g_view.centreY;
}

}  // namespace

TerrainView& GetTerrainView() {
    return g_view;
}

int32_t GetFacetIndex() {
    return CurrentFacet;
}

int32_t GetColumnBias() {
    return g_view.mapWidth;
}

void ResetTerrainView() {
    g_view = TerrainView{};
    g_view.blocksAcross = g_view.mapWidth / 8;
    g_view.blocksDown = g_view.mapHeight / 8;
    g_view.facet = CurrentFacet;
    // A fresh TerrainView has zeros in loadedBlocks, and 0 is a valid block number; without this,
    // block 0 would pass for loaded and no slot would be free.
    ForgetLoadedBlocks();
    g_haveOldCentre = false;
}

void InvalidateTerrainBlocks() {
    // The objects must go along with the records: forgetting the blocks alone would make the next
    // load create a second set of statics.
    UnloadStatics();
    ForgetLoadedBlocks();
}

void ResetTerrainCache() {
    ForgetLoadedBlocks();
    g_view.areaByte = -1;
    ClearWorldGrid();
}

void ChangeFacet(int32_t facet) {
    // Both are compared because CurrentFacet is a global that can be set without the view's sizes
    // following it.
    if (facet == g_view.facet && facet == CurrentFacet)
        return;
    CurrentFacet = static_cast<uint8_t>(facet);
    g_view.facet = facet;
    g_view.mapWidth = GetFacetWidth(facet);
    g_view.mapHeight = GetFacetHeight(facet);
    g_view.wrapWidth = GetFacetWrapWidth(facet);
    g_view.wrapHeight = GetFacetWrapHeight(facet);
    g_view.blocksAcross = g_view.mapWidth / 8;
    g_view.blocksDown = g_view.mapHeight / 8;
    // The old facet's statics would stay in their cells, drawn and blocking the way.
    InvalidateTerrainBlocks();
    ClearWorldGrid();
    ResetWalkQueue();
}

MapPoint GetViewCentre() {
    return MapPoint{static_cast<int16_t>(g_view.centreX), static_cast<int16_t>(g_view.centreY)};
}

int32_t GetViewCentreZ() {
    return g_view.centreZ;
}

void SetViewCentre(int32_t x, int32_t y, int32_t z, int32_t areaByte) {
    InvalidateWholeView();
    if (x != -1) {
        g_view.centreX = x;
        g_view.centreY = y;
        g_view.centreZ = z;
    }
    if (areaByte != g_view.areaByte)
        g_view.areaByte = areaByte;
    if (IsPlayerPlaced() && x != -1) {
        RefreshTerrainWindow();
        DeleteEffectGumps();
    }
}

void MoveViewCentre(int32_t dx, int32_t dy, int32_t z) {
    const bool wraps = g_view.centreX < g_view.wrapWidth;
    int32_t x = g_view.centreX + dx;
    int32_t y = g_view.centreY + dy;
    int32_t shiftX = 0;
    int32_t shiftY = 0;
    // With wrapWidth 5120, a step of +1 from 5119 gives x 0 and shiftX -5120. An object at 5121
    // then moves to 1 and is still one tile east of the new centre. A centre that starts beyond
    // the wrap width is moved without folding.
    if (wraps) {
        if (x >= g_view.wrapWidth) {
            x -= g_view.wrapWidth;
            shiftX = -g_view.wrapWidth;
        } else if (x < 0) {
            x += g_view.wrapWidth;
            shiftX = g_view.wrapWidth;
        }
        if (y >= g_view.wrapHeight) {
            y -= g_view.wrapHeight;
            shiftY = -g_view.wrapHeight;
        } else if (y < 0) {
            y += g_view.wrapHeight;
            shiftY = g_view.wrapHeight;
        }
    }
    g_view.centreX = x;
    g_view.centreY = y;
    // The shift comes before the refresh so that land already made is found at its new coordinates
    // and not made a second time.
    if (shiftX || shiftY)
        ShiftWorldForWrap(shiftX, shiftY);
    g_view.centreZ = z;
    if (!IsPlayerPlaced())
        return;
    RefreshTerrainWindow();
    RedrawChangedRange();
}

void ShiftWorldForWrap(int32_t dx, int32_t dy) {
    InvalidateWholeView();
    // Slices are left out: their owner's removal destroys them and its insertion makes new ones.
    std::vector<CDrawObject*> objects;
    // Objects are gathered first because removing and inserting them changes the very lists this
    // loop walks.
    for (int32_t cy = 0; cy < 64; ++cy) {
        for (int32_t cx = 0; cx < 64; ++cx) {
            for (CDrawObject* o = GetTopObjectInCell(cx, cy); o; o = o->prev) {
                if (!o->IsSlice())
                    objects.push_back(o);
            }
        }
    }
    // All gathered objects leave the grid before the first is inserted again, so no shifted object
    // is filed among ones still waiting to be shifted.
    for (CDrawObject* o : objects) {
        o->RemoveFromGrid();
        o->x = static_cast<int16_t>(o->x + dx);
        o->y = static_cast<int16_t>(o->y + dy);
    }
    for (CDrawObject* o : objects)
        o->InsertIntoGrid();
}

void RefreshTerrainWindow() {
    RecentreWorldGrid();
    LoadStaticsAroundCentre();
    // The centre decides for the whole window, not each cell. Near the seam, with wrapWidth 5120,
    // the cell at x -3 is read from 5117 but its object stays at -3, next to its neighbours.
    const bool wraps = g_view.centreX < g_view.wrapWidth;
    for (int32_t y = g_view.centreY - kLandRadius; y <= g_view.centreY + kLandRadius; ++y) {
        for (int32_t x = g_view.centreX - kLandRadius; x <= g_view.centreX + kLandRadius; ++x) {
            // The window is 37 x 37 cells; those that still have their land cost only a lookup.
            if (FindLandObject(x, y))
                continue;
            if (wraps)
                LoadLandTilesWrapped(x, y);
            else
                LoadLandTiles(x, y);
        }
    }
    if (CRadarGump* radar = GetRadarGump())
        radar->RebuildIfDue();
    // Comes after the loop because it looks up the land object at the centre, which the loop may
    // only just have made.
    UpdateBelowSurface();
}

bool IsViewBelowSurface() {
    return g_view.belowSurface;
}

// The value is kept when the view returns to the surface, so it counts only while
// IsViewBelowSurface is true.
int32_t GetViewCutZ() {
    return g_view.cutZ;
}
