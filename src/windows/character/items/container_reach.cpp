// After each step: the bank window closes, and so does every container window whose container
// the player can no longer reach. A player update closes the bank window alone.
#include "gump/core/gump_system.h"
#include "windows/character/items/container_gump.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"

namespace {

constexpr int32_t kBankLayer = 29;

// Closes the container windows of the player's bank and, with `outOfReach`, those whose
// container lies out of reach.
void CloseContainerWindows(bool outOfReach) {
    const CItem* bank = g_Player ? g_Player->layers[kBankLayer] : nullptr;
    GumpListCursor cursor;
    for (CGump* g = GetTopLevelGumps(); g; g = cursor.next) {
        cursor.next = g->nextSibling;
        if (!g->IsContainerGump() || !g->owner)
            continue;
        if ((bank && g->owner == bank) || (outOfReach && !IsWithinReach(g->owner)))
            delete g;
    }
}

}  // namespace

void CloseOutOfReachContainers() {
    CloseContainerWindows(true);
}

void CloseBankWindow() {
    CloseContainerWindows(false);
}
