// The skill names shown by the skill windows, in skill order.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t kSkillNameCount = 55;
inline constexpr size_t kSkillNameUnits = 80;

extern char16_t SkillNameTable[kSkillNameCount][kSkillNameUnits];

// The skill number shown at a place (0..54) of the skill windows' display order.
int32_t SkillDisplayOrder(int32_t position);

// Loads the skill names and flags from the skills files.
void LoadSkillNames();

// Fills the default skill groups and reads the skill groups file.
void LoadSkillGroups();
