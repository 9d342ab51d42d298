// Writers of the server's effect and ambience packets, from their wire layouts: graphic effects
// (0x70, 0xC0, 0xC7), sequences (0x7B), animations (0x6E), sounds (0x54), music (0x6D), weather
// (0x65), personal light (0x4E) and game time (0x5B). Fields are big-endian.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace testkit {

struct EffectFields {
    uint8_t type = 0;
    uint32_t source = 0;
    uint32_t target = 0;
    uint16_t graphic = 0;
    uint16_t sourceX = 0, sourceY = 0;
    int8_t sourceZ = 0;
    uint16_t targetX = 0, targetY = 0;
    int8_t targetZ = 0;
    std::array<uint8_t, 6> parameters{};
    std::array<uint32_t, 2> words{};
};

// 0x70 (28 bytes), 0xC0 (36, with the words) or 0xC7 (49, with the words and 13 trailing
// bytes).
std::vector<uint8_t> EffectPacket(uint8_t id, const EffectFields& f);
std::vector<uint8_t> SequencePacket(uint8_t value);
std::vector<uint8_t> AnimationPacket(uint32_t serial, uint16_t action, uint16_t frameCount,
                                     uint16_t repeatCount, uint8_t backward, uint8_t repeat,
                                     uint8_t delay);
std::vector<uint8_t> SoundPacket(uint8_t mode, uint16_t id, uint16_t x, uint16_t y, uint16_t z);
std::vector<uint8_t> MusicPacket(uint16_t word);
std::vector<uint8_t> WeatherPacket(uint8_t type, uint8_t count, uint8_t temperature);
std::vector<uint8_t> PersonalLightPacket(uint32_t serial, int8_t level);
std::vector<uint8_t> GameTimePacket(uint8_t hour, uint8_t minute, uint8_t second);

}  // namespace testkit
