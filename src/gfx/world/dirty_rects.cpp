// The dirty-rectangle list, the circular start offset, the view scroll and the render pass.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/draw_object.h"
#include "gfx/world/frame_walk.h"
#include "gfx/world/lighting.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_tree.h"
#include "gump/core/input_routing.h"
#include "windows/world/house/house_designer.h"
#include "world/houses/multi_placement.h"
#include "world/view/world_view_gump.h"

namespace {

constexpr int32_t kDirtyLimit = 256;
constexpr int32_t kDirtyLimitWhilePreviewClears = 1024;

struct DirtyState {
    std::array<Rect, kDirtyLimitWhilePreviewClears> rects{};
    int32_t count = 0;
    bool previewClearing = false;
    bool wholePending = false;
    // Raised by every whole-view invalidation; the render pass restarts when it sees it.
    bool wholeRaised = false;
    int32_t start = 0;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    uint32_t generation = 0;
};

DirtyState g_dirty;

int32_t BufferPixels() {
    return GetBackBufferWidth() * GetBackBufferHeight();
}

bool OutsideView(const Rect& r) {
    return r.left >= GetScreenWidth() || r.right <= 0 || r.top >= GetScreenHeight() ||
           r.bottom <= 0;
}

Rect ClipToView(const Rect& r) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, GetScreenWidth()),
            std::min(r.bottom, GetScreenHeight())};
}

// Sets the view pixels of the rectangle (clipped to the view) to 0 through the circular layout.
void ClearViewRect(const Rect& rect) {
    const Rect r = ClipToView(rect);
    if (r.IsEmpty() || !HasBackBuffer()) {
        return;
    }
    const int32_t w = GetBackBufferWidth();
    const int32_t total = BufferPixels();
    uint16_t* buffer = GetBackBufferStart();
    for (int32_t row = r.top; row < r.bottom; ++row) {
        int32_t index = (g_dirty.start + row * w + r.left) % total;
        int32_t left = r.Width();
        while (left > 0) {
            const int32_t n = std::min(left, total - index);
            std::fill_n(buffer + index, n, uint16_t{0});
            left -= n;
            index = 0;
        }
    }
}

void WholeViewRedraw() {
    ++g_dirty.generation;
    if (g_dirty.wholePending || GetDeathScreenStep() != 0 || !HasBackBuffer()) {
        return;
    }
    g_dirty.start = 0;
    g_dirty.rects[0] = {0, 0, GetScreenWidth(), GetScreenHeight()};
    g_dirty.count = 1;
    g_dirty.wholePending = true;
    g_dirty.wholeRaised = true;
    std::fill(GetBackBufferStart(), GetBackBufferEnd(), uint16_t{0});
}

// The base a rectangle of the view is drawn through: one after the wrap point is addressed from
// a base before the buffer's start.
int32_t BaseOf(const Rect& r) {
    const int32_t total = BufferPixels();
    return r.top * GetBackBufferWidth() + r.left >= total - g_dirty.start ? g_dirty.start - total
                                                                          : g_dirty.start;
}

void LightDirtyRect(const Rect& r, int32_t base) {
    if (g_ColoredLighting) {
        RenderLighting(r, base);
    } else {
        RenderLightingPlain(r, base);
    }
}

void DrawDirtyRect(const Rect& rect) {
    const Rect r = ClipToView(rect);
    if (r.IsEmpty()) {
        return;
    }
    const int32_t base = BaseOf(r);
    DrawWorldRect(r, base);
    LightDirtyRect(r, base);
}

bool g_walkPerRect = false;

// The rectangles listed when the pass starts, drawn in one walk of the grid and then lit, each
// as DrawDirtyRect would; returns how many that was. Rectangles marked while they are drawn
// follow one by one.
int32_t DrawListedDirtyRects() {
    static std::vector<WorldRect> listed;
    listed.clear();
    const int32_t count = g_dirty.count;
    for (int32_t i = 0; i < count; ++i) {
        const Rect r = ClipToView(g_dirty.rects[static_cast<size_t>(i)]);
        if (!r.IsEmpty()) {
            listed.push_back({r, BaseOf(r)});
        }
    }
    DrawWorldRects(listed, g_dirty.wholeRaised);
    for (const WorldRect& w : listed) {
        if (g_dirty.wholeRaised) {
            break;
        }
        LightDirtyRect(w.rect, w.baseIndex);
    }
    return count;
}

// The placement preview follows the cursor while it is over the world view.
void PlacePreviewAtCursor(CMultiPlacement& preview) {
    int32_t x = 0, y = 0;
    GetMousePosition(x, y);
    if (FindGumpAt(x, y, nullptr, false) != GetWorldViewGump()) {
        return;
    }
    // A designer tool places its preview on the player's floor: the point moves down by the
    // height between that floor and the house's base.
    const int32_t tool = CHouseDesigner::GetToolMode();
    if (CHouseDesigner::IsDesigning() && (tool == 0 || tool == 2 || tool == 3 || tool == 4)) {
        y += CHouseDesigner::GetViewZOffset();
    }
    int32_t cellX = 0, cellY = 0;
    if (GetObjectCellPosition(x, y, cellX, cellY)) {
        preview.PlaceAtCursor(cellX, cellY);
    }
}

}  // namespace

int32_t GetCircularStart() {
    return g_dirty.start;
}
int32_t GetScrollX() {
    return g_dirty.scrollX;
}
int32_t GetScrollY() {
    return g_dirty.scrollY;
}
void SetScroll(int32_t x, int32_t y) {
    g_dirty.scrollX = x;
    g_dirty.scrollY = y;
}

std::span<const Rect> GetDirtyRects() {
    return {g_dirty.rects.data(), static_cast<size_t>(g_dirty.count)};
}

uint32_t GetWorldViewGeneration() {
    return g_dirty.generation;
}

void NoteWorldViewChange() {
    ++g_dirty.generation;
}

void PinOneWalkPerDirtyRectForTesting(bool pin) {
    g_walkPerRect = pin;
}

void ResetDirtyRects() {
    const uint32_t generation = g_dirty.generation + 1;
    g_dirty = DirtyState{};
    g_dirty.generation = generation;
    ResetDeathSequence();
}

bool IsWholeViewPending() {
    return g_dirty.wholePending;
}

void ClearWholeViewPending() {
    g_dirty.wholePending = false;
}

void InvalidateWholeView() {
    WholeViewRedraw();
}

void ForceInvalidateWholeView() {
    g_dirty.wholePending = false;
    WholeViewRedraw();
}

void AddDirtyRect(const Rect& r) {
    ++g_dirty.generation;
    if (g_dirty.wholePending || OutsideView(r) || r.IsEmpty()) {
        return;
    }
    const int32_t limit = g_dirty.previewClearing ? kDirtyLimitWhilePreviewClears : kDirtyLimit;
    if (g_dirty.count >= limit) {
        WholeViewRedraw();
        return;
    }
    for (int32_t i = 0; i < g_dirty.count; ++i) {
        const Rect q = g_dirty.rects[static_cast<size_t>(i)];
        if (!RectsIntersect(q, r)) {
            continue;
        }
        const int32_t top = std::max(r.top, q.top), bottom = std::min(r.bottom, q.bottom);
        if (q.left > r.left) {
            AddDirtyRect({r.left, top, q.left, bottom});
        }
        if (q.right < r.right) {
            AddDirtyRect({q.right, top, r.right, bottom});
        }
        if (q.top > r.top) {
            AddDirtyRect({r.left, r.top, r.right, q.top});
        }
        if (q.bottom < r.bottom) {
            AddDirtyRect({r.left, q.bottom, r.right, r.bottom});
        }
        return;
    }
    g_dirty.rects[static_cast<size_t>(g_dirty.count++)] = r;
}

void InvalidateScreenRect(const Rect& rect) {
    if (g_dirty.wholePending || GetDeathScreenStep() != 0 || OutsideView(rect) ||
        !HasBackBuffer()) {
        return;
    }
    const Rect c = ClipToView(rect);
    if (c.IsEmpty()) {
        return;
    }
    const int32_t w = GetBackBufferWidth();
    const int32_t wrap = BufferPixels() - g_dirty.start;
    const int32_t first = c.top * w + c.left;
    const int32_t last = (c.bottom - 1) * w + c.right - 1;
    if ((first < wrap) == (last < wrap)) {
        AddDirtyRect(c);
        return;
    }
    const int32_t col = wrap % w, row = wrap / w;
    if (c.left < col && col < c.right) {
        AddDirtyRect({c.left, c.top, col, row + 1});
        AddDirtyRect({col, c.top, c.right, row});
        AddDirtyRect({col, row, c.right, c.bottom});
        AddDirtyRect({c.left, row + 1, col, c.bottom});
    } else if (col <= c.left) {
        AddDirtyRect({c.left, c.top, c.right, row});
        AddDirtyRect({c.left, row, c.right, c.bottom});
    } else {
        AddDirtyRect({c.left, c.top, c.right, row + 1});
        AddDirtyRect({c.left, row + 1, c.right, c.bottom});
    }
}

void InvalidateDrawObject(CDrawObject* object) {
    if (!object || !object->inGrid) {
        return;
    }
    const int32_t sx = g_dirty.scrollX, sy = g_dirty.scrollY;
    InvalidateScreenRect(
        {object->left - sx, object->top - sy, object->right - sx, object->bottom - sy});
}

void ScrollView(int32_t dx, int32_t dy) {
    ++g_dirty.generation;
    if (g_dirty.wholePending || !HasBackBuffer()) {
        return;
    }
    const int32_t vw = GetScreenWidth(), vh = GetScreenHeight();
    // A move of a whole width or height exposes everything: strips would have negative bounds.
    if (std::abs(dx) >= vw || std::abs(dy) >= vh) {
        InvalidateWholeView();
        return;
    }
    const int32_t total = BufferPixels();
    g_dirty.start -= dx + dy * GetBackBufferWidth();
    g_dirty.start %= total;
    if (g_dirty.start < 0) {
        g_dirty.start += total;
    }
    for (int32_t i = 0; i < g_dirty.count; ++i) {
        Rect& r = g_dirty.rects[static_cast<size_t>(i)];
        r = ClipToView({r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
    }
    Rect strips[2];
    int32_t n = 0;
    if (dx < 0) {
        strips[n++] = {vw + dx, 0, vw, vh};
    } else if (dx > 0) {
        strips[n++] = {0, 0, dx, vh};
    }
    const int32_t x0 = dx > 0 ? dx : 0, x1 = dx < 0 ? vw + dx : vw;
    if (dy < 0) {
        strips[n++] = {x0, vh + dy, x1, vh};
    } else if (dy > 0) {
        strips[n++] = {x0, 0, x1, dy};
    }
    for (int32_t i = 0; i < n; ++i) {
        ClearViewRect(strips[i]);
    }
    for (int32_t i = 0; i < n; ++i) {
        InvalidateScreenRect(strips[i]);
    }
}

void RenderDirtyRegions() {
    CMultiPlacement* preview = GetMultiPlacement();
    if (preview && preview->HasPreview()) {
        PlacePreviewAtCursor(*preview);
    }
    const bool draws = g_dirty.count > 0;
    g_dirty.wholeRaised = false;
    // A whole-view redraw raised while the pass runs replaces the list by the whole view: the
    // pass starts again on it rather than end and drop it (which would leave the view black).
    for (int32_t restarts = 0; restarts < 2; ++restarts) {
        for (int32_t i = g_walkPerRect ? 0 : DrawListedDirtyRects();
             i < g_dirty.count && !g_dirty.wholeRaised; ++i) {
            DrawDirtyRect(g_dirty.rects[static_cast<size_t>(i)]);
        }
        if (!g_dirty.wholeRaised) {
            break;
        }
        g_dirty.wholeRaised = false;
    }
    g_dirty.wholePending = false;
    g_dirty.count = 0;
    // Drawing settles what it draws (bounds, frames): a pass that drew anything is a change.
    if (draws) {
        ++g_dirty.generation;
    }
    if (preview && preview->HasPreview()) {
        g_dirty.previewClearing = true;
        preview->Clear();
        g_dirty.previewClearing = false;
    }
}
