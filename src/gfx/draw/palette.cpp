/*
 * Holds the raw palette bytes and a grey lookup table, both filled by loading. Until then the grey
 * table is all zero, and freeing clears the palette alone.
 */
#include "gfx/draw/palette.h"

#include <algorithm>
#include <array>

#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "gfx/draw/colour.h"

namespace {

std::array<uint8_t, kPaletteBytes> g_palette{};
std::array<uint16_t, 32768> g_greyTable{};

void BuildGreyTable() {
    g_greyTable[0] = 0;
    for (int c = 1; c < 32768; ++c) {
        // The weights add up to 800, so dividing by 100 and then by 8 keeps the 0..31 range: white
        // gives 24800 / 100 >> 3 = 31, pure red 16616 / 100 >> 3 = 20.
        int level = ((536 * RedField(c) + 104 * GreenField(c) + 160 * BlueField(c)) / 100) >> 3;
        g_greyTable[c] = PackFields(level, level, level);
    }
}

}  // namespace

void LoadPaletteFrom(std::span<const uint8_t> bytes) {
    g_palette.fill(0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), kPaletteBytes), g_palette.begin());
    BuildGreyTable();
}

void LoadPalette() {
    auto bytes = FileManager::ReadWholeFile("palette.mul");
    LoadPaletteFrom(bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>());
    LoadAnimInfo();
}

void FreePalette() {
    g_palette.fill(0);
}

std::span<const uint8_t, kPaletteBytes> GetPaletteBytes() {
    return g_palette;
}
bool IsPaletteMode() {
    return false;
}
const uint16_t* GreyTable() {
    return g_greyTable.data();
}
