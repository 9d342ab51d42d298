/*
 * Decodes short server packets and passes their values to the movement, target list, gump and
 * drawing code. The handlers that take fields read them all first and test the reader before
 * acting, so a truncated packet changes nothing; the update range alone answers a short packet
 * with a default. The one piece of state kept here is the current combatant's serial, written by
 * both its packet handler and its setter.
 */
#include "net/handlers/small_packets.h"

#include <vector>

#include "app/data/byte_reader.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "gump/desktop/pointer_gump.h"
#include "net/handlers/packet_fields.h"
#include "windows/world/overlays/damage_numbers_gump.h"
#include "windows/world/party/party_gump.h"
#include "world/movement/walking.h"
#include "world/objects/mobile.h"
#include "world/objects/update_range.h"
#include "world/view/target_lists.h"
#include "world/view/target_markers.h"

namespace {

constexpr int32_t kDefaultRange = 18;
constexpr int32_t kMobileCategory = 4;

uint32_t g_combatant = 0;

}  // namespace

uint32_t GetCurrentCombatantSerial() {
    return g_combatant;
}

// Stores the serial and nothing more: unlike the packet handler, it neither redraws the two
// objects nor opens the combatant gump.
void SetCurrentCombatantSerial(uint32_t serial) {
    g_combatant = serial;
}

void HandleDamagePacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    const uint16_t amount = r.U16BE();
    if (r.Ok()) {
        ShowDamageNumber(serial, amount);
    }
}

void HandleMovePlayerPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint8_t direction = r.U8();
    if (r.Ok()) {
        ServerMovePlayer(direction);
    }
}

void HandleCurrentCombatantPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    if (!r.Ok()) {
        return;
    }
    // The old serial is saved before it is overwritten, because the previous object has to be
    // redrawn too. The new one is stored before either redraw is asked for.
    const uint32_t old = g_combatant;
    g_combatant = serial;
    if (CItem* previous = FindObjectBySerial(old)) {
        InvalidateDrawObject(previous);
    }
    // Serial 0 means no combatant: the previous object has been invalidated by now and no gump
    // opens.
    if (serial == 0) {
        return;
    }
    if (CItem* object = FindObjectBySerial(serial)) {
        InvalidateDrawObject(object);
        OpenCombatantGump(object);
    }
}

void HandleDeathAnimationPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    const uint32_t corpse = r.U32BE();
    const uint32_t flag = r.U32BE();
    if (!r.Ok()) {
        return;
    }
    CItem* object = FindObjectBySerial(serial);
    if (!object || !object->IsMobile()) {
        return;
    }
    auto* mobile = static_cast<CMobile*>(object);
    // The flag is turned round: 0 on the wire passes 1, anything else passes 0.
    mobile->PlayDeathAnimation(corpse, flag == 0 ? 1 : 0);
    // A party member's status gump stays open after the death; any other mobile's is deleted.
    if (CGump* status = FindGumpForOwner(mobile, false, false, GetTopLevelGumps(), true);
        status && !CPartyTable::IsMember(serial)) {
        delete status;
    }
    if (TargetLists::GetCurrentSerial() == serial) {
        TargetLists::ClearCurrent();
    }
    for (int32_t category : {0, 1, 2, kMobileCategory}) {
        TargetLists::Remove(serial, category);
    }
}

void HandlePointerArrowPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint8_t mode = r.U8();
    const uint16_t x = r.U16BE();
    const uint16_t y = r.U16BE();
    if (r.Ok()) {
        ShowPointerGump(x, y, mode);
    }
}

void HandleIgnoredTwoWordPacket(std::span<const uint8_t>) {}

void HandleIgnoredByteWordPacket(std::span<const uint8_t>) {}

void HandleUpdateRangePacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint8_t range = r.U8();
    // A packet too short to hold the range sets 18 instead of being dropped.
    SetUpdateRangeFromServer(r.Ok() ? range : kDefaultRange, 1);
}

void HandleMobileSerialListPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    // Read only to move past the field; its value is not used.
    r.U32BE();
    const uint8_t count = r.U8();
    std::vector<uint32_t> serials;
    // Stops at the first failed read. With a count of 5 and 12 bytes left, the fourth read fails
    // and the check below discards the whole list, so the hostiles are never half replaced.
    for (uint8_t i = 0; i < count && r.Ok(); ++i) {
        serials.push_back(r.U32BE());
    }
    if (!r.Ok()) {
        return;
    }
    TargetLists::SetHostileSerials(serials);
    TargetLists::SyncHostiles();
}
