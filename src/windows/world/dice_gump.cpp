/*
 * Draws a row of dice into frame 0. The faces live in values, which the roll and SetDieValue write
 * and Redraw turns into art. Activating the gump raises it and calls rollAction, which starts as
 * the local Roll and can be replaced from outside.
 */
#include "windows/world/dice_gump.h"

#include "app/report/memory.h"
#include "gfx/draw/gump_art.h"
#include "gump/core/gump_system.h"

namespace {

// Face v is drawn with art kFaceArtBase + v; face 1's art gives the size.
constexpr int32_t kFaceArtBase = 11279;
constexpr int32_t kFaces = 6;

}  // namespace

// A negative number of dice becomes 0. The header declares count before values, so count is
// already set when it sizes the vector.
CDiceGump::CDiceGump(int32_t px, int32_t py, int32_t dice)
    : CIconGump(px, py),
      rollAction(&CDiceGump::Roll),
      count(dice < 0 ? 0 : dice),
      values(count, 1) {
    debugName = "dice gump";
    int32_t w = 0, h = 0;
    GetGumpSize(kFaceArtBase + 1, w, h);
    // Rounded up to a multiple of 8: five dice 30 wide need 150, and 157 / 8 * 8 gives 152.
    width = (count * w + 7) / 8 * 8;
    height = h;
    AllocateFrame(0, width, height);
    Redraw();
}

void CDiceGump::Roll(CDiceGump& dice) {
    for (int32_t& value : dice.values) {
        value = RandomBelow(kFaces) + 1;
    }
    dice.Redraw();
}

void CDiceGump::SetDieValue(int32_t index, int32_t value, bool redraw) {
    if (index < 0 || index >= count) {
        return;
    }
    // Stored unchecked. With redraw false a caller can set several dice and draw them once.
    values[static_cast<size_t>(index)] = value;
    if (redraw) {
        Redraw();
    }
}

void CDiceGump::Redraw() {
    frames[0].Clear();
    int32_t w = 0, h = 0;
    GetGumpSize(kFaceArtBase + 1, w, h);
    for (int32_t i = 0; i < count; ++i) {
        // A face from the server outside 1 to 6 draws nothing.
        const int32_t value = values[static_cast<size_t>(i)];
        if (value >= 1 && value <= kFaces) {
            DrawIconArt(frames[0], kFaceArtBase + value, i * w, 0, false);
        }
    }
}

void CDiceGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    BringToFront(false);
}

void CDiceGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    // The base class moves the gump first; the clamp then corrects the new position.
    CIconGump::HandleCapturedMouseMove(px, py);
    ClampInsideParent();
}

void CDiceGump::Activate(int32_t, int32_t) {
    BringToFront(false);
    // Calling an empty std::function throws, so a cleared action only raises the gump.
    if (rollAction) {
        rollAction(*this);
    }
}
