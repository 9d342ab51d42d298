// CSpellIconGump: a spell's icon dragged out of a spellbook; a double click casts the spell. Its
// picture is hued while the server marks the spell's icon state.
#pragma once

#include "windows/character/icons/icon_gump.h"

class CSpellIconGump : public CIconGump {
public:
    CSpellIconGump(int32_t x, int32_t y, int32_t spell);
    void Redraw();
    void Activate(int32_t x, int32_t y) override;
    bool IsSpellIconGump() const override { return true; }

    int32_t id = 0;
};
