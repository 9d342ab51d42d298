// The data set the world fuzz target draws from, written once per process: every required file,
// facet 0's land (a hill every eight tiles) and statics around two places, the world's middle
// at (1000, 1000) and the seam where the facet wraps at x 5120, and the art of the land, the
// statics and the items the world holds. The map and its statics index are sparse files of the
// facet's whole size: only the blocks around those places are written.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "app/data/data_formats.h"
#include "app/data/file_manager.h"

namespace worldfuzz {

inline constexpr uint16_t kLandTile = 3;
inline constexpr uint16_t kWallGraphic = 0x0080;
inline constexpr int32_t kWrapWidth = 5120;
inline constexpr uint32_t kFacetWidth = 5120, kFacetHeight = 4096;
// Item graphics the world and the seeds use, each drawn with the one item art.
inline constexpr uint16_t kArtGraphics[] = {kWallGraphic, 0x0E75, 0x0E76, 0x0EED, 0x0EFA,
                                            0x0F3F,       0x0F40, 0x0F41, 0x1415, 0x14EB};

inline void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Bytes at an offset of a file made `size` long first (the rest left as holes).
inline void WriteAt(std::fstream& file, uint64_t offset, const std::vector<uint8_t>& bytes) {
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

inline std::fstream SparseFile(const std::filesystem::path& path, uint64_t size) {
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, size);
    return std::fstream(path, std::ios::binary | std::ios::in | std::ios::out);
}

// A wall 22 wide and 60 high, reaching over the cells behind it, with a gap in each row.
inline std::vector<uint8_t> ItemArt() {
    constexpr int kW = 22, kH = 60;
    std::vector<uint8_t> body;
    std::vector<uint16_t> offsets;
    for (int y = 0; y < kH; ++y) {
        offsets.push_back(static_cast<uint16_t>(body.size() / 2));
        for (const int start : {0, 12}) {
            PutLE(body, start == 0 ? 0 : 2, 2);  // the skip since the last run
            PutLE(body, 10, 2);
            for (int x = 0; x < 10; ++x) {
                PutLE(body, static_cast<uint16_t>(0x4000 | (y * 5 + x + start)), 2);
            }
        }
        PutLE(body, 0, 2);
        PutLE(body, 0, 2);
    }
    std::vector<uint8_t> art;
    PutLE(art, 0x1234, 4);
    PutLE(art, kW, 2);
    PutLE(art, kH, 2);
    for (const uint16_t o : offsets) {
        PutLE(art, o, 2);
    }
    art.insert(art.end(), body.begin(), body.end());
    return art;
}

inline int8_t LandZ(uint32_t x, uint32_t y) {
    const uint32_t hx = x & 7, hy = y & 7;
    return static_cast<int8_t>(hx >= 2 && hx <= 5 && hy >= 2 && hy <= 5 ? (hx + hy) * 2 : 0);
}

inline void WriteFacet(const std::filesystem::path& dir) {
    constexpr uint32_t columns = kFacetHeight / 8;
    std::fstream map = SparseFile(dir / "map0.mul", uint64_t{kFacetWidth / 8} * columns * 196);
    std::fstream index = SparseFile(dir / "staidx0.mul", uint64_t{kFacetWidth / 8} * columns * 12);
    std::vector<uint8_t> statics;
    // Blocks around the middle and on both sides of the seam.
    std::vector<uint32_t> blockColumns;
    for (uint32_t bx = 117; bx <= 133; ++bx) {
        blockColumns.push_back(bx);
    }
    for (uint32_t bx = 0; bx <= 8; ++bx) {
        blockColumns.push_back(bx);
        blockColumns.push_back(kFacetWidth / 8 - 1 - bx);
    }
    for (const uint32_t bx : blockColumns) {
        for (uint32_t by = 117; by <= 133; ++by) {
            std::vector<uint8_t> block;
            PutLE(block, 0, 4);
            for (uint32_t cy = 0; cy < 8; ++cy) {
                for (uint32_t cx = 0; cx < 8; ++cx) {
                    PutLE(block, kLandTile, 2);
                    block.push_back(static_cast<uint8_t>(LandZ(bx * 8 + cx, by * 8 + cy)));
                }
            }
            const uint32_t number = bx * columns + by;
            WriteAt(map, uint64_t{number} * 196, block);
            // A wall in every fourth block, at its cell (1, 1), and one on the seam's west side.
            if ((bx + by) % 4 == 0 || (bx == kFacetWidth / 8 - 1 && by == 125)) {
                std::vector<uint8_t> entry;
                PutLE(entry, static_cast<uint32_t>(statics.size()), 4);
                PutLE(entry, kStaticRecordSize, 4);
                PutLE(entry, 0, 4);
                WriteAt(index, uint64_t{number} * 12, entry);
                PutLE(statics, kWallGraphic, 2);
                statics.push_back(bx == kFacetWidth / 8 - 1 ? 6 : 1);
                statics.push_back(1);
                statics.push_back(0);
                PutLE(statics, 0, 2);
            }
        }
    }
    WriteFile(dir / "statics0.mul", statics);
}

inline void WriteArt(const std::filesystem::path& dir) {
    std::vector<uint8_t> data;
    // The land tile: a diamond of 22 rows widening by two, then 22 narrowing.
    for (int row = 0; row < 44; ++row) {
        const int n = row < 22 ? 2 * (row + 1) : 2 * (44 - row);
        for (int i = 0; i < n; ++i) {
            PutLE(data, static_cast<uint16_t>(0x0200 | ((row + i) & 31)), 2);
        }
    }
    const uint32_t landLength = static_cast<uint32_t>(data.size());
    const std::vector<uint8_t> item = ItemArt();
    data.insert(data.end(), item.begin(), item.end());
    std::vector<uint8_t> index(12 * (0x4000 + 0x14EB + 1), 0xFF);
    auto entry = [&index](uint32_t id, uint32_t offset, uint32_t length) {
        for (int i = 0; i < 4; ++i) {
            index[12 * id + i] = static_cast<uint8_t>(offset >> (8 * i));
            index[12 * id + 4 + i] = static_cast<uint8_t>(length >> (8 * i));
            index[12 * id + 8 + i] = 0;
        }
    };
    entry(kLandTile, 0, landLength);
    for (const uint16_t graphic : kArtGraphics) {
        entry(0x4000u + graphic, landLength, static_cast<uint32_t>(item.size()));
    }
    WriteFile(dir / "artidx.mul", index);
    WriteFile(dir / "art.mul", data);
}

// Writes the set into a fresh directory and opens it through the file manager.
inline void OpenWorldData() {
    char pattern[] = "/tmp/qmfuzz-world-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        const DataFileInfo* info = GetDataFileInfo(row);
        if (info->required) {
            WriteFile(dir / info->name, std::vector<uint8_t>(info->recordSize > 0 ? 196 : 16, 0));
        }
    }
    WriteFacet(dir);
    WriteArt(dir);
    const std::string base = dir.string();
    const char* argv[] = {"fuzz", "-r", base.c_str()};
    FileManager::Init(3, argv);
    OpenDataFiles();
}

}  // namespace worldfuzz
