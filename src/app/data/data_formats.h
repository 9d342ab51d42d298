// Byte layouts of the records that several subsystems read through the data-file table: index
// entries, map blocks and their cells, and static records. All little-endian; the decoders take
// a pointer to at least the record's size in bytes.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kIndexEntrySize = 12;
constexpr size_t kMapCellSize = 3;
constexpr size_t kMapBlockCells = 64;
constexpr size_t kMapBlockSize = 4 + kMapBlockCells * kMapCellSize;  // 196
constexpr size_t kStaticRecordSize = 7;

// One entry of an index file, at id * 12: where the id's record lies in the paired data file.
struct IndexEntry {
    int32_t offset = -1;  // negative: the id has no record
    int32_t length = 0;
    int32_t extra = 0;  // meaning set by each format (gump art: width << 16 | height)
};

struct MapCell {
    uint16_t tileId = 0;
    int8_t z = 0;
};

// 8 x 8 tiles of land: a header that is kept but not interpreted, then the cells along x.
struct MapBlock {
    uint32_t header = 0;
    MapCell cells[kMapBlockCells];
};

struct StaticRecord {
    uint16_t graphic = 0;
    uint8_t x = 0;  // within the block, 0..7
    uint8_t y = 0;
    int8_t z = 0;
    uint16_t hue = 0;
};

inline uint16_t ReadU16LE(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t ReadU32LE(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline IndexEntry DecodeIndexEntry(const uint8_t* p) {
    return {static_cast<int32_t>(ReadU32LE(p)), static_cast<int32_t>(ReadU32LE(p + 4)),
            static_cast<int32_t>(ReadU32LE(p + 8))};
}

inline MapCell DecodeMapCell(const uint8_t* block, size_t cell) {
    const uint8_t* p = block + 4 + cell * kMapCellSize;
    return {ReadU16LE(p), static_cast<int8_t>(p[2])};
}

MapBlock DecodeMapBlock(const uint8_t* p);

inline StaticRecord DecodeStaticRecord(const uint8_t* p) {
    return {ReadU16LE(p), p[2], p[3], static_cast<int8_t>(p[4]), ReadU16LE(p + 5)};
}

// The cell of tile (x, y) inside its block: cells run along x within a row.
constexpr size_t MapCellIndex(uint32_t x, uint32_t y) {
    return (y % 8) * 8 + (x % 8);
}

// The block holding tile (x, y) on a map `mapHeight` tiles high: blocks run down each column.
constexpr uint32_t MapBlockNumber(uint32_t x, uint32_t y, uint32_t mapHeight) {
    return (x / 8) * (mapHeight / 8) + (y / 8);
}
