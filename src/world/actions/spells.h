// Spells and spellbooks as the shell reaches them.
#pragma once

#include <cstdint>

// Fills the spell table (names, reagents, words of power) before any window exists.
void InitSpellTable();
// Whether a cast spell waits for its target, and that wait's step of the game tick.
bool IsSpellTargetPending();
void UpdateSpellTargetWait();
// Asks the server to open a spellbook of the kind.
void RequestOpenSpellbook(int32_t kind);
class CItem;

// Starts casting from a scroll of a kind (0..2), with the text shown while it waits.
void BeginScrollCast(const char* text, int32_t kind, CItem* scroll);
// The spellbook kind of an item graphic (0: not a spellbook).
int32_t GetSpellbookKind(uint32_t graphic);
