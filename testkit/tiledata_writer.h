// Builds tiledata.mul: 512 land groups (a 4-byte header and 32 records of 26 bytes), then 512
// item groups (a 4-byte header and 32 records of 37 bytes).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testkit {

constexpr size_t kTiledataLandGroupSize = 4 + 32 * 26;                  // 836
constexpr size_t kTiledataLandPartSize = 512 * kTiledataLandGroupSize;  // 428032
constexpr size_t kTiledataItemGroupSize = 4 + 32 * 37;                  // 1188
constexpr size_t kTiledataSize = kTiledataLandPartSize + 512 * kTiledataItemGroupSize;

struct LandTileSpec {
    uint32_t flags = 0;
    uint16_t texture = 0;
    std::string name;  // cut or padded to 20 bytes
};

struct ItemTileSpec {
    uint32_t flags = 0;
    uint8_t weight = 0;
    uint8_t light = 0;
    uint16_t amount = 0;
    uint16_t groupRest = 0;  // the two bytes after the amount
    uint16_t animation = 0;
    uint16_t hue = 0;
    uint16_t value = 0;
    uint8_t height = 0;
    std::string name;
};

std::vector<uint8_t> LandTileBytes(const LandTileSpec& s);
std::vector<uint8_t> ItemTileBytes(const ItemTileSpec& s);

class TiledataWriter {
public:
    TiledataWriter& Land(uint16_t id, const LandTileSpec& s);
    TiledataWriter& Item(uint16_t id, const ItemTileSpec& s);
    // Gives every land and item record a value that differs by id (flags = id * 3 + 1 and so
    // on), to catch a record read from the wrong place.
    TiledataWriter& FillDistinct();
    std::vector<uint8_t> Build() const;
    const std::map<uint16_t, ItemTileSpec>& Items() const { return items_; }

private:
    std::map<uint16_t, LandTileSpec> land_;
    std::map<uint16_t, ItemTileSpec> items_;
};

// The distinct records of FillDistinct, for checking what a reader got.
LandTileSpec DistinctLand(uint16_t id);
ItemTileSpec DistinctItem(uint16_t id);

// A group as the editing-mode packet carries it: header, then 32 records in file layout.
std::vector<uint8_t> LandGroupBytes(uint32_t header, const std::vector<LandTileSpec>& records);
std::vector<uint8_t> ItemGroupBytes(uint32_t header, const std::vector<ItemTileSpec>& records);

}  // namespace testkit
