// CDumbGump: a gump that only shows a pixel block (or a static art picture) and never reacts to
// the mouse: clicks fall through to what lies behind it.
#pragma once

#include <span>

#include "gump/core/gump.h"

class CDumbGump : public CGump {
public:
    // Frame 0 of width x height from `pixels` (width * height values, when given) with the gump
    // art gumpArt drawn over it (unless -1); staticArt is the picture of the draw-art mode.
    CDumbGump(int32_t x, int32_t y, int32_t ignored, int32_t width, int32_t height,
              int32_t staticArt, std::span<const uint16_t> pixels, int32_t gumpArt);

    void Draw(const Rect& clip) override;
    bool HitTest(int32_t, int32_t) override { return false; }
    bool IsClosable() const override { return false; }

    // Draws the static art instead of the pixel block.
    bool drawArt = false;
    int32_t staticArt = 0;
    // Blends the pixel block 3:1 over what lies under it.
    bool translucent = false;
};
