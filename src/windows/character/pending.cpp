// Least forms of the character windows' services whose own Parts are not built yet.
#include "windows/character/item_props.h"
#include "windows/character/skill_names.h"

char16_t SkillNameTable[kSkillNameCount][kSkillNameUnits];

namespace {
int32_t g_itemPropsMode = 2;
}  // namespace

// No property display exists yet: the mode is only remembered.
void ItemProps::SetMode(int32_t mode, bool) {
    g_itemPropsMode = (mode < 0 || mode > 3) ? 0 : mode;
}

int32_t ItemProps::GetMode() {
    return g_itemPropsMode;
}

// The skill groups file is not read yet.
void LoadSkillGroups() {}

// The skills files are not read yet.
void LoadSkillNames() {}
