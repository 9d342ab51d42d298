/*
 * Keeps one circle in view pixels and blends art drawn inside it with the background by distance
 * from the centre. The setters change the radius or centre and then recompute the squared radius,
 * shift and bounds together, since the blends rely on these agreeing. IsInTransparencyCircle tests
 * an object's box against the bounds; BlitRunLengthArtSeeThrough sends each run of its image
 * through BlendRunInTransparencyCircle, which blends pixel by pixel.
 */
#include "gfx/world/transparency.h"

#include <algorithm>
#include <bit>

#include "gfx/draw/art.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/draw_object.h"
#include "gfx/world/world_view.h"
#include "world/objects/player_mobile.h"

namespace {

// Radius 64 at the centre of the start-up view (640x480).
TransparencyCircle StartupCircle() {
    // The squared radius and shift come from the struct's defaults, which fit radius 64 (4096 is 2
    // to the 12th), so the three must change together. The bounds are 255..385 by 175..305.
    TransparencyCircle c;
    c.centreX = 320;
    c.centreY = 240;
    c.bounds = {c.centreX - c.radius - 1, c.centreY - c.radius - 1, c.centreX + c.radius + 1,
                c.centreY + c.radius + 1};
    return c;
}

TransparencyCircle g_circle = StartupCircle();

void UpdateTransparencyCircle() {
    TransparencyCircle& c = g_circle;
    c.radiusSquared = c.radius * c.radius;
    const auto q = static_cast<uint32_t>(c.radiusSquared);
    // Radius 64 gives shift 12, while radius 100 gives 10000, no power of two, and so 0. The
    // smallest radius, 2, already gives shift 2, so 0 is free to mean division.
    c.shift = std::has_single_bit(q) ? std::countr_zero(q) : 0;
    c.bounds = {c.centreX - c.radius - 1, c.centreY - c.radius - 1, c.centreX + c.radius + 1,
                c.centreY + c.radius + 1};
}

// Expects q between 0 and the squared radius, and a non-zero stored shift when shift is true.
uint16_t Blend(uint16_t a, uint16_t b, int32_t q, bool shift) {
    const int32_t full = g_circle.radiusSquared;
    uint32_t out = 0;
    // Fields at bits 0, 5 and 10; the top field takes every bit from 10 up.
    const int kShifts[3] = {0, 5, 10};
    for (int i = 0; i < 3; ++i) {
        const int s = kShifts[i];
        const int32_t mask = i == 2 ? 0x3F : 0x1F;
        const int32_t fa = (a >> s) & mask, fb = (b >> s) & mask;
        // A weighted mean: at q 1024 of 4096, a field of 31 over 0 gives 31744 / 4096, rounded
        // down to 7.
        const int32_t sum = q * fa + (full - q) * fb;
        const int32_t field = shift ? sum >> g_circle.shift : sum / full;
        out |= static_cast<uint32_t>(field) << s;
    }
    return static_cast<uint16_t>(out);
}

}  // namespace

void InitTransparencyCircle() {
    g_circle = TransparencyCircle{};
    g_circle.centreX = GetScreenWidth() / 2;
    g_circle.centreY = GetScreenHeight() / 2;
    UpdateTransparencyCircle();
}

void SetTransparencyRadius(int32_t radius) {
    g_circle.radius = std::clamp(radius, 2, 256);
    UpdateTransparencyCircle();
}

void SetTransparencyCentre(int32_t x, int32_t y) {
    g_circle.centreX = std::min(std::max(x, 0), GetScreenWidth() - 1);
    g_circle.centreY = std::min(std::max(y, 0), GetScreenHeight() - 1);
    UpdateTransparencyCircle();
}

const TransparencyCircle& GetTransparencyCircle() {
    return g_circle;
}

bool IsInTransparencyCircle(CDrawObject* object) {
    if (object->ReleaseWithCell() || !object->IsGameObject() || !g_Player) {
        return false;
    }
    // The cast relies on the IsGameObject test above.
    const auto* item = static_cast<const CStaticItem*>(object);
    if (item->graphic >= 6038 && item->graphic <= 6066) {
        return false;
    }
    if (item->z + item->GetHeight() <= g_Player->z + 5) {
        return false;
    }
    // Object boxes are in world pixels and the circle in view pixels, so the scroll is taken off
    // first.
    const Rect r{object->left - GetScrollX(), object->top - GetScrollY(),
                 object->right - GetScrollX(), object->bottom - GetScrollY()};
    return RectsIntersect(r, g_circle.bounds);
}

uint16_t BlendByDistanceShift(uint16_t a, uint16_t b, int32_t q) {
    return Blend(a, b, q, true);
}

uint16_t BlendByDistanceDivide(uint16_t a, uint16_t b, int32_t q) {
    return Blend(a, b, q, false);
}

void BlendRunInTransparencyCircle(PixelOperation op, uint16_t* destination, const uint16_t* source,
                                  int32_t count, int32_t x, int32_t y) {
    const TransparencyCircle& c = g_circle;
    int32_t px = x - c.centreX;
    const int32_t py = y - c.centreY;
    // A row wholly above or below the circle goes to the operation in one piece.
    if (py * py > c.radiusSquared) {
        op(destination, source, count);
        return;
    }
    const bool shift = c.shift != 0;
    for (int32_t i = 0; i < count; ++i, ++px) {
        const int32_t q = px * px + py * py;
        if (q > c.radiusSquared) {
            op(destination + i, source + i, 1);
            continue;
        }
        // The operation works on a copy, because the blend still needs the background. A pixel it
        // leaves untouched is blended with itself and stays the same.
        uint16_t drawn = destination[i];
        op(&drawn, source + i, 1);
        destination[i] = Blend(drawn, destination[i], q, shift);
    }
}

void BlitRunLengthArtSeeThrough(PixelOperation op, std::span<const uint8_t> image, const Rect& clip,
                                int32_t x, int32_t y) {
    uint16_t* const target = GetBlitTargetPixels();
    const int32_t pitch = GetBlitTargetPitch();
    const int32_t base = GetBlitBase();
    // The view position of a run comes from its index in the target, never from a pointer
    // before the buffer.
    auto seeThrough = [&](uint16_t* d, const uint16_t* s, int n) {
        // With pitch 640 and base 100, target index 1390 becomes 1290, which is view pixel (10,
        // 2).
        const auto index = static_cast<int32_t>(d - target) - base;
        BlendRunInTransparencyCircle(op, d, s, n, index % pitch, index / pitch);
    };
    BlitRunLengthArt(PixelOperation(seeThrough), image, clip, x, y);
}
