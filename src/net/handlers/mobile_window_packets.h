// The packets that keep the player's windows and a mobile's numbers up to date: the mobile
// status 0x11 (hit points, and the full statistics by version), the skills 0x3A, the follow
// notice 0x15, the attack target 0x30, the follower list 0x31, the path hint 0x38, the war mode
// 0x72, the paperdoll 0x88, the sign 0x8B and the map pins 0x56; 0x73 and 0xB5 are read and
// ignored. Fields that reach past their packet drop the packet; counts and lengths are bounded
// by it; skill numbers outside the tables are read and dropped.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// The one status record that every 0x11 fills and that each status window of the object
// copies whole.
struct StatusRecord {
    char name[30] = {};
    uint8_t sexAndRace = 0;
    uint16_t strength = 0, dexterity = 0, intelligence = 0;
    uint16_t hitPoints = 0, maxHitPoints = 0;
    uint16_t stamina = 0, maxStamina = 0, mana = 0, maxMana = 0;
    uint32_t money = 0;
    uint16_t weight = 0, maxWeight = 0, armour = 0, statCap = 0;
    uint8_t followers = 0, maxFollowers = 0;
    // The five values of the packet, then its seventh, then its sixth; and the u32.
    std::array<uint16_t, 7> extended{};
    uint32_t extendedLong = 0;
};

const StatusRecord& GetStatusRecord();
// Empties the record (logout and tests).
void ResetStatusRecord();

inline constexpr int32_t kSkillCount = 55;
inline constexpr uint16_t kDefaultSkillCap = 1000;

// The skill tables the skills window reads, by skill number (0-based), and the names' count
// and button flags (the names go into the skill name table).
struct SkillTables {
    std::array<uint16_t, kSkillCount> value{}, base{}, cap{};
    std::array<uint8_t, kSkillCount> lock{};
    std::array<uint8_t, kSkillCount> buttonFlag{};
    int32_t nameCount = 0;
};

const SkillTables& GetSkillTables();
// The player's lock state of a skill, as the skills window's lock button sets it; numbers
// outside the table are ignored.
void SetPlayerSkillLock(int32_t number, uint8_t lock);
// Empties the tables and the names (logout and tests).
void ResetSkillTables();

void HandleMobileStatusPacket(std::span<const uint8_t> packet);
void HandleSkillsPacket(std::span<const uint8_t> packet);
void HandleFollowPacket(std::span<const uint8_t> packet);
void HandleAttackTargetPacket(std::span<const uint8_t> packet);
void HandleMobileListWithFlagsPacket(std::span<const uint8_t> packet);
void HandlePathfindPacket(std::span<const uint8_t> packet);
void HandleWarModePacket(std::span<const uint8_t> packet);
void HandlePingReplyPacket(std::span<const uint8_t> packet);
void HandleOpenPaperdollPacket(std::span<const uint8_t> packet);
void HandleSignPacket(std::span<const uint8_t> packet);
void HandleMapPlotPacket(std::span<const uint8_t> packet);
