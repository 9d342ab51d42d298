/*
 * Flattens the skill groups into the list of rows the window shows. Each skill passes two tests,
 * whether it is listed at all and which group it shows under, and both the row builder and the
 * per-group count use the same two. Skill rows carry a display position, not a skill number, so a
 * reader has to go through SkillDisplayOrder to get the skill.
 */
#include "windows/character/skills/skill_rows.h"

#include <algorithm>

// The flagged numbers are decided before the general range test, which would otherwise let them
// through; 54 needs no flag.
bool SkillListing::Listed(int32_t skill) const {
    if (skill >= 49 && skill <= 51) {
        return extraSkills;
    }
    if (skill == 52 || skill == 53) {
        return newestSkills;
    }
    return skill >= 0 && skill < static_cast<int32_t>(kSkillNameCount);
}

int32_t ShownGroupOf(const SkillGroups& groups, int32_t skill) {
    if (skill < 0 || skill >= static_cast<int32_t>(kSkillNameCount)) {
        return 0;
    }
    const int32_t group = groups.groupOfSkill[static_cast<size_t>(skill)];
    // With 3 groups, a stored 5 or -2 shows under group 0, while -1 stays the unnamed group.
    return group < -1 || group >= groups.count ? 0 : group;
}

namespace {

void AddSkillsOf(std::vector<SkillRow>& rows, const SkillGroups& groups, int32_t group,
                 const SkillListing& listing) {
    for (int32_t position = 0; position < static_cast<int32_t>(kSkillNameCount); ++position) {
        const int32_t skill = SkillDisplayOrder(position);
        if (listing.Listed(skill) && ShownGroupOf(groups, skill) == group) {
            rows.push_back({false, position});
        }
    }
}

}  // namespace

std::vector<SkillRow> BuildSkillRows(const SkillGroups& groups, const SkillGroupFlags& expanded,
                                     const SkillListing& listing) {
    std::vector<SkillRow> rows;
    AddSkillsOf(rows, groups, -1, listing);
    // The clamp keeps the group number inside the expanded flags, which have kMaxSkillGroups
    // entries.
    const int32_t count = std::clamp(groups.count, 0, kMaxSkillGroups);
    for (int32_t group = 0; group < count; ++group) {
        rows.push_back({true, group});
        if (expanded[static_cast<size_t>(group)]) {
            AddSkillsOf(rows, groups, group, listing);
        }
    }
    return rows;
}

// Counts by membership alone, so a closed group gives the same number as an open one.
int32_t ListedSkillsIn(const SkillGroups& groups, int32_t group, const SkillListing& listing) {
    int32_t n = 0;
    for (int32_t skill = 0; skill < static_cast<int32_t>(kSkillNameCount); ++skill) {
        n += listing.Listed(skill) && ShownGroupOf(groups, skill) == group ? 1 : 0;
    }
    return n;
}

int32_t FindSkillRow(const std::vector<SkillRow>& rows, const SkillRow& row) {
    const auto it = std::find(rows.begin(), rows.end(), row);
    return it == rows.end() ? -1 : static_cast<int32_t>(it - rows.begin());
}
