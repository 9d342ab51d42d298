/*
 * Lets one object be drawn in bands, each by calling the owner's Draw with a clip narrowed to the
 * band's rows. The constructor copies the owner's columns and depth keys, takes the row key from
 * its own cell and links the slice into the owner's list, but does not insert it into the grid.
 * The destructor leaves both. The owner must outlive its slices, since Draw and IsHidden use it
 * unchecked.
 */
#include "gfx/world/object_slice.h"

#include <algorithm>

#include "app/report/report.h"
#include "gfx/world/world_view.h"

namespace {
bool g_drawingThroughSlice = false;
}  // namespace

bool IsDrawingThroughSlice() {
    return g_drawingThroughSlice;
}

CObjectSlice::CObjectSlice(int32_t cellX, int32_t cellY, int32_t top_, int32_t bottom_,
                           CDrawObject* owner_)
    : bandTop(top_), bandBottom(bottom_), owner(owner_) {
    if (!owner) {
        ReportFatal("A slice was made without an owner.");
        return;
    }
    x = static_cast<int16_t>(cellX);
    y = static_cast<int16_t>(cellY);
    z = 0;
    left = owner->left;
    right = owner->right;
    top = bandTop;
    bottom = bandBottom;
    diagonalKey = owner->diagonalKey;
    depth = owner->depth;
    rowKey = cellX + cellY;
    nextSlice = owner->sliceList;
    if (nextSlice) {
        nextSlice->prevSlice = this;
    }
    owner->sliceList = this;
}

CObjectSlice::~CObjectSlice() {
    CDrawObject::RemoveFromGrid();
    if (owner) {
        if (prevSlice) {
            prevSlice->nextSlice = nextSlice;
        } else if (owner->sliceList == this) {
            owner->sliceList = nextSlice;
        }
        if (nextSlice) {
            nextSlice->prevSlice = prevSlice;
        }
    }
    owner = nullptr;
    nextSlice = prevSlice = nullptr;
    inGrid = 0;
}

void CObjectSlice::Draw(const Rect& clip) {
    Rect band = clip;
    // The band is kept in unscrolled rows and the clip in view rows: a band top of 500 with a
    // scroll of 300 clips at row 200.
    band.top = std::max(band.top, bandTop - GetScrollY());
    band.bottom = std::min(band.bottom, bandBottom - GetScrollY());
    g_drawingThroughSlice = true;
    owner->Draw(band);
    g_drawingThroughSlice = false;
}

void CObjectSlice::GetScreenBounds() {}

bool CObjectSlice::IsSlice() const {
    return true;
}

bool CObjectSlice::IsHidden() {
    return owner->IsHidden();
}
