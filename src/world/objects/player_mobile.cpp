/*
 * Owns the single player object behind g_Player and does its periodic work: animating in place,
 * turning to the opponent in war mode, or idling. It also keeps the small store of walk keys, in
 * which 0 marks an empty slot.
 */
#include "world/objects/player_mobile.h"

#include "app/shell/game_tick.h"
#include "gfx/world/world_view.h"
#include "net/handlers/combat_packets.h"
#include "world/movement/walking.h"

CPlayerMobile* g_Player = nullptr;

namespace {

// The world direction whose unit step has the signs of (dx, dy); 7 also for (0, 0).
int32_t DirectionTowards(int32_t dx, int32_t dy) {
    static constexpr int32_t kSteps[8][2] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                             {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    // Reduces each offset to its sign, so distance plays no part: (5, -2) becomes (1, -1), which
    // is direction 1.
    const int32_t sx = (dx > 0) - (dx < 0);
    const int32_t sy = (dy > 0) - (dy < 0);
    for (int32_t d = 0; d < 8; ++d) {
        if (kSteps[d][0] == sx && kSteps[d][1] == sy) {
            return d;
        }
    }
    return 7;
}

}  // namespace

CPlayerMobile::CPlayerMobile() {
    warMode = 0;
}

CPlayerMobile::~CPlayerMobile() {
    // Keeps the global from pointing at a deleted object, whoever deletes it. The test leaves it
    // alone if another player object has become current.
    if (g_Player == this) {
        g_Player = nullptr;
    }
}

bool CPlayerMobile::IsPlayer() const {
    return true;
}

bool CPlayerMobile::IsHidden() {
    return inGrid == 0;
}

bool CPlayerMobile::IsNotInnocent() const {
    GetNotoriety();
    return true;
}

bool CPlayerMobile::IsNotCriminal() const {
    GetNotoriety();
    return true;
}

void CPlayerMobile::SetNotoriety(int32_t value) {
    notoriety = value;
    // Redraws all listed mobiles, not the player alone.
    for (CMobile* m = GetMobileList(); m; m = m->nextMobile) {
        InvalidateDrawObject(m);
    }
}

uint32_t CPlayerMobile::TakeWalkKey() {
    // Scans from slot 0, so the order is by slot and not by age: with keys 5 and 6 stored, taking
    // 5 and then adding 9 makes 9 the next key taken.
    for (uint32_t& key : walkKeys) {
        if (key != 0) {
            const uint32_t taken = key;
            key = 0;
            return taken;
        }
    }
    return 0;
}

void CPlayerMobile::AddWalkKey(uint32_t key) {
    for (uint32_t& slot : walkKeys) {
        if (slot == 0) {
            slot = key;
            return;
        }
    }
}

void CPlayerMobile::SetWalkKey(uint32_t key, int32_t index) {
    // An index outside the array is ignored. Storing 0 empties the slot.
    if (index >= 0 && index < static_cast<int32_t>(walkKeys.size())) {
        walkKeys[static_cast<size_t>(index)] = key;
    }
}

void FaceCombatant() {
    CPlayerMobile* player = g_Player;
    // Turning is itself a walk request, so it waits until earlier steps are acknowledged and 3000
    // ms have passed since the last request.
    if (!player || HasUnacknowledgedSteps() ||
        GetElapsedTicks(GetTickMilliseconds(), GetLastWalkRequestTime()) < 3000) {
        return;
    }
    const CItem* defender = FindObjectBySerial(GetLastDefenderSerial());
    if (!defender || defender == player) {
        return;
    }
    const int32_t d = DirectionTowards(defender->x - player->x, defender->y - player->y);
    // The mask leaves the three direction bits for the comparison. RequestWalk gets the direction
    // plus one, so direction 0 is sent as 1; no request is made when the player already faces that
    // way.
    if (d != (player->direction & 7)) {
        RequestWalk(d + 1, -1);
    }
}

void CPlayerMobile::PlayerUpkeep() {
    if (detached || !standing) {
        return;
    }
    if (AnimatesInPlace()) {
        const bool wasInGrid = inGrid != 0;
        // The frame changes while the player is out of the grid, and a player who wasn't in it
        // before is not put in.
        RemoveFromGrid();
        ++frameCounter;
        if (wasInGrid) {
            InsertIntoGrid();
        }
    }
    // War mode takes precedence: the idle animation doesn't advance then, nor while a server
    // animation runs.
    if (warMode) {
        FaceCombatant();
    } else if (!serverAnimRunning) {
        UpdateIdleAnimation();
    }
    PlaceNameLabel();
}

void CreatePlayerMobile() {
    // The destructor clears g_Player, and deleting null is harmless, so this also serves for the
    // first creation.
    delete g_Player;
    g_Player = new CPlayerMobile();
}

void DestroyPlayerMobile() {
    delete g_Player;
    g_Player = nullptr;
}
