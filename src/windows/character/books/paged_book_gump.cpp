/*
 * Keeps a two-page book window as two pixel frames, the open spread in frame 0 and the minimized
 * picture in frame 1. A press starts click tracking and lets the derived class note what lies
 * under it; captured moves then drag the window or hand that thing out. A double click acts on
 * release, a single click only from OnHover once the double-click time has run out. Page turns
 * make currentPage odd and call LayoutPages, so frame 0 keeps its old content until that runs.
 */
#include "windows/character/books/paged_book_gump.h"

#include <algorithm>
#include <cstdlib>

#include "audio/sound.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"
#include "platform/clock.h"
#include "platform/input_state.h"

namespace {

constexpr int32_t kExtraHeight = 20;
constexpr CButtonGump::RectArea kMinimizeSpot{3, 100, 21, 118};
// A pressed thing leaves the book once the pointer is this far from the press.
constexpr int32_t kDragOutX = 4;
// Tested with >= while kDragOutX is tested with >, so a travel of 5 pixels counts on either axis.
constexpr int32_t kDragOutY = 5;

void MinimizeFromButton(CGump* window) {
    static_cast<CPagedBookGump*>(window)->MinimizeBook();
}

void PlayPageSound() {
    PlaySoundIfEnabled(kBookSound, 0, 0);
}

// Tests the whole rectangle of the art, transparent pixels included; the right and bottom edges
// lie outside, so an art of size zero is never hit.
bool InArt(int32_t art, int32_t left, int32_t top, int32_t px, int32_t py) {
    int32_t w = 0, h = 0;
    GetGumpSize(static_cast<uint32_t>(art), w, h);
    return px >= left && py >= top && px < left + w && py < top + h;
}

}  // namespace

// Leaves frame 0 undrawn: a virtual call from here would not reach the derived LayoutPages, so the
// derived constructor has to lay out the pages itself.
CPagedBookGump::CPagedBookGump(int32_t px, int32_t py, CItem* book, int32_t art, int32_t minimized)
    : CBookGump(px, py, book), bookArt(art), minimizedArt(minimized) {
    GetGumpSize(static_cast<uint32_t>(art), width, height);
    height += kExtraHeight;
    AllocateFrame(0, width, height);
    GetGumpSize(static_cast<uint32_t>(minimized), minimizedWidth, minimizedHeight);
    AllocateFrame(1, minimizedWidth, minimizedHeight);
    DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(minimized), 0, 0,
             PixelBuffer{frames[1].pixels.data(), frames[1].pitch, frames[1].height});
    // Only px is tested, so py is ignored when centring. The extra 20 pixels count in the height,
    // and both states start from the same corner.
    if (px == -1) {
        x = minimizedX = (GetBackBufferWidth() - width) / 2;
        y = minimizedY = (GetBackBufferHeight() - height) / 2;
    }
    (new CButtonGump(kMinimizeSpot, 0, kButtonPush, 0, MinimizeFromButton, 0))->Link(this);
    PlayPageSound();
}

// The book's own ending plays the closing sound.
CPagedBookGump::~CPagedBookGump() = default;

// Pixel value 0 is a see-through spot and does not count as the window. The range tests must come
// first, as they keep PixelAt inside the frame.
bool CPagedBookGump::HitTest(int32_t px, int32_t py) {
    const GumpFrame& frame = frames[minimized ? 1 : 0];
    return px >= 0 && py >= 0 && px < frame.width && py < frame.height &&
           frame.PixelAt(px, py) != 0;
}

void CPagedBookGump::Draw(const Rect& clip) {
    currentFrame = minimized ? 1 : 0;
    CGump::Draw(clip);
}

// The clear is needed because the arts are copied with transparency and would let the previous
// spread show through.
PixelBuffer CPagedBookGump::BeginPages() {
    GumpFrame& frame = frames[0];
    frame.Clear();
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(bookArt), 0, 0, dst);
    if (currentPage > 1) {
        DrawGump(PixelOp::CopyPixelsTransparent, kTurnBackCornerArt, kTurnBackCornerX, kCornerY,
                 dst);
    }
    if (currentPage + 1 < pageCount) {
        DrawGump(PixelOp::CopyPixelsTransparent, kTurnForwardCornerArt, kTurnForwardCornerX,
                 kCornerY, dst);
    }
    return dst;
}

Rect CPagedBookGump::WithinPages(const Rect& area) const {
    return IntersectRects(area, Rect{0, 0, frames[0].width, frames[0].height});
}

// Each copy starts one art width after the last, and the clip cuts the final one at x1. A width of
// zero would never advance the loop, hence the early return.
void CPagedBookGump::DrawArtRow(int32_t art, int32_t x0, int32_t x1, int32_t top) {
    GumpFrame& frame = frames[0];
    const int32_t step = GumpArtWidth(art);
    if (step <= 0) {
        return;
    }
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    const Rect clip{x0, 0, x1, frame.height};
    for (int32_t px = x0; px < x1; px += step) {
        DrawGumpClipped(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), clip, px, top,
                        dst);
    }
}

// Repeats the condition under which BeginPages draws the corner, so a corner that is not shown
// cannot be clicked. The forward corner is paired in the same way.
bool CPagedBookGump::InTurnBackCorner(int32_t px, int32_t py) const {
    return currentPage > 1 && InArt(kTurnBackCornerArt, kTurnBackCornerX, kCornerY, px, py);
}

bool CPagedBookGump::InTurnForwardCorner(int32_t px, int32_t py) const {
    return currentPage + 1 < pageCount &&
           InArt(kTurnForwardCornerArt, kTurnForwardCornerX, kCornerY, px, py);
}

// An even target falls back to the left page of its spread: 4 gives 3, and 0 gives 1. There is no
// upper limit here, so callers keep the target within the book.
void CPagedBookGump::TurnToPage(int32_t target) {
    currentPage = std::max(1, target % 2 ? target : target - 1);
    LayoutPages();
    PlayPageSound();
}

// With 8 pages, a request for 12 is cut to 8 and shown as 7. While pageCount is still 0 the upper
// limit is skipped.
void CPagedBookGump::ShowPage(int32_t page) {
    if (pageCount > 0) {
        page = std::min(page, pageCount);
    }
    currentPage = std::max(1, page % 2 ? page : page - 1);
    LayoutPages();
}

void CPagedBookGump::NextPage() {
    if (currentPage + 1 < pageCount) {
        TurnToPage(currentPage + 2);
    }
}

void CPagedBookGump::PrevPage() {
    if (currentPage >= 2) {
        TurnToPage(currentPage - 2);
    }
}

void CPagedBookGump::OnSingleClick(int32_t px, int32_t py) {
    if (InTurnBackCorner(px, py)) {
        PrevPage();
    } else if (InTurnForwardCorner(px, py)) {
        NextPage();
    }
}

// The minimized test comes first because the corner positions belong to the open book.
void CPagedBookGump::OnDoubleClick(int32_t px, int32_t py) {
    if (minimized) {
        RestoreBook();
    } else if (InTurnBackCorner(px, py)) {
        TurnToPage(1);
    } else if (InTurnForwardCorner(px, py)) {
        TurnToPage(pageCount);
    } else {
        OnDoubleClickInside(px, py);
    }
}

void CPagedBookGump::MinimizeBook() {
    Minimize();
    currentFrame = 1;
}

void CPagedBookGump::RestoreBook() {
    Restore();
    currentFrame = 0;
    LayoutPages();
}

// A minimized book holds nothing pressed, so dragging it moves the window.
void CPagedBookGump::OnLButtonDown(int32_t px, int32_t py) {
    PressAndTrackClick(*this, clicks, px, py);
    movedOut_ = false;
    ClearPressed();
    if (!minimized) {
        PressItemAt(px, py);
    }
}

// A press that became a drag is swallowed here, even if it was the second of a double click.
void CPagedBookGump::OnLButtonUp(int32_t px, int32_t py) {
    clicks.held = 0;
    if (movedOut_) {
        movedOut_ = false;
    } else if (clicks.clickState == 2) {
        clicks.clickState = 0;
        OnDoubleClick(px, py);
    }
    SetCapturedGump(nullptr);
}

void CPagedBookGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!clicks.held) {
        return;
    }
    // The window follows the pointer from the first move, but the pending click is dropped only
    // past the drag distance, so a slightly shaky click still counts.
    if (!HasPressed()) {
        if (std::abs(px - dragAnchorX) > kDragOutX || std::abs(py - dragAnchorY) >= kDragOutY) {
            movedOut_ = true;
            clicks.clickState = 0;
        }
        DragGumpByMouse(this, true, px, py);
        return;
    }
    if (std::abs(px - dragAnchorX) > kDragOutX || std::abs(py - dragAnchorY) >= kDragOutY) {
        int32_t sx = px, sy = py;
        LocalToScreen(sx, sy);
        // Clearing held makes later moves of this press return at once. ClearPressed has to wait
        // until DragOutPressed has used the pressed thing.
        clicks.held = 0;
        clicks.clickState = 0;
        movedOut_ = true;
        DragOutPressed(sx, sy);
        ClearPressed();
    }
}

void CPagedBookGump::OnHover() {
    if (clicks.clickState == 1 &&
        platform::GetTickCount() - clicks.firstClickTick > platform::GetDoubleClickTime()) {
        clicks.clickState = 0;
        // A button still down after the double-click time is a long press: it gives no single
        // click, and its release is ignored.
        if (clicks.held) {
            movedOut_ = true;
        } else {
            OnSingleClick(dragAnchorX, dragAnchorY);
        }
    }
}
