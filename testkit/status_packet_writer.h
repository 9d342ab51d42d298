// Writers for the status, combat and light packets the server sends: 0x2D mobile attributes,
// 0xA1/0xA2/0xA3 hits, mana and stamina, 0x2F fight, 0x2C death screen and 0x4F overall light.
// Fixed lengths, multi-byte fields in network order, as the protocol lays them out.
#pragma once

#include <cstdint>
#include <vector>

namespace testkit {

struct MobileAttributes {
    uint32_t serial = 0;
    uint16_t maxHits = 0, hits = 0;
    uint16_t maxMana = 0, mana = 0;
    uint16_t maxStamina = 0, stamina = 0;
};

// 17 bytes: serial, then the maximum and current value of hits, mana and stamina.
std::vector<uint8_t> WriteMobileAttributesPacket(const MobileAttributes& a);
// 9 bytes each: serial, maximum, current.
std::vector<uint8_t> WriteHitsPacket(uint32_t serial, uint16_t maximum, uint16_t current);
std::vector<uint8_t> WriteManaPacket(uint32_t serial, uint16_t maximum, uint16_t current);
std::vector<uint8_t> WriteStaminaPacket(uint32_t serial, uint16_t maximum, uint16_t current);
// 10 bytes: a flag byte, the attacker and the defender.
std::vector<uint8_t> WriteFightPacket(uint32_t attacker, uint32_t defender, uint8_t flag = 0);
// 2 bytes each.
std::vector<uint8_t> WriteDeathScreenPacket(uint8_t action);
std::vector<uint8_t> WriteOverallLightPacket(uint8_t level);

}  // namespace testkit
