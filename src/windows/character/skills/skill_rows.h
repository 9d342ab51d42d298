// The rows of the skills window as a plain list: the skills of the unnamed group -1 first, then
// each group's header followed, while the group is open, by its skills in display order. Skills
// the shard does not offer are left out, and a group number outside the groups counts as 0.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "windows/character/skills/skill_names.h"

struct SkillRow {
    bool header = false;
    // The group number of a header; the display position of a skill.
    int32_t index = 0;
    bool operator==(const SkillRow&) const = default;
};

using SkillGroupFlags = std::array<int32_t, kMaxSkillGroups>;

// Which skills a list shows: skills 49 to 51 and 52 to 53 only with their login flags.
struct SkillListing {
    bool extraSkills = false;   // 49, 50, 51
    bool newestSkills = false;  // 52, 53
    bool Listed(int32_t skill) const;
};

// The group a skill shows under: its group, or 0 when that number names no group.
int32_t ShownGroupOf(const SkillGroups& groups, int32_t skill);
// Every row in tree order.
std::vector<SkillRow> BuildSkillRows(const SkillGroups& groups, const SkillGroupFlags& expanded,
                                     const SkillListing& listing);
// The number of listed skills in a group.
int32_t ListedSkillsIn(const SkillGroups& groups, int32_t group, const SkillListing& listing);
// The place of a row in the list, or -1.
int32_t FindSkillRow(const std::vector<SkillRow>& rows, const SkillRow& row);
