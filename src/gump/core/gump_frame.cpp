/*
 * Draws the windows over the world and takes them away again after the frame is shown. RenderGumps
 * cuts the area where the circular back buffer wraps and hands the pieces to CompositePiece, which
 * saves the pixels under the windows and then draws them; presenting is followed by
 * RestoreSavedAreas. g_frame carries the state between these steps: the saved areas, the tooltip
 * timer, the game-area offset and the index offset of the current piece. The blit helpers add that
 * piece offset, so they belong inside the compositing of a piece.
 */
#include "gump/core/gump_frame.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/settings/settings.h"
#include "gfx/draw/art.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/pixel_ops.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "gump/core/frame_changes.h"
#include "gump/core/gump.h"
#include "gump/core/gump_framework.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "gump/dialogs/popup_menu.h"
#include "gump/dialogs/tooltip_gump.h"
#include "platform/clock.h"
#include "windows/character/bars/menu_bar_gump.h"
#include "windows/character/bars/status_gump.h"
#include "world/view/target_status_gump.h"

using gump_system_detail::g_back;
using gump_system_detail::g_front;

namespace {

// One saved area: the pixels of `rect` (screen coordinates of its piece) at back-buffer and
// save-buffer index offset + y * W + x.
struct SaveRecord {
    Rect rect;
    int64_t offset;
};

struct FrameState {
    int32_t gameAreaX = 0;
    int32_t gameAreaY = 0;
    bool screenReady = false;
    int64_t pieceOffset = 0;
    // Grows to the most areas any frame saved; nothing is ever left unrestored.
    std::vector<SaveRecord> records;
    const CGump* tooltipGump = nullptr;
    uint32_t tooltipTick = 0;
    CWString tooltipText;
};

FrameState g_frame;

uint16_t* SaveBufferPixels() {
    return reinterpret_cast<uint16_t*>(GetSaveUnderBuffer().data());
}

bool SaveBufferFits() {
    size_t pixels =
        static_cast<size_t>(GetBackBufferWidth()) * static_cast<size_t>(GetBackBufferHeight());
    // The save buffer must hold the whole back buffer at two bytes per pixel, since both are
    // addressed with the same index.
    return HasBackBuffer() && GetSaveUnderBuffer().size() >= pixels * 2;
}

void CopyRect(uint16_t* to, const uint16_t* from, const Rect& r, int64_t offset) {
    int32_t w = GetBackBufferWidth();
    size_t bytes = static_cast<size_t>(r.Width()) * 2;
    for (int32_t row = r.top; row < r.bottom; ++row) {
        int64_t index = offset + int64_t{row} * w + r.left;
        std::memcpy(to + index, from + index, bytes);
    }
}

void RestoreSavedAreas() {
    if (SaveBufferFits()) {
        for (auto it = g_frame.records.rbegin(); it != g_frame.records.rend(); ++it) {
            CopyRect(GetBackBufferStart(), SaveBufferPixels(), it->rect, it->offset);
        }
    }
    // Dropped even when nothing could be copied, so old offsets are not used on a later buffer.
    g_frame.records.clear();
}

// The bounds of a gump and of its visible descendants: what its drawing can cover.
Rect CoveredRect(const CGump* g) {
    Rect r = g->GetScreenRect();
    for (const CGump* c = g->firstChild; c; c = c->nextSibling) {
        if (!c->visible) {
            continue;
        }
        Rect cr = CoveredRect(c);
        // An empty child is left out, because min and max would stretch the bounds to its
        // position. Children may stick out of their parent, and Draw does not clip them to it.
        if (cr.IsEmpty()) {
            continue;
        }
        r = r.IsEmpty() ? cr
                        : Rect{std::min(r.left, cr.left), std::min(r.top, cr.top),
                               std::max(r.right, cr.right), std::max(r.bottom, cr.bottom)};
    }
    return r;
}

void UpdateMenuBar() {
    if (!g_DisableMenubar) {
        if (!GetMenuBarGump()) {
            (new CMenuBarGump())->Link(nullptr);
        }
        GetMenuBarGump()->BringToFront(true);
        // A popup menu stands in front of every window, the bar too: where the menu meets the
        // screen's top its first rows would else be hidden under the bar.
        if (CPopupMenuGump* menu = GetPopupMenu()) {
            menu->BringToFront(true);
        }
    } else if (CGump* bar = GetMenuBarGump()) {
        delete bar;
    }
}

// Shows a tooltip for the gump under a resting mouse; returns it, linked at the front, or null.
TooltipGump* MakeTooltip() {
    if (!g_UseToolTips) {
        return nullptr;
    }
    int32_t mx, my, cw, ch;
    GetMousePosition(mx, my);
    GetCursorSize(cw, ch);
    CGump* g = FindGumpAt(mx, my, nullptr, false);
    if (!g || std::strcmp(g->GetDebugName(), "tutorial gump") == 0) {
        return nullptr;
    }
    CWString text = g->GetToolTipString(mx, my);
    uint32_t now = platform::GetTickCount();
    // A new gump or text, ignoring case, restarts the wait, so a tooltip appears on a later call
    // at the earliest.
    if (g != g_frame.tooltipGump || text.DiffersNoCase(g_frame.tooltipText)) {
        g_frame.tooltipGump = g;
        g_frame.tooltipText = text;
        g_frame.tooltipTick = now;
        return nullptr;
    }
    uint32_t delay = static_cast<uint32_t>(std::max<int32_t>(g_ToolTipPreDelay, 100));
    // The unsigned difference stays right when the tick count wraps past zero. With a start at
    // 1000 and the least delay of 100, tick 1100 still waits and 1101 can show the tip.
    if (now - g_frame.tooltipTick <= delay || text.IsEmpty()) {
        return nullptr;
    }
    auto* tip = new TooltipGump(0, 0, text);
    // The side depends on the mouse: at (700, 500) an 80 x 20 tip starts at (620, 480), left of
    // and above the pointer, while at x 100 with a cursor 32 wide it starts at x 132.
    int32_t tx = mx <= 320 ? (cw < 251 ? mx + cw : mx) : mx - tip->width;
    int32_t ty = my > 240 ? my - tip->height : my;
    int32_t bw = GetBackBufferWidth(), bh = GetBackBufferHeight();
    if (tx >= bw || ty >= bh) {
        delete tip;
        return nullptr;
    }
    tip->x = std::min(tx, bw - tip->width);
    tip->y = std::min(ty, bh - tip->height);
    return tip;
}

void CompositePiece(const Rect& piece, int64_t offset) {
    g_frame.pieceOffset = offset;
    // Made before g_front is read, so the tip takes part in both passes.
    TooltipGump* tip = MakeTooltip();
    // Gumps linked while the passes run wait for the next frame: they were not saved.
    CGump* front = g_front;
    {
        // In a piece, all saves come before any drawing. The save buffer has one slot per screen
        // pixel, so if a window were drawn first, an overlapping window's save would overwrite the
        // stored world pixels with that window's.
        GumpListCursor cursor(GumpListCursor::Direction::TowardsFront);
        for (CGump* g = g_back; g; g = cursor.next) {
            cursor.next = g == front ? nullptr : g->prevSibling;
            g->SaveUnder(piece);
        }
    }
    {
        GumpListCursor cursor(GumpListCursor::Direction::TowardsFront);
        for (CGump* g = g_back; g; g = cursor.next) {
            cursor.next = g == front ? nullptr : g->prevSibling;
            g->Draw(piece);
        }
    }
    // The tip lasts for one piece; its pixels stay in the back buffer until the saved areas are
    // restored.
    delete tip;
    g_frame.pieceOffset = 0;
}

}  // namespace

int64_t gump_frame_detail::PieceOffset() {
    return g_frame.pieceOffset;
}

void RenderGumps(const Rect& area, bool present) {
    UpdateMenuBar();
    int32_t w = GetBackBufferWidth(), h = GetBackBufferHeight();
    Rect rect = IntersectRects(area, Rect{0, 0, w, h});
    if (!rect.IsEmpty() && SaveBufferFits()) {
        int64_t total = int64_t{w} * h;
        // start is the index of screen pixel (0, 0), and wrap counts the pixels from there to the
        // buffer's end. With w 800, h 600 and start 1000, wrap is 479000, which is row 598, column
        // 600.
        int64_t start =
            ComputeFrameStart(GetCircularStart(), g_frame.gameAreaX, g_frame.gameAreaY, w, h);
        int64_t wrap = total - start;
        int64_t first = int64_t{rect.top} * w + rect.left;
        int64_t last = int64_t{rect.bottom - 1} * w + rect.right - 1;
        // Indices grow from the top-left to the bottom-right corner, so if both lie on one side of
        // wrap, the whole rectangle does.
        if ((first < wrap) != (last < wrap)) {
            int32_t wrapRow = static_cast<int32_t>(wrap / w);
            int32_t wrapCol = static_cast<int32_t>(wrap % w);
            const Rect& r = rect;
            if (r.left < wrapCol && wrapCol < r.right) {
                // With the wrap at row 598, column 600, the columns left of 600 cross after row
                // 598 and the others before it, which gives four pieces. present goes to the last
                // piece alone, so the frame is shown once, even if that piece is empty.
                RenderGumps({r.left, r.top, wrapCol, wrapRow + 1}, false);
                RenderGumps({wrapCol, r.top, r.right, wrapRow}, false);
                RenderGumps({wrapCol, wrapRow, r.right, r.bottom}, false);
                RenderGumps({r.left, wrapRow + 1, wrapCol, r.bottom}, present);
            } else if (wrapCol <= r.left) {
                // The wrap row lies wholly past the wrap here, so it opens the second piece; in
                // the branch below it ends the first.
                RenderGumps({r.left, r.top, r.right, wrapRow}, false);
                RenderGumps({r.left, wrapRow, r.right, r.bottom}, present);
            } else {
                RenderGumps({r.left, r.top, r.right, wrapRow + 1}, false);
                RenderGumps({r.left, wrapRow + 1, r.right, r.bottom}, present);
            }
            return;
        }
        for (CGump* g = g_front; g; g = g->nextSibling) {
            g->saved = 0;
        }
        // Past the wrap the offset is negative: row 599, column 0 is 479200, and 479200 + 1000 -
        // 480000 gives index 200.
        CompositePiece(rect, first < wrap ? start : start - total);
    }
    // Without present the windows stay drawn and their areas stay recorded, until a call with
    // present restores them.
    if (present) {
        PresentGumpFrame(rect);
        RestoreSavedAreas();
    }
}

bool IsToolTipPending() {
    return g_UseToolTips && !g_frame.tooltipText.IsEmpty();
}

void PresentGumpFrame(const Rect&) {
    // Suppression skips the status refresh too, but RenderGumps still restores the saved areas
    // afterwards.
    if (IsPresentSuppressed()) {
        return;
    }
    GumpListCursor cursor;
    for (CGump* g = g_front; g; g = cursor.next) {
        cursor.next = g->nextSibling;
        if (g->IsStatusGump()) {
            static_cast<CStatusGump*>(g)->UpdateFromStatus(true, true, true, true);
        }
    }
    if (CTargetStatusGump* target = GetTargetStatusGump()) {
        target->Refresh();
    }
    PresentFrame();
}

void CGump::SaveUnder(const Rect& clip) {
    if (!visible) {
        return;
    }
    // Takes in the visible children, so parts that stick out are restored as well. The later cut
    // to clip keeps the copied rows inside the piece, where the offset holds.
    Rect r =
        IntersectRects(CoveredRect(this), Rect{0, 0, GetBackBufferWidth(), GetBackBufferHeight()});
    if (r.IsEmpty() || !RectsIntersect(r, clip)) {
        return;
    }
    r = IntersectRects(r, clip);
    saved = 1;
    g_frame.records.push_back({r, g_frame.pieceOffset});
    CopyRect(SaveBufferPixels(), GetBackBufferStart(), r, g_frame.pieceOffset);
}

void BlitToBackBuffer(PixelOperation op, const uint16_t* rows, int32_t pitch, int32_t w, int32_t h,
                      int32_t sx, int32_t sy, const Rect& clip) {
    Rect r = IntersectRects(RectAt(sx, sy, w, h), clip);
    if (r.IsEmpty() || !HasBackBuffer()) {
        return;
    }
    int32_t bw = GetBackBufferWidth();
    uint16_t* base = GetBackBufferStart();
    for (int32_t row = r.top; row < r.bottom; ++row) {
        // The source moves with the clipping: drawn at sx -5 with the clip from 0, a row starts at
        // its pixel 5. The clip must itself lie inside the piece, as the screen bounds are not
        // tested here.
        uint16_t* d = base + g_frame.pieceOffset + int64_t{row} * bw + r.left;
        op(d, rows + static_cast<ptrdiff_t>(row - sy) * pitch + (r.left - sx), r.Width());
    }
}

void BlitArtToBackBuffer(PixelOperation op, std::span<const uint8_t> art, int32_t sx, int32_t sy,
                         const Rect& clip) {
    int32_t w, h;
    if (!HasBackBuffer() || !GetStaticArtSize(art, w, h)) {
        return;
    }
    Rect r = IntersectRects(IntersectRects(RectAt(sx, sy, w, h), clip),
                            {0, 0, GetBackBufferWidth(), GetBackBufferHeight()});
    if (r.IsEmpty()) {
        return;
    }
    // The target starts at the clipped area's first pixel, which lies inside the piece.
    int32_t bw = GetBackBufferWidth();
    // The blit target is shared, so it is put back afterwards. While it points at the clipped
    // corner, the art's origin is relative to that corner: sx 90 with r.left 100 gives -10.
    uint16_t* oldPixels = GetBlitTargetPixels();
    int32_t oldPitch = GetBlitTargetPitch();
    SetBlitTarget(GetBackBufferStart() + g_frame.pieceOffset + int64_t{r.top} * bw + r.left, bw);
    BlitRunLengthArt(op, art, {0, 0, r.Width(), r.Height()}, sx - r.left, sy - r.top);
    SetBlitTarget(oldPixels, oldPitch);
}

void DrawGumpArtToBackBuffer(PixelOperation op, uint32_t gumpId, int32_t sx, int32_t sy,
                             const Rect& clip) {
    if (!HasBackBuffer()) {
        return;
    }
    Rect r = IntersectRects(clip, {0, 0, GetBackBufferWidth(), GetBackBufferHeight()});
    if (r.IsEmpty()) {
        return;
    }
    // The destination starts at the clip's first pixel, which lies inside the piece.
    int32_t bw = GetBackBufferWidth();
    PixelBuffer dst{GetBackBufferStart() + g_frame.pieceOffset + int64_t{r.top} * bw + r.left, bw,
                    r.Height()};
    DrawGumpClipped(op, gumpId, {0, 0, r.Width(), r.Height()}, sx - r.left, sy - r.top, dst);
}

void CGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    const GumpFrame* frame = GetCurrentFrame();
    if (frame && frame->HasPixels()) {
        int32_t sx, sy;
        GetScreenPosition(sx, sy);
        // The smaller of window and frame size keeps the blit inside the frame's pixels.
        BlitToBackBuffer(HasColorKey() ? PixelOp::CopyPixelsTransparent : PixelOp::CopyPixels,
                         frame->pixels.data(), frame->pitch, std::min<int32_t>(width, frame->width),
                         std::min<int32_t>(height, frame->height), sx, sy, clip);
    }
    GumpListCursor cursor(GumpListCursor::Direction::TowardsFront);
    // Goes from the last child to the first, so the first child ends up on top.
    for (CGump* c = lastChild; c; c = cursor.next) {
        cursor.next = c->prevSibling;
        c->Draw(clip);
    }
}

void BlitRowsColorKey(int32_t rows, int32_t count, uint16_t* destination, const uint16_t* source,
                      int32_t destinationStep, int32_t sourceStep) {
    for (int32_t i = 0; i < rows; ++i) {
        CopyPixelsTransparent(destination, source, count);
        destination += destinationStep;
        source += sourceStep;
    }
}

void ResetScreenDC() {
    if (g_frame.screenReady) {
        DestroyBackBuffer();
    }
    ResizeBackBuffer();
    g_frame.screenReady = true;
    SetPresentSuppressed(false);

    int32_t bw = GetBackBufferWidth(), bh = GetBackBufferHeight();
    int32_t ox = g_frame.gameAreaX, oy = g_frame.gameAreaY;
    // Shifts the game area inside the back buffer; the right edge is tested second and overrides
    // the left. With bw 1024, a view 800 wide and ox 300, the edge at 1100 is too far, so dx is
    // 1024 - 300 - 800 = -76 and the area moves to 224.
    int32_t dx = ox < 0 ? -ox : 0;
    if (GetScreenWidth() + ox + dx > bw) {
        dx = bw - ox - GetScreenWidth();
    }
    int32_t dy = oy < 0 ? -oy : 0;
    if (GetScreenHeight() + oy + dy > bh) {
        dy = bh - oy - GetScreenHeight();
    }
    if (dx != 0 || dy != 0) {
        g_frame.gameAreaX += dx;
        g_frame.gameAreaY += dy;
        InvalidateWholeView();
    }
}

void ShutdownScreenDC() {
    // Must come before the reset, which clears screenReady.
    if (g_frame.screenReady) {
        DestroyBackBuffer();
    }
    ResetFrameState();
}

void ResetFrameState() {
    g_frame = FrameState{};
    ResetFrameChanges();
}

int32_t GetGameAreaOffsetX() {
    return g_frame.gameAreaX;
}

int32_t GetGameAreaOffsetY() {
    return g_frame.gameAreaY;
}

void SetGameAreaOffset(int32_t x, int32_t y) {
    // Taken as given; ResetScreenDC does the fitting, and RenderGumps uses the new values from its
    // next call.
    g_frame.gameAreaX = x;
    g_frame.gameAreaY = y;
}

void ForgetGumpInFrameState(const CGump* dying) {
    // Without this, a new gump at the same address could take over the old one's waiting time.
    if (g_frame.tooltipGump == dying) {
        g_frame.tooltipGump = nullptr;
    }
}
