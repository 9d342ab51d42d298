/*
 * Walks the top-level gumps in list order and checks IsStatusGump before anything else, which is
 * what makes the downcast of the match valid.
 */
#include "gump/core/gump_system.h"
#include "windows/character/bars/status_gump.h"
#include "world/objects/item.h"

CStatusGump* CStatusGump::FindBySerial(uint32_t serial) {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsStatusGump() &&
            (g->ownerSerial == serial || (g->owner && g->owner->serial == serial))) {
            return static_cast<CStatusGump*>(g);
        }
    }
    return nullptr;
}
