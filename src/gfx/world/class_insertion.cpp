// Grid insertion and removal of each world object class: its depth, its cell and its slices.
#include "app/data/body_tables.h"
#include "gfx/world/anim_frames.h"
#include "gfx/world/grid_insertion.h"
#include "gfx/world/world_grid.h"
#include "world/movement/step_animation.h"
#include "world/objects/land_tile.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"

namespace {

// Mount items whose rider reaches half a cell further forward.
bool HasHalfBandMount(uint32_t graphic) {
    return graphic == 16016 || graphic == 16020 || graphic == 16024 || graphic == 16061 ||
           graphic == 16062;
}

bool IsStepInProgress(const CMobile* mobile) {
    // The player's step state is kept apart from the mobile's own stepFramesLeft, which counts
    // only for the others.
    return mobile->IsPlayer() ? IsPlayerStepInProgress() : mobile->stepFramesLeft != 0;
}

}  // namespace

void CLandTile::InsertIntoGrid() {
    if (inGrid) {
        RemoveFromGrid();
    }
    SetGridKeys(this);
    // One below its own height, so land at z 5 gets depth 4, under a tall static at the same z,
    // which gets 6 or, with flag bit 0, 5.
    depth = z - 1;
    InsertIntoGridAt(this, x, y);
}

void CStretchedLandTile::InsertIntoGrid() {
    if (inGrid) {
        RemoveFromGrid();
    }
    SetGridKeys(this);
    depth = GetSurfaceZ() - 1;
    InsertIntoGridAt(this, x, y);
}

bool CStaticItem::IsMarked() const {
    return (marks & 1) != 0;
}

void CStaticItem::InsertIntoGrid() {
    if (inGrid) {
        RemoveFromGrid();
    }
    SetGridKeys(this);
    // At z 10, flag bit 0 with no height gives 9, both give 10, and height alone gives 11.
    depth = z - ((GetTileFlags() & 1) ? 1 : 0) + (GetHeight() > 0 ? 1 : 0);
    InsertIntoGridAt(this, x, y);
}

void CCorpse::InsertIntoGrid() {
    if (inGrid) {
        RemoveFromGrid();
    }
    SetGridKeys(this);
    depth = z + 1;
    int32_t cx = x, cy = y;
    LinkIntoCell(this, cx, cy);
    // A frame with centreY -30 has its bottom 30 pixels below anchorY; Draw stops at anchorY and
    // leaves those rows to the slices.
    MakeOwnerSlices(this, cx, cy, anchorY, bottom, false);
}

void CCorpse::RemoveFromGrid() {
    DestroyOwnerSlices(this);
    UnlinkFromGrid(this);
}

void CMobile::InsertIntoGrid() {
    if (inGrid) {
        RemoveFromGrid();
    }
    SetGridKeys(this);
    depth = z + (GetHeight() > 0 ? 1 : 0);
    int32_t cx = x, cy = y;
    // In mid-step the cell comes from StepCell, while x and y themselves stay unchanged.
    if (IsStepInProgress(this)) {
        StepCell(direction, IsPlayer(), cx, cy);
    }
    LinkIntoCell(this, cx, cy);
    const CMobTypeTable& bodies = GetBodyInfoTable();
    const CItem* mount = IsMounted() ? layers[kLayerMount] : nullptr;
    const bool ridesCreature = mount && bodies.IsCreature(GetMountBody(mount->graphic));
    // These are the mobiles that Draw clips at the foot line, so without slices their lower rows
    // would be missing.
    if (bodies.IsCreature(graphic) || ridesCreature) {
        MakeOwnerSlices(this, cx, cy, anchorY, bottom,
                        ridesCreature && HasHalfBandMount(mount->graphic));
    }
    // Runs on every insertion, including the one that ends each ChangeFrame.
    PlayStepSound();
}

void CMobile::RemoveFromGrid() {
    if (!inGrid) {
        return;
    }
    DestroyOwnerSlices(this);
    UnlinkFromGrid(this);
}
