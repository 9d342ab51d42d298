// Arbitrary bytes as the skills pair (skills.idx, skills.mul) and as skillgrp.mul: the names
// load into their 55 slots with a display order naming each skill once, each loaded skill's
// icon is made and drawn, and the groups read into their 12 slots, with every group number in
// range, and write and read back the same.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "gump_fuzz_screen.h"
#include "windows/character/icons/skill_icon_gump.h"
#include "windows/character/skills/skill_groups_file.h"
#include "windows/character/skills/skill_names.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gumpfuzz::InitScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 70000) {
        return 0;
    }
    // The first two bytes cut the rest into the index, the data file and the groups file.
    const std::span<const uint8_t> rest(data + 2, size - 2);
    const size_t a = rest.size() * data[0] / 255, b = a + (rest.size() - a) * data[1] / 255;
    const auto index = rest.subspan(0, a), names = rest.subspan(a, b - a),
               groupsFile = rest.subspan(b);

    LoadSkillNamesFrom(index, names);
    const SkillTable& t = GetSkillTable();
    if (t.count < 0 || t.count > static_cast<int32_t>(kSkillNameCount)) {
        std::abort();
    }
    bool seen[kSkillNameCount] = {};
    for (int32_t p = 0; p < static_cast<int32_t>(kSkillNameCount); ++p) {
        const int32_t n = SkillDisplayOrder(p);
        if (n < 0 || n >= static_cast<int32_t>(kSkillNameCount) || seen[n]) {
            std::abort();
        }
        seen[n] = true;
    }
    for (const auto& name : SkillNameTable) {
        if (name[kSkillNameUnits - 1] != 0) {
            std::abort();
        }
    }

    for (int32_t skill = 0; skill < t.count; ++skill) {
        auto* icon = new CSkillIconGump(skill % 7 * 80, skill / 7 * 30, skill);
        icon->Link(nullptr);
    }
    gumpfuzz::DrawFrame();
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }

    SkillGroups groups;
    ResetSkillGroupsTo(groups);
    ReadSkillGroups(groupsFile, groups);
    if (groups.count < 1 || groups.count > kMaxSkillGroups) {
        std::abort();
    }
    for (int32_t g : groups.groupOfSkill) {
        if (g < -1 || g >= groups.count) {
            std::abort();
        }
    }
    SkillGroups again;
    ResetSkillGroupsTo(again);
    if (!ReadSkillGroups(WriteSkillGroups(groups), again) || again.count != groups.count ||
        again.groupOfSkill != groups.groupOfSkill) {
        std::abort();
    }
    for (int32_t g = 0; g < groups.count; ++g) {
        if (std::string_view(again.names[g].data()) != std::string_view(groups.names[g].data())) {
            std::abort();
        }
    }
    ResetSkillTable();
    return 0;
}
