// What the macro actions ask of the macro player and of each other, and their memories' reset.
#pragma once

#include <cstdint>

// Delay: the player waits length + 1 passes.
void BeginMacroDelay(int32_t length);
// WaitForTarg: the player waits for a target cursor (at most 100 passes).
void BeginMacroTargetWait();
// The last skill, spell and target forgotten, the arm/disarm memory and cooldown cleared.
void ResetMacroMemories();
void ResetMacroTargetMemories();
void ResetArmDisarmMemory();

// Open, Close, Minimize and Maximize of a window number 0..19.
void RunWindowAction(int32_t action, int32_t window);

// The target actions.
void AnswerWithLastTarget();
void AnswerWithPlayer();
void TargetNextMobile();
void AttackLastTarget();
// SelectNext, SelectPrevious and SelectNearest of a category number (1 hostile .. 5 mobile).
void SelectInCategory(int32_t action, int32_t number);
void AttackSelectedTarget();
void UseSelectedTarget();
void AnswerWithCurrentTarget();
void ToggleTargetSystem();
void SingleClickAllNames();

// Arm/Disarm of hand 1 (left) or 2 (right).
void ArmOrDisarm(int32_t hand);
