/*
 * Raises a small dialog on a left press and drags it until the release.
 */
#include "frontend/small_dialog_gump.h"

#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"

CSmallDialogGump::~CSmallDialogGump() {
    // Keeps the capture from pointing at a deleted dialog.
    ClearCapturedGumpIf(this);
}

bool CSmallDialogGump::HitTest(int32_t px, int32_t py) {
    return visible && px >= 0 && py >= 0 && px < width && py < height;
}

void CSmallDialogGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(false);
    dragging_ = true;
    // The pressed point stays the anchor for the whole drag that HandleCapturedMouseMove carries
    // out.
    dragAnchorX = px;
    dragAnchorY = py;
}

void CSmallDialogGump::OnLButtonUp(int32_t, int32_t) {
    dragging_ = false;
    SetCapturedGump(nullptr);
}

void CSmallDialogGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
}

void CSmallDialogGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    DragGumpByMouse(this, dragging_, px, py);
}
