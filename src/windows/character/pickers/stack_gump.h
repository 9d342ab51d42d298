// CStackGump: the amount picker of a pile. Lifting part of a pile asks here how many to take:
// the whole pile at first, changed with the slider or by typing digits, lifted by the button or
// Enter; a right click closes it and lifts nothing.
#pragma once

#include <cstdint>
#include <string>

#include "gump/core/gump.h"

class CButtonGump;
class CThumbGump;

inline constexpr int32_t kStackGumpArt = 2140;

class CStackGump : public CGump {
public:
    // Follows the pointer from the start: the window that opens it captures the mouse.
    CStackGump(int32_t x, int32_t y, CItem* owner);

    void Redraw();
    // The button's callback, and Enter: lifts the amount when the pile is still in the world.
    static void Accept(CGump* window);

    bool IsStackGump() const override { return true; }
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnScroll(int32_t position, int32_t range, CGump* sender) override;
    void OnKey(uint32_t key) override;

    int32_t editing = 0;
    int32_t amount = 0;
    int32_t maximum = 1;
    std::string amountText;
    CThumbGump* thumb = nullptr;
    CButtonGump* button = nullptr;
    int32_t windowDrag = 0;
};
