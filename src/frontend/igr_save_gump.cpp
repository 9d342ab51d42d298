/*
 * Shows a text on box art in the middle of the screen and makes itself the modal gump for as long
 * as it lives. A left press stores the anchor and captures the mouse, captured moves shift the box
 * by the distance from that anchor, and releasing either button ends the capture.
 */
#include "frontend/igr_save_gump.h"

#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_text.h"
#include "gump/core/gump_system.h"

namespace {

constexpr int32_t kBoxArt = 2070;
constexpr int32_t kTextLeft = 33;
constexpr int32_t kTextTop = 30;
constexpr uint16_t kTextColour = 0x0001;

}  // namespace

CIGRSaveGump::CIGRSaveGump(std::u16string_view text) {
    debugName = "IGRSave gump";
    artId = kBoxArt;
    GetGumpSize(kBoxArt, width, height);
    x = GetScreenHalfWidth() - width / 2;
    y = GetScreenHalfHeight() - height / 2;
    AllocateFrame(0, width, height);
    DrawArtIntoFrame(frames[0], kBoxArt, 0, 0, true);
    // The last two clip values are edges, not sizes, so the right and bottom margins match the
    // left and top ones.
    UnicodeFont::DrawText(frames[0].pixels.data(), frames[0].pitch, text, kTextLeft, kTextTop,
                          kTextColour, {kTextLeft, kTextTop, width - kTextLeft, height - kTextTop});
    SetModalGump(this);
}

CIGRSaveGump::~CIGRSaveGump() {
    ClearCapturedGumpIf(this);
    // Another gump may have become modal since, and it must keep that place.
    if (GetModalGump() == this)
        SetModalGump(nullptr);
}

void CIGRSaveGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(false);
    dragAnchorX = px;
    dragAnchorY = py;
    SetCapturedGump(this);
}

void CIGRSaveGump::OnLButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
}

void CIGRSaveGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
}

void CIGRSaveGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    MoveBy(px - dragAnchorX, py - dragAnchorY, true);
}
