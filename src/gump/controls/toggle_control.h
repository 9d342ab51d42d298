// ToggleControl: a check box with an 8-bit text label beside it. The label is painted once into
// the control's buffer; the box part is repainted when the state shown changes.
#pragma once

#include <cstdint>
#include <string_view>

#include "gump/core/gump.h"

class ToggleControl : public CGump {
public:
    // The unchecked art is the art id. The width (art, 4 pixels, label) is made even.
    ToggleControl(int32_t x, int32_t y, int32_t ignored, int32_t art, int32_t checkedArt,
                  int32_t font, int32_t hue, std::string_view text, bool initiallyChecked,
                  int32_t disabledArt, int32_t disabledCheckedArt);

    // Repaints the box for the current state.
    void Redraw();

    bool IsToggleControl() const override { return true; }
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseLeave() override;

    int32_t checkedArt = 0;
    int32_t disabledArt = 0;
    int32_t disabledCheckedArt = 0;
    int32_t hoverArt = 0;
    int32_t hoverCheckedArt = 0;
    int32_t pressed = 0;
    int32_t hover = 0;
    uint8_t checked = 0;
    int32_t disabled = 0;
};
