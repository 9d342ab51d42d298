// UnicodeInputControl: the UTF-16 twin of InputControl, drawn and measured with Unicode font 1 in
// colour 1 of its hue. It has no name filter and no pick-a-player; the wheel over a line of a
// CUnicodeEditListGump scrolls that list.
#pragma once

#include <cstdint>

#include "gump/controls/text_field.h"
#include "gump/controls/text_field_traits.h"

class UnicodeInputControl : public TextFieldControl<UnicodeFieldTraits> {
public:
    // The font is a bitmap font, used only for a drop-down text too wide to show whole.
    UnicodeInputControl(int32_t x, int32_t y, int32_t ignored, int32_t art, int32_t disabledArt,
                        uint8_t mode, int32_t maximum, uint16_t font, uint16_t hue, bool editable,
                        bool dropDownLook, int32_t width);
    UnicodeInputControl(int32_t x, int32_t y, int32_t ignored, Size size, uint8_t mode,
                        int32_t maximum, uint16_t font, uint16_t hue, bool editable,
                        bool dropDownLook, bool stretched);

    // Takes colour 1 of the hue as the text colour.
    void SetHue(uint16_t hueNumber);

    bool IsUnicodeInputControl() const override { return true; }
    void OnMouseWheel(int32_t x, int32_t y, int32_t notches) override;

    // 15-bit text colour.
    uint16_t colour = 0;

protected:
    uint16_t TextInk() const override { return colour; }
    uint16_t CaretInk() const override;
};
