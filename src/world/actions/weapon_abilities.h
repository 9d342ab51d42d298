// Weapon abilities: the 29 special attacks, the primary and secondary ability of each weapon
// graphic (bare hands: "Disarm" and "Paralyzing Blow"), the equipped weapon and the armed
// ability. The ability icons and book read this state each time they draw.
#pragma once

#include <cstdint>
#include <span>

inline constexpr int32_t kAbilityCount = 29;

// Names and art of ability n (1..29); outside that range the name is "Invalid", the name id
// 1028838 and the icon 20992.
const char* GetAbilityName(int32_t n);
uint32_t GetAbilityClilocId(int32_t n);
int32_t GetAbilityIconId(int32_t n);
uint32_t GetAbilityListClilocId(int32_t n);

// The abilities of a weapon graphic by the tables (0: no weapon).
int32_t GetPrimaryAbilityOf(uint16_t graphic);
int32_t GetSecondaryAbilityOf(uint16_t graphic);
// The abilities of the current weapon, and their icons.
int32_t GetPrimaryAbility();
int32_t GetSecondaryAbility();
int32_t GetPrimaryAbilityIconId();
int32_t GetSecondaryAbilityIconId();
// The current weapon graphic (0 none) and the armed ability (0 none).
uint16_t GetCurrentWeaponGraphic();
int32_t GetArmedAbility();

// The abilities' step of the game tick: follows the weapon in the player's hands (the
// one-handed layer first).
void RefreshWeaponAbilities();
// Arms ability n, or disarms it when it is armed already, and tells the server.
void SelectAbility(int32_t n);
// The server cleared the armed ability: forgotten locally, nothing is sent.
void ClearAbility();
// Example weapons of ability n for the ability book (at most 14); returns how many.
int32_t GetAbilityWeapons(int32_t n, std::span<uint16_t, 14> out);
// Nothing armed and no weapon (logout and tests).
void ResetWeaponAbilities();
