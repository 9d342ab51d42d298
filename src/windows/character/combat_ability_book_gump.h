// The combat ability book.
#pragma once

#include "gump/core/gump.h"

class CCombatAbilityBookGump : public CGump {
public:
    // Links itself at the top level.
    CCombatAbilityBookGump(int32_t x, int32_t y);
    bool IsCombatAbilityBookGump() const override { return true; }
};
