// The macro list: key bindings of the player's macros, searched in order by the window
// procedure.
#pragma once

#include <cstdint>

struct MacroEntry {
    uint32_t virtualKey = 0;
    int32_t ctrl = 0;
    int32_t alt = 0;
    int32_t shift = 0;
    MacroEntry* next = nullptr;
};

// The first entry, or null.
const MacroEntry* GetMacroList();
// Puts a list in place of the current one (the caller keeps the entries; null empties it).
void SetMacroList(const MacroEntry* first);
// Starts the macro with that index in the list (or stops the running one).
void StartMacro(int32_t index);
// The running macro's step of the game tick.
void StepMacroPlayer();
// The serial of the macro player's last target; 0xFFFFFFFF for none.
uint32_t GetMacroLastTargetSerial();
// Records an object as the macro player's last target of the object kind.
void SetMacroLastObjectTarget(uint32_t serial);
