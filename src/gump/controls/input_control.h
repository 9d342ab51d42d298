// InputControl: the 8-bit text field of every window that asks for a name, a password, an amount
// or a short text; also a read-only label and the face of a drop-down choice. It edits in its
// own buffer with the bitmap fonts and reports to its window through the window's operations.
// CInputControlVariant adds a framed background, hover and selection hues and an icon.
//
// Pick a player: a double click on a field so marked starts a target cursor; the picked mobile
// fills the field with "(mobile)" and its serial, and the name the server then sends replaces
// the text.
#pragma once

#include <cstdint>
#include <string_view>

#include "gump/controls/text_field.h"
#include "gump/controls/text_field_traits.h"

class CDrawObject;

class InputControl : public TextFieldControl<AsciiFieldTraits> {
public:
    InputControl(int32_t x, int32_t y, int32_t ignored, int32_t art, int32_t disabledArt,
                 uint8_t mode, int32_t maximum, uint16_t font, uint16_t hue, bool editable,
                 bool dropDownLook, int32_t width);
    InputControl(int32_t x, int32_t y, int32_t ignored, Size size, uint8_t mode, int32_t maximum,
                 uint16_t font, uint16_t hue, bool editable, bool dropDownLook, bool stretched);
    ~InputControl() override;

    bool IsInputControl() const override { return true; }

    // Drawn at the right by the variant only; -1 none.
    int32_t iconArt = -1;

protected:
    uint16_t TextInk() const override { return hue; }
    uint16_t CaretInk() const override;
    void OnDoubleClickRelease() override;
};

class CInputControlVariant : public InputControl {
public:
    CInputControlVariant(int32_t x, int32_t y, int32_t ignored, Size size, uint8_t mode,
                         int32_t maximum, uint16_t font, uint16_t hue, bool editable,
                         bool dropDownLook, bool stretched);

    uint16_t hoverHue = 0;
    uint16_t selectedHue = 0;

protected:
    uint16_t TextInk() const override;
    void PaintBackground(int32_t art) override;
    void PaintOverlay() override;
    bool RedrawsOnHover() const override { return hoverArt != 0 || hoverHue != 0; }
};

// The field waiting for a picked player, or null.
InputControl* GetTargetRequestControl();
// The waiting field stops waiting (a cancelled target cursor).
void ClearTargetRequestControl();
// The target handler of the pick: a mobile fills the waiting field and its name is asked for;
// anything else gets "Not a mobile.". Either way the targeting ends.
void OnInputTargetPicked(CDrawObject* picked);
// The name the server sent for the picked mobile (cut to the field's capacity) fills the waiting
// field, which then stops waiting.
void FillTargetRequestName(std::string_view name);
