// The target markers: small windows under the last target (kind 1) and the current combatant
// (kind 2) that follow their mobile.
#pragma once

#include <cstdint>

class CItem;

// Closes the open marker of that kind (1, 2 or 3).
void CloseTargetGumpOfKind(int32_t kind);
// Opens the combatant marker (kind 2) on the object, replacing the old one.
void OpenCombatantGump(CItem* object);
