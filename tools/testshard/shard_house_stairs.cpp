// The shard's staircases: the stairs table read from the data directory, and a staircase taken
// away whole when one of its pieces is erased.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/testshard/shard_house.h"

namespace testshard {

namespace {

constexpr int kStepHeight = 5;
constexpr int kMaxClimb = 3;
constexpr int kStaircaseCells = 4;
// A line of the table: its id, the block, eight pieces, four staircase multis and more.
constexpr size_t kStairColumns = 14;

}  // namespace

void ShardHouse::LoadStairs(const std::filesystem::path& path) {
    stairs_.clear();
    std::ifstream in(path);
    std::string line;
    // The first two lines are headings. A file that can't be opened fails both loops, so the table
    // stays empty and StairKind() finds nothing.
    for (int heading = 0; heading < 2 && std::getline(in, line); ++heading) {
    }
    while (std::getline(in, line)) {
        std::istringstream columns(line);
        std::vector<int32_t> values;
        // Reading stops at the first column that isn't a number, or after 14, so a blank, worded
        // or short line misses the count and is dropped.
        for (int32_t v = 0; values.size() < kStairColumns && columns >> v;)
            values.push_back(v);
        if (values.size() < kStairColumns)
            continue;
        StairEntry entry{values[1], {}};
        std::copy(values.begin() + 2, values.begin() + 10, entry.pieces.begin());
        stairs_.push_back(entry);
    }
}

std::optional<int> ShardHouse::StairKind(uint16_t graphic) const {
    // A 0 in the table would otherwise match it.
    if (graphic == 0)
        return std::nullopt;
    for (const StairEntry& e : stairs_) {
        if (e.block == graphic)
            return 0;
        for (size_t i = 0; i < e.pieces.size(); ++i) {
            if (e.pieces[i] == graphic)
                return i < 4 ? static_cast<int>(i) + 1 : -1;
        }
    }
    return std::nullopt;
}

void ShardHouse::EraseStaircaseAround(const Component& piece) {
    std::optional<int> kind = StairKind(piece.graphic);
    if (!kind)
        return;
    const int low = FloorZ(), high = low + 19;
    // Steps are counted in fives above the floor: on floor 1, where low is 7, a piece at 17 gives
    // 2.
    int steps = (piece.dz - low) / kStepHeight;
    // A block has no direction of its own, so the search climbs its cell by 5 until it meets a
    // step. If it finds none by the third level, kind stays 0 and the switch leaves the other
    // cells alone.
    for (int z = piece.dz; *kind == 0 && steps < kMaxClimb;) {
        z += kStepHeight;
        const auto above = std::find_if(working_.begin(), working_.end(), [&](const Component& c) {
            return c.dx == piece.dx && c.dy == piece.dy && c.dz == z && IsTall(c.graphic);
        });
        if (above == working_.end() || !StairKind(above->graphic))
            break;
        kind = StairKind(above->graphic);
        ++steps;
    }
    // The walk begins at the staircase's low end, as many cells from the piece as it is steps
    // high. For kind 1 at y 0 with 2 steps it starts at y 2 and clears 2, 1, 0 and -1.
    int x = piece.dx, y = piece.dy, stepX = 0, stepY = 0;
    switch (*kind) {
        case 1:
            y += steps;
            stepY = -1;
            break;
        case 3:
            y -= steps;
            stepY = 1;
            break;
        case 2:
            x -= steps;
            stepX = 1;
            break;
        case 4:
            x += steps;
            stepX = -1;
            break;
        default:
            return;
    }
    for (int cell = 0; cell < kStaircaseCells; ++cell, x += stepX, y += stepY) {
        std::erase_if(working_, [&](const Component& c) {
            return c.dx == x && c.dy == y && c.dz >= low && c.dz <= high && IsTall(c.graphic);
        });
        // 7 is FloorZ() of floor 1. The search compares whole components, so an identical tile
        // isn't added twice.
        const Component plain{kPlainFloor, static_cast<int8_t>(x), static_cast<int8_t>(y), 7};
        if (floor_ == 1 && std::find(working_.begin(), working_.end(), plain) == working_.end())
            working_.push_back(plain);
    }
}

}  // namespace testshard
