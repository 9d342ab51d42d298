// The 0xBF sub-commands of walking and the world: fast-walk keys (the player's, or a secondary
// shard's record), facet changes, map-difference counts, the extended status of a mobile (stat
// locks, death, typed animations), the player's speed mode and typed animations by short serial.
#include <algorithm>
#include <array>

#include "app/data/byte_reader.h"
#include "app/data/facets.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "net/handlers/general_info/general_info_subcommands.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "windows/character/bars/status_gump.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/terrain/terrain_view.h"

namespace {

// The record of a shard that is not the current one, when the serviced record is such a shard.
CShardEntry* SecondaryShard() {
    CShardEntry* shard = GetServicedShard();
    return shard && shard->connection != GetCurrentConnection() ? shard : nullptr;
}

CMobile* FindMobile(uint32_t serial) {
    CItem* object = FindObjectBySerial(serial);
    return object && object->IsMobile() ? static_cast<CMobile*>(object) : nullptr;
}

// A stat lock byte: the first stat in bits 4-5, the second in 2-3, the third in 0-1; a state of
// 3 in any of them makes the whole byte meaningless.
bool DecodeStatLocks(uint8_t byte, std::array<uint8_t, 3>& locks) {
    for (size_t i = 0; i < locks.size(); ++i) {
        locks[i] = static_cast<uint8_t>(byte >> (4 - 2 * i) & 3);
        if (locks[i] == 3) {
            return false;
        }
    }
    return true;
}

}  // namespace

CStatusGump* FindStatusGump(const CItem* object) {
    CGump* g = FindGumpForOwner(object, false, false, GetTopLevelGumps(), true);
    return g && g->IsStatusGump() ? static_cast<CStatusGump*>(g) : nullptr;
}

void ReadFastWalkKeys(GeneralInfoFields fields) {
    ByteReader r(fields);
    std::array<uint32_t, 5> keys{};
    for (uint32_t& key : keys) {
        key = r.U32BE();
    }
    if (!r.Ok()) {
        return;
    }
    if (CShardEntry* shard = SecondaryShard()) {
        std::copy(keys.begin(), keys.end(), shard->fastWalkKeys);
        return;
    }
    if (g_Player) {
        for (size_t i = 0; i < keys.size(); ++i) {
            g_Player->SetWalkKey(keys[i], static_cast<int32_t>(i));
        }
    }
}

void ReadAddFastWalkKey(GeneralInfoFields fields) {
    ByteReader r(fields);
    const uint32_t key = r.U32BE();
    if (!r.Ok()) {
        return;
    }
    if (CShardEntry* shard = SecondaryShard()) {
        for (uint32_t& slot : shard->fastWalkKeys) {
            if (slot == 0) {
                slot = key;
                return;
            }
        }
        return;
    }
    if (g_Player) {
        g_Player->AddWalkKey(key);
    }
}

// A facet outside the table is dropped: the terrain has no sizes for it.
void ReadFacetChange(GeneralInfoFields fields) {
    ByteReader r(fields);
    const uint8_t facet = r.U8();
    if (!r.Ok() || !IsValidFacet(facet)) {
        return;
    }
    if (CShardEntry* shard = SecondaryShard()) {
        shard->mapNumber = facet;
    } else {
        CurrentFacet = facet;
    }
    ChangeFacet(CurrentFacet);
}

void ReadTwoFacetDiffCounts(GeneralInfoFields fields) {
    ByteReader r(fields);
    const uint32_t map0 = r.U32BE(), map1 = r.U32BE();
    const uint32_t statics0 = r.U32BE(), statics1 = r.U32BE();
    if (!r.Ok()) {
        return;
    }
    SetFacetDiffLimits(0, map0, statics0);
    SetFacetDiffLimits(1, map1, statics1);
    LoadFacetDiffIndexes();
}

// Every listed pair is read; only the first five facets keep theirs.
void ReadFacetDiffCounts(GeneralInfoFields fields) {
    ByteReader r(fields);
    const uint32_t count = r.U32BE();
    if (!r.Ok() || count > r.Remaining() / 8) {
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t mapCount = r.U32BE(), staticsCount = r.U32BE();
        if (i < static_cast<uint32_t>(kFacetCount)) {
            SetFacetDiffLimits(static_cast<int32_t>(i), mapCount, staticsCount);
        }
    }
    LoadFacetDiffIndexes();
}

// The kind byte says how many fields follow (2: the stat locks, 5: the typed animation too).
// Fields past the end read as 0, and a packet shorter than its kind asks for is read as kind 0:
// the death flag alone, the typed animation stopped.
void ReadExtendedStatus(GeneralInfoFields fields) {
    ByteReader r(fields);
    uint8_t kind = r.U8();
    const uint32_t serial = r.U32BE();
    const uint8_t dead = r.U8();
    const size_t following = kind >= 5 ? 6 : kind >= 2 ? 1 : 0;
    if (!r.Ok() || r.Remaining() < following) {
        kind = 0;
    }
    uint8_t lockByte = 0, flag = 0;
    uint16_t action = 0, value = 0;
    if (kind >= 2) {
        lockByte = r.U8();
    }
    if (kind >= 5) {
        flag = r.U8();
        action = r.U16BE();
        value = r.U16BE();
    }
    CItem* object = FindObjectBySerial(serial);
    std::array<uint8_t, 3> locks{};
    if (kind >= 2 && object && DecodeStatLocks(lockByte, locks)) {
        if (CStatusGump* status = FindStatusGump(object)) {
            status->statLocks = locks;
            status->UpdateStatLocks();
        }
    }
    if (object && object->IsMobile()) {
        auto* mobile = static_cast<CMobile*>(object);
        mobile->SetDead(dead != 0);
        mobile->typedAnimationActive = flag != 0 ? 1 : 0;
        if (flag != 0 && action != 0) {
            mobile->StartTypedAnimation(action, value);
        }
    }
}

void ReadSpeedMode(GeneralInfoFields fields) {
    ByteReader r(fields);
    const uint8_t mode = r.U8();
    if (r.Ok() && g_Player) {
        g_Player->walkFlags = mode;
    }
}

void ReadTypedAnimation(GeneralInfoFields fields) {
    ByteReader r(fields);
    const uint16_t serial = r.U16BE();
    const uint8_t action = r.U8();
    const uint8_t value = r.U8();
    if (!r.Ok()) {
        return;
    }
    if (CMobile* mobile = FindMobile(serial)) {
        mobile->StartTypedAnimation(action, value);
    }
}
