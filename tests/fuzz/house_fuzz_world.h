// The world the house fuzz targets run in, made once per process: a data directory with the
// required files and a multi spanning x -9..9 and y -9..9, the file manager and the data-file
// table on it, and the world objects started; and a multi item standing in it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "world/houses/multi_components.h"
#include "world/objects/item.h"
#include "world/objects/world_objects.h"
#include "world/terrain/terrain_view.h"

namespace housefuzz {

inline constexpr uint32_t kMultiId = 1;
inline constexpr int16_t kHouseX = 1000;
inline constexpr int16_t kHouseY = 1000;

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

inline void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

// A tile-data file whose first 2048 item graphics are house pieces by their number modulo 4: flat
// floors, walls 20 high, roofs 3 high with the roof flag, and stair blocks 5 high with the
// surface flag; so that the placement grid meets every kind of piece.
inline void WriteHousePieceTiledata(const std::filesystem::path& dir) {
    constexpr size_t kLandPart = 512 * (4 + 32 * 26);
    constexpr size_t kRecord = 37;
    std::vector<uint8_t> bytes(kLandPart + 64 * (4 + 32 * kRecord), 0);
    for (uint32_t graphic = 0; graphic < 64 * 32; ++graphic) {
        const size_t at =
            kLandPart + (graphic / 32) * (4 + 32 * kRecord) + 4 + (graphic % 32) * kRecord;
        static constexpr uint32_t kFlags[4] = {0x200, 0, 0x10000000, 0x200};
        static constexpr uint8_t kHeights[4] = {0, 20, 3, 5};
        for (int i = 0; i < 4; ++i) {
            bytes[at + static_cast<size_t>(i)] =
                static_cast<uint8_t>(kFlags[graphic % 4] >> (8 * i));
        }
        bytes[at + 16] = kHeights[graphic % 4];
    }
    WriteFile(dir / "tiledata.mul", bytes);
}

// Writes files from the input: a 16-bit length per name, then the files of those lengths (cut at
// the input's end); gives where the rest of the input begins.
inline size_t WriteInputFiles(const uint8_t* data, size_t size, const std::filesystem::path& dir,
                              const char* const* names, size_t count) {
    size_t at = 2 * count;
    for (size_t i = 0; i < count; ++i) {
        const size_t length =
            std::min<size_t>(size - at, size_t{data[2 * i]} << 8 | data[2 * i + 1]);
        WriteFile(dir / names[i], std::vector<uint8_t>(data + at, data + at + length));
        at += length;
    }
    return at;
}

// `addFiles` may write more data files into the directory before the files open.
inline void InitWorldOnce(void (*addFiles)(const std::filesystem::path&) = nullptr) {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    char pattern[] = "/tmp/qmfuzz-house-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        const DataFileInfo* info = GetDataFileInfo(row);
        if (info->required) {
            WriteFile(dir / info->name, std::vector<uint8_t>(info->recordSize > 0 ? 196 : 16, 0));
        }
    }
    std::vector<uint8_t> records;
    for (int16_t x : {0, -9, 9}) {
        PutLE(records, 100, 2);
        PutLE(records, static_cast<uint16_t>(x), 2);
        PutLE(records, static_cast<uint16_t>(x), 2);
        PutLE(records, 0, 2);
        PutLE(records, 1, 4);
    }
    std::vector<uint8_t> index(12 * 4, 0xFF);
    index[12 * kMultiId + 0] = index[12 * kMultiId + 1] = index[12 * kMultiId + 2] =
        index[12 * kMultiId + 3] = 0;
    for (int i = 0; i < 4; ++i) {
        index[12 * kMultiId + 4 + i] = static_cast<uint8_t>(records.size() >> (8 * i));
        index[12 * kMultiId + 8 + i] = 0;
    }
    WriteFile(dir / "multi.idx", index);
    WriteFile(dir / "multi.mul", records);
    if (addFiles) {
        addFiles(dir);
    }
    const std::string base = dir.string();
    const char* argv[] = {"fuzz", "-r", base.c_str()};
    FileManager::Init(3, argv);
    OpenDataFiles();
    InitWorldObjects();
    SetViewCentre(kHouseX, kHouseY, 0, -1);
}

// A house of the fuzz multi at the centre.
inline CItem* MakeHouse(uint32_t serial, int16_t x = kHouseX, int16_t y = kHouseY, int16_t z = 0) {
    CItem* house = CreateItem(serial, 1, 0);
    PlaceMultiItem(house,
                   static_cast<uint16_t>(x) | static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16,
                   z, kMultiId);
    return house;
}

}  // namespace housefuzz
