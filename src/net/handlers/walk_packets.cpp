/*
 * Decodes the answers to walking and lifting and the drag effect, and passes them to the walk
 * queue, the held-item record and the moving effects. Handlers that need fields read them all
 * first and act only if none was missing, so a short packet changes nothing. A refused lift takes
 * the longest path: the item is made again from the held record, then the drag gump goes and the
 * hold ends, and last the player is told why.
 */
#include "net/handlers/walk_packets.h"

#include "gump/drag_gump.h"
#include "net/transport/packet_codec.h"
#include "world/movement/walking.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/speech/system_message.h"
#include "world/view/target_lists.h"

namespace {

// Reads the fields of a fixed packet in turn; a field past the end fails the whole read.
class FieldReader {
public:
    explicit FieldReader(std::span<const uint8_t> packet) : packet_(packet) {}
    uint8_t U8() {
        uint8_t v = 0;
        // The &= makes a failure stick: a later read that succeeds cannot turn Ok() true again, so
        // callers need to test it only once, after their last field.
        ok_ &= PacketReadByte(packet_, cursor_, v);
        return v;
    }
    uint16_t U16() {
        uint16_t v = 0;
        ok_ &= PacketReadShort(packet_, cursor_, v);
        return v;
    }
    uint32_t U32() {
        uint32_t v = 0;
        ok_ &= PacketReadLong(packet_, cursor_, v);
        return v;
    }
    bool Ok() const { return ok_; }

private:
    std::span<const uint8_t> packet_;
    uint32_t cursor_ = 0;
    bool ok_ = true;
};

// Gives null for serial 0, for an unknown serial and for an object that is no mobile; the cast is
// valid only after the IsMobile test.
CMobile* MobileBySerial(uint32_t serial) {
    if (serial == 0)
        return nullptr;
    CItem* o = FindObjectBySerial(serial);
    return o && o->IsMobile() ? static_cast<CMobile*>(o) : nullptr;
}

// Makes the lifted item again from the record and puts it back where it was lifted from. A
// record whose item exists again, or whose container or wearer is gone, makes nothing: the
// first would give two objects one serial, the second would place the item by the container's
// own coordinates.
void RebuildHeldItem(const HeldItem& h) {
    if (FindObjectBySerial(h.serial))
        return;
    CItem* wearer = h.wearerSerial ? FindObjectBySerial(h.wearerSerial) : nullptr;
    CItem* container = h.containerSerial ? FindObjectBySerial(h.containerSerial) : nullptr;
    // A serial of 0 means the record has no wearer or no container. A serial that is set must
    // still lead to an object, and the wearer's must lead to a mobile.
    if ((h.wearerSerial && !(wearer && wearer->IsMobile())) || (h.containerSerial && !container))
        return;
    CItem* item = CreateObjectByClassRule(h.serial, h.graphic, h.graphicIncrement);
    item->hue = NormalizeHue(h.hue);
    item->drawHue = NormalizeHue(h.drawHue);
    item->statusFlags = h.statusFlags;
    // Packs x into the low and y into the high 16 bits: x 100 and y 200 give 0x00C80064. The casts
    // through uint16_t stop a negative x from spreading its sign bits over y.
    const uint32_t xy =
        static_cast<uint16_t>(h.x) | (static_cast<uint32_t>(static_cast<uint16_t>(h.y)) << 16);
    // The wearer is tested first, so a record with both serials equips the item and ignores the
    // container. The wearer is out of the grid while its layers change and goes back once the item
    // is on it.
    if (wearer) {
        wearer->RemoveFromGrid();
        item->EquipOnMobile(static_cast<CMobile*>(wearer), h.layer);
        wearer->InsertIntoGrid();
    } else if (container) {
        item->PutIntoContainer(container, xy, h.z);
    } else {
        item->PlaceInWorld(xy, h.z);
    }
}

}  // namespace

const char* PickUpRefusalText(uint8_t reason) {
    switch (reason) {
        case 0:
            return "You can not pick that up.";
        case 1:
            return "That is too far away.";
        case 2:
            return "That is out of sight.";
        case 3:
            return "That item does not belong to you.  You'll have to steal it.";
        case 4:
            return "You are already holding an item.";
        default:
            return nullptr;
    }
}

void HandleMoveAckPacket(std::span<const uint8_t> packet) {
    FieldReader r(packet);
    const uint8_t sequence = r.U8();
    // The byte is read as signed: 0xFF becomes -1.
    const int8_t notoriety = static_cast<int8_t>(r.U8());
    if (!r.Ok())
        return;
    if (g_Player)
        g_Player->SetNotoriety(notoriety);
    AcknowledgeWalk(sequence);
    // The player's position changed: every object may now be a target.
    for (CItem* o = GetWorldObjectList(); o; o = o->nextDynamic)
        TargetLists::Add(o);
}

void HandleMoveRejectPacket(std::span<const uint8_t> packet) {
    FieldReader r(packet);
    const uint8_t sequence = r.U8();
    const uint16_t x = r.U16();
    const uint16_t y = r.U16();
    const uint8_t direction = r.U8();
    const int8_t z = static_cast<int8_t>(r.U8());
    if (!r.Ok())
        return;
    // The walk reject takes no direction, so the facing is set separately below, and only when
    // there is a player.
    ApplyWalkReject(sequence, x, y, z);
    if (g_Player)
        g_Player->direction = direction;
}

// Reason 5 puts nothing back and has no text, yet it still closes the drag gump and ends the hold
// like the other reasons.
void HandlePickUpRejectPacket(std::span<const uint8_t> packet) {
    FieldReader r(packet);
    const uint8_t reason = r.U8();
    if (!r.Ok())
        return;
    // Only a lift still waiting for its answer is put back: a stale record names an item the
    // server may have moved or deleted since.
    if (reason != 5 && GetHeldItem().held)
        RebuildHeldItem(GetHeldItem());
    // These two steps follow the rebuild because it depends on the held flag and the record being
    // intact.
    DestroyDragGump();
    ClearHeldFlag();
    if (const char* text = PickUpRefusalText(reason))
        ShowSystemMessage(0, 3, text);
}

void HandleHeldItemResetPacket(std::span<const uint8_t> packet) {
    FieldReader r(packet);
    // The two values are read only to prove that the packet has its full length.
    r.U16();
    r.U16();
    if (r.Ok())
        ClearHeldFlag();
}

void HandleHeldItemDonePacket(std::span<const uint8_t> packet) {
    if (!packet.empty())
        ClearHeldFlag();
}

// Fills out only after the whole packet was read, so on false the caller's structure is unchanged.
bool ResolveDragEffect(std::span<const uint8_t> packet, DragEffect& out) {
    FieldReader r(packet);
    const uint16_t graphic = r.U16();
    const uint8_t increment = r.U8();
    r.U16();
    r.U16();
    const uint32_t sourceSerial = r.U32();
    const uint16_t sx = r.U16();
    const uint16_t sy = r.U16();
    const int8_t sz = static_cast<int8_t>(r.U8());
    const uint32_t targetSerial = r.U32();
    const uint16_t tx = r.U16();
    const uint16_t ty = r.U16();
    const int8_t tz = static_cast<int8_t>(r.U8());
    if (!r.Ok())
        return false;
    // The sum is kept in 32 bits: graphic 0xFFFF with increment 1 gives 0x10000 instead of
    // wrapping to 0.
    out.art = static_cast<uint32_t>(graphic) + increment;
    // Both ends may come back null; the locations are filled in either case, so the caller can
    // fall back on them.
    out.source = MobileBySerial(sourceSerial);
    out.target = MobileBySerial(targetSerial);
    out.from = {sx, sy, sz};
    out.to = {tx, ty, tz};
    return true;
}

void HandleDragAnimationPacket(std::span<const uint8_t> packet) {
    DragEffect e;
    if (!ResolveDragEffect(packet, e))
        return;
    // Each end is chosen on its own: a known source mobile with a target serial of 0 flies from
    // that mobile to e.to.
    if (e.source && e.target)
        CreateMovingEffectObjectToObject(e.art, e.source, e.target, 5, 1, 0);
    else if (e.source)
        CreateMovingEffectObjectToLoc(e.art, e.source, e.to, 5, 1, 0);
    else if (e.target)
        CreateMovingEffectLocToObject(e.art, e.from, e.target, 5, 1, 0);
    else
        CreateMovingEffectLocToLoc(e.art, e.from, e.to, 5, 1, 0);
}
