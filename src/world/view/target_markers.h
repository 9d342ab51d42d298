// The target markers: small windows under the last target (kind 1) and the current combatant
// (kind 2) that follow their mobile; and the status-bar slots, the mobiles whose status the
// client follows (0-9 party members, 10-19 others).
#pragma once

#include <array>
#include <cstdint>

class CItem;
class CTargetGump;

inline constexpr int32_t kStatusBarSlotCount = 20;

// Closes the open marker of that kind (1, 2 or 3).
void CloseTargetGumpOfKind(int32_t kind);
// Opens the last-target marker (kind 1) on the object, replacing the old one.
void OpenTargetGump(CItem* object);
// Opens the combatant marker (kind 2) on the object, replacing the old one.
void OpenCombatantGump(CItem* object);
// The first open marker of the serial, or null.
CTargetGump* FindTargetGumpForObject(uint32_t serial);
// The serial in a status-bar slot (0 free).
uint32_t GetStatusBarSlot(int32_t slot);
// The table itself, for the status windows that take and free its entries.
std::array<uint32_t, kStatusBarSlotCount>& StatusBarSlots();
// Frees every slot (logout and tests).
void ClearStatusBarSlots();
