// Decodes every frame of an arbitrary animation group entry and draws it: the frame, its shadow
// and pixel hits under a hue word, anchor and mirroring taken from the input's first bytes, into
// a small target whose clip is the whole target. Every run must stay inside the entry and every
// write inside the target.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/data/anim_data.h"
#include "gfx/draw/art.h"
#include "gfx/world/anim_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6)
        return 0;
    const uint16_t hueWord = static_cast<uint16_t>(data[0] | data[1] << 8);
    const int32_t ax = static_cast<int8_t>(data[2]) + 32, ay = static_cast<int8_t>(data[3]) + 32;
    const bool mirrored = data[4] & 1;
    std::span<const uint8_t> entry(data + 5, size - 5);
    constexpr int kSide = 64;
    static std::vector<uint16_t> target(kSide * kSide);
    SetBlitTarget(target.data(), kSide);
    const Rect clip{0, 0, kSide, kSide};
    const uint32_t count = AnimationGroupFrameCount(entry);
    AnimationEntry record;
    for (uint32_t frame = 0; frame < count && frame < 256; ++frame) {
        if (!DecodeAnimationFrame(entry, frame, record))
            continue;
        DrawAnimationFrameShadow(mirrored, ax, ay, clip, record.runs);
        DrawAnimationFrame(mirrored, hueWord, ax, ay, clip, record.palette, record.runs);
        AnimationFramePixelHit(ax + record.centreX, ay + record.centreY, mirrored, ax, ay,
                               record.runs);
    }
    SetBlitTarget(nullptr, 0);
    return 0;
}
