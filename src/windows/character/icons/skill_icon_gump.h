// CSkillIconGump: a skill's name in a small frame, dragged out of the skills window; a double
// click uses the skill.
#pragma once

#include "windows/character/icons/icon_gump.h"

class CSkillIconGump : public CIconGump {
public:
    CSkillIconGump(int32_t x, int32_t y, int32_t skill);
    void Activate(int32_t x, int32_t y) override;
    bool IsSkillIconGump() const override { return true; }

    int32_t id = 0;
};
