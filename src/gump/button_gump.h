// CButtonGump: the art button child of a window. Its callback is called on the parent window;
// with report id set it first writes its id into the parent's last-button id.
#pragma once

#include "gump/gump.h"

using ButtonCallback = void (*)(CGump* window);

class CButtonGump : public CGump {
public:
    // Sized from the normal art (the pressed art when the normal art is 0); modes 0 push, 1
    // toggle, 2 repeat.
    CButtonGump(int32_t x, int32_t y, int32_t ignored, int32_t mode, int32_t initialFrame,
                ButtonCallback callback, int32_t normalArt, int32_t pressedArt,
                int32_t shownWhileMinimized);
    bool IsButtonGump() const override { return true; }
    void Draw(const Rect& clip) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;

    int32_t mode = 0;
    int32_t id = 0;
    int32_t pressedArt = 0;
    int32_t hoverArt = 0;
    int32_t reportId = 0;
    int32_t disabled = 0;
    // Drawn (and hit) while the parent window is minimized, and only then.
    int32_t shownWhileMinimized = 0;
    ButtonCallback callback = nullptr;
    int32_t pressed = 0;
};
