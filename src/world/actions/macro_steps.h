// What the macro actions ask of the macro player, and its memories' reset.
#pragma once

#include <cstdint>

// Delay: the player waits length + 1 passes.
void BeginMacroDelay(int32_t length);
// WaitForTarg: the player waits for a target cursor (at most 100 passes).
void BeginMacroTargetWait();
// The last skill, spell and target forgotten, the arm/disarm memory and cooldown cleared.
void ResetMacroMemories();
