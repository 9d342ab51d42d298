/*
 * Gives front-end gumps their default size, hit test and mouse release, plus helpers that update
 * children, paint art and build linked buttons and labels.
 */
#include "frontend/login_phase.h"

#include "gfx/draw/gump_art.h"
#include "gump/controls/input_control.h"
#include "gump/core/frame_buffer.h"
#include "gump/core/gump_system.h"

CLoginPhaseGump::CLoginPhaseGump() {
    width = kFrontEndWidth;
    height = kFrontEndHeight;
}

// The point is relative to the gump, and the far edges are outside: at 640 wide, x = 639 hits and
// x = 640 misses. A derived class that changes width or height changes this area too.
bool CLoginPhaseGump::HitTest(int32_t px, int32_t py) {
    return visible && px >= 0 && py >= 0 && px < width && py < height;
}

void CLoginPhaseGump::OnLButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
}

void CLoginPhaseGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
}

void UpdateChildren(CGump& gump) {
    GumpListCursor cursor;
    for (CGump* child = gump.firstChild; child; child = cursor.next) {
        // The next sibling is read before the update, since a child that unlinks or deletes itself
        // there could no longer be asked for it.
        cursor.next = child->nextSibling;
        child->Update();
    }
}

void DrawArtIntoFrame(GumpFrame& frame, int32_t art, int32_t px, int32_t py, bool transparent) {
    // A negative art number means nothing to draw; it must be caught before the cast, which would
    // turn -1 into 4294967295.
    if (!frame.HasPixels() || art < 0)
        return;
    DrawGump(transparent ? PixelOp::CopyPixelsTransparent : PixelOp::CopyPixels,
             GetGumpArtImage(static_cast<uint32_t>(art)), px, py,
             PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
}

CButtonGump* AddArtButton(CGump* parent, int32_t px, int32_t py, int32_t up, int32_t down,
                          int32_t hover, int32_t toolTip, ButtonCallback callback) {
    auto* button = new CButtonGump(px, py, 0, kButtonPush, 0, callback, up, down, 0);
    button->hoverArt = hover;
    button->toolTipId = toolTip;
    button->Link(parent);
    return button;
}

InputControl* AddLabel(CGump* parent, int32_t px, int32_t py, int32_t w, int32_t h, uint16_t font,
                       uint16_t hue, std::string_view text) {
    auto* label = new InputControl(px, py, 0, InputControl::Size{w, h}, kFieldText,
                                   InputControl::kCapacity, font, hue, false, false, false);
    label->SetText(text);
    label->Link(parent);
    label->Redraw();
    return label;
}
