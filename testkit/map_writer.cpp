/*
 * Packs land cells and statics into the byte layouts of facet files. MapFileBytes fills one
 * block's cells from the caller's function and passes them to MapBlockBytes, while StaticsWriter
 * gathers records per block and joins them into runs only in Build. Values go out low byte first,
 * and a z of -1 becomes 0xFF.
 */
#include "testkit/map_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> MapBlockBytes(uint32_t header, std::span<const LandCell, 64> cells) {
    ByteWriter w;
    w.U32LE(header);
    for (const LandCell& c : cells)
        w.U16LE(c.tile).U8(static_cast<uint8_t>(c.z));
    return w.Take();
}

std::vector<uint8_t> MapFileBytes(uint32_t width, uint32_t height,
                                  const std::function<LandCell(uint32_t x, uint32_t y)>& land,
                                  uint32_t header) {
    std::vector<uint8_t> bytes;
    // 196 is the 4-byte header plus 64 cells of 3 bytes.
    bytes.reserve(size_t{width / 8} * (height / 8) * 196);
    LandCell cells[64];
    // Block number is bx * (height / 8) + by: in a 16 x 16 map, tile (8, 0) falls in block 2, not
    // 1.
    for (uint32_t bx = 0; bx < width / 8; ++bx) {
        for (uint32_t by = 0; by < height / 8; ++by) {
            for (uint32_t cy = 0; cy < 8; ++cy) {
                for (uint32_t cx = 0; cx < 8; ++cx)
                    cells[cy * 8 + cx] = land(bx * 8 + cx, by * 8 + cy);
            }
            auto block = MapBlockBytes(header, cells);
            bytes.insert(bytes.end(), block.begin(), block.end());
        }
    }
    return bytes;
}

std::vector<uint8_t> StaticRecordBytes(const StaticSpec& s) {
    ByteWriter w;
    w.U16LE(s.graphic).U8(s.x).U8(s.y).U8(static_cast<uint8_t>(s.z)).U16LE(s.hue);
    return w.Take();
}

StaticsWriter& StaticsWriter::Add(uint32_t block, const StaticSpec& s) {
    blocks_[block].push_back(s);
    return *this;
}

IndexedFiles StaticsWriter::Build(uint32_t blockCount) const {
    IndexedFileWriter files;
    files.Reserve(blockCount);
    // The map iterates by ascending block number; statics keep their Add order within a block.
    for (const auto& [block, statics] : blocks_) {
        std::vector<uint8_t> run;
        for (const StaticSpec& s : statics) {
            auto record = StaticRecordBytes(s);
            run.insert(run.end(), record.begin(), record.end());
        }
        files.Add(block, run);
    }
    return files.Build();
}

std::vector<uint8_t> DiffListBytes(std::span<const uint32_t> blocks) {
    ByteWriter w;
    for (uint32_t b : blocks)
        w.U32LE(b);
    return w.Take();
}

}  // namespace testkit
