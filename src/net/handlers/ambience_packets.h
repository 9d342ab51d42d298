// The ambience packets: sound effects and the ambient sound (0x54), music (0x6D), weather
// (0x65), an object's personal light (0x4E) and the game clock (0x5B).
#pragma once

#include <cstdint>
#include <span>

// What a sound packet asks for: the ambient sound (mode 0), or a positioned sound whose id has
// gone through the sound definitions; ids above kLastSoundId are dropped.
struct SoundRequest {
    enum Kind { kNone, kAmbient, kPositioned } kind = kNone;
    uint16_t id = 0;
    uint16_t x = 0, y = 0, z = 0;
};
inline constexpr uint16_t kLastSoundId = 1488;
SoundRequest ReadSoundPacket(std::span<const uint8_t> packet);

// The music word: the id in bits 0-11 (0xFFF for no music, which becomes 0xFFFF), the mode in
// bits 12-15.
void SplitMusicWord(uint16_t word, int32_t& id, int32_t& mode);

// The sequence entry type of a positioned sound.
inline constexpr int32_t kSoundSequenceEntry = 8;

void HandlePlaySoundPacket(std::span<const uint8_t> packet);
void HandlePlayMusicPacket(std::span<const uint8_t> packet);
void HandleWeatherPacket(std::span<const uint8_t> packet);
void HandlePersonalLightPacket(std::span<const uint8_t> packet);
void HandleGameTimePacket(std::span<const uint8_t> packet);
