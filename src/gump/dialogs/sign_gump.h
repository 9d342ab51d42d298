// CSignGump: a sign with its text written on its art; it can be dragged and a right click
// closes it.
#pragma once

#include <string>
#include <string_view>

#include "gump/core/gump.h"

class CSignGump : public CGump {
public:
    // The text is written in the art's item area (ContainerItemArea).
    CSignGump(int32_t x, int32_t y, int32_t art, std::string_view ignored, std::string_view text,
              CItem* owner);

    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    bool IsSignGump() const override { return true; }

private:
    bool dragging_ = false;
};
