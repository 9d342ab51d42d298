// The player's own character: one instance while the player is in the world, made at start-up
// with serial 0 and filled by the login packets. Besides a mobile's state it keeps the update
// range in force, the fast-walk keys, the follow state, the attack target and the mobile that a
// status bar highlights while the mouse is over that bar.
#pragma once

#include <array>
#include <cstdint>

#include "world/objects/mobile.h"
#include "world/terrain/terrain_view.h"

class CPlayerMobile : public CMobile {
public:
    CPlayerMobile();
    ~CPlayerMobile() override;

    bool IsPlayer() const override;
    bool IsHidden() override;
    bool IsNotInnocent() const override;
    bool IsNotCriminal() const override;
    void SetNotoriety(int32_t value) override;

    // The player's upkeep step: animate in place, face the combatant or idle.
    void PlayerUpkeep();
    int32_t GetUpdateRange() const { return updateRange; }
    void SetUpdateRange(int32_t range) { updateRange = static_cast<uint8_t>(range); }
    void ResetUpdateRange() { updateRange = kDefaultUpdateRange; }
    // The first non-zero fast-walk key, which is cleared; 0 when there is none.
    uint32_t TakeWalkKey();
    // Stores a key in the first empty slot (nothing when all five are used), or in one slot.
    void AddWalkKey(uint32_t key);
    void SetWalkKey(uint32_t key, int32_t index);

    MapPoint position;
    std::array<int32_t, 4> statusValues{-1, -1, -1, -1};
    uint32_t attackTarget = 0;
    uint8_t following = 0;
    uint32_t followedSerial = 0;
    // The player's offset from the followed mobile when following began.
    int32_t followOffsetX = 0;
    int32_t followOffsetY = 0;
    // The strength of the player's full status (the property display compares requirements).
    int32_t strength = 0;
    // The last value of the full status's extended part.
    uint32_t extendedStatus = 0;
    uint32_t highlightedSerial = 0;
    CGump* highlightingStatusBar = nullptr;
    uint8_t updateRange = kDefaultUpdateRange;
    uint8_t walkFlags = 0;
    std::array<uint32_t, 5> walkKeys{};
};

// In war mode, turns the player towards the defender of the last fight report (not while steps
// wait for the server, nor within 3 s of the last walk request).
void FaceCombatant();

// Start-up: the player object (with serial 0) becomes the current player; the quit path deletes
// it.
void CreatePlayerMobile();
void DestroyPlayerMobile();

// The player object; null before the player has entered the world.
extern CPlayerMobile* g_Player;
