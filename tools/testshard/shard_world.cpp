/*
 * Decides where a walker can stand, from map files held in memory as raw bytes. Load reads them
 * and derives the facet's size, which the cell lookups need to find a block. StandZ combines land,
 * statics and tile flags into a standing height for one cell; Step asks it about a neighbouring
 * cell, StartNear about ever wider squares. The readers give 0 beyond the data, so a missing file
 * acts like one without entries.
 */
#include "tools/testshard/shard_world.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testshard {

namespace {

// A block is a 4-byte header and 8 x 8 cells of 3 bytes: 4 + 64 * 3 = 196.
constexpr size_t kBlockSize = 196;
constexpr size_t kIndexEntry = 12;
constexpr size_t kStaticRecord = 7;
// Tile data comes in groups of 32 records behind a 4-byte header; the 512 land groups precede the
// item groups.
constexpr size_t kLandGroup = 4 + 32 * 26;
constexpr size_t kLandPart = 512 * kLandGroup;
constexpr size_t kItemGroup = 4 + 32 * 37;
constexpr uint32_t kImpassable = 0x40;
constexpr uint32_t kSurface = 0x200;
constexpr int kMaxClimb = 16;

// A file that cannot be opened yields an empty vector, not an error.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    if (at + 4 > b.size())
        return 0;
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    if (at + 2 > b.size())
        return 0;
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

}  // namespace

bool ShardWorld::Load(const std::filesystem::path& dataDir, std::string& error) {
    map_ = ReadFile(dataDir / "map0.mul");
    index_ = ReadFile(dataDir / "staidx0.mul");
    statics_ = ReadFile(dataDir / "statics0.mul");
    tiledata_ = ReadFile(dataDir / "tiledata.mul");
    if (map_.empty()) {
        error = "no map0.mul in " + dataDir.string();
        return false;
    }
    // A 128 x 128 test facet; the demo facet is 128 x 4096 (one column of islands as high as
    // facet 0), or 7168 x 4096 for the full set.
    const size_t blocks = map_.size() / kBlockSize;
    if (blocks == 16 * 16) {
        width_ = height_ = 128;
    } else if (blocks == 16 * 512) {
        width_ = 128;
        height_ = 4096;
    } else if (blocks == 896 * 512) {
        width_ = 7168;
        height_ = 4096;
    } else {
        error = "map0.mul of " + std::to_string(map_.size()) + " bytes is no demo facet";
        return false;
    }
    return true;
}

uint16_t ShardWorld::LandTile(uint32_t x, uint32_t y) const {
    // Blocks run down the columns, cells along the rows. With height 128, cell (17, 9) is in block
    // 2 * 16 + 1 = 33, as cell 1 * 8 + 1 = 9, so its tile is at byte 33 * 196 + 4 + 27 = 6499.
    const size_t block = size_t{x / 8} * (height_ / 8) + y / 8;
    return Le16(map_, block * kBlockSize + 4 + ((y % 8) * 8 + x % 8) * 3);
}

int8_t ShardWorld::LandZ(uint32_t x, uint32_t y) const {
    const size_t block = size_t{x / 8} * (height_ / 8) + y / 8;
    const size_t at = block * kBlockSize + 4 + ((y % 8) * 8 + x % 8) * 3 + 2;
    return at < map_.size() ? static_cast<int8_t>(map_[at]) : 0;
}

std::vector<ShardWorld::Static> ShardWorld::StaticsAt(uint32_t x, uint32_t y) const {
    std::vector<Static> out;
    const size_t block = size_t{x / 8} * (height_ / 8) + y / 8;
    const uint32_t offset = Le32(index_, block * kIndexEntry);
    const uint32_t length = Le32(index_, block * kIndexEntry + 4);
    // Testing the length first keeps the subtraction from wrapping, and subtracting avoids a sum
    // of offset and length that could overflow.
    if (offset == 0xFFFFFFFF || length > statics_.size() || offset > statics_.size() - length)
        return out;
    for (size_t at = offset; at + kStaticRecord <= size_t{offset} + length; at += kStaticRecord) {
        // The records cover a whole block, with positions from 0 to 7 inside it.
        if (statics_[at + 2] == x % 8 && statics_[at + 3] == y % 8)
            out.push_back({Le16(statics_, at), static_cast<int8_t>(statics_[at + 4])});
    }
    return out;
}

uint32_t ShardWorld::LandFlags(uint16_t tile) const {
    return Le32(tiledata_, size_t{tile / 32u} * kLandGroup + 4 + (tile % 32u) * 26);
}

uint32_t ShardWorld::ItemFlags(uint16_t graphic) const {
    return Le32(tiledata_,
                kLandPart + size_t{graphic / 32u} * kItemGroup + 4 + (graphic % 32u) * 37);
}

uint8_t ShardWorld::ItemHeight(uint16_t graphic) const {
    const size_t at =
        kLandPart + size_t{graphic / 32u} * kItemGroup + 4 + (graphic % 32u) * 37 + 16;
    return at < tiledata_.size() ? tiledata_[at] : 0;
}

std::optional<int8_t> ShardWorld::StandZ(uint32_t x, uint32_t y, int8_t fromZ) const {
    if (map_.empty())
        return fromZ;
    if (x >= width_ || y >= height_)
        return std::nullopt;
    // z starts at the land and rises with each surface in reach, in the order of the file.
    int z = LandZ(x, y);
    bool standable = (LandFlags(LandTile(x, y)) & kImpassable) == 0;
    for (const Static& s : StaticsAt(x, y)) {
        const uint32_t flags = ItemFlags(s.graphic);
        const int top = s.z + ItemHeight(s.graphic);
        // From height 0, a surface with its top at 5 lifts z to 5; one at 20 is out of reach and
        // leaves z alone.
        if ((flags & kSurface) != 0 && top <= fromZ + kMaxClimb && top >= z) {
            z = top;
            // A surface makes the cell standable even over impassable land, as a bridge does over
            // water.
            standable = true;
        } else if ((flags & kImpassable) != 0 && top > z && s.z < z + kMaxClimb) {
            return std::nullopt;
        }
    }
    // The limit holds both ways, so a drop of more than 16 is refused as well.
    if (!standable || std::abs(z - fromZ) > kMaxClimb)
        return std::nullopt;
    return static_cast<int8_t>(z);
}

std::optional<Position> ShardWorld::Step(const Position& from, uint8_t direction) const {
    // Only the low three bits give the direction; higher bits are ignored.
    const int d = direction & 7;
    const int x = from.x + kDx[d];
    const int y = from.y + kDy[d];
    // Tested while still signed, since -1 would become a huge coordinate in the casts below.
    if (x < 0 || y < 0)
        return std::nullopt;
    const std::optional<int8_t> z =
        StandZ(static_cast<uint32_t>(x), static_cast<uint32_t>(y), from.z);
    if (!z)
        return std::nullopt;
    return Position{static_cast<uint16_t>(x), static_cast<uint16_t>(y), *z};
}

// Squares grow by one cell a side per round, up to 63 cells away. Inner cells are tried again but
// have already failed, so the first hit lies in the nearest ring.
Position ShardWorld::StartNear(uint16_t x, uint16_t y) const {
    for (int r = 0; r < 64; ++r) {
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const int cx = x + dx, cy = y + dy;
                if (cx < 0 || cy < 0)
                    continue;
                // Each cell is judged from its own land height, as there is no previous position
                // to climb from.
                const int8_t landZ =
                    map_.empty() ? 0 : LandZ(static_cast<uint32_t>(cx), static_cast<uint32_t>(cy));
                if (auto z = StandZ(static_cast<uint32_t>(cx), static_cast<uint32_t>(cy), landZ))
                    return {static_cast<uint16_t>(cx), static_cast<uint16_t>(cy), *z};
            }
        }
    }
    // With no cell found, the requested position is returned unchecked at height 0.
    return {x, y, 0};
}

}  // namespace testshard
