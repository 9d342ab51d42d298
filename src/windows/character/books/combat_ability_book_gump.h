// CCombatAbilityBookGump: the book of the 29 weapon abilities: index spreads of 13 with the icons
// of the equipped weapon's primary and secondary abilities, which a double click arms and a drag
// takes out as ability icons, then one spread an ability with the weapons that have it.
#pragma once

#include <cstdint>

#include "windows/character/books/paged_book_gump.h"

inline constexpr int32_t kAbilityBookArt = 11010;

class CCombatAbilityBookGump : public CPagedBookGump {
public:
    // Centred for x = -1; links itself at the top level.
    CCombatAbilityBookGump(int32_t x, int32_t y);
    bool IsCombatAbilityBookGump() const override { return true; }
    void OnHover() override;

    void LayoutPages() override;
    void OnSingleClick(int32_t px, int32_t py) override;

    // The ability of the index entry under a point (1..29), or 0.
    int32_t IndexEntryAt(int32_t px, int32_t py) const;
    // 1 over the primary ability's icon of an index spread, 2 over the secondary one, else 0.
    int32_t AbilityIconAt(int32_t px, int32_t py) const;

    int32_t indexPageCount = 6;
    int32_t leftEntries = 9;
    int32_t rightEntries = 4;
    int32_t pressedIcon = 0;

protected:
    void PressItemAt(int32_t px, int32_t py) override { pressedIcon = AbilityIconAt(px, py); }
    bool HasPressed() const override { return pressedIcon != 0; }
    void DragOutPressed(int32_t screenX, int32_t screenY) override;
    void ClearPressed() override { pressedIcon = 0; }
    void OnDoubleClickInside(int32_t px, int32_t py) override;

private:
    void DrawIndexSpread();
    void DrawAbilitySpread(int32_t ability);
};
