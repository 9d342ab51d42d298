// The radar's colour steps: the white fix-up of the colour table, per-mille shading with its
// channel cap, the light level and lighting, and the tree canopy shapes.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// White marks the player: a white table entry shows as this light grey (243, 243, 243).
inline constexpr uint16_t kRadarGrey = (30 << 10) | (30 << 5) | 30;
// The radar's colour table: land ids 0..16383, then item graphic n at 16384 + n.
inline constexpr size_t kRadarColourCount = 65536;
inline constexpr uint32_t kRadarItemBase = 16384;

// A table colour as the radar shows it (5-5-5, bit 15 dropped).
uint16_t FixRadarColour(uint16_t colour);
// Each 5-bit channel times factor / 1000; a brightening factor is first lowered so that no
// channel passes 31.
uint16_t ScaleRadarColour(uint16_t colour, int32_t factor);
// The darkness the radar is drawn at: overall light less the personal light, 0 when negative or
// when the player is dead.
int32_t RadarLightLevel(int32_t overall, int32_t personal, bool dead);
// A 5-5-5 colour darkened to the level, in the display's format (bit 15 set in 5-5-5 mode).
uint16_t LightRadarColour(uint16_t colour, int32_t level, bool use565);
// The same with the level's tables looked up once, for a whole rebuild.
class RadarLighting {
public:
    RadarLighting(int32_t level, bool use565);
    uint16_t Apply(uint16_t colour) const;

private:
    const int32_t* channel_[3];
    bool use565_;
};
// The land shading factor of a slope class and steepness (1000 for flat land).
int32_t SlopeShadeFactor(int32_t slopeClass, int32_t steepness);
// Graphics drawn brighter than their table colour.
bool IsBrightenedRadarGraphic(uint32_t graphic);

struct CanopyCell {
    int8_t dx;
    int8_t dy;
};
// The 17 cells of canopy shape 0..2, in drawing order.
std::span<const CanopyCell, 17> CanopyShape(int32_t shape);

// The colour table from the bytes of "radarcol.mul": little-endian u16 values; entries past a
// short file stay 0.
void ReadRadarColours(std::span<const uint8_t> bytes, std::span<uint16_t, kRadarColourCount> out);
