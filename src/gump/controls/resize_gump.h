// CResizeGump: the white outline that a window's resize button drags to choose a new size. It
// holds the mouse capture; on release it resizes the window once and deletes itself. Widths
// are always even. The outline is four thin children, so only they are saved and drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "gump/core/gump.h"

class CDumbGump;

class CResizeGump : public CGump {
public:
    // The gump's own size is the maximum; the current size starts clamped into the limits and
    // then follows the target's drag anchor.
    CResizeGump(int32_t x, int32_t y, int32_t width, int32_t height, int32_t minWidth,
                int32_t minHeight, int32_t maxWidth, int32_t maxHeight, CGump* target,
                int32_t flag);

    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void SaveUnder(const Rect& clip) override;
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t, int32_t) override { return false; }
    void OnMouseMove(int32_t, int32_t) override {}

    int32_t currentWidth = 0;
    int32_t currentHeight = 0;
    int32_t minWidth, minHeight, maxWidth, maxHeight;
    CGump* target;
    int32_t flag;
    // The pixels under the outline, width x height.
    std::vector<uint16_t> saveBuffer;

private:
    void SetSize(int32_t w, int32_t h);
    void DrawOutline();

    // Top, right, bottom, left.
    CDumbGump* sides_[4] = {};
};
