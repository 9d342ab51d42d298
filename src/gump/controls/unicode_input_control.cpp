/*
 * Supplies the colours and the wheel handling of a text field whose other behaviour comes from the
 * TextFieldControl base. A hue number is turned into one display colour when the control is built
 * or SetHue is called, and that colour is handed out through TextInk and CaretInk. Wheel turns go
 * to the parent when it is a Unicode edit list.
 */
#include "gump/controls/unicode_input_control.h"

#include "gfx/draw/hues.h"
#include "gump/controls/edit_list.h"
#include "gump/core/display_colour.h"

namespace {

constexpr uint16_t kCaretHue = 902;

// Hue numbers count from 1, and 0 gives colour 0: hue 902 reads entry 901.
uint16_t HueColourOne(uint16_t hueNumber) {
    return hueNumber == 0 ? 0 : ToDisplayColour(GetHueEntry(hueNumber - 1).colours[1]);
}

}  // namespace

UnicodeInputControl::UnicodeInputControl(int32_t px, int32_t py, int32_t, int32_t art,
                                         int32_t disabledBackground, uint8_t fieldMode,
                                         int32_t most, uint16_t fieldFont, uint16_t fieldHue,
                                         bool canEdit, bool dropDown, int32_t barWidth)
    : TextFieldControl(px, py, art, disabledBackground, fieldMode, most, fieldFont, fieldHue,
                       canEdit, dropDown, barWidth),
      colour(HueColourOne(fieldHue)) {
    debugName = "UnicodeInputControl gump";
    // Redraw waits for this body, since a virtual call from the base constructor would not reach
    // this class's TextInk.
    Redraw();
}

UnicodeInputControl::UnicodeInputControl(int32_t px, int32_t py, int32_t, Size size,
                                         uint8_t fieldMode, int32_t most, uint16_t fieldFont,
                                         uint16_t fieldHue, bool canEdit, bool dropDown,
                                         bool stretched)
    : TextFieldControl(px, py, size, fieldMode, most, fieldFont, fieldHue, canEdit, dropDown,
                       stretched),
      colour(HueColourOne(fieldHue)) {
    debugName = "UnicodeInputControl gump";
    Redraw();
}

void UnicodeInputControl::SetHue(uint16_t hueNumber) {
    hue = hueNumber;
    colour = HueColourOne(hueNumber);
}

uint16_t UnicodeInputControl::CaretInk() const {
    return mode == kFieldNumber ? HueColourOne(kCaretHue) : colour;
}

void UnicodeInputControl::OnMouseWheel(int32_t, int32_t, int32_t notches) {
    if (!parent || !parent->IsUnicodeEditListGump()) {
        return;
    }
    auto* list = static_cast<CUnicodeEditListGump*>(parent);
    // Only the sign counts: 3 notches make one ScrollUp call.
    if (notches > 0) {
        list->ScrollUp();
    } else {
        list->ScrollDown();
    }
}
