/*
 * Drags out a new window size as a hollow rectangle and applies it once, when the button is
 * released. Each captured mouse move goes through SetSize, which clamps the size, moves the right
 * and bottom strips and repaints the lines. The constructor must build the four strips first,
 * because SetSize and DrawOutline use them unchecked, and takes the mouse capture last.
 */
#include "gump/controls/resize_gump.h"

#include <algorithm>

#include "app/report/memory.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/primitives.h"
#include "gump/core/display_colour.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/dumb_gump.h"

namespace {

enum Side { Top, Right, Bottom, Left };

// An odd value goes up by one and an even one stays, so 101 becomes 102.
int32_t RaiseToEven(int32_t v) {
    return v + (v & 1);
}

}  // namespace

CResizeGump::CResizeGump(int32_t px, int32_t py, int32_t w, int32_t h, int32_t minW, int32_t minH,
                         int32_t maxW, int32_t maxH, CGump* window, int32_t mode)
    : minWidth(RaiseToEven(minW)),
      minHeight(minH),
      maxWidth(RaiseToEven(maxW)),
      maxHeight(maxH),
      target(window),
      flag(mode) {
    debugName = "resize gump";
    x = minimizedX = px;
    y = minimizedY = py;
    width = maxWidth;
    height = maxHeight;
    // The upper bound is never below the lower one, because std::clamp needs ordered bounds; if
    // the limits conflict, the minimum wins.
    currentWidth = std::clamp(RaiseToEven(w), minWidth, std::max(minWidth, maxWidth));
    currentHeight = std::clamp(h, minHeight, std::max(minHeight, maxHeight));
    struct Place {
        int32_t x, y, w, h;
    };
    // Every strip is made as long as the maximum size, so the outline can grow during a drag
    // without new frames.
    const Place places[4] = {{0, 0, maxWidth, 2},
                             {currentWidth - 2, 0, 2, maxHeight},
                             {0, currentHeight - 2, maxWidth, 2},
                             {0, 0, 2, maxHeight}};
    for (int side = 0; side < 4; ++side) {
        const Place& p = places[side];
        sides_[side] = new CDumbGump(p.x, p.y, 0, p.w, p.h, 0, {}, -1);
        sides_[side]->artId = side + 1;
        sides_[side]->Link(this);
    }
    DrawOutline();
    if (target) {
        SetSize(target->dragAnchorX, target->dragAnchorY);
    }
    SetCapturedGump(this);
}

void CResizeGump::SetSize(int32_t w, int32_t h) {
    currentWidth = RaiseToEven(std::clamp(w, minWidth, std::max(minWidth, maxWidth)));
    currentHeight = std::clamp(h, minHeight, std::max(minHeight, maxHeight));
    sides_[Right]->x = currentWidth - 2;
    sides_[Bottom]->y = currentHeight - 2;
    DrawOutline();
}

// Clearing first removes the longer line left from a larger size: shrinking from 200 to 150
// redraws the top line from 0 to 148.
void CResizeGump::DrawOutline() {
    const uint16_t white = ToDisplayColour(RgbTo16(255, 255, 255));
    for (int side = 0; side < 4; ++side) {
        GumpFrame& frame = sides_[side]->frames[0];
        if (!frame.HasPixels()) {
            continue;
        }
        frame.Clear();
        const PixelBuffer buffer{frame.pixels.data(), frame.pitch, frame.height};
        if (side == Top || side == Bottom) {
            DrawLine16(0, 0, currentWidth - 2, 0, white, buffer);
        } else {
            DrawLine16(0, 0, 0, currentHeight - 2, white, buffer);
        }
    }
}

void CResizeGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    SetSize(px, py);
}

void CResizeGump::OnLButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    // The window may have been destroyed during the drag, so it is checked before use. The members
    // are read here because nothing may touch them after the delete.
    if (IsValidObject(target)) {
        target->Resize(currentWidth, currentHeight, flag);
    }
    delete this;
}

void CResizeGump::SaveUnder(const Rect& clip) {
    for (CGump* side = lastChild; side; side = side->prevSibling) {
        side->SaveUnder(clip);
    }
}

void CResizeGump::Draw(const Rect& clip) {
    for (CGump* side = lastChild; side; side = side->prevSibling) {
        side->Draw(clip);
    }
}
