/*
 * Fills one textured, shaded triangle of the blit target. Rasterise orders the three corners from
 * top to bottom, steps a left and a right edge down one row at a time and hands each pair of edge
 * values to Raster::Span. Span derives the per-column steps, cuts the row to the clip and writes
 * it through the quick Walk or through its own clamping loop. Both loops must produce the same
 * pixels, so a change to the shading in one has to be made in the other.
 */
#include "gfx/world/land_raster.h"

#include <algorithm>
#include <array>

#include "gfx/draw/art.h"
#include "gfx/draw/palette.h"

namespace {

// With 12 fraction bits 1.0 is 4096, the number Span divides for its reciprocal; the two must
// change together.
constexpr int kFraction = 12;

// entries[light][field]: light 8 turns field 31 into 31 * 24 / 32 = 23. Row 0 changes nothing and
// row 31 turns every field into 0.
struct AttenuationTable {
    std::array<std::array<uint8_t, 32>, 32> entries{};
    AttenuationTable() {
        for (int l = 0; l < 32; ++l) {
            for (int c = 0; c < 32; ++c) {
                entries[static_cast<size_t>(l)][static_cast<size_t>(c)] =
                    static_cast<uint8_t>(c * (32 - l) / 32);
            }
        }
    }
};

const AttenuationTable kAttenuation;

// One interpolated edge or span quantity set: x, light, u and v in fixed point.
struct Values {
    // Start and Steps fill these by position, so the order of the fields matters.
    int64_t x = 0, light = 0, u = 0, v = 0;
};

// The left edge begins one pixel further left: x 100 starts at 99 << 12 = 405504.
Values Start(const LandVertex& p, bool leftEdge) {
    return {static_cast<int64_t>(p.x - (leftEdge ? 1 : 0)) << kFraction,
            static_cast<int64_t>(p.light) << kFraction, static_cast<int64_t>(p.u) << kFraction,
            static_cast<int64_t>(p.v) << kFraction};
}

// Per-row steps from p to q; a zero-height edge does not move.
Values Steps(const LandVertex& p, const LandVertex& q) {
    // The divisions drop the remainder, so an edge can end a fraction short: 10 to 20 over 3 rows
    // steps by 13653, and after the third step the column reads 19.
    const int64_t rows = q.y - p.y;
    if (rows == 0) {
        return {};
    }
    return {(static_cast<int64_t>(q.x - p.x) << kFraction) / rows,
            (static_cast<int64_t>(q.light - p.light) << kFraction) / rows,
            (static_cast<int64_t>(q.u - p.u) << kFraction) / rows,
            (static_cast<int64_t>(q.v - p.v) << kFraction) / rows};
}

void Advance(Values& v, const Values& step) {
    v.x += step.x;
    v.light += step.light;
    v.u += step.u;
    v.v += step.v;
}

bool g_pinClamped = false;

// c * m / 32 for each 5-bit field of a 5-5-5 pixel (m up to 32), two fields in one product: red
// and blue lie ten bits apart, so blue's product stays below red's bits.
uint16_t Attenuate(uint32_t pixel, uint32_t m) {
    // The mask after each shift removes the fraction bits that a product leaves below its field.
    // Bit 15 is in neither mask, so it comes out as 0.
    return static_cast<uint16_t>((((pixel & 0x7C1F) * m >> 5) & 0x7C1F) |
                                 (((pixel & 0x03E0) * m >> 5) & 0x03E0));
}

// Whether start + i * step, in fixed point, stays inside 0..last for i in 0..count-1: the
// values move one way only, so the two ends decide.
bool StaysInside(int64_t start, int64_t step, int32_t count, int64_t last) {
    // The shift rounds down, so even a value just below zero becomes -1 and fails. The count must
    // be at least 1, which Span ensures before calling.
    const int64_t first = start >> kFraction;
    const int64_t end = (start + (count - 1) * step) >> kFraction;
    return first >= 0 && first <= last && end >= 0 && end <= last;
}

// The settings of one triangle, filled by position in Rasterise. rowShift must be the base-2
// logarithm of size, because rows of texels are found by shifting.
struct Raster {
    std::span<const uint16_t> texels;
    int32_t size;
    int32_t rowShift;
    bool grey;
    Rect clip;
    uint16_t* target;
    int32_t pitch;
    int32_t base;

    // A span whose texel coordinates and light stay inside their ranges: no clamping.
    template <bool Grey>
    void Walk(uint16_t* out, int32_t count, int64_t light, int64_t dLight, int64_t u, int64_t dU,
              int64_t v, int64_t dV) const {
        const uint16_t* tex = texels.data();
        const uint16_t* greyTable = Grey ? GreyTable() : nullptr;
        for (int32_t i = 0; i < count; ++i, light += dLight, u += dU, v += dV) {
            // There is no range check here; Span calls this only after StaysInside has passed for
            // u, v and light.
            uint16_t t = tex[((v >> kFraction) << rowShift) + (u >> kFraction)];
            if constexpr (Grey) {
                t = greyTable[t & 0x7FFF];
            }
            out[i] = Attenuate(t, static_cast<uint32_t>(32 - (light >> kFraction)));
        }
    }

    // Draws row y between two edges. The column of r.x is drawn only with includeLast, yet it is
    // counted in the width in both cases.
    void Span(int32_t y, const Values& l, const Values& r, bool includeLast) const {
        if (y < clip.top || y >= clip.bottom) {
            return;
        }
        const int32_t left = static_cast<int32_t>(l.x >> kFraction);
        const int32_t x2 = static_cast<int32_t>(r.x >> kFraction);
        // Edges that have crossed draw nothing, and the division below never sees a zero width.
        if (x2 - left + 1 <= 0) {
            return;
        }
        // One rounded reciprocal serves all three steps. For columns 10 to 30 k is 4096 / 21 =
        // 195; u going from 0 to 63 then steps by 12285 and reads 59, not 63, at column 30. Above
        // 4096 columns k is 0 and the values stay constant.
        const int64_t k = 4096 / (x2 - left + 1);
        const int64_t dLight = ((r.light - l.light) * k) >> kFraction;
        const int64_t dU = ((r.u - l.u) * k) >> kFraction;
        const int64_t dV = ((r.v - l.v) * k) >> kFraction;
        // Columns outside the clip are skipped by advancing the values over them at once.
        const int32_t end = std::min(includeLast ? x2 + 1 : x2, clip.right);
        const int32_t first = std::max(left, clip.left);
        if (first >= end) {
            return;
        }
        const int64_t skipped = first - left;
        int64_t light = l.light + skipped * dLight;
        int64_t u = l.u + skipped * dU;
        int64_t v = l.v + skipped * dV;
        const int64_t last = size - 1;
        const int64_t rowIndex = base + static_cast<int64_t>(y) * pitch;
        const int32_t count = end - first;
        // Light is tested against 31, the last row of the attenuation table, so that Walk's
        // multiplier 32 - light stays within 1..32.
        if (!g_pinClamped && StaysInside(u, dU, count, last) && StaysInside(v, dV, count, last) &&
            StaysInside(light, dLight, count, 31)) {
            uint16_t* out = target + rowIndex + first;
            if (grey) {
                Walk<true>(out, count, light, dLight, u, dU, v, dV);
            } else {
                Walk<false>(out, count, light, dLight, u, dU, v, dV);
            }
            return;
        }
        const uint16_t* greyTable = grey ? GreyTable() : nullptr;
        // Each coordinate is held at the nearest edge texel, so a span that runs outside repeats
        // the border and never reads beyond the texture.
        for (int32_t x = first; x < end; ++x, light += dLight, u += dU, v += dV) {
            const int64_t col = std::clamp<int64_t>(u >> kFraction, 0, last);
            const int64_t row = std::clamp<int64_t>(v >> kFraction, 0, last);
            uint16_t t = texels[static_cast<size_t>((row << rowShift) + col)];
            if (greyTable) {
                t = greyTable[t & 0x7FFF];
            }
            const auto& a =
                kAttenuation
                    .entries[static_cast<size_t>(std::clamp<int64_t>(light >> kFraction, 0, 31))];
            target[rowIndex + x] = static_cast<uint16_t>(a[t & 31] | (a[(t >> 5) & 31] << 5) |
                                                         (a[(t >> 10) & 31] << 10));
        }
    }
};

void Rasterise(std::span<const uint16_t> texels, bool large, const LandVertex& a,
               const LandVertex& b, const LandVertex& c, const Rect& clip, bool grey) {
    const int32_t size = large ? 128 : 64;
    if (texels.size() < static_cast<size_t>(size * size) || !GetBlitTargetPixels()) {
        return;
    }
    const LandVertex* p[3] = {&a, &b, &c};
    // The corners may come in any order. On equal y the earlier one is kept.
    int top = 0, bottom = 0;
    for (int i = 1; i < 3; ++i) {
        if (p[i]->y < p[top]->y) {
            top = i;
        }
        if (p[i]->y > p[bottom]->y) {
            bottom = i;
        }
    }
    // When all three y are equal both indices are still 0; moving bottom to 2 makes 3 - top -
    // bottom name corner 1 rather than an index past the array.
    if (top == bottom) {
        bottom = top == 2 ? 1 : 2;
    }
    const LandVertex& t = *p[top];
    const LandVertex& bo = *p[bottom];
    const LandVertex& m = *p[3 - top - bottom];
    Raster raster{
        texels,       size, large ? 7 : 6, grey, clip, GetBlitTargetPixels(), GetBlitTargetPitch(),
        GetBlitBase()};

    Values left, right, leftStep, rightStep;
    // Which edge ends at the middle vertex: 0 none, 1 the left, 2 the right.
    int shortEdge = 0;
    // With a flat top both edges run straight to the bottom corner, and neither changes at the
    // middle one.
    if (t.y == m.y) {
        const bool middleLeft = m.x <= t.x;
        const LandVertex& l = middleLeft ? m : t;
        const LandVertex& r = middleLeft ? t : m;
        left = Start(l, true);
        right = Start(r, false);
        leftStep = Steps(l, bo);
        rightStep = Steps(r, bo);
    } else {
        bool middleRight;
        // With a vertical edge or a flat bottom, comparing x is enough to tell the middle corner's
        // side.
        if (t.x == bo.x || t.x == m.x || m.y == bo.y) {
            middleRight = m.x > bo.x;
        } else {
            // Both divisors are above zero here, since m.y is below t.y on screen. For t (50, 0),
            // m (60, 20) and bo (30, 40) the slopes are -2048 and 2048, so the middle corner lies
            // right.
            const int64_t longSlope =
                (static_cast<int64_t>(bo.x - t.x) << kFraction) / (bo.y - t.y);
            const int64_t shortSlope = (static_cast<int64_t>(m.x - t.x) << kFraction) / (m.y - t.y);
            middleRight = longSlope < shortSlope;
        }
        left = Start(t, true);
        right = Start(t, false);
        leftStep = middleRight ? Steps(t, bo) : Steps(t, m);
        rightStep = middleRight ? Steps(t, m) : Steps(t, bo);
        shortEdge = middleRight ? 2 : 1;
    }
    int32_t y = t.y;
    for (; y <= m.y; ++y) {
        raster.Span(y, left, right, grey);
        Advance(left, leftStep);
        Advance(right, rightStep);
    }
    if (shortEdge != 0) {
        const Values step = Steps(m, bo);
        // The row of the middle corner is already drawn, so the new edge is advanced once to match
        // y = m.y + 1. The long edge simply carries on.
        Values next = Start(m, shortEdge == 1);
        Advance(next, step);
        (shortEdge == 1 ? left : right) = next;
        (shortEdge == 1 ? leftStep : rightStep) = step;
    }
    for (; y <= bo.y; ++y) {
        raster.Span(y, left, right, false);
        Advance(left, leftStep);
        Advance(right, rightStep);
    }
}

}  // namespace

uint8_t AttenuateField(int32_t light, int32_t field) {
    // Out-of-range light is clamped, but a field above 31 wraps to its low five bits.
    return kAttenuation
        .entries[static_cast<size_t>(std::clamp(light, 0, 31))][static_cast<size_t>(field & 31)];
}

void RasteriseLandTexture(std::span<const uint16_t> texels, bool large, const LandVertex& a,
                          const LandVertex& b, const LandVertex& c, const Rect& clip) {
    Rasterise(texels, large, a, b, c, clip, true);
}

void RasteriseLandTextureAlt(std::span<const uint16_t> texels, bool large, const LandVertex& a,
                             const LandVertex& b, const LandVertex& c, const Rect& clip) {
    Rasterise(texels, large, a, b, c, clip, false);
}

void PinClampedLandSpansForTesting(bool pin) {
    g_pinClamped = pin;
}
