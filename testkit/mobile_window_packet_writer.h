// Writers for the packets of a mobile's numbers and the player's windows: 0x11 mobile status
// (by version), 0x3A skills (each list type), 0x15 follow, 0x30 attack target, 0x31 followers,
// 0x38 path hint, 0x72 war mode, 0x73, 0xB5, 0x88 paperdoll, 0x8B sign and 0x56 map pins.
// Multi-byte fields in network order, variable packets with their length.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

struct MobileStatus {
    uint32_t serial = 0;
    std::string name;  // written into 30 bytes, cut or padded with zeros
    uint16_t hits = 0, maxHits = 0;
    uint8_t nameChange = 0;
    uint8_t version = 0;
    // Version 1 and later.
    uint8_t sexAndRace = 0;
    uint16_t strength = 0, dexterity = 0, intelligence = 0;
    uint16_t stamina = 0, maxStamina = 0, mana = 0, maxMana = 0;
    uint32_t money = 0;
    uint16_t armour = 0, weight = 0;
    // Version 5 and later.
    uint16_t maxWeight = 0;
    uint8_t race = 0;
    // Version 2 and later.
    uint16_t statCap = 0;
    // Version 3 and later.
    uint8_t followers = 0, maxFollowers = 0;
    // Version 4 and later.
    std::array<uint16_t, 7> extended{};
    uint32_t extendedLong = 0;
};

// The fields the version carries, in packet order.
std::vector<uint8_t> WriteMobileStatusPacket(const MobileStatus& s);

struct SkillEntryFields {
    uint16_t number = 0;  // 0-based for the single updates, 1-based in the lists
    uint16_t value = 0, base = 0;
    uint8_t lock = 0;
    uint16_t cap = 0;  // written where the type carries it
};
// 0xFF (without cap) or 0xDF (with).
std::vector<uint8_t> WriteSkillUpdatePacket(bool withCap, const SkillEntryFields& e);
// A list of the type (0..3 or any other); entries carry a cap for types 1, 2 and 3; the list
// ends with skill number 0 when `terminated`.
std::vector<uint8_t> WriteSkillListPacket(uint8_t type, const std::vector<SkillEntryFields>& e,
                                          bool terminated = true);
struct SkillName {
    uint8_t buttonFlag = 0;
    std::string name;
};
// 0xFE: the count (the names' number unless given) and the names.
std::vector<uint8_t> WriteSkillNamesPacket(const std::vector<SkillName>& names,
                                           std::optional<uint16_t> count = {});

std::vector<uint8_t> WriteFollowPacket(uint32_t follower, uint32_t followed);
std::vector<uint8_t> WriteAttackTargetPacket(uint32_t serial);
// 0x31: an unused u32, the count (the serials' number unless given), {serial, u8} each.
std::vector<uint8_t> WriteFollowersPacket(const std::vector<uint32_t>& serials,
                                          std::optional<uint8_t> count = {});
std::vector<uint8_t> WritePathHintPacket(uint16_t x, uint16_t y, uint16_t z);
std::vector<uint8_t> WriteWarModePacket(uint8_t war, uint8_t first, uint8_t second, uint8_t third);
// 0x73 (2 bytes) and 0xB5 (64 bytes) with their first byte.
std::vector<uint8_t> WritePingReplyPacket(uint8_t id, uint8_t first);
// 66 bytes: serial, the title in 60 bytes and the flags.
std::vector<uint8_t> WritePaperdollPacket(uint32_t serial, std::string_view title, uint8_t flags);
// Variable: serial, sign art and the two texts with their u16 lengths (the texts' own unless
// given).
std::vector<uint8_t> WriteSignPacket(uint32_t serial, uint16_t art, std::string_view first,
                                     std::string_view second,
                                     std::optional<uint16_t> secondLength = {});
// 11 bytes: map serial, action, pin, x, y.
std::vector<uint8_t> WriteMapPinPacket(uint32_t serial, uint8_t action, uint8_t pin, uint16_t x,
                                       uint16_t y);

}  // namespace testkit
