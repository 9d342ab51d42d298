// The hue table of "hues.mul": 3000 records of 32 colours that recolour grey art by brightness,
// the nearest-hue search, and the notoriety hues with their pending colours from the settings.
#pragma once

#include <cstdint>
#include <span>

inline constexpr int kHueCount = 3000;
inline constexpr int kHueGroupSize = 8;
inline constexpr size_t kHueRecordBytes = 88;
inline constexpr size_t kHueGroupBytes = 4 + kHueGroupSize * kHueRecordBytes;

struct HueEntry {
    uint16_t colours[32];  // 5-5-5, brightness 0 (darkest) to 31; never 0 after loading
    uint16_t tableStart;
    uint16_t tableEnd;  // the colour the nearest-hue search compares
    char name[20];      // not necessarily terminated
};

namespace hues_detail {
extern HueEntry g_hues[kHueCount];
}

// Record index (hue number - 1); an index outside the table reads record 0.
inline const HueEntry& GetHueEntry(int32_t index) {
    return hues_detail::g_hues[static_cast<uint32_t>(index) < kHueCount ? index : 0];
}

// Reads "hues.mul" through the file manager; a missing file leaves every colour 1.
void LoadHues();
// Reads the records from the file bytes and normalises them. Records past the end of a short
// file stay zero (and so become all colour 1); returns false when the file was short.
bool LoadHuesFrom(std::span<const uint8_t> bytes);
// Empties the table and the notoriety state back to their start-up values.
void ResetHues();

// Record index (1..1000) whose table-end colour is nearest to the 5-5-5 colour; 0 for none.
int32_t FindNearestHue(uint16_t colour);

// Grey non-zero source pixels take colours[red field] of the record; other non-zero pixels are
// copied; destination pixels under 0 source pixels are left alone.
void HueRemap16(uint16_t* dst, const uint16_t* src, int count, int32_t recordIndex);

inline constexpr int kNotorietyCount = 9;
// Hue number for a notoriety 0..8 (0 outside).
int32_t GetNotorietyHue(int notoriety);
void SetNotorietyHue(int notoriety, int32_t hue);
// A highlight colour setting kept for conversion: negative is a hue number, positive a colour.
void SetPendingNotorietyColour(int notoriety, int32_t value);
// Turns pending colours into hue numbers (done by loading, and again after the settings).
void ApplyPendingNotorietyColours();
