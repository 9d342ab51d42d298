// The Unicode fonts the fuzz targets that lay out and draw text run on: solid glyphs for the
// printable ASCII units (2 wide in slot 2, else 5) and four CJK units, written to a temporary
// data directory the file manager is started on, then loaded.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/data/file_manager.h"
#include "gfx/text/unicode_font.h"

namespace fuzzfont {

inline std::vector<uint8_t> SolidFont(int width) {
    std::vector<uint8_t> bytes(65536 * 4, 0);
    auto add = [&](char16_t unit, int w, int h) {
        uint32_t offset = static_cast<uint32_t>(bytes.size());
        std::memcpy(bytes.data() + size_t{unit} * 4, &offset, 4);
        bytes.insert(bytes.end(), {0, 3, static_cast<uint8_t>(w), static_cast<uint8_t>(h)});
        bytes.insert(bytes.end(), static_cast<size_t>(h) * ((w + 7) / 8), 0xFF);
    };
    for (char16_t u = 0x21; u < 0x7F; ++u) {
        add(u, width, 7);
    }
    for (char16_t u : {0x6F22, 0x5B57, 0x3001, 0x3002}) {
        add(u, 11, 11);
    }
    return bytes;
}

// The data directory with the fonts; the caller may add files before the fonts load.
inline std::filesystem::path StartWithFonts(const char* name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      (std::string(name) + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    for (int slot = 0; slot < 3; ++slot) {
        std::string file = slot == 0 ? "unifont.mul" : "unifont" + std::to_string(slot) + ".mul";
        std::vector<uint8_t> font = SolidFont(slot == 2 ? 2 : 5);
        std::ofstream(dir / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(font.data()),
                   static_cast<std::streamsize>(font.size()));
    }
    std::string base = dir.string();
    const char* argv[] = {"qm", "-r", base.c_str()};
    FileManager::Init(3, argv);
    LoadUnicodeFonts();
    SetSpaceWidth(3);
    return dir;
}

}  // namespace fuzzfont
