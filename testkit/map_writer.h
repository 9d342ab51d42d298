// Builds facet files: map files of 196-byte blocks (a header and 8 x 8 cells along x, blocks
// down each column first), statics index/data pairs of 7-byte records, and difference lists.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "testkit/indexed_file_writer.h"

namespace testkit {

struct LandCell {
    uint16_t tile = 0;
    int8_t z = 0;
};

// One block: `cells` holds the 64 cells in file order (y * 8 + x).
std::vector<uint8_t> MapBlockBytes(uint32_t header, std::span<const LandCell, 64> cells);

// A whole map of width x height tiles (both multiples of 8); `land` gives each tile's cell and
// every block header is `header`.
std::vector<uint8_t> MapFileBytes(uint32_t width, uint32_t height,
                                  const std::function<LandCell(uint32_t x, uint32_t y)>& land,
                                  uint32_t header = 0);

struct StaticSpec {
    uint16_t graphic = 0;
    uint8_t x = 0;  // within the block
    uint8_t y = 0;
    int8_t z = 0;
    uint16_t hue = 0;
};

std::vector<uint8_t> StaticRecordBytes(const StaticSpec& s);

// Statics by block number; blocks without statics get an entry with offset -1.
class StaticsWriter {
public:
    StaticsWriter& Add(uint32_t block, const StaticSpec& s);
    IndexedFiles Build(uint32_t blockCount) const;

private:
    std::map<uint32_t, std::vector<StaticSpec>> blocks_;
};

// A difference list file: the block numbers as u32.
std::vector<uint8_t> DiffListBytes(std::span<const uint32_t> blocks);

}  // namespace testkit
