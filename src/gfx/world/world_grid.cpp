/*
 * Holds the lists of objects around the view in a 64 by 64 grid used as a ring, and draws them
 * from back to front. A map cell keeps its slot while the view moves, so RecentreWorldGrid clears
 * only the strips that change owner and then updates the corner and offsets. DrawOrderCell turns
 * the fixed drawing order into ring slots through those offsets; drawing and the search for
 * changed objects both walk the cells that way. The searches by graphic go through every slot
 * instead, visible or not.
 */
#include "gfx/world/world_grid.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <vector>

#include "app/data/facets.h"
#include "app/report/report.h"
#include "gfx/draw/art.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/frame_walk.h"
#include "gfx/world/grid_insertion.h"
#include "gfx/world/world_view.h"
#include "world/objects/land_tile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/terrain/terrain_view.h"

namespace {

// Entries are relative to the grid's corner, row * 64 + column, so one table serves every view
// position.
struct CellDrawOrder {
    std::array<uint16_t, 2048> entries{};
    int32_t count = 0;

    // Along the diagonals c + r, each by c ascending, the cells of the visible diamond.
    CellDrawOrder() {
        for (int32_t sum = 0; sum <= 2 * (kGridSize - 1); ++sum) {
            for (int32_t c = 0; c < kGridSize; ++c) {
                const int32_t r = sum - c;
                if (r < 0 || r >= kGridSize) {
                    continue;
                }
                // The first entry is column 1, row 30, stored as 1921. On a 64-cell grid the
                // limits admit 1977 cells, which fit the 2048 entries; a wider diamond needs a
                // larger array.
                if (c - r > -30 && c - r < 30 && c + r > 30 && c + r < 98) {
                    entries[static_cast<size_t>(count++)] = static_cast<uint16_t>(r * 64 + c);
                }
            }
        }
    }
};

const CellDrawOrder kDrawOrder;

// The corner is the map cell at the grid's low edge, and the offsets are its low six bits. The
// start value -128 is at least 64 cells from the corner of a centre inside the map, so the first
// recentring clears everything.
struct GridState {
    std::array<CDrawObject*, kGridCells> heads{};
    int32_t cornerX = -128;
    int32_t cornerY = -128;
    int32_t columnOffset = 0;
    int32_t rowOffset = 0;
    bool underLand = false;
    int32_t underLandLimit = 0;
};

GridState g_grid;

int32_t WrapWidth() {
    return GetFacetWrapWidth(GetFacetIndex());
}
int32_t WrapHeight() {
    return GetFacetWrapHeight(GetFacetIndex());
}

// Hidden objects with flag 0x20000 (covering objects) are still drawn, marked for the blitters.
bool DrawsWhenHidden(const CDrawObject* object) {
    if (!object->IsGameObject()) {
        return false;
    }
    return (GetItemTileFlags(static_cast<const CStaticItem*>(object)->graphic) &
            kTileFlagFoliage) != 0;
}

// The object must be land: the two land classes are told apart here, but nothing else is checked
// before the cast.
uint32_t LandGraphicOf(const CDrawObject* land) {
    return land->IsStretchedLand() ? static_cast<const CStretchedLandTile*>(land)->landGraphic
                                   : static_cast<const CLandTile*>(land)->landGraphic;
}

// Hidden covering objects are drawn with this tile flag added, which the item blitters read.
constexpr uint32_t kHiddenCoverDrawFlag = 0x8;

// Edges count as meeting, so an object that only touches the rectangle passes too; the rectangle
// handed to Draw does the exact clipping.
bool Meets(const CDrawObject* o, int32_t l, int32_t t, int32_t r, int32_t b) {
    return o->top <= b && o->bottom >= t && o->left <= r && o->right >= l;
}

// Cells whose lists the draw loop loads side by side before it walks them.
constexpr size_t kTouchedCells = 32;

}  // namespace

// The mask wraps any index into the grid. The result is a reference, so a caller can replace the
// head of the list.
CDrawObject*& GridCellHead(int32_t cellIndex) {
    return g_grid.heads[static_cast<size_t>(cellIndex & (kGridCells - 1))];
}

std::span<const uint16_t> GetCellDrawOrder() {
    return {kDrawOrder.entries.data(), static_cast<size_t>(kDrawOrder.count)};
}

// With the corner at x 100 the offset is 36, so relative column 40 lands in slot 12, the same as
// 140 & 63 for its map column.
int32_t DrawOrderCell(uint16_t entry) {
    const int32_t c = entry & 63;
    const int32_t r = entry >> 6;
    return ((r + g_grid.rowOffset) & 63) * 64 + ((c + g_grid.columnOffset) & 63);
}

int32_t GetGridCornerX() {
    return g_grid.cornerX;
}
int32_t GetGridCornerY() {
    return g_grid.cornerY;
}

// Forgets the lists without unlinking or destroying what is in them; ClearWorldGrid is the one
// that releases objects.
void ResetWorldGrid() {
    g_grid.heads.fill(nullptr);
    g_grid.columnOffset = g_grid.rowOffset = 0;
    g_grid.cornerX = g_grid.cornerY = -128;
    NoteWorldViewChange();
}

void ResetWorldDrawState() {
    ReportMessage("%s", "");
    g_grid.underLand = false;
}

bool IsUnderLandMode() {
    return g_grid.underLand;
}
int32_t GetUnderLandLimit() {
    return g_grid.underLandLimit;
}
void SetUnderLandMode(bool on, int32_t limit) {
    g_grid.underLand = on;
    g_grid.underLandLimit = limit;
}

// Releases the land and the objects that go with their cell; other objects stay linked.
void ClearGridCell(int32_t column, int32_t row) {
    const int32_t cell = GridCellIndex(column, row);
    bool reinsertPlayer = false;
    CDrawObject* next = nullptr;
    for (CDrawObject* o = GridCellHead(cell); o; o = next) {
        next = o->next;
        if (!o->ReleaseWithCell() && !o->IsLand()) {
            continue;
        }
        // An owner's slices would otherwise stay linked and draw it clipped to old bands.
        DestroyOwnerSlices(o);
        // Read again, because destroying the slices can remove the object that was next.
        next = o->next;
        UnlinkFromCell(o);
        // The player is unlinked but kept, and is inserted again only after the walk, so this loop
        // cannot meet the new link.
        if (o->IsPlayer()) {
            InvalidateWholeView();
            reinsertPlayer = true;
        } else if (o->CanRelease()) {
            o->Destroy();
        }
    }
    if (reinsertPlayer && g_Player) {
        g_Player->InsertIntoGrid();
    }
}

void ClearWorldGrid() {
    for (int32_t cell = 0; cell < kGridCells; ++cell) {
        ClearGridCell(cell & 63, cell >> 6);
    }
}

void RecentreWorldGrid() {
    const MapPoint centre = GetViewCentre();
    const int32_t newX = centre.x - 32;
    const int32_t newY = centre.y - 32;
    if (newX == g_grid.cornerX && newY == g_grid.cornerY) {
        return;
    }
    const int32_t width = WrapWidth();
    const int32_t height = WrapHeight();
    // When the view crosses the map's edge, the old corner is moved by one map size so that the
    // distance stays small. With width 6144, old corner 6100 and new corner -20, the old one
    // becomes -44 and the step is 24 instead of -6120. Both 6100 and -44 have slot 20, which holds
    // because the width is a multiple of 64.
    if (g_grid.cornerX + 32 < width) {
        if (g_grid.cornerX >= width - 64 && newX < 0) {
            g_grid.cornerX -= width;
        } else if (g_grid.cornerX < 0 && newX > width - 64) {
            g_grid.cornerX += width;
        }
        if (g_grid.cornerY >= height - 64 && newY < 0) {
            g_grid.cornerY -= height;
        } else if (g_grid.cornerY < 0 && newY > height - 64) {
            g_grid.cornerY += height;
        }
    }
    const int32_t dx = newX - g_grid.cornerX;
    const int32_t dy = newY - g_grid.cornerY;
    // A move of 64 cells or more leaves no overlap between the old and new views.
    if (std::abs(dx) >= 64 || std::abs(dy) >= 64) {
        ClearWorldGrid();
    } else {
        // A column that leaves shares its slot with the one that enters 64 cells away. Going from
        // 100 to 103 clears slots of columns 100 to 102, which 164 to 166 take over; going back
        // clears the same slots, so min and max serve both directions.
        const int32_t x0 = std::min(g_grid.cornerX, newX), x1 = std::max(g_grid.cornerX, newX);
        for (int32_t c = x0; c < x1; ++c) {
            for (int32_t r = 0; r < 64; ++r) {
                ClearGridCell(c, r);
            }
        }
        const int32_t y0 = std::min(g_grid.cornerY, newY), y1 = std::max(g_grid.cornerY, newY);
        for (int32_t r = y0; r < y1; ++r) {
            for (int32_t c = 0; c < 64; ++c) {
                ClearGridCell(c, r);
            }
        }
    }
    g_grid.cornerX = newX;
    g_grid.cornerY = newY;
    g_grid.columnOffset = newX & 63;
    g_grid.rowOffset = newY & 63;
    NoteWorldViewChange();
}

namespace {

// Reads the lists of the cells one object of each at a time, so that the cache misses of the
// lists overlap instead of each waiting on the one before; the walk that follows finds them in
// the cache. Reads only.
void TouchCells(std::span<const uint16_t> entries) {
    // One cursor per cell, so a caller may pass no more than kTouchedCells entries.
    std::array<const CDrawObject*, kTouchedCells> cursors{};
    size_t live = 0;
    for (uint16_t entry : entries) {
        if (const CDrawObject* head = GridCellHead(DrawOrderCell(entry))) {
            cursors[live++] = head;
        }
    }
    // Each round moves every cursor one object on and closes the gaps left by lists that have
    // ended.
    while (live > 0) {
        size_t kept = 0;
        for (size_t i = 0; i < live; ++i) {
            if (const CDrawObject* next = cursors[i]->next) {
                cursors[kept++] = next;
            }
        }
        live = kept;
    }
}

}  // namespace

void DrawWorldRect(const Rect& rect, int32_t baseIndex) {
    const WorldRect one{rect, baseIndex};
    // A flag that stays false, so the single rectangle is drawn to the end.
    const bool never = false;
    DrawWorldRects({&one, 1}, never);
}

// The stop flag is a reference and is read again after each object drawn, so the pass can end
// partway. The blit base goes back to 0 on both ways out.
void DrawWorldRects(std::span<const WorldRect> rects, const bool& stop) {
    const int32_t pitch = GetBackBufferWidth();
    uint16_t* buffer = GetBackBufferStart();
    // A base may lie before the buffer (a rectangle after the wrap point): only the pixels of
    // its rectangle, which lie inside it, are ever addressed from the base.
    SetBlitTarget(buffer, pitch);
    // In this mode the rectangles are first filled with black, so no old pixels remain where
    // nothing is drawn.
    if (g_grid.underLand) {
        for (const WorldRect& w : rects) {
            for (int32_t row = w.rect.top; row < w.rect.bottom; ++row) {
                std::fill_n(buffer + (w.baseIndex + row * pitch + w.rect.left), w.rect.Width(),
                            uint16_t{0});
            }
        }
    }
    // The rectangles in world pixels, and what holds them all: an object that misses the whole
    // misses each of them.
    struct WorldBox {
        int32_t l, t, r, b;
    };
    // Static to reuse its storage between calls, so a call must not start while another is still
    // running.
    static std::vector<WorldBox> boxes;
    boxes.clear();
    // Starts inside out: with no rectangles it stays so, and no object meets it.
    WorldBox all{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const WorldRect& w : rects) {
        const WorldBox box{w.rect.left + GetScrollX(), w.rect.top + GetScrollY(),
                           w.rect.right + GetScrollX(), w.rect.bottom + GetScrollY()};
        boxes.push_back(box);
        all = {std::min(all.l, box.l), std::min(all.t, box.t), std::max(all.r, box.r),
               std::max(all.b, box.b)};
    }
    const std::span<const uint16_t> order = GetCellDrawOrder();
    for (size_t at = 0; at < order.size(); ++at) {
        if (at % kTouchedCells == 0) {
            TouchCells(order.subspan(at, std::min(kTouchedCells, order.size() - at)));
        }
        // The next link is read after drawing, so Draw must leave the object in its list.
        for (CDrawObject* o = GridCellHead(DrawOrderCell(order[at])); o; o = o->next) {
            if (!Meets(o, all.l, all.t, all.r, all.b)) {
                continue;
            }
            for (size_t i = 0; i < rects.size(); ++i) {
                const WorldBox& box = boxes[i];
                if (!Meets(o, box.l, box.t, box.r, box.b)) {
                    continue;
                }
                // Set for each rectangle, because those on either side of the buffer's wrap point
                // have different bases.
                SetBlitBase(rects[i].baseIndex);
                if (!o->IsHidden()) {
                    o->Draw(rects[i].rect);
                } else if (DrawsWhenHidden(o)) {
                    o->DrawWithFlags(rects[i].rect, kHiddenCoverDrawFlag);
                }
                if (stop) {
                    SetBlitBase(0);
                    return;
                }
            }
        }
    }
    SetBlitBase(0);
}

void InvalidateChangedObjects(int32_t x1, int32_t y1, int32_t range1, int32_t x2, int32_t y2,
                              int32_t range2, bool force) {
    // The screen's rectangle in world pixels; objects outside it have nothing to repaint.
    const int32_t l = GetScrollX(), r = l + GetScreenWidth();
    const int32_t t = GetScrollY(), b = t + GetScreenHeight();
    for (uint16_t entry : GetCellDrawOrder()) {
        for (CDrawObject* o = GridCellHead(DrawOrderCell(entry)); o; o = o->next) {
            if (!Meets(o, l, t, r, b) || (o->IsHidden() && !DrawsWhenHidden(o))) {
                continue;
            }
            const bool a = o->IsInRange(range1, x1, y1);
            const bool c = o->IsInRange(range2, x2, y2);
            // Repaints objects that are inside one range and outside the other, since only their
            // look changes. Force adds those outside both, so that everything beyond the new range
            // is repainted.
            if (a != c || (force && !c)) {
                InvalidateDrawObject(o);
            }
        }
    }
}

// The last object in the list is drawn last and so is on top; an empty cell gives null.
CDrawObject* GetTopObjectInCell(int32_t x, int32_t y) {
    CDrawObject* last = GridCellHead(GridCellIndex(x, y));
    if (!last) {
        return nullptr;
    }
    while (last->next) {
        last = last->next;
    }
    CDrawObject* before = last->prev;
    // The exception: a marked object directly below wins when both tile flags match.
    if (before && (before->GetTileFlags() & 0x10000000) && before->IsGameObject() &&
        static_cast<CStaticItem*>(before)->IsMarked() && (last->GetTileFlags() & 0x200)) {
        return before;
    }
    return last;
}

void InvalidateLandTilesByGraphic(uint32_t graphic) {
    for (CDrawObject* head : g_grid.heads) {
        for (CDrawObject* o = head; o; o = o->next) {
            // Only the low 15 bits of the argument are compared, so 0x8003 finds land graphic 3.
            if (o->IsLand() && LandGraphicOf(o) == (graphic & 0x7FFF)) {
                InvalidateScreenRect({o->left - GetScrollX(), o->top - GetScrollY(),
                                      o->right - GetScrollX(), o->bottom - GetScrollY()});
            }
        }
    }
}

void ReinsertObjectsByGraphic(uint32_t graphic) {
    std::vector<CDrawObject*> matches;
    for (CDrawObject* head : g_grid.heads) {
        for (CDrawObject* o = head; o; o = o->next) {
            // Mobiles are passed over even when their graphic number is the same.
            if (o->IsGameObject() && !o->IsMobile() &&
                static_cast<CStaticItem*>(o)->TileGraphic() == graphic) {
                matches.push_back(o);
            }
        }
    }
    // Re-inserting moves objects between lists: collect first, then re-insert.
    for (CDrawObject* o : matches) {
        o->RemoveFromGrid();
        o->InsertIntoGrid();
    }
}
