/*
 * Paints hued art, colour swatches and panels into a gump's pixel frame, and builds the buttons,
 * style fields and lists that go with them. The painters keep no state of their own, so callers
 * decide what covers what by the order of their calls. The controls are allocated here and linked
 * into the gump tree.
 */
#include "frontend/creation/char_preview.h"

#include <algorithm>

#include "gfx/draw/gump_art.h"
#include "gfx/draw/hues.h"
#include "gfx/draw/pixel_ops.h"
#include "gump/controls/choice_gumps.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/input_control.h"
#include "gump/controls/list_box.h"
#include "gump/core/frame_buffer.h"
#include "gump/core/gump_system.h"

void DrawHuedArt(GumpFrame& frame, int32_t art, int32_t px, int32_t py, int32_t hue, bool hued) {
    if (!frame.HasPixels() || art <= 0)
        return;
    // The current hue is shared by other drawing code, so it is put back afterwards; otherwise
    // later art could be tinted by this one.
    const int32_t previous = GetCurrentHue();
    if (hued)
        SetCurrentHue(hue);
    DrawGump(hued ? PixelOp::HueNonZeroPixels : PixelOp::CopyPixelsTransparent,
             GetGumpArtImage(static_cast<uint32_t>(art)), px, py,
             PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
    SetCurrentHue(previous);
}

void FillSwatch(GumpFrame& frame, int32_t px, int32_t py, int32_t hue) {
    const uint16_t colour = GetHueEntry(hue).colours[16];
    // The swatch is clipped to the frame. At x 490 it would end at 611, but in a frame 600 wide it
    // stops at 600. Rows are stepped by pitch, which may differ from the width.
    const int32_t right = std::min<int32_t>(px + kSwatchWidth, frame.width);
    const int32_t bottom = std::min<int32_t>(py + kSwatchHeight, frame.height);
    for (int32_t yy = std::max(py, 0); yy < bottom; ++yy)
        for (int32_t xx = std::max(px, 0); xx < right; ++xx)
            frame.pixels[static_cast<size_t>(yy * frame.pitch + xx)] = colour;
}

void PaintPreviewFrame(GumpFrame& frame, int32_t px, int32_t py, int32_t w, int32_t h) {
    PaintGumpFrame({px, py, w, h, 3600, &frame, true});
}

CPanelChoiceGump* AddColourButton(CGump* window, int32_t px, int32_t py, const char* text,
                                  int32_t toolTip) {
    auto* button = new CPanelChoiceGump(px, py, 130, 40, window, nullptr, 3500, false);
    button->AddEntry(0, text, 1153);
    button->toolTipId = toolTip;
    button->Link(window);
    button->Redraw();
    return button;
}

InputControl* AddStyleField(CGump* window, int32_t px, int32_t py, uint16_t font, int32_t toolTip) {
    auto* field = new InputControl(px, py, 0, InputControl::Size{121, 24}, kFieldDropDown, 10, font,
                                   902, false, true, false);
    field->toolTipId = toolTip;
    field->Link(window);
    return field;
}

void OpenStyleList(InputControl* field, int32_t px, int32_t py, int32_t w,
                   const std::vector<const char*>& names) {
    auto* list = new DropDownListControl(px, py, 3000, w, 30, 0, 1, 902, 0);
    for (size_t k = 0; k < names.size(); ++k)
        list->AddItem(static_cast<int32_t>(k), names[k]);
    list->target = field;
    list->visible = 1;
    list->Link(nullptr);
    list->MoveTo(px, py, true);
    list->Redraw(-1);
    SetCapturedGump(list);
    // A captured move goes to the list at once, so the row under the pointer lights.
    int32_t lx = px, ly = py;
    // The list expects its own coordinates, and the conversion depends on MoveTo having placed it
    // first.
    list->ScreenToLocal(lx, ly);
    list->HandleCapturedMouseMove(lx, ly);
}
