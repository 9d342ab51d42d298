// The skill table: the 55 skill names and flags from the skills files, their display order by
// name, and the player's own named groups of skills (stored per character in skillgrp.mul).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr size_t kSkillNameCount = 55;
inline constexpr size_t kSkillNameUnits = 80;
inline constexpr int32_t kMaxSkillGroups = 12;
inline constexpr size_t kSkillGroupNameBytes = 17;

// Skill flag bits: the skill can be used (a use button, and it drags out as an icon); its row
// in the skills window is wider for mouse hits.
inline constexpr uint8_t kSkillUsable = 0x01;
inline constexpr uint8_t kSkillWideRow = 0x02;

extern char16_t SkillNameTable[kSkillNameCount][kSkillNameUnits];

// The player's arrangement of the skills into named groups. Group -1 is the unnamed group shown
// before group 0; group 0 is always "Miscellaneous".
struct SkillGroups {
    int32_t count = 1;
    std::array<std::array<char, kSkillGroupNameBytes>, kMaxSkillGroups> names{};
    std::array<int32_t, kSkillNameCount> groupOfSkill{};
};

struct SkillTable {
    int32_t count = 0;  // names loaded
    std::array<uint8_t, kSkillNameCount> flags{};
    std::array<uint8_t, kSkillNameCount> displayOrder{};
    // The change of each skill since it was last told, in tenths of a percent.
    std::array<int32_t, kSkillNameCount> accumulated{};
    SkillGroups groups;
};

// One group, "Miscellaneous", holding every skill.
void ResetSkillGroupsTo(SkillGroups& groups);

SkillTable& GetSkillTable();
// Empties the names, flags, order and added-up changes and puts back the single default group
// (logout, tests).
void ResetSkillTable();

// The skill number shown at a place (0..54) of the skill windows' display order. Places at and
// past the skill count show their own number, so every skill is named once.
int32_t SkillDisplayOrder(int32_t position);

// Loads the skill names and flags from the skills files and sorts the display order.
void LoadSkillNames();
// The same from the bytes of an index file and its data file.
void LoadSkillNamesFrom(std::span<const uint8_t> index, std::span<const uint8_t> data);

// Puts back the single default group, then reads the character's skill groups file.
void LoadSkillGroups();
// Writes the skill groups to the character's skill groups file (8-bit form).
void SaveSkillGroups();
