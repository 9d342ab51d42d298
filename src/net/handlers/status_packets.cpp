/*
 * Turns the attribute packets into an Attributes record and lets Apply spread it: first to the
 * mobile, then to its status window if one is open. The three-pair handler fills the record
 * itself, while the one-pair handlers share HandlePair and choose their fields by member pointer.
 * Hit points also go to the target bar, the reticle and the target markers. The wire gives the
 * maximum first, but the Show functions take the current value first.
 */
#include "net/handlers/status_packets.h"

#include "app/data/byte_reader.h"
#include "gump/core/gump_system.h"
#include "windows/character/bars/status_gump.h"
#include "world/objects/mobile.h"
#include "world/view/target_gump.h"
#include "world/view/target_reticle.h"
#include "world/view/target_status_gump.h"

namespace {

// Which of the three pairs a packet carries, and their values.
struct Attributes {
    // These say which pairs are valid. An unset pair keeps zeros that must not be applied, or a
    // mana packet would wipe the hit points.
    bool hits = false, mana = false, stamina = false;
    int32_t maxHits = 0, curHits = 0, maxMana = 0, curMana = 0, maxStamina = 0, curStamina = 0;
};

void Apply(uint32_t serial, const Attributes& a) {
    CItem* object = FindObjectBySerial(serial);
    if (!object || !object->IsMobile()) {
        return;
    }
    auto* mobile = static_cast<CMobile*>(object);
    if (a.hits) {
        ShowTargetHealth(serial, a.curHits, a.maxHits);
        mobile->hitPoints = a.curHits;
        mobile->maxHitPoints = a.maxHits;
        ShowMarkerHealth(serial, a.curHits, a.maxHits);
    }
    if (a.mana) {
        mobile->mana = a.curMana;
        mobile->maxMana = a.maxMana;
    }
    if (a.stamina) {
        mobile->stamina = a.curStamina;
        mobile->maxStamina = a.maxStamina;
    }
    CStatusGump* window = CStatusGump::FindBySerial(mobile->serial);
    // The mobile already has its new values here, so a missing window loses nothing.
    if (!window) {
        return;
    }
    // The bar draws from its status record.
    StatusRecord& s = window->status;
    if (a.hits) {
        // The window holds each value twice, in its own fields and in the status record, and both
        // must be written. The values come from u16 fields, so the casts below lose nothing.
        window->hitPoints = a.curHits;
        window->maxHitPoints = a.maxHits;
        s.hitPoints = static_cast<uint16_t>(a.curHits);
        s.maxHitPoints = static_cast<uint16_t>(a.maxHits);
    }
    if (a.mana) {
        window->mana = a.curMana;
        window->maxMana = a.maxMana;
        s.mana = static_cast<uint16_t>(a.curMana);
        s.maxMana = static_cast<uint16_t>(a.maxMana);
    }
    if (a.stamina) {
        window->stamina = a.curStamina;
        window->maxStamina = a.maxStamina;
        s.stamina = static_cast<uint16_t>(a.curStamina);
        s.maxStamina = static_cast<uint16_t>(a.maxStamina);
    }
    // Called once after all the writes, with the flags naming the pairs that changed.
    window->UpdateFromStatus(false, a.hits, a.mana, a.stamina);
}

// The one-pair packets: serial u32 at 1, maximum u16 at 5, current u16 at 7.
void HandlePair(std::span<const uint8_t> packet, bool Attributes::*which, int32_t Attributes::*max,
                int32_t Attributes::*current) {
    ByteReader r(packet);
    // This reader starts at the packet id, which is skipped to reach the serial.
    r.Skip(1);
    const uint32_t serial = r.U32BE();
    Attributes a;
    a.*which = true;
    // The maximum comes first: the bytes 00 64 00 32 give a maximum of 100 and a current value of
    // 50.
    a.*max = r.U16BE();
    a.*current = r.U16BE();
    if (r.Ok()) {
        Apply(serial, a);
    }
}

}  // namespace

void ShowTargetHealth(uint32_t serial, int32_t current, int32_t maximum) {
    if (CTargetStatusGump* bar = GetTargetStatusGump(); bar && bar->serial == serial) {
        bar->hitPoints = current;
        bar->maxHitPoints = maximum;
        bar->Refresh();
    }
    if (CTargetReticle* reticle = GetTargetReticle(); reticle && reticle->serial == serial) {
        reticle->SetHealth(current, maximum);
    }
}

void ShowMarkerHealth(uint32_t serial, int32_t current, int32_t maximum) {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        // The search goes on after a match, since several markers may share the owner.
        // IsTargetGump must be tested before the cast below.
        if (g->IsTargetGump() && g->ownerSerial == serial) {
            auto* marker = static_cast<CTargetGump*>(g);
            marker->hitPoints = current;
            marker->maxHitPoints = maximum;
        }
    }
}

void HandleMobileAttributesPacket(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(1);
    const uint32_t serial = r.U32BE();
    Attributes a;
    a.hits = a.mana = a.stamina = true;
    a.maxHits = r.U16BE();
    a.curHits = r.U16BE();
    a.maxMana = r.U16BE();
    a.curMana = r.U16BE();
    a.maxStamina = r.U16BE();
    a.curStamina = r.U16BE();
    if (r.Ok()) {
        Apply(serial, a);
    }
}

void HandleHitsPacket(std::span<const uint8_t> packet) {
    // The order is flag, maximum, current. The last two have the same type, so swapping them would
    // still compile.
    HandlePair(packet, &Attributes::hits, &Attributes::maxHits, &Attributes::curHits);
}

void HandleManaPacket(std::span<const uint8_t> packet) {
    HandlePair(packet, &Attributes::mana, &Attributes::maxMana, &Attributes::curMana);
}

void HandleStaminaPacket(std::span<const uint8_t> packet) {
    HandlePair(packet, &Attributes::stamina, &Attributes::maxStamina, &Attributes::curStamina);
}
