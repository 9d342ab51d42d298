// Using an object from the world view: what a double click, a macro or a window's double click
// asks of the object.
#include <vector>

#include "gump/core/cursor.h"
#include "net/transport/packet_builders.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/view/criminal_warning.h"
#include "world/view/world_view_gump.h"

namespace {

// ORed into the player's own serial only: 0x00000123 goes out as 0x80000123.
constexpr uint32_t kOwnPaperdollBit = 0x80000000;

void SendUse(uint32_t serial) {
    uint8_t buffer[5];
    SendWorldPacket(BuildUsePacket(buffer, serial));
}

}  // namespace

void CWorldViewGump::UseObject(CItem* object) {
    // The null test comes first because the next one reads the object. While a target cursor is
    // up, nothing is sent.
    if (!object || !object->HasSerial() || IsTargeting()) {
        return;
    }
    if (object == g_Player) {
        // Mounted, the plain serial is sent, so the request is a use of the player itself and not
        // a paperdoll request.
        SendUse(g_Player->IsMounted() ? object->serial : object->serial | kOwnPaperdollBit);
        return;
    }
    if (object->IsMobile()) {
        auto* mobile = static_cast<CMobile*>(object);
        // Without a player, or in peace, a mobile is used; in war mode it is attacked. If a
        // warning is needed, no packet leaves here and the warning gets the serial.
        if (!g_Player || g_Player->warMode == 0) {
            SendUse(mobile->serial);
        } else if (NeedsAttackWarning(mobile)) {
            ShowAttackWarning(mobile->serial);
        } else {
            uint8_t buffer[5];
            SendWorldPacket(BuildAttackPacket(buffer, mobile->serial));
        }
        return;
    }
    if (!object->IsCorpse()) {
        ::UseObject(object);
        return;
    }
    // Every corpse lying on the same spot opens.
    const int16_t cx = object->x, cy = object->y, cz = object->z;
    // Serials are gathered before the first use, so nothing a use does to the world list can
    // disturb this walk.
    std::vector<uint32_t> corpses;
    for (CItem* o = GetWorldObjectList(); o; o = o->nextDynamic) {
        // A corpse inside a container is left out, and z must match exactly.
        if (o->IsCorpse() && !o->container && o->x == cx && o->y == cy && o->z == cz) {
            corpses.push_back(o->serial);
        }
    }
    for (uint32_t serial : corpses) {
        ::UseObject(FindObjectBySerial(serial));
    }
}
