// Gump art files of solid pictures for the fuzz targets that draw windows: each picture a row
// table, then one run a row, written to a data directory before the file manager opens it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

namespace fuzzgump {

struct SolidGump {
    uint32_t id;
    uint16_t w, h, colour;
};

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

// gumpidx.mul with room for ids up to 60000, and gumpart.mul.
inline void WriteSolidGumps(const std::filesystem::path& dir, std::span<const SolidGump> arts) {
    std::vector<uint8_t> index(12 * 60001, 0xFF), data;
    for (const SolidGump& a : arts) {
        const uint32_t offset = static_cast<uint32_t>(data.size());
        for (uint16_t y = 0; y < a.h; ++y) {
            PutLE(data, static_cast<uint32_t>(a.h + y), 4);
        }
        for (uint16_t y = 0; y < a.h; ++y) {
            PutLE(data, a.colour, 2);
            PutLE(data, a.w, 2);
        }
        std::vector<uint8_t> entry;
        PutLE(entry, offset, 4);
        PutLE(entry, static_cast<uint32_t>(data.size()) - offset, 4);
        PutLE(entry, static_cast<uint32_t>(a.w) << 16 | a.h, 4);
        std::copy(entry.begin(), entry.end(), index.begin() + 12 * a.id);
    }
    WriteFile(dir / "gumpidx.mul", index);
    WriteFile(dir / "gumpart.mul", data);
}

}  // namespace fuzzgump
