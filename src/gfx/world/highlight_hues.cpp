// Which mobiles and items drawing highlights, and the hues that mark mobiles for staff.
#include "chat/help/help_queue.h"
#include "gfx/world/item_drawing.h"
#include "gump/core/cursor.h"
#include "net/handlers/small_packets.h"
#include "net/login/shard_connections.h"
#include "net/login/shard_entry.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/view/world_view_gump.h"

namespace {

constexpr int32_t kMarkedHue = 8;
constexpr int32_t kMarkedCustomerHue = 368;
constexpr int32_t kCustomerHue = 53;

const CWorldViewGump* WorldView() {
    return static_cast<const CWorldViewGump*>(GetWorldViewGump());
}

// The mobile whose status bar is under the mouse.
bool UnderStatusBar(uint32_t serial) {
    // Serial 0 stands for no highlight, so it is ruled out before the comparison.
    return g_Player && g_Player->highlightedSerial != 0 && g_Player->highlightedSerial == serial;
}

}  // namespace

bool IsHighlightedMobile(const CMobile* mobile) {
    if (!mobile)
        return false;
    const uint32_t serial = mobile->serial;
    const CWorldViewGump* view = WorldView();
    // The mobile under the pointer counts only while a target is being picked or the player is in
    // war mode; the current combatant and the status bar highlight count at other times too.
    const bool pointing = IsTargeting() || (g_Player && g_Player->warMode != 0);
    if (pointing && view && view->highlightedSerial != 0 && view->highlightedSerial == serial)
        return true;
    const uint32_t combatant = GetCurrentCombatantSerial();
    return (combatant != 0 && combatant == serial) || UnderStatusBar(serial);
}

// Returns -1 for no mark. A mobile in the shard's marked objects gets 8, the help queue customer
// 53, and one that is both 368. The incoming hue takes part in the last choice: a customer passed
// in with hue 8 also gets 368 without being in the marked set.
int32_t StaffMarkHue(const CMobile* mobile, int32_t hue) {
    if (!mobile)
        return -1;
    int32_t marked = -1;
    if (const CShardEntry* shard = GetCurrentShardEntry())
        if (shard->markedObjects.contains(mobile->serial))
            hue = marked = kMarkedHue;
    if (HelpQueueCustomerSerial != 0 && HelpQueueCustomerSerial == mobile->serial)
        marked = hue == kMarkedHue ? kMarkedCustomerHue : kCustomerHue;
    return marked;
}

bool IsHighlightedItem(const CItem* item) {
    // DrawItem passes null for statics and previews, which are therefore not highlighted.
    if (!item)
        return false;
    const CWorldViewGump* view = WorldView();
    if (view && view->outlinedSerial != 0 && view->outlinedSerial == item->serial)
        return true;
    return UnderStatusBar(item->serial);
}
