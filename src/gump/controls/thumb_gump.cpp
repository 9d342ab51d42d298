/*
 * Turns a scroll value into a place on a track and a dragged place back into a value. SetPosition
 * and SyncToTextList place the thumb silently; a press stores the anchor, captured moves shift the
 * thumb and report Position and Range, and the release reports them once more. ThumbShare turns
 * such a pair into a share of a larger total.
 */
#include "gump/controls/thumb_gump.h"

#include <algorithm>

#include "app/shell/main_window.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "world/speech/journal_entry.h"

CThumbGump::CThumbGump(int32_t px, int32_t py, bool isVertical, int32_t trackEnd, CGump* owner,
                       int32_t art)
    : vertical(isVertical) {
    debugName = "Thumb gump";
    x = minimizedX = px;
    y = minimizedY = py;
    artId = art;
    parent = owner;
    GetGumpSize(static_cast<uint32_t>(art), width, height);
    frames.resize(1);
    // The art's size must be known by now, as the track stops that much before trackEnd; equal
    // limits pin the other axis. With py 20, trackEnd 200 and art 16 high, y runs from 20 to 184.
    if (vertical) {
        minX = maxX = px;
        minY = py;
        maxY = trackEnd - height;
    } else {
        minX = px;
        maxX = trackEnd - width;
        minY = maxY = py;
    }
}

int32_t CThumbGump::Position() const {
    return vertical ? y - minY : x - minX;
}

int32_t CThumbGump::Range() const {
    return vertical ? maxY - minY : maxX - minX;
}

void CThumbGump::SetPosition(int32_t value, int32_t range) {
    int32_t& pos = vertical ? y : x;
    const int32_t low = vertical ? minY : minX;
    const int32_t high = vertical ? maxY : maxX;
    int64_t place = low;
    if (range != 0) {
        // With limits 20 and 119, value 50 of 200 gives 20 + 100 x 50 / 200 = 45. The full value
        // lands one past the end and is clamped back; the product is 64-bit against overflow.
        place = low + int64_t{high - low + 1} * value / range;
    }
    pos = static_cast<int32_t>(std::clamp<int64_t>(place, low, std::max(low, high)));
}

void CThumbGump::SyncToTextList(const JournalColumn& view) {
    const int32_t wrapWidth = view.right - view.left + 1;
    int64_t before = 0, total = 0;
    bool ahead = true;
    for (const CJournalEntry* line = view.lines; line; line = line->next) {
        if (line == view.firstShown) {
            ahead = false;
        }
        int32_t widest = 0, lineHeight = 0, ascent = 0;
        MeasureAsciiTextWrapped(0, line->text, wrapWidth, widest, lineHeight, ascent, 0);
        total += lineHeight;
        if (ahead) {
            before += lineHeight;
        }
    }
    if (total <= 0) {
        y = minY;
        return;
    }
    // With 400 pixels of lines, 90 before the first shown and 10 scrolled away, a track from 20 to
    // 119 gives 20 + 100 x 100 / 400 = 45.
    y = static_cast<int32_t>(minY + int64_t{maxY - minY + 1} * (before + view.pixelOffset) / total);
}

void CThumbGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    const Rect screen = GetScreenRect();
    if (!RectsIntersect(screen, clip)) {
        return;
    }
    const int32_t art = hover && hoverArt ? hoverArt : artId;
    DrawGumpArtToBackBuffer(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), screen.left,
                            screen.top, clip);
}

bool CThumbGump::HitTest(int32_t px, int32_t py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CThumbGump::OnLButtonDown(int32_t px, int32_t py) {
    dragging = 1;
    dragAnchorX = px;
    dragAnchorY = py;
}

void CThumbGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!dragging) {
        return;
    }
    // The mouse position is relative to the thumb, so its distance from the anchor is the move
    // still to make: grabbed at 5 and now at 9 moves by 4. The inner max keeps the clamp valid on
    // a track shorter than the art.
    const int32_t newX = std::clamp(x + (px - dragAnchorX), minX, std::max(minX, maxX));
    const int32_t newY = std::clamp(y + (py - dragAnchorY), minY, std::max(minY, maxY));
    MoveBy(newX - x, newY - y, true);
    if (parent) {
        parent->OnScroll(Position(), Range(), this);
    }
}

void CThumbGump::OnLButtonUp(int32_t, int32_t) {
    dragging = 0;
    SetCapturedGump(nullptr);
    if (parent) {
        parent->OnScrollDone(Position(), Range(), this);
    }
}

void CThumbGump::OnRButtonDown(int32_t px, int32_t py) {
    if (parent) {
        parent->OnRButtonDown(px, py);
    }
}

void CThumbGump::OnRButtonUp(int32_t px, int32_t py) {
    if (parent) {
        parent->OnRButtonUp(px, py);
    }
}

void CThumbGump::OnMouseMove(int32_t, int32_t) {
    ResetMouseCursor(0);
    hover = 1;
}

void CThumbGump::OnMouseLeave() {
    ResetMouseCursor(0);
    hover = 0;
}

int64_t ThumbShare(int32_t position, int32_t range, int64_t total) {
    return range > 0 ? int64_t{position} * total / range : 0;
}
