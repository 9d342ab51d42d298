/*
 * Floats a damage amount over an object as a small pre-rendered picture that climbs, turns
 * translucent and deletes itself. The constructor renders the text once, links the gump and places
 * it twice: first plainly, then with a drop if the newest earlier number of the same serial is too
 * close. AnchorToMobile takes the head point in world coordinates and always ends in
 * UpdatePosition, which turns anchor, scroll, drop and rise into x and y. The live numbers share
 * g_numbers, which the destructor must keep free of dead pointers.
 */
#include "windows/world/overlays/damage_numbers_gump.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "gfx/draw/back_buffer.h"
#include "gfx/text/ascii_font.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_frame.h"
#include "platform/clock.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"

namespace {

// The live numbers, newest first.
std::vector<CDamageNumbersGump*> g_numbers;

constexpr int32_t kWrapWidth = 200;
constexpr uint16_t kGraphicTallBody = 47;
constexpr int32_t kStackGap = 20;
constexpr int32_t kMaxStackOffset = 100;

}  // namespace

// With the earlier top at 310 and the new one at 300, the result is 30, so the new number lands at
// 330. With the earlier top at 400 the drop would be 120, over the limit, and the number stays
// where it is.
int32_t DamageStackOffset(int32_t y, int32_t earlierY) {
    if (y >= earlierY + kStackGap) {
        return 0;
    }
    const int32_t offset = earlierY + kStackGap - y;
    return offset > kMaxStackOffset ? 0 : offset;
}

CDamageNumbersGump::CDamageNumbersGump(uint32_t mobileSerial, uint32_t amount, uint16_t textHue)
    : serial(mobileSerial), text(std::to_string(amount)), hue(textHue) {
    debugName = "DamageNumbers Gump";
    created = lastUpdate = platform::GetTickCount();
    fadeFrom = created + kDamageFadeMs;
    expires = created + kDamageLifeMs;

    int32_t w = 0, h = 0, ascent = 0;
    MeasureAsciiTextWrapped(kDamageFont, text.empty() ? std::string_view(" ") : text, kWrapWidth, w,
                            h, ascent, 0);
    // At least one pixel each way, so the frame is never allocated with an empty size.
    width = std::max(w, 1);
    height = std::max(h, 1);
    frames.assign(1, GumpFrame{});
    AllocateFrame(0, width, height);
    if (GumpFrame* frame = GetCurrentFrame(); frame && frame->HasPixels()) {
        const Rect clip{0, 0, frame->width, frame->height};
        DrawAsciiTextWrapped(0, 0, kDamageFont, hue, text, kWrapWidth, frame->pixels.data(),
                             frame->pitch, clip, 0, 0, false);
    }
    Link(nullptr);
    // This first placement runs with a stackOffset of 0, giving the plain y that the stacking
    // below compares.
    AnchorToMobile();

    g_numbers.insert(g_numbers.begin(), this);
    // Index 0 is this number itself. The first match is the newest earlier one, and its y already
    // includes its own drop and rise.
    for (size_t i = 1; i < g_numbers.size(); ++i) {
        if (g_numbers[i]->serial == serial) {
            stackOffset = DamageStackOffset(y, g_numbers[i]->y);
            AnchorToMobile();
            break;
        }
    }
}

CDamageNumbersGump::~CDamageNumbersGump() {
    std::erase(g_numbers, this);
}

// When the object is gone the last anchor stays in use, so the number finishes its climb where the
// object was last seen.
void CDamageNumbersGump::AnchorToMobile() {
    if (CItem* object = FindObjectBySerial(serial)) {
        int32_t ax = 10, ay = 400;
        if (object->IsMobile()) {
            const auto* mobile = static_cast<const CMobile*>(object);
            ax = (mobile->left + mobile->right) / 2;
            ay = mobile->graphic == kGraphicTallBody ? mobile->bottom - 150 : mobile->top;
            ay += mobile->verticalBoundsOffset;
        }
        anchorY = ay;
        anchorX = ax - width / 2 - 10;
    }
    UpdatePosition();
}

void CDamageNumbersGump::UpdatePosition() {
    const uint32_t now = platform::GetTickCount();
    int32_t px = anchorX - GetScrollX();
    int32_t py = anchorY - GetScrollY() + stackOffset;
    // The rise adds up from the time since the last call, so its pace doesn't depend on how often
    // this runs: at speed 1.2 it is 0.05 pixels per millisecond, or 75 pixels in 1500 ms.
    rise += static_cast<float>(now - lastUpdate) * (1.0f / 24.0f) * speed;
    lastUpdate = now;
    py -= static_cast<int32_t>(rise);

    const int32_t viewW = GetScreenWidth(), viewH = GetScreenHeight();
    // The inner max keeps the upper limit from going under 0 in a narrow view, which std::clamp
    // doesn't allow.
    px = std::clamp(px, 0, std::max(0, viewW - 1 - width));
    const bool below = py > viewH - 1;
    // Up to here py was the bottom edge of the number; now it is the top.
    py -= height;
    if (below) {
        py = viewH - 1 - height;
    }
    x = px;
    y = std::max(py, 0);
}

void CDamageNumbersGump::Draw(const Rect& clip) {
    const uint32_t age = platform::GetTickCount() - created;
    if (age > kDamageLifeMs) {
        // Nothing may touch the members after this, so the return must follow directly.
        delete this;
        return;
    }
    if (age > kDamageFadeMs) {
        translucent = true;
    }
    if (!translucent) {
        CGump::Draw(clip);
        return;
    }
    const GumpFrame* frame = GetCurrentFrame();
    if (visible && frame && frame->HasPixels()) {
        int32_t sx = 0, sy = 0;
        GetScreenPosition(sx, sy);
        // Each call blends a single row, so the strides of 0 are never used to step to another.
        auto blend = [](uint16_t* d, const uint16_t* s, int n) { BlendRowsHalf(1, n, d, s, 0, 0); };
        BlitToBackBuffer(blend, frame->pixels.data(), frame->pitch,
                         std::min<int32_t>(width, frame->width),
                         std::min<int32_t>(height, frame->height), sx, sy, clip);
    }
}

void ShowDamageNumber(uint32_t serial, uint16_t amount) {
    if (amount == 0) {
        return;
    }
    const bool player = g_Player && g_Player->serial == serial;
    // No pointer is kept here: the constructor links the gump, and Draw deletes it when its time
    // is up.
    new CDamageNumbersGump(serial, amount, player ? kDamageHuePlayer : kDamageHueOther);
}
