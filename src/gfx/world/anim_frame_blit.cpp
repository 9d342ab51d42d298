// The frame readers: drawing a frame through its palette and hue word, its shadow, and the
// pixel hit test. Every run is bounded by the frame's bytes.
#include "gfx/draw/art.h"
#include "gfx/draw/hues.h"
#include "gfx/world/anim_frames.h"
#include "gfx/world/world_view.h"

namespace {

// Eight facings share five stored directions: facings 0, 1 and 2 reuse those of 6, 5 and 4 and are
// drawn mirrored, while 3 and 7 have directions 0 and 4 to themselves.
constexpr int32_t kStoredDirection[8] = {3, 2, 1, 0, 1, 2, 3, 4};
constexpr int32_t kMaxHueNumber = 3000;

bool IsGreyColour(uint16_t c) {
    const uint16_t r = (c >> 10) & 31, g = (c >> 5) & 31, b = c & 31;
    return r == g && g == b;
}

// Scales each channel of d by k/32, where k comes from the red channel of c: red 0 gives 9/32, so
// a 31 becomes 8, and red 23 gives 32/32. From 0x6000 (red 24) up, d is kept.
uint16_t Darken(uint16_t d, uint16_t c) {
    if (c >= 0x6000)
        return d;
    const uint32_t k = 9u + ((c >> 10) & 31u);
    const uint32_t r = ((d >> 10) & 31u) * k / 32, g = ((d >> 5) & 31u) * k / 32,
                   b = (d & 31u) * k / 32;
    return static_cast<uint16_t>(r << 10 | g << 5 | b);
}

// How one palette colour lands on the destination pixel under the hue word.
struct HueWriter {
    uint16_t word;
    const HueEntry* hue;

    // Hue numbers count from 1, so number 1 is entry 0; a number above 3000 also lands on entry 0.
    // Number 0 leaves the hue null, and then the darken and partial bits have no effect either.
    explicit HueWriter(uint16_t hueWord) : word(hueWord), hue(nullptr) {
        const int32_t number = hueWord & kAnimHueNumberMask;
        if (number != 0)
            hue = &GetHueEntry(number > kMaxHueNumber ? 0 : number - 1);
    }
    uint16_t operator()(uint16_t c, uint16_t d) const {
        if (!hue)
            return c;
        const bool partial = (word & kAnimHuePartial) != 0;
        if (word & kAnimHueDarken) {
            if (partial && !IsGreyColour(c))
                return c;
            return Darken(d, c);
        }
        if (partial && !IsGreyColour(c))
            return c;
        // Red serves as the brightness index into the hue's shades; under partial hue only greys
        // get this far, and their three channels are equal.
        return hue->colours[(c >> 10) & 31];
    }
};

uint16_t* TargetRow(int32_t row) {
    return GetBlitTargetPixels() +
           (GetBlitBase() + static_cast<ptrdiff_t>(row) * GetBlitTargetPitch());
}

}  // namespace

int32_t StoredDirection(uint8_t facing) {
    return kStoredDirection[facing & 7];
}

bool IsMirroredFacing(uint8_t facing) {
    return (facing & 7) <= 2;
}

void DrawAnimationFrame(bool mirrored, uint16_t hueWord, int32_t anchorX, int32_t anchorY,
                        const Rect& clip, const uint16_t* palette, std::span<const uint8_t> runs) {
    if (!GetBlitTargetPixels() || !palette)
        return;
    const int32_t ax = anchorX - GetScrollX(), ay = anchorY - GetScrollY();
    const HueWriter write(hueWord);
    ForEachFrameRun(runs, [&](const FrameRun& run) {
        const int32_t row = ay + run.y;
        // Runs are expected in ascending y, so the first row below the clip ends the walk.
        if (row >= clip.bottom)
            return false;
        if (row < clip.top)
            return true;
        // Mirroring sends column ax + k to ax - 1 - k: a run with x = -3 and count 5 covers ax -
        // 3..ax + 1, or mirrored ax - 2..ax + 2.
        const int32_t start = mirrored ? ax - run.x - run.count : ax + run.x;
        // Both limits count pixels within the run; for a run wholly outside the clip, from is not
        // below to and the loop draws nothing.
        const int32_t from = clip.left > start ? clip.left - start : 0;
        const int32_t to = clip.right < start + run.count ? clip.right - start : run.count;
        uint16_t* dst = TargetRow(row) + start;
        for (int32_t i = from; i < to; ++i) {
            const uint8_t index = mirrored ? run.indexes[run.count - 1 - i] : run.indexes[i];
            dst[i] = write(palette[index], dst[i]);
        }
        return true;
    });
}

void DrawAnimationFrameShadow(bool mirrored, int32_t anchorX, int32_t anchorY, const Rect& clip,
                              std::span<const uint8_t> runs) {
    if (!GetBlitTargetPixels())
        return;
    const int32_t ax = anchorX - GetScrollX(), ay = anchorY - GetScrollY();
    ForEachFrameRun(runs, [&](const FrameRun& run) {
        if (run.y & 1)
            return true;
        const int32_t half = run.y >> 1;
        const int32_t row = ay + half;
        if (row >= clip.bottom)
            return false;
        if (row < clip.top)
            return true;
        // Half is negative above the anchor, so subtracting it shears to the right in both
        // orientations: y = -40 lands 20 rows up and 20 pixels right.
        const int32_t start = mirrored ? ax - run.x - half - run.count : ax + run.x - half;
        const int32_t from = clip.left > start ? clip.left - start : 0;
        const int32_t to = clip.right < start + run.count ? clip.right - start : run.count;
        uint16_t* dst = TargetRow(row) + start;
        for (int32_t i = from; i < to; ++i)
            dst[i] = static_cast<uint16_t>((dst[i] >> 1) & 0x3DEF);
        return true;
    });
}

// Uses the same mirrored start as the drawing but takes no scroll off. Palette indexes are not
// looked at: every pixel of a run counts as solid.
bool AnimationFramePixelHit(int32_t x, int32_t y, bool mirrored, int32_t anchorX, int32_t anchorY,
                            std::span<const uint8_t> runs) {
    bool hit = false;
    ForEachFrameRun(runs, [&](const FrameRun& run) {
        const int32_t row = anchorY + run.y;
        if (row > y)
            return false;
        if (row == y) {
            const int32_t start = mirrored ? anchorX - run.x - run.count : anchorX + run.x;
            if (x >= start && x < start + run.count) {
                hit = true;
                return false;
            }
        }
        return true;
    });
    return hit;
}
