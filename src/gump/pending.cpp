// Least forms of gump-framework classes whose own Parts are not built yet: the controls (the art
// button, the text fields, the resize outline, the frame painters), the tooltip and the
// server-described gump.
#include <algorithm>

#include "gfx/gump_art.h"
#include "gump/button_gump.h"
#include "gump/frame_painters.h"
#include "gump/generic_gump.h"
#include "gump/gump_frame.h"
#include "gump/gump_system.h"
#include "gump/input_control.h"
#include "gump/nine_patch.h"
#include "gump/resize_gump.h"
#include "gump/tooltip_gump.h"

// A button shows its art (the pressed art while pressed) and calls back on release.
CButtonGump::CButtonGump(int32_t px, int32_t py, int32_t, int32_t buttonMode, int32_t initialFrame,
                         ButtonCallback action, int32_t normalArt, int32_t pressed,
                         int32_t minimizedOnly)
    : mode(buttonMode), pressedArt(pressed), shownWhileMinimized(minimizedOnly), callback(action) {
    debugName = "Button gump";
    x = px;
    y = py;
    artId = normalArt;
    currentFrame = initialFrame;
    GetGumpSize(static_cast<uint32_t>(normalArt != 0 ? normalArt : pressed), width, height);
    frames.resize(2);
}

void CButtonGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    int32_t art = currentFrame == 1 ? pressedArt : artId;
    if (art > 0) {
        int32_t sx, sy;
        GetScreenPosition(sx, sy);
        DrawGumpArtToBackBuffer(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), sx, sy,
                                clip);
    }
}

void CButtonGump::OnLButtonDown(int32_t, int32_t) {
    pressed = 1;
    currentFrame = 1;
}

void CButtonGump::OnLButtonUp(int32_t, int32_t) {
    pressed = 0;
    currentFrame = 0;
    SetCapturedGump(nullptr);
    if (disabled || !parent) {
        return;
    }
    if (reportId) {
        parent->lastButtonId = id;
    }
    if (callback) {
        callback(parent);
    }
}

// A tooltip is a plain box sized by its text.
TooltipGump::TooltipGump(const CWString& text) {
    debugName = "tooltip gump";
    width = static_cast<int32_t>(std::min<size_t>(text.Length(), 60)) * 7 + 8;
    height = 20;
    Link(nullptr);
}

CResizeGump::CResizeGump(int32_t px, int32_t py, int32_t w, int32_t h, int32_t minW, int32_t minH,
                         int32_t maxW, int32_t maxH, CGump* window, int32_t mode)
    : minWidth(minW), minHeight(minH), maxWidth(maxW), maxHeight(maxH), target(window), flag(mode) {
    debugName = "resize gump";
    x = px;
    y = py;
    width = std::clamp(w, minW, std::max(minW, maxW));
    height = std::clamp(h, minH, std::max(minH, maxH));
}

// No layout is parsed yet, so there is no control state to send.
void CGenericGump::SendReply(int32_t) {}

void InputControl::Redraw() {}
void UnicodeInputControl::Redraw() {}

// The frames without their ornaments: the nine arts as a plain nine-patch.
void PaintGumpFrame9(int32_t firstArt, GumpFrame& frame, bool) {
    const int32_t art[9] = {firstArt,     firstArt + 1, firstArt + 2, firstArt + 3, firstArt + 4,
                            firstArt + 5, firstArt + 6, firstArt + 7, firstArt + 8};
    PaintNinePatch(frame, 0, 0, frame.width, frame.height, art, PixelOp::CopyPixels);
}

void PaintGumpFrame(const GumpFrameRect& r) {
    if (!r.frame) {
        return;
    }
    const int32_t b = r.artBase;
    const int32_t art[9] = {b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7, b + 8};
    PaintNinePatch(*r.frame, r.x, r.y, r.width, r.height, art, PixelOp::CopyPixelsTransparent);
}

#include "gump/drag_gump.h"

// No drag window exists yet.
void DestroyDragGump() {}
