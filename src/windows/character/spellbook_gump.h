// The spellbook window: the pages of a spellbook item with the spells it holds.
#pragma once

#include "gump/core/gump.h"

class CSpellbookGump : public CGump {
public:
    // Registers itself as the book's container window.
    CSpellbookGump(int32_t x, int32_t y, CItem* book);
    bool IsSpellbookGump() const override { return true; }
    bool AcceptsDrop() const override { return true; }
    // Draws the open pages again from the book's contents.
    void RenderPages();
};
