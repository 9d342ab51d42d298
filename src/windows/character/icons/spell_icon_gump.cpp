/*
 * Uses the spell id to find the art, tooltip, hue mark and cast request. The size is taken once,
 * while Redraw reads the art and state again.
 */
#include "windows/character/icons/spell_icon_gump.h"

#include "gfx/draw/gump_art.h"
#include "world/actions/spells.h"

CSpellIconGump::CSpellIconGump(int32_t px, int32_t py, int32_t spell)
    : CIconGump(px, py), id(spell) {
    debugName = "spellicon gump";
    if (const int32_t name = GetSpellNameClilocId(spell); name != 0) {
        toolTipId = name;
    }
    GetGumpSize(static_cast<uint32_t>(GetSpellIconId(spell)), width, height);
    AllocateFrame(0, width, height);
    Redraw();
}

void CSpellIconGump::Redraw() {
    // Any state other than 0 marks the icon.
    DrawPicture(GetSpellIconId(id), GetSpellIconState(id) != 0);
}

void CSpellIconGump::Activate(int32_t, int32_t) {
    SendCastSpell(id, 0, true);
}
