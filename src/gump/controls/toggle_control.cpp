/*
 * Paints a check box and its label into frame 0 and flips the checked state on a left button
 * release. The constructor sizes the buffer and draws the label once; Redraw then picks a box art
 * from checked, hover and disabled and repaints that corner alone. The mouse handlers change the
 * state first and call Redraw after it, and a toggle ends by telling the parent. Draw and HitTest
 * both work from the finished buffer.
 */
#include "gump/controls/toggle_control.h"

#include "app/shell/main_window.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/primitives.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/control_bodies.h"
#include "gump/core/gump_system.h"

ToggleControl::ToggleControl(int32_t px, int32_t py, int32_t, int32_t art, int32_t checkedBox,
                             int32_t font, int32_t hue, std::string_view text,
                             bool initiallyChecked, int32_t disabledBox, int32_t disabledCheckedBox)
    : checkedArt(checkedBox),
      disabledArt(disabledBox),
      disabledCheckedArt(disabledCheckedBox),
      checked(initiallyChecked ? 1 : 0) {
    debugName = "ToggleControl gump";
    x = minimizedX = px;
    y = minimizedY = py;
    artId = art;
    int32_t artW = 0, artH = 0;
    GetGumpSize(static_cast<uint32_t>(art), artW, artH);
    int labelW = 0, lineH = 0, ascent = 0;
    MeasureAsciiLine(font, text, labelW, lineH, ascent);
    // The 4 is the gap before the label, and an odd sum gains one pixel: art 21 and label 50 give
    // 75, so the width becomes 76.
    width = artW + labelW + 4;
    width += width & 1;
    height = artH;
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    if (frame.HasPixels()) {
        DrawAsciiText(artW + 4, (artH - lineH) / 2 + ascent + 2, font, hue, text,
                      frame.pixels.data(), frame.pitch, {0, 0, frame.width, frame.height});
    }
    Redraw();
}

void ToggleControl::Redraw() {
    if (frames.empty() || !frames[0].HasPixels()) {
        return;
    }
    GumpFrame& frame = frames[0];
    const PixelBuffer buffer{frame.pixels.data(), frame.pitch, frame.height};
    int32_t artW = 0, artH = 0;
    GetGumpSize(static_cast<uint32_t>(artId), artW, artH);
    // Clears the old box first, because the transparent copy would leave it showing through the
    // gaps of the new one. For art 21 wide the right edge is 21, short of the label at 25.
    FillRect16(0, 0, artW + (artW & 1) - 1, artH - 1, 0, buffer);
    int32_t box = checked ? checkedArt : artId;
    // Hover art wins over the disabled art; a hoverArt of 0 means there is no hover look.
    if (hoverArt && hover) {
        box = checked ? hoverCheckedArt : hoverArt;
    } else if (disabled) {
        box = checked ? disabledCheckedArt : disabledArt;
    }
    DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(box), 0, 0, buffer);
}

void ToggleControl::Draw(const Rect& clip) {
    DrawControlBuffer(*this, clip);
}

bool ToggleControl::HitTest(int32_t px, int32_t py) {
    return HitTestControlBuffer(*this, px, py);
}

void ToggleControl::OnLButtonDown(int32_t px, int32_t py) {
    if (parent) {
        parent->BringToFront(false);
    }
    pressed = 1;
    dragAnchorX = px;
    dragAnchorY = py;
}

void ToggleControl::OnLButtonUp(int32_t, int32_t) {
    pressed = 0;
    SetCapturedGump(nullptr);
    if (disabled) {
        return;
    }
    checked = !checked;
    Redraw();
    // The parent is told last, when checked and the picture already hold the new state.
    if (parent) {
        parent->OnChildChanged(this);
    }
}

void ToggleControl::OnRButtonUp(int32_t px, int32_t py) {
    ReleaseAndForwardRButtonUp(*this, px, py);
}

void ToggleControl::OnMouseMove(int32_t, int32_t) {
    if (!hover) {
        hover = 1;
        if (hoverArt) {
            Redraw();
        }
    }
    if (!disabled) {
        ResetMouseCursor(0);
    }
}

void ToggleControl::OnMouseLeave() {
    if (hover) {
        hover = 0;
        if (hoverArt) {
            Redraw();
        }
    }
}
