/*
 * Runs a scrolling window over the shared journal. The scroll object holds the first shown entry
 * and its offset, and the follow button's frame is the one record of whether new entries pull the
 * view to the end. Input handlers change the scroll position, then bring the thumb in line and
 * repaint the window's single frame, which Draw later shows. The journal calls back when entries
 * are added or dropped, so the window registers on construction and unregisters on destruction.
 */
#include "world/speech/text_gump.h"

#include <algorithm>

#include "app/settings/settings.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "windows/character/gump_strip.h"
#include "world/speech/journal_entry.h"
#include "world/speech/journal_lines.h"

namespace {

constexpr int32_t kArtTop = 2080;
constexpr int32_t kArtFrameLeft = 2090;
constexpr int32_t kArtRule = 2091;
constexpr int32_t kArtFollow = 2092;
constexpr int32_t kArtMinimise = 2093;
constexpr int32_t kArtResize = 2094;
constexpr int32_t kArtResizePressed = 2095;
constexpr int32_t kArtMinimised = 2096;
constexpr int32_t kArtScrollUp = 2084;
constexpr int32_t kArtScrollDown = 2085;
constexpr int32_t kArtThumb = 31;
// The pointer must move more than this on either axis before a press becomes a drag: 4 pixels do
// not count, 5 do.
constexpr int32_t kDragSlop = 4;

int32_t ArtHeight(int32_t art) {
    return std::max(0, GumpArtHeight(art));
}

// The cast is unchecked: these callbacks are given just to the buttons that CTextGump's
// constructor makes.
CTextGump* Window(CGump* g) {
    return static_cast<CTextGump*>(g);
}

void OnMinimise(CGump* g) {
    g->Minimize();
}
void OnScrollUpButton(CGump* g) {
    Window(g)->ScrollUp();
}
void OnScrollDownButton(CGump* g) {
    Window(g)->ScrollDown();
}
void OnFollowToggled(CGump* g) {
    // Switching to hold needs no work here, since OnEntryAdded reads the button's frame itself.
    if (Window(g)->IsFollowing()) {
        Window(g)->Follow();
    }
}

}  // namespace

CTextGump::CTextGump(int32_t px, int32_t py)
    : scroll_([this](const CJournalEntry& e) { return WrappedHeight(e); }) {
    debugName = "text gump";
    x = minimizedX = px;
    y = minimizedY = py;
    // Rounds up to a multiple of 8: 270 becomes 272, and 272 stays.
    width = (std::max(0, GumpArtWidth(kArtTop)) + 7) / 8 * 8;
    height = kJournalInitialHeight;
    // Layout allocates frame 0, so the frame has to exist first.
    frames.assign(1, GumpFrame{});

    const int32_t resizeH = ArtHeight(kArtResize);
    thumb_ = new CThumbGump(256, 72, true, height - resizeH - 56, this, kArtThumb);
    thumb_->Link(this);
    (new CButtonGump(137, 0, 0, kButtonPush, 0, OnMinimise, kArtMinimise, kArtMinimise, 0))
        ->Link(this);
    (new CButtonGump(137, height - resizeH - 3, 0, kButtonPush, 0, BeginResizeFixedWidth,
                     kArtResize, kArtResizePressed, 0))
        ->Link(this);
    follow_ = new CButtonGump(233, height - resizeH - 52, 0, kButtonToggle, 0, OnFollowToggled,
                              kArtFollow, kArtFollow, 0);
    follow_->Link(this);
    (new CButtonGump(249, 56, 0, kButtonRepeat, 0, OnScrollUpButton, kArtScrollUp, kArtScrollUp, 0))
        ->Link(this);
    (new CButtonGump(249, height - resizeH - 52, 0, kButtonRepeat, 0, OnScrollDownButton,
                     kArtScrollDown, kArtScrollDown, 0))
        ->Link(this);

    // The order matters: wrapping needs the text area's edges from Layout, and scrolling to the
    // end needs a first entry to start from.
    Layout();
    scroll_.ShowFrom(Journal::GetOldest());
    Journal::AddView(this);
    ScrollToEnd();
    SyncThumb();
    DrawLines();
}

CTextGump::~CTextGump() {
    // Otherwise the journal would go on calling a destroyed window.
    Journal::RemoveView(this);
}

// Sets the text area from the current width and height and allocates the frame anew, so callers
// finish with DrawLines.
void CTextGump::Layout() {
    AllocateFrame(0, width, height);
    left_ = 38;
    top_ = 68;
    // Keeps right_ odd, which makes the inclusive area starting at 38 an even number of columns:
    // width 272 gives 217, so 180 columns.
    right_ = (width - 55) % 2 == 0 ? width - 56 : width - 55;
    bottom_ = height - 78;
}

int32_t CTextGump::WrappedHeight(const CJournalEntry& entry) const {
    return JournalEntryWrappedHeight(entry, right_ - left_ + 1);
}

bool CTextGump::IsFollowing() const {
    return follow_ && follow_->currentFrame == 0;
}

// Manual scrolling calls this first; while the toggle stayed at frame 0, the next journal entry
// would pull the view back to the end.
void CTextGump::Hold() {
    if (follow_) {
        follow_->currentFrame = 1;
    }
}

void CTextGump::Follow() {
    if (follow_) {
        follow_->currentFrame = 0;
    }
    ScrollToEnd();
    SyncThumb();
    DrawLines();
}

void CTextGump::SyncThumb() {
    if (thumb_) {
        thumb_->SyncToTextList(
            {left_, right_, Journal::GetOldest(), scroll_.First(), scroll_.Offset()});
    }
}

void CTextGump::ScrollToEnd() {
    scroll_.ScrollAreaToEnd(Journal::GetNewest(), top_, bottom_);
}

void CTextGump::ScrollUp() {
    Hold();
    scroll_.ScrollUp();
    SyncThumb();
    DrawLines();
}

void CTextGump::ScrollDown() {
    Hold();
    scroll_.ScrollDown();
    SyncThumb();
    DrawLines();
}

void CTextGump::OnOldestDropped(const CJournalEntry* dropped) {
    scroll_.OnOldestDropped(dropped);
}

void CTextGump::OnEntryAdded() {
    // There is no first entry if the journal was empty until now, so the view starts at the oldest
    // one.
    if (!scroll_.First()) {
        scroll_.ShowFrom(Journal::GetOldest());
    }
    if (IsFollowing()) {
        ScrollToEnd();
    }
    // Needed while holding too: the journal has grown, so the same place lies elsewhere on the
    // track.
    SyncThumb();
    DrawLines();
}

void CTextGump::DrawLines() {
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    // Everything is repainted from an empty frame, background art first and lines last, so that
    // the text ends up on top.
    frame.Clear();
    const int32_t minimiseH = ArtHeight(kArtMinimise);
    DrawGumpStrip(kArtTop, 2, frame, minimiseH - 1, ArtHeight(kArtResize));
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    DrawGump(PixelOp::CopyPixelsTransparent, kArtFrameLeft, 111, minimiseH + 10, dst);
    DrawGump(PixelOp::CopyPixelsTransparent, kArtRule, 30, minimiseH + 34, dst);
    DrawGump(PixelOp::CopyPixelsTransparent, kArtRule, 31, height - ArtHeight(kArtResize) - 48,
             dst);

    DrawJournalLines(frame, scroll_.First(), scroll_.Offset(), TextArea());
}

void CTextGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    // A minimized window is one piece of art drawn straight to the back buffer; the frame and the
    // base drawing are skipped.
    if (minimized) {
        int32_t sx = 0, sy = 0;
        GetScreenPosition(sx, sy);
        DrawGumpArtToBackBuffer(PixelOp::CopyPixelsTransparent, kArtMinimised, sx, sy, clip);
        return;
    }
    CGump::Draw(clip);
}

bool CTextGump::HitTest(int32_t px, int32_t py) {
    if (minimized) {
        return GumpPixelHit(kArtMinimised, px, py) != 0;
    }
    // The whole text area counts as a hit without asking the base test, so gaps between letters
    // still belong to the window.
    if (px >= left_ && px <= right_ && py >= top_ && py <= bottom_) {
        return true;
    }
    return CGump::HitTest(px, py);
}

void CTextGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(false);
    dragAnchorX = px;
    dragAnchorY = py;
    pressX_ = px;
    pressY_ = py;
    pressed_ = true;
    repeatCounter_ = 0;
    const uint32_t now = platform::GetTickCount();
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. A
    // second press in time just marks the double click; OnLButtonUp acts on it.
    if (clickState_ == 1 && now - clickTick_ <= platform::GetDoubleClickTime()) {
        clickState_ = 2;
    } else {
        clickState_ = 1;
        clickTick_ = now;
    }
    // Decided once per press. Until release, a track press repeats paging and any other press can
    // drag the window.
    trackPress_ = !minimized && px >= width - 48 && px <= width - 25 && py >= top_ &&
                  py <= bottom_ && Journal::GetCount() > 0;
    if (trackPress_) {
        TrackClick(px, py);
    }
    SetCapturedGump(this);
}

void CTextGump::OnLButtonUp(int32_t, int32_t) {
    pressed_ = false;
    trackPress_ = false;
    dragging_ = false;
    if (clickState_ == 2) {
        clickState_ = 0;
        Restore();
    }
    ClearCapturedGumpIf(this);
}

void CTextGump::OnRButtonUp(int32_t, int32_t) {
    CloseGumpOnRButtonUp(this);
}

void CTextGump::OnMouseWheel(int32_t, int32_t, int32_t notches) {
    if (notches > 0) {
        ScrollUp();
    } else if (notches < 0) {
        ScrollDown();
    }
}

void CTextGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!pressed_ || trackPress_) {
        return;
    }
    // Once set, dragging_ stays set until release, so moving back near the anchor does not end the
    // drag.
    if (!dragging_ &&
        (std::abs(px - dragAnchorX) > kDragSlop || std::abs(py - dragAnchorY) > kDragSlop)) {
        dragging_ = true;
    }
    DragGumpByMouse(this, dragging_, px, py);
}

void CTextGump::OnHover() {
    if (!pressed_ || !trackPress_) {
        return;
    }
    // Acts on every second call, starting with the first, and uses the press point rather than
    // where the pointer is now.
    if (repeatCounter_++ % 2 == 0) {
        TrackClick(pressX_, pressY_);
    }
}

void CTextGump::TrackClick(int32_t, int32_t py) {
    if (!thumb_) {
        return;
    }
    Hold();
    const int32_t reference = py - 8;
    const bool above = reference < thumb_->y;
    if (above) {
        scroll_.PageTowardsOldest();
    } else {
        scroll_.PageTowardsNewest();
    }
    SyncThumb();
    // Keeps the thumb from jumping past the press. With the thumb at 120 and a press at 100,
    // reference is 92 and the view pages towards the oldest; if the sync puts the thumb at 80, it
    // is set to 92. SyncThumb must run first, or it would overwrite this.
    thumb_->y = above ? std::max(thumb_->y, reference) : std::min(thumb_->y, reference);
    DrawLines();
}

// No SyncThumb here, unlike the other scroll paths: the position comes from the scrolling control
// itself.
void CTextGump::OnScroll(int32_t position, int32_t range, CGump*) {
    Hold();
    scroll_.ScrollToPosition(Journal::GetOldest(), Journal::GetNewest(), position, range);
    DrawLines();
}

void CTextGump::Resize(int32_t, int32_t h, int32_t) {
    // The window's art width is both the smallest and the largest width it takes.
    const int32_t newWidth = (std::max(0, GumpArtWidth(kArtTop)) + 7) / 8 * 8;
    const int32_t newHeight = std::max(h, kJournalMinHeight);
    const int32_t dw = newWidth - width;
    const int32_t dh = newHeight - height;
    // Children are placed by the old size, so width and height change after the loop. Growing from
    // 300 to 400, a button at y 56 stays and one at y 200 moves down 100. The follow button moves
    // on both axes wherever it is, and the thumb gets a longer range while SyncThumb sets its
    // place.
    for (CGump* c = firstChild; c; c = c->nextSibling) {
        if (c == thumb_) {
            thumb_->x += dw;
            thumb_->maxX += dw;
            thumb_->minX += dw;
            thumb_->maxY += dh;
            continue;
        }
        if (c == follow_ || c->x > width / 2) {
            c->x += dw;
        }
        if (c == follow_ || c->y > height / 2) {
            c->y += dh;
        }
    }
    width = newWidth;
    height = newHeight;
    Layout();
    // A held window keeps its first shown line; a following one has to find the end again for the
    // new height.
    if (IsFollowing()) {
        ScrollToEnd();
    }
    SyncThumb();
    DrawLines();
}
