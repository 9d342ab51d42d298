/*
 * Keeps a word-wrapped view of the journal, a scroll thumb and a lock button in step with each
 * other. scroll_ holds the entry shown first and its offset; SyncThumb passes that position to the
 * thumb and RedrawLines paints it into frame 0, so code that scrolls the view redraws afterwards.
 * The lock state is simply the lock button's current frame, and while it is set new entries leave
 * the position alone. A press sets held_, moved_ and clickStage_, which hovering, captured moves
 * and the release read to tell paging, dragging the board and a double click apart.
 */
#include "windows/world/mahjong/mahjong_text_gump.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "world/speech/journal_lines.h"

namespace {

constexpr int32_t kArtView = 2080;
constexpr int32_t kArtThumb = 9780;
constexpr int32_t kArtLockDown = 2092;
constexpr int32_t kDragSlop = 4;
// The scroll track, from the right edge.
constexpr int32_t kTrackFromRight = 48;
constexpr int32_t kTrackToRight = 25;

// An even right edge steps down by one, so 320 becomes 319 while 321 stays.
int32_t OddRight(int32_t right) {
    return right % 2 == 0 ? right - 1 : right;
}

void OnLockToggled(CGump* g) {
    static_cast<CMahjongTextGump*>(g)->OnScrollLock();
}

}  // namespace

CMahjongTextGump::CMahjongTextGump(CGump* board)
    : scroll_([this](const CJournalEntry& e) { return WrappedHeight(e); }), board_(board) {
    debugName = "text gump";
    x = minimizedX = kMahjongTextX;
    y = minimizedY = kMahjongTextY;
    width = kMahjongTextWidth;
    height = kMahjongTextHeight;
    artId = kArtView;
    frames.assign(2, GumpFrame{});
    AllocateFrame(0, width, height);
    AllocateFrame(1, width, height);
    right_ = OddRight(width - 15);
    bottom_ = height - 15;

    // Needs right_ and bottom_ set above, because the scroll measures each entry through
    // WrappedHeight.
    ScrollToEnd();
    RedrawLines();
    const int32_t thumbH = std::max(0, GumpArtHeight(kArtThumb));
    thumb_ = new CThumbGump(302, 15, true, height - thumbH, this, kArtThumb);
    thumb_->Link(this);
    SyncThumb();
    lock_ = new CButtonGump(305, height - thumbH, 0, kButtonToggle, 0, OnLockToggled, 0,
                            kArtLockDown, 0);
    lock_->Link(this);
    // Registered once the thumb and lock exist, so a journal callback finds both in place.
    Journal::AddView(this);
    Link(board);
}

CMahjongTextGump::~CMahjongTextGump() {
    Journal::RemoveView(this);
}

// Both edges are inclusive, hence the + 1: 15 to 321 wraps at 307 pixels.
int32_t CMahjongTextGump::WrappedHeight(const CJournalEntry& entry) const {
    return JournalEntryWrappedHeight(entry, right_ - left_ + 1);
}

bool CMahjongTextGump::IsLocked() const {
    return lock_ && lock_->currentFrame != 0;
}

// Sets the button's frame directly, so OnScrollLock does not run and the position stays.
void CMahjongTextGump::Lock() {
    if (lock_) {
        lock_->currentFrame = 1;
    }
}

// Does nothing while the constructor has not made the thumb yet.
void CMahjongTextGump::SyncThumb() {
    if (thumb_) {
        thumb_->SyncToTextList(
            {left_, right_, Journal::GetOldest(), scroll_.First(), scroll_.Offset()});
    }
}

void CMahjongTextGump::ScrollToEnd() {
    scroll_.ScrollAreaToEnd(Journal::GetNewest(), top_, bottom_);
}

// Runs on both toggles; locking keeps the current position, so only unlocking has work to do.
void CMahjongTextGump::OnScrollLock() {
    if (IsLocked()) {
        return;
    }
    ScrollToEnd();
    SyncThumb();
    RedrawLines();
}

void CMahjongTextGump::RedrawLines() {
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    frame.Clear();
    DrawJournalLines(frame, scroll_.First(), scroll_.Offset(), TextArea());
}

// A transparent pixel of the shown frame is not a hit in itself, but a child shown there can still
// take it.
bool CMahjongTextGump::HitTest(int32_t px, int32_t py) {
    if (px < 0 || py < 0 || px >= width || py >= height) {
        return false;
    }
    if (frames[minimized ? 1 : 0].PixelAt(px, py) != 0) {
        return true;
    }
    return HitsShownChild(px, py);
}

void CMahjongTextGump::OnLButtonDown(int32_t px, int32_t py) {
    pressX_ = px;
    pressY_ = py;
    held_ = true;
    // Starting at 1 makes the first OnHover page at once; after that the count restarts at 0, so a
    // held press pages on every second hover.
    pageCounter_ = 1;
    const uint32_t now = platform::GetTickCount();
    // Stage 1 is a first press and stage 2 a second one. Only the first press records the tick, so
    // the double-click time runs from there.
    if (clickStage_ == 1) {
        clickStage_ = 2;
    } else {
        clickStage_ = 1;
        clickTick_ = now;
    }
    SetCapturedGump(this);
}

void CMahjongTextGump::OnLButtonUp(int32_t, int32_t) {
    held_ = false;
    // A drag or a long press cancels the click, so its release cannot restore a minimized view.
    if (moved_) {
        moved_ = false;
        clickStage_ = 0;
    }
    if (clickStage_ == 2) {
        clickStage_ = 0;
        if (minimized) {
            Restore();
        }
    }
    ClearCapturedGumpIf(this);
}

void CMahjongTextGump::OnRButtonUp(int32_t px, int32_t py) {
    ClearCapturedGumpIf(this);
    if (board_) {
        // Adding the view's own position turns its local point into one of the board's.
        board_->OnRButtonUp(px + x, py + y);
    }
}

void CMahjongTextGump::OnMouseMove(int32_t, int32_t) {
    SetMahjongCursor(*this);
}

void CMahjongTextGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!held_) {
        return;
    }
    SetCursorType(0);
    // A difference of 4 pixels is still a click and 5 makes it a drag. The slop decides only that;
    // the board is moved by smaller differences too.
    if (!moved_ && (std::abs(px - pressX_) > kDragSlop || std::abs(py - pressY_) > kDragSlop)) {
        moved_ = true;
        clickStage_ = 0;
    }
    if (board_) {
        board_->MoveBy(px - pressX_, py - pressY_, true);
    }
}

void CMahjongTextGump::OnHover() {
    if (held_ && ++pageCounter_ >= 2) {
        pageCounter_ = 0;
        PageAt(pressX_, pressY_);
    }
    // A first press that outlives the double-click time stops being a click, and if the button is
    // still down it is treated as a move.
    if (clickStage_ == 1 &&
        platform::GetTickCount() - clickTick_ > platform::GetDoubleClickTime()) {
        clickStage_ = 0;
        if (held_) {
            moved_ = true;
        }
    }
}

void CMahjongTextGump::PageAt(int32_t px, int32_t py) {
    // With a width of 336 the track is columns 288 to 311, both included.
    if (!thumb_ || px < width - kTrackFromRight || px > width - kTrackToRight || py < top_ ||
        py > bottom_ || Journal::GetCount() == 0) {
        return;
    }
    // Locked first, so that the next new entry does not pull the view back to the end.
    Lock();
    const int32_t q = py - 8;
    const bool older = q < thumb_->y;
    if (older) {
        scroll_.PageTowardsOldest();
    } else {
        scroll_.PageTowardsNewest();
    }
    SyncThumb();
    // The page went past the press. With q at 100 and a thumb that paged from 200 up to 80, the
    // thumb is put at 100 and the text position is taken from it instead.
    if (older ? thumb_->y < q : thumb_->y > q) {
        // The inner max keeps the upper limit from falling below minY, which std::clamp does not
        // allow.
        thumb_->y = std::clamp(q, thumb_->minY, std::max(thumb_->minY, thumb_->maxY));
        scroll_.ScrollToPosition(Journal::GetOldest(), Journal::GetNewest(), thumb_->Position(),
                                 thumb_->Range());
    }
    RedrawLines();
}

void CMahjongTextGump::OnScroll(int32_t position, int32_t range, CGump*) {
    if (Journal::GetCount() == 0) {
        return;
    }
    Lock();
    scroll_.ScrollToPosition(Journal::GetOldest(), Journal::GetNewest(), position, range);
    RedrawLines();
}

void CMahjongTextGump::Resize(int32_t w, int32_t h, int32_t) {
    // The width is rounded up to a multiple of 8: 337 becomes 344 and 336 stays.
    const int32_t newWidth = (std::max(0, w) + 7) / 8 * 8;
    const int32_t newHeight = std::max(0, h);
    const int32_t dw = newWidth - width;
    const int32_t dh = newHeight - height;
    // Runs before width and height change, because children in the right or lower half are picked
    // by the old size. The thumb gets only new limits vertically; SyncThumb below places it.
    for (CGump* c = firstChild; c; c = c->nextSibling) {
        if (c == thumb_) {
            thumb_->x += dw;
            thumb_->minX += dw;
            thumb_->maxX += dw;
            thumb_->maxY += dh;
            continue;
        }
        if (c == lock_ || c->x > width / 2) {
            c->x += dw;
        }
        if (c == lock_ || c->y > height / 2) {
            c->y += dh;
        }
    }
    width = newWidth;
    height = newHeight;
    AllocateFrame(0, width, height);
    AllocateFrame(1, width, height);
    right_ = OddRight(width - 55);
    bottom_ = height - 78;
    if (!IsLocked()) {
        ScrollToEnd();
    }
    SyncThumb();
    RedrawLines();
}

void CMahjongTextGump::OnOldestDropped(const CJournalEntry* dropped) {
    scroll_.OnOldestDropped(dropped);
}

void CMahjongTextGump::OnEntryAdded() {
    // Matters when the view is locked while empty: ScrollToEnd is then skipped, and without this
    // no first entry would be set.
    if (!scroll_.First()) {
        scroll_.ShowFrom(Journal::GetOldest());
    }
    if (!IsLocked()) {
        ScrollToEnd();
    }
    SyncThumb();
    RedrawLines();
}
