/*
 * Looks its slot up again at each redraw and double click, so a weapon change shows only once
 * Redraw runs.
 */
#include "windows/character/icons/ability_icon_gump.h"

#include "gfx/draw/gump_art.h"
#include "world/actions/weapon_abilities.h"

CAbilityIconGump::CAbilityIconGump(int32_t px, int32_t py, int32_t which)
    : CIconGump(px, py), id(which) {
    debugName = "abilityicon gump";
    // The frame is sized once, from the icon of ability 1, whichever ability is drawn into it
    // later.
    GetGumpSize(static_cast<uint32_t>(GetAbilityIconId(1)), width, height);
    AllocateFrame(0, width, height);
    Redraw();
}

int32_t CAbilityIconGump::Ability() const {
    return id == 2 ? GetSecondaryAbility() : GetPrimaryAbility();
}

void CAbilityIconGump::Redraw() {
    const int32_t ability = Ability();
    if (const uint32_t name = GetAbilityClilocId(ability); name != 0) {
        toolTipId = static_cast<int32_t>(name);
    }
    // Ability 0 is never marked, even if the armed ability is 0 too.
    DrawPicture(GetAbilityIconId(ability), ability != 0 && GetArmedAbility() == ability);
}

void CAbilityIconGump::Activate(int32_t, int32_t) {
    SelectAbility(Ability());
}
