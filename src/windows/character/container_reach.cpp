// After each step: the bank window closes, and so does every container window whose container
// the player can no longer reach.
#include "gump/core/gump_system.h"
#include "windows/character/container_gump.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"

namespace {

constexpr int32_t kBankLayer = 29;

}  // namespace

void CloseOutOfReachContainers() {
    const CItem* bank = g_Player ? g_Player->layers[kBankLayer] : nullptr;
    GumpListCursor cursor;
    for (CGump* g = GetTopLevelGumps(); g; g = cursor.next) {
        cursor.next = g->nextSibling;
        if (!g->IsContainerGump() || !g->owner)
            continue;
        if ((bank && g->owner == bank) || !IsWithinReach(g->owner))
            delete g;
    }
}
