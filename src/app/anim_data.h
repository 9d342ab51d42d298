// Animation data and the entry fetchers. "animdata.mul" makes some item graphics cycle through
// frames (water, fire, clocks); StepAnimatedTiles advances every animated world object by it.
// The fetchers turn an art, gump or body animation request into the record in the mapped data
// files. Each fetcher fills one record of its own and returns it: the record stays valid only
// until the next call of the same fetcher, so a caller copies what it needs to keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// What an art or gump fetcher returns: the record's bytes as the index gives them.
struct ArtEntry {
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    int32_t extra = 0;  // gump art: width << 16 | height

    std::span<const uint8_t> Bytes() const { return {data, length}; }
};

// Land art (ids below 0x4000), static art (the id of the static, 0x4000 is added) and gump art.
// Null when the data files hold no such record.
const ArtEntry* GetLandArtEntry(uint32_t id);
const ArtEntry* GetStaticArtEntry(uint32_t id);
const ArtEntry* GetGumpArtEntry(uint32_t id);
