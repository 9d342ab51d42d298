// CAbilityIconGump: the primary (1) or secondary (2) ability of the equipped weapon; a double
// click arms it or, when armed, disarms it. The picture follows the weapon and is hued while the
// ability is armed.
#pragma once

#include "windows/character/icons/icon_gump.h"

class CAbilityIconGump : public CIconGump {
public:
    CAbilityIconGump(int32_t x, int32_t y, int32_t which);
    void Redraw();
    void Activate(int32_t x, int32_t y) override;
    bool IsAbilityIconGump() const override { return true; }

    int32_t id = 1;

private:
    int32_t Ability() const;
};
