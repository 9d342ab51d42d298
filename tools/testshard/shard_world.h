// The test shard's world: facet 0 as qm-mkdata writes it (map, statics, tile data) read with
// the shard's own readers, the walkability check that answers walk requests, and the few
// things the shard places around the player.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testshard {

struct Position {
    uint16_t x = 0;
    uint16_t y = 0;
    int8_t z = 0;
};

class ShardWorld {
public:
    // Reads map0.mul, staidx0.mul, statics0.mul and tiledata.mul of the directory; without them
    // the world is a flat 128 x 128 plain where every step succeeds.
    bool Load(const std::filesystem::path& dataDir, std::string& error);
    uint32_t Width() const { return width_; }
    uint32_t Height() const { return height_; }
    // Where a step in direction 0..7 (north clockwise) from `from` ends, or nothing when the
    // cell cannot be entered: off the map, impassable land or statics, or a climb of more than
    // 16 units.
    std::optional<Position> Step(const Position& from, uint8_t direction) const;
    // The first enterable cell searching outward from (x, y).
    Position StartNear(uint16_t x, uint16_t y) const;
    // The tile data of an item graphic: its flags and height (0 for one the data lacks).
    uint32_t ItemFlags(uint16_t graphic) const;
    uint8_t ItemHeight(uint16_t graphic) const;

private:
    struct Static {
        uint16_t graphic;
        int8_t z;
    };
    int8_t LandZ(uint32_t x, uint32_t y) const;
    uint16_t LandTile(uint32_t x, uint32_t y) const;
    std::vector<Static> StaticsAt(uint32_t x, uint32_t y) const;
    uint32_t LandFlags(uint16_t tile) const;
    std::optional<int8_t> StandZ(uint32_t x, uint32_t y, int8_t fromZ) const;

    uint32_t width_ = 128;
    uint32_t height_ = 128;
    std::vector<uint8_t> map_;
    std::vector<uint8_t> index_;
    std::vector<uint8_t> statics_;
    std::vector<uint8_t> tiledata_;
};

}  // namespace testshard
