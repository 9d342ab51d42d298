// The skill names shown by the skill windows, in skill order.
#pragma once

#include <cstddef>

inline constexpr size_t kSkillNameCount = 55;
inline constexpr size_t kSkillNameUnits = 80;

extern char16_t SkillNameTable[kSkillNameCount][kSkillNameUnits];

// Loads the skill names and flags from the skills files.
void LoadSkillNames();

// Fills the default skill groups and reads the skill groups file.
void LoadSkillGroups();
