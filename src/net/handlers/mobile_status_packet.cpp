// The mobile status 0x11: hit points for any mobile, and by version 1 to 5 the player's or a
// pet's full statistics, into the status record and every window that shows them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/settings/settings.h"
#include "gump/core/gump_system.h"
#include "net/handlers/mobile_window_packets.h"
#include "net/handlers/packet_fields.h"
#include "net/handlers/status_packets.h"
#include "windows/character/bars/status_gump.h"
#include "windows/character/books/spellbook_gump.h"
#include "windows/world/party/party_gump.h"
#include "windows/world/trade/bill_gump.h"
#include "world/objects/player_mobile.h"
#include "world/speech/system_message.h"
#include "world/view/target_markers.h"
#include "world/view/target_status_gump.h"

namespace {

constexpr uint16_t kStatReportHue = 0x170;
constexpr uint16_t kDefaultStatCap = 225;
constexpr uint8_t kDefaultMaxFollowers = 5;
constexpr int32_t kNecromancerBook = 3;

StatusRecord g_status;

// The player's stored strength, dexterity or intelligence (-1 before the first status) against
// the new value: the change is told when the setting asks for it.
void ReportStat(int32_t index, int32_t value) {
    static constexpr const char* kNames[] = {"strength", "dexterity", "intelligence"};
    const int32_t old = g_Player->statusValues[index];
    if (old != value && old != -1 && g_StatReport) {
        char text[80];
        std::snprintf(text, sizeof text, "Your %s has changed by %d.  It is now %d.", kNames[index],
                      value - old, value);
        ShowSystemMessage(kStatReportHue, 3, text);
    }
}

// The fields of version 1 and later, in packet order, into the record; the race byte (0 before
// version 5) is returned.
uint8_t ReadFullStatus(ByteReader& r, uint8_t version, StatusRecord& s) {
    s.sexAndRace = r.U8();
    s.strength = r.U16BE();
    s.dexterity = r.U16BE();
    s.intelligence = r.U16BE();
    s.stamina = r.U16BE();
    s.maxStamina = r.U16BE();
    s.mana = r.U16BE();
    s.maxMana = r.U16BE();
    s.money = r.U32BE();
    s.armour = r.U16BE();
    s.weight = r.U16BE();
    uint8_t race = 0;
    if (version >= 5) {
        s.maxWeight = r.U16BE();
        race = r.U8();
    } else {
        s.maxWeight = static_cast<uint16_t>(s.strength * 7 / 2 + 40);
    }
    s.statCap = version >= 2 ? r.U16BE() : kDefaultStatCap;
    s.followers = version >= 3 ? r.U8() : 0;
    s.maxFollowers = version >= 3 ? r.U8() : kDefaultMaxFollowers;
    s.extended = {};
    s.extendedLong = 0;
    if (version >= 4) {
        uint16_t v[7];
        for (uint16_t& value : v) {
            value = r.U16BE();
        }
        s.extended = {v[0], v[1], v[2], v[3], v[4], v[6], v[5]};
        s.extendedLong = r.U32BE();
    }
    return race;
}

// Version 0 carries hit points only: everything else of the record is emptied but the maximum
// weight.
void ClearFullStatus(StatusRecord& s) {
    StatusRecord cleared;
    std::memcpy(cleared.name, s.name, sizeof cleared.name);
    cleared.hitPoints = s.hitPoints;
    cleared.maxHitPoints = s.maxHitPoints;
    cleared.maxWeight = s.maxWeight;
    cleared.maxFollowers = kDefaultMaxFollowers;
    s = cleared;
}

// The player's stats after a full status: each change told, then stored; the extended value
// kept and the necromancy books redrawn.
void ApplyToPlayer(const StatusRecord& s, uint8_t version) {
    const int32_t stats[] = {s.strength, s.dexterity, s.intelligence};
    for (int32_t i = 0; i < 3; ++i) {
        ReportStat(i, stats[i]);
    }
    for (int32_t i = 0; i < 3; ++i) {
        g_Player->statusValues[i] = stats[i];
    }
    g_Player->strength = s.strength;
    if (version < 4) {
        return;
    }
    g_Player->extendedStatus = s.extendedLong;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsSpellbookGump() &&
            static_cast<CSpellbookGump*>(g)->GetBookKind() == kNecromancerBook) {
            static_cast<CSpellbookGump*>(g)->RenderPages();
        }
    }
}

void UpdateWindows(CItem* object, bool nameChange) {
    const std::vector<CGump*> markers = [] {
        std::vector<CGump*> out;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsTargetGump()) {
                out.push_back(g);
            }
        }
        return out;
    }();
    if (!object) {
        // A status of a serial that names nothing: no marker can stay on it.
        for (CGump* marker : markers) {
            delete marker;
        }
        return;
    }
    ShowMarkerHealth(object->serial, g_status.hitPoints, g_status.maxHitPoints);
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsStatusGump() && g->owner == object) {
            auto* window = static_cast<CStatusGump*>(g);
            window->status = g_status;
            if (nameChange) {
                window->AddNameEdit();
            }
            window->UpdateFromStatus(true, true, true, true);
        } else if (g->IsShopGump() && object == g_Player) {
            auto* shop = static_cast<CShopGump*>(g);
            shop->playerFunds = g_status.money;
            if (shop->billGump) {
                shop->billGump->Layout();
            }
        }
    }
}

}  // namespace

const StatusRecord& GetStatusRecord() {
    return g_status;
}

void HandleMobileStatusPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    const std::span<const uint8_t> name = r.Bytes(sizeof StatusRecord::name);
    StatusRecord s = g_status;
    s.hitPoints = r.U16BE();
    s.maxHitPoints = r.U16BE();
    const bool nameChange = r.U8() != 0;
    const uint8_t version = r.U8();
    uint8_t race = 0;
    if (version == 0) {
        ClearFullStatus(s);
    } else {
        race = ReadFullStatus(r, version, s);
    }
    if (!r.Ok()) {
        return;
    }
    const size_t nameLength =
        std::min<size_t>(std::find(name.begin(), name.end(), 0) - name.begin(), sizeof s.name - 1);
    std::memset(s.name, 0, sizeof s.name);
    std::memcpy(s.name, name.data(), nameLength);

    if (CTargetStatusGump* bar = GetTargetStatusGump(); bar && bar->serial == serial) {
        bar->name = s.name;
    }
    ShowTargetHealth(serial, s.hitPoints, s.maxHitPoints);
    const bool isPlayer = g_Player && g_Player->serial == serial;
    if (version >= 1 && isPlayer) {
        ApplyToPlayer(s, version);
    }
    g_status = s;
    CItem* object = FindObjectBySerial(serial);
    if (object && object->IsMobile()) {
        auto* mobile = static_cast<CMobile*>(object);
        if (version >= 1) {
            mobile->race = race;
            mobile->hitPoints = s.hitPoints;
            mobile->maxHitPoints = s.maxHitPoints;
            mobile->mana = s.mana;
            mobile->maxMana = s.maxMana;
            mobile->stamina = s.stamina;
            mobile->maxStamina = s.maxStamina;
        }
    }
    if (CPartyTable::IsMember(serial)) {
        CPartyTable::SetMemberName(serial, s.name);
    }
    UpdateWindows(object, nameChange);
}

void ResetStatusRecord() {
    g_status = {};
}
