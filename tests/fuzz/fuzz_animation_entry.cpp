// Reads every frame of an arbitrary animation group entry: the frame header and the runs handed
// out must lie inside the entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/data/anim_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> entry(data, size);
    uint32_t count = AnimationGroupFrameCount(entry);
    if (count > 0 && 516 + size_t{count} * 4 > size)
        std::abort();
    AnimationEntry record;
    for (uint32_t frame = 0; frame <= count && frame < 4096; ++frame) {
        if (!DecodeAnimationFrame(entry, frame, record))
            continue;
        if (frame >= count || record.runs.data() < data + 520 ||
            record.runs.data() + record.runs.size() != data + size)
            std::abort();
    }
    return 0;
}
