/*
 * Keeps the grid's cell lists, which are doubly linked and decide the draw order. Insertion finds
 * the last entry that must stay in front of the object in the list, links after it, computes the
 * bounds and then invalidates the area; removal runs the other way, invalidating before it
 * unlinks. Keys and depth have to be set before an object is linked. Slices go through the same
 * insertion, one cell further along the diagonal for each band, and are released through their
 * owner's sliceList.
 */
#include "gfx/world/grid_insertion.h"

#include "gfx/world/draw_object.h"
#include "gfx/world/object_slice.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "world/objects/item.h"
#include "world/objects/tile_data.h"

namespace {

// A slice band is 44 rows; a sprite never needs more slices than the grid has cells along the
// diagonal in front of it (a damaged frame height cannot make more).
constexpr int32_t kBandRows = 44;
constexpr int32_t kMaxSlices = kGridSize - 1;

bool IsMarkedFlat(const CDrawObject* object) {
    if (!object->IsGameObject()) {
        return false;
    }
    const auto* item = static_cast<const CStaticItem*>(object);
    return item->IsMarked() && GetItemTileData(item->TileGraphic()).height <= 1;
}

// A null kept means the object becomes the head. The old links are overwritten, so an object that
// is still in a list has to be unlinked first.
void LinkAfter(CDrawObject* object, CDrawObject* kept, int32_t cell) {
    CDrawObject*& head = GridCellHead(cell);
    if (kept) {
        object->next = kept->next;
        object->prev = kept;
        kept->next = object;
    } else {
        object->next = head;
        object->prev = nullptr;
        head = object;
    }
    if (object->next) {
        object->next->prev = object;
    }
    object->cellIndex = cell;
    NoteWorldViewChange();
}

// Needs inGrid and the bounds set already: InvalidateDrawObject ignores an object outside the grid
// and reads its rectangle.
void FinishLink(CDrawObject* object) {
    if (!object->IsHidden()) {
        InvalidateDrawObject(object);
    }
}

int32_t ContainerShift(const CDrawObject* object) {
    return object->IsContainer() ? static_cast<const CContainerItem*>(object)->cellShift : 0;
}

}  // namespace

void SetGridKeys(CDrawObject* object) {
    object->rowKey = object->x + object->y;
    object->diagonalKey = object->x - object->y + GetColumnBias();
}

void InsertIntoGridAt(CDrawObject* object, int32_t column, int32_t row) {
    const int32_t shift = ContainerShift(object);
    // The shift moves a container sideways on the screen diagonal: column + row, and so the row
    // key, stays the same.
    const int32_t cell = GridCellIndex(column + shift, row - shift);
    const bool markedFlat = IsMarkedFlat(object);
    CDrawObject* kept = nullptr;
    for (CDrawObject* e = GridCellHead(cell); e; e = e->next) {
        if (object->IsSlice()) {
            if (e->IsLand()) {
                // The slice takes the depth of the first land tile and stops there, which puts it
                // just before that tile. With no land in the cell it goes to the end and keeps its
                // own depth.
                object->depth = e->depth;
                break;
            }
        } else if (e->depth == object->depth && markedFlat) {
            // Skipping without moving kept puts a marked flat item ahead of its equals: at depth 5
            // in a list of 0, 5, 5, 7 it is linked right after the 0.
            continue;
        } else if (e->depth > object->depth ||
                   (e->depth == object->depth && object->IsLand() && !e->IsLand())) {
            break;
        }
        kept = e;
    }
    LinkAfter(object, kept, cell);
    object->inGrid = 1;
    object->GetScreenBounds();
    FinishLink(object);
}

void LinkIntoCell(CDrawObject* object, int32_t& column, int32_t& row) {
    object->inGrid = 1;
    // The bounds come before the shift is read because computing them may change it.
    object->GetScreenBounds();
    const int32_t shift = ContainerShift(object);
    // The mask wraps negative and too large values into the grid, which works only while kGridSize
    // is a power of two: -1 becomes kGridSize - 1.
    column = (column + shift) & (kGridSize - 1);
    row = (row - shift) & (kGridSize - 1);
    const int32_t cell = GridCellIndex(column, row);
    CDrawObject* kept = nullptr;
    for (CDrawObject* e = GridCellHead(cell); e && e->depth <= object->depth; e = e->next) {
        kept = e;
    }
    LinkAfter(object, kept, cell);
    FinishLink(object);
}

void UnlinkFromCell(CDrawObject* object) {
    if (object->next) {
        object->next->prev = object->prev;
    }
    if (object->prev) {
        // The head moves on only if it really is this object, so a call for an object that is in
        // no list leaves the lists intact.
        object->prev->next = object->next;
    } else if (object->cellIndex >= 0 && GridCellHead(object->cellIndex) == object) {
        GridCellHead(object->cellIndex) = object->next;
    }
    object->inGrid = 0;
    object->next = object->prev = nullptr;
    object->cellIndex = -1;
    NoteWorldViewChange();
}

void UnlinkFromGrid(CDrawObject* object) {
    if (!object->inGrid) {
        return;
    }
    if (!object->IsHidden()) {
        // Has to come before the unlinking, which clears the inGrid flag that InvalidateDrawObject
        // checks.
        InvalidateDrawObject(object);
    }
    UnlinkFromCell(object);
}

void StepCell(int32_t direction, bool player, int32_t& x, int32_t& y) {
    // Per direction 0..7: the x and y moves of a walking mobile, then of the player.
    static constexpr int8_t kMobile[8][2] = {{0, 1}, {0, 1}, {0, 0}, {0, 0},
                                             {0, 0}, {1, 0}, {1, 0}, {1, 1}};
    static constexpr int8_t kPlayer[8][2] = {{0, 0}, {1, 0}, {1, 0}, {1, 1},
                                             {0, 1}, {0, 1}, {0, 0}, {0, 0}};
    if (direction < 0 || direction > 7) {
        return;
    }
    const int8_t* move = player ? kPlayer[direction] : kMobile[direction];
    x += move[0];
    y += move[1];
}

// One cell further in both x and y raises the row key by 2, which is 44 pixels and so one band.
// Top 100 and bottom 210 give bands 100-144, 144-188 and 188-210 in the cells at k = 1, 2 and 3.
// The half band would add 78-122 in the cell at k = 1 without moving the start of the others.
void MakeOwnerSlices(CDrawObject* owner, int32_t cx, int32_t cy, int32_t top, int32_t bottom,
                     bool halfBand) {
    int32_t t = top;
    if (halfBand && t < bottom) {
        auto* slice = new CObjectSlice(cx + 1, cy + 1, t - kBandRows / 2,
                                       std::min(bottom, t + kBandRows / 2), owner);
        InsertIntoGridAt(slice, cx + 1, cy + 1);
    }
    for (int32_t k = 1; t < bottom && k <= kMaxSlices; ++k, t += kBandRows) {
        auto* slice = new CObjectSlice(cx + k, cy + k, t, std::min(bottom, t + kBandRows), owner);
        InsertIntoGridAt(slice, cx + k, cy + k);
    }
}

void DestroyOwnerSlices(CDrawObject* owner) {
    // Destroying a slice has to take it off sliceList, or this loop would not end.
    while (owner->sliceList) {
        owner->sliceList->Destroy();
    }
}

void CDrawObject::InsertIntoGrid() {
    // Leaving the old cell first redraws the old rectangle before the new bounds replace it.
    if (inGrid) {
        RemoveFromGrid();
    }
    SetGridKeys(this);
    depth = z;
    InsertIntoGridAt(this, x, y);
}

void CDrawObject::RemoveFromGrid() {
    UnlinkFromGrid(this);
}
