/*
 * Builds worn items, sets their hues, and applies the server's body, hue and flags to the player.
 * The player is changed outside the grid and put back, and status windows are updated last, when
 * the new values are in place.
 */
#include "net/handlers/worn_items.h"

#include "gump/core/gump_system.h"
#include "windows/character/bars/status_gump.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/static_item.h"

void SetWornItemHues(CItem* item, uint16_t hue) {
    item->SetHue(NormalizeHue(hue));
}

CItem* MakeWornItem(uint32_t serial, uint32_t graphic, int32_t increment) {
    // Spellbooks are tested first, so a graphic that passes both tests becomes a spellbook.
    if (IsSpellbookGraphic(graphic)) {
        return new CSpellbookItem(serial, graphic, increment);
    }
    if (IsContainerGraphic(graphic)) {
        return new CContainerItem(serial, graphic, increment);
    }
    return CreateItem(serial, graphic, increment);
}

void UpdatePlayerBody(uint16_t body, uint16_t hue, uint8_t flags, bool withBody) {
    CPlayerMobile* player = g_Player;
    if (!player) {
        return;
    }
    // Saved before SetStatusFlags overwrites them; the comparison below needs the old value.
    const uint8_t oldFlags = player->statusFlags;
    // Only a player found in the grid is put back, so one not placed yet is not inserted by this
    // call.
    const bool inGrid = player->inGrid != 0;
    if (inGrid) {
        player->RemoveFromGrid();
    }
    player->SetStatusFlags(flags);
    if (withBody) {
        player->graphic = body;
        player->displayGraphic = body;
        player->graphicIncrement = 0;
        SetWornItemHues(player, hue);
    }
    if (inGrid) {
        player->InsertIntoGrid();
    }
    // A new body or hue alone updates no status window.
    if (flags == oldFlags) {
        return;
    }
    for (CGump* gump = GetTopLevelGumps(); gump; gump = gump->nextSibling) {
        if (gump->IsStatusGump() && gump->owner == player) {
            static_cast<CStatusGump*>(gump)->UpdateFromStatus(true, true, true, true);
        }
    }
}
