// The data the container and property window fuzz targets draw with, written by hand from the
// file formats into the fuzz data directory: gump arts (a container art with a transparent
// corner, the tall board, a board piece, the property window's frame, collapsed picture and
// button) and three static item arts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "app/data/data_files.h"

namespace containerfuzz {

inline constexpr uint16_t kCoin = 0x0EED;
inline constexpr uint16_t kBarrel = 0x0FAE;
inline constexpr uint16_t kBagGraphic = 0x0E76;

struct Picture {
    int32_t width, height;
    uint16_t colour;
};

inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}
inline void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Gump art: a table of row offsets (4-byte units), then one run {colour, width} a row; the first
// four rows start with a transparent run of 4.
inline std::vector<uint8_t> GumpImage(const Picture& p) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> rows;
    for (int32_t y = 0; y < p.height; ++y) {
        Put32(out, static_cast<uint32_t>(p.height + rows.size() / 4));
        if (y < 4 && p.width > 4) {
            Put16(rows, 0);
            Put16(rows, 4);
            Put16(rows, p.colour);
            Put16(rows, static_cast<uint16_t>(p.width - 4));
        } else {
            Put16(rows, p.colour);
            Put16(rows, static_cast<uint16_t>(p.width));
        }
    }
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

// Static art: header, size, row offsets, then each row one run of the whole width and the end.
inline std::vector<uint8_t> StaticImage(const Picture& p) {
    std::vector<uint8_t> out, body;
    Put32(out, 0x1234);
    Put16(out, static_cast<uint16_t>(p.width));
    Put16(out, static_cast<uint16_t>(p.height));
    for (int32_t y = 0; y < p.height; ++y) {
        Put16(out, static_cast<uint16_t>(body.size() / 2));
        Put16(body, 0);
        Put16(body, static_cast<uint16_t>(p.width));
        for (int32_t x = 0; x < p.width; ++x) {
            Put16(body, static_cast<uint16_t>(p.colour + x));
        }
        Put16(body, 0);
        Put16(body, 0);
    }
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline void WriteIndexed(const std::filesystem::path& dir, const char* index, const char* data,
                         const std::map<uint32_t, std::pair<std::vector<uint8_t>, uint32_t>>& e) {
    const uint32_t count = e.empty() ? 0 : e.rbegin()->first + 1;
    std::vector<uint8_t> idx, bytes;
    for (uint32_t id = 0; id < count; ++id) {
        const auto it = e.find(id);
        if (it == e.end()) {
            Put32(idx, 0xFFFFFFFF);
            Put32(idx, 0);
            Put32(idx, 0);
            continue;
        }
        Put32(idx, static_cast<uint32_t>(bytes.size()));
        Put32(idx, static_cast<uint32_t>(it->second.first.size()));
        Put32(idx, it->second.second);
        bytes.insert(bytes.end(), it->second.first.begin(), it->second.first.end());
    }
    std::ofstream(dir / index, std::ios::binary)
        .write(reinterpret_cast<const char*>(idx.data()), static_cast<std::streamsize>(idx.size()));
    std::ofstream(dir / data, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Writes the arts into the directory and opens the data files.
inline void WriteArts(const std::filesystem::path& dir) {
    std::map<uint32_t, std::pair<std::vector<uint8_t>, uint32_t>> gumps, art;
    auto gump = [&](uint32_t id, Picture p) {
        gumps[id] = {GumpImage(p),
                     static_cast<uint32_t>(p.width) << 16 | static_cast<uint32_t>(p.height)};
    };
    gump(9, {140, 200, 0x2108});
    gump(60, {160, 150, 0x2508});
    gump(80, {40, 30, 0x1111});
    gump(2330, {200, 160, 0x0421});
    gump(13700 - 11369, {12, 12, 0x4210});
    gump(69, {8, 10, 0x7C00});
    gump(70, {8, 10, 0x03E0});
    for (uint32_t id : {227u, 225u, 236u}) {
        gump(id, {20, 16, 0x1234});
    }
    gump(2710, {8, 8, 0x2710});
    gump(2711, {8, 8, 0x2711});
    // Large tiles, so that a frame is a few pieces.
    gump(9274, {128, 128, 0x1274});
    gump(9204, {128, 20, 0x1204});
    gump(9203, {4, 128, 0x1203});
    for (auto [graphic, p] :
         {std::pair{kCoin, Picture{10, 8, 0x4210}}, std::pair{kBarrel, Picture{14, 18, 0x2000}},
          std::pair{kBagGraphic, Picture{16, 16, 0x3000}}}) {
        art[0x4000u + graphic] = {StaticImage(p), 0};
    }
    WriteIndexed(dir, "gumpidx.mul", "gumpart.mul", gumps);
    WriteIndexed(dir, "artidx.mul", "art.mul", art);
    // The other files the data set must have, empty.
    for (const char* name : {"map0.mul", "staidx0.mul", "statics0.mul", "anim.idx", "anim.mul",
                             "soundidx.mul", "sound.mul", "texidx.mul", "texmaps.mul", "multi.idx",
                             "multi.mul", "skills.idx", "skills.mul"}) {
        std::ofstream(dir / name, std::ios::binary);
    }
    OpenDataFiles();
}

}  // namespace containerfuzz
