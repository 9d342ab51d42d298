/*
 * Holds the arithmetic and drawing steps shared by windows that show or follow a world object: bar
 * fractions, art drawn into frames, the poison test, placement by an anchor and release of the
 * mouse capture.
 */
#include "world/view/view_art.h"

#include <algorithm>

#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/hues.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "world/objects/item.h"
#include "world/view/world_view_gump.h"

// 30 of 120 gives 0.25, while 0 of 0 gives a full bar. A negative current is not raised to 0.
double HealthRatio(int32_t current, int32_t maximum) {
    if (maximum >= current && maximum != 0) {
        return static_cast<double>(current) / maximum;
    }
    return 1.0;
}

void DrawArtIntoFrame(GumpFrame& frame, uint32_t artId, int32_t x, int32_t y, int32_t hue,
                      const Rect& clip) {
    // The pixel buffer passed below carries no pitch, so rows must lie exactly one width apart.
    if (!frame.HasPixels() || frame.pitch != frame.width) {
        return;
    }
    PixelOp op = PixelOp::CopyPixelsTransparent;
    // Hues count from 1 but SetCurrentHue takes an index from 0. A hue outside the range draws the
    // art unhued.
    if (hue > 0 && hue <= kHueCount) {
        SetCurrentHue(hue - 1);
        op = PixelOp::HueNonZeroPixels;
    }
    DrawGumpClipped(op, artId, clip, x, y,
                    PixelBuffer{frame.pixels.data(), frame.width, frame.height});
}

void DrawArtIntoFrame(GumpFrame& frame, uint32_t artId, int32_t x, int32_t y, int32_t hue) {
    DrawArtIntoFrame(frame, artId, x, y, hue, Rect{0, 0, frame.width, frame.height});
}

bool IsPoisoned(const CItem* object) {
    if (!object || !object->IsMobile()) {
        return false;
    }
    auto it = object->flagMap.find(1);
    return (it != object->flagMap.end() && it->second != 0) || (object->statusFlags & 0x04) != 0;
}

void PlaceFollowingWindow(CGump* window, const CItem* object, int32_t dy) {
    int32_t ax, ay;
    object->GetScreenAnchor(ax, ay);
    int32_t vx = 0, vy = 0;
    CGump* view = GetWorldViewGump();
    if (view) {
        view->GetScreenPosition(vx, vy);
    }
    int32_t px = vx + ax - window->width / 2 - GetScrollX();
    int32_t py = vy + ay - GetScrollY() + dy;
    if (view) {
        // The clamp holds the window's top left corner, so its body can still reach past the right
        // or bottom edge.
        px = std::clamp(px, vx, vx + GetScreenWidth());
        py = std::clamp(py, vy, vy + GetScreenHeight());
    }
    window->MoveBy(px - window->x, py - window->y, false);
}

void ReleaseCaptureOf(CGump* window) {
    if (GetCapturedGump() == window) {
        SetCapturedGump(nullptr);
    }
}
