/*
 * Paints the art and the text into frame 0 once, in the constructor; afterwards the handlers only
 * move, raise or delete the window. A left press records the grabbed point and sets dragging_,
 * captured moves shift the sign through DragGumpByMouse, and the release ends the drag.
 */
#include "gump/dialogs/sign_gump.h"

#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gump/core/container_tables.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"

CSignGump::CSignGump(int32_t px, int32_t py, int32_t art, std::string_view, std::string_view text,
                     CItem* ownerObject) {
    debugName = "sign gump";
    artId = art;
    owner = ownerObject;
    x = minimizedX = px;
    y = minimizedY = py;
    if (art >= 0) {
        GetGumpFrameSize(static_cast<uint32_t>(art), width, height);
    }
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), 0, 0,
             PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
    // The text is clipped to the frame as well as to the item area, so an area reaching beyond the
    // art can't draw outside the pixels.
    Rect area = ContainerItemArea(art);
    DrawAsciiTextWrapped(area.left, area.top, 1, 902, text, area.Width() + 1, frame.pixels.data(),
                         frame.pitch, IntersectRects(area, {0, 0, width, height}), 0, 0, false);
}

bool CSignGump::HitTest(int32_t px, int32_t py) {
    // Zero pixels don't count as the sign, so its outline follows the art.
    return !frames.empty() && frames[0].PixelAt(px, py) != 0;
}

void CSignGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(false);
    dragging_ = true;
    dragAnchorX = px;
    dragAnchorY = py;
}

void CSignGump::OnLButtonUp(int32_t, int32_t) {
    dragging_ = false;
    SetCapturedGump(nullptr);
}

void CSignGump::OnRButtonUp(int32_t, int32_t) {
    // The capture is released before the delete, or it would point to a dead gump.
    SetCapturedGump(nullptr);
    delete this;
}

void CSignGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    DragGumpByMouse(this, dragging_, px, py);
}
