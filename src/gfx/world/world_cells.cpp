// Emptying the world grid for a rebuild of the view around the player (a season or facet
// change).
#include <vector>

#include "gfx/world/grid_insertion.h"
#include "gfx/world/world_grid.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/terrain/terrain_view.h"

void ClearWorldCell(int32_t cellX, int32_t cellY) {
    CDrawObject* object = GridCellHead(GridCellIndex(cellX, cellY));
    while (object) {
        CDrawObject* next = object->next;
        if (object->IsLand()) {
            UnlinkFromGrid(object);
            object->Destroy();
        }
        object = next;
    }
}

void ClearWorldCells() {
    ResetWorldDrawState();
    if (g_Player && !g_Player->detached) {
        g_Player->DetachFromWorld();
    }
    // What goes takes its contents with it, so only objects that nothing holds are listed.
    std::vector<CItem*> leaving;
    for (CItem* object = GetWorldObjectList(); object; object = object->nextDynamic) {
        if (object != g_Player && !object->container && !object->ReleaseWithCell() &&
            !object->IsRangedComponent()) {
            leaving.push_back(object);
        }
    }
    for (CItem* object : leaving) {
        object->Destroy();
    }
    InvalidateTerrainBlocks();
    for (int32_t x = 0; x < kGridSize; ++x) {
        for (int32_t y = 0; y < kGridSize; ++y) {
            ClearWorldCell(x, y);
        }
    }
}
