// Weapon abilities.
#pragma once

// The abilities' step of the game tick.
void RefreshWeaponAbilities();
