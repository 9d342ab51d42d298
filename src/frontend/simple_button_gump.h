// CSimpleButtonGump: a plain button whose three faces (normal, hover, pressed) are gump arts
// painted into its one frame. A release tells its listener the button's code through
// CGump::OnNotify.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class CSimpleButtonGump : public CGump {
public:
    CSimpleButtonGump(int32_t x, int32_t y, int32_t width, int32_t height, int32_t normalArt,
                      int32_t hoverArt, int32_t pressedArt, CGump* listener, int32_t code);

    // Paints the face of the state (pressed, else hover, else normal) at (10, 7) of the frame.
    void RenderFace();

    void Draw(const Rect& clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseLeave() override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;

    int32_t pressed = 0;
    int32_t hovered = 0;
    int32_t pressedArt = 0;
    int32_t hoverArt = 0;
    int32_t normalArt = 0;
    CGump* listener = nullptr;
    int32_t code = 0;
};
