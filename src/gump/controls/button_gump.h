// CButtonGump: the art button child of a window. A push button acts on release (wherever the
// pointer is then), a toggle flips its frame on release, a repeat button acts on the press and
// again while held. To act it reports (with report id set, it writes its id into the parent's
// last-button id) and calls its callback on the parent window.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

using ButtonCallback = void (*)(CGump* window);

inline constexpr int32_t kButtonPush = 0;
inline constexpr int32_t kButtonToggle = 1;
inline constexpr int32_t kButtonRepeat = 2;
// Disabled buttons are drawn with this hue.
inline constexpr int32_t kDisabledButtonHue = 960;

class CButtonGump : public CGump {
public:
    // Sized from the normal art (the pressed art when the normal art is 0).
    CButtonGump(int32_t x, int32_t y, int32_t ignored, int32_t mode, int32_t initialFrame,
                ButtonCallback callback, int32_t normalArt, int32_t pressedArt,
                int32_t shownWhileMinimized);
    // An art-less button over the rectangle (both corners inside it); the width is made even.
    struct RectArea {
        int32_t left, top, right, bottom;
    };
    CButtonGump(RectArea area, int32_t ignored, int32_t mode, int32_t initialFrame,
                ButtonCallback callback, int32_t shownWhileMinimized);

    bool IsButtonGump() const override { return true; }
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonDown(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseLeave() override;
    void OnHover() override;
    // One step of the flash cycle; a window that wants its buttons to flash calls it.
    void Update() override;

    int32_t mode = kButtonPush;
    int32_t repeatCountdown = 0;
    int32_t id = 0;
    int32_t pressedArt = 0;
    int32_t hoverArt = 0;
    int32_t flashOnPeriod = 10;
    int32_t flashOffPeriod = 1;
    int32_t flashArt = 0;
    int32_t reportId = 0;
    int32_t disabled = 0;
    int32_t shownWhileMinimized = 0;
    // Draw the current frame's pixel buffer instead of gump art.
    int32_t drawsOwnBuffer = 0;
    int32_t hover = 0;
    // Only opaque pixels of the normal art are hit (a button without art is hit everywhere).
    int32_t pixelHitTest = 1;
    ButtonCallback callback = nullptr;
    int32_t pressed = 0;
    int32_t flashState = 0;
    int32_t flashCounter = 0;

protected:
    // Reports and calls back; false when that deleted the button.
    bool Act();
};
