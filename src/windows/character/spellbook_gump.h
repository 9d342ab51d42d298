// The spellbook window of a spellbook item: its pages of spells and their icons.
#pragma once

#include "gump/core/gump.h"

class CSpellbookGump : public CGump {
public:
    bool IsSpellbookGump() const override { return true; }
    // Draws the pages again after the book's contents changed.
    void Redraw();
};
