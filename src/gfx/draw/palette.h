// The 256-colour palette of "palette.mul" and the grey table that maps every 5-5-5 colour to its
// grey equivalent (land art of the dead and of tiles beyond the update range).
#pragma once

#include <cstdint>
#include <span>

inline constexpr size_t kPaletteBytes = 768;

// Reads "palette.mul" through the file manager (a missing file leaves the palette black), then
// the step frames of "animinfo.mul", as the start-up order expects of it.
void LoadPalette();
// Takes the palette bytes (fewer than 768 leave the rest black) and builds the grey table.
// Palette mode (8-bit desktops) never applies on this platform, so no system palette is made.
void LoadPaletteFrom(std::span<const uint8_t> bytes);
void FreePalette();

std::span<const uint8_t, kPaletteBytes> GetPaletteBytes();
bool IsPaletteMode();
// 32768 entries indexed by a 15-bit colour.
const uint16_t* GreyTable();
