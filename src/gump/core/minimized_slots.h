// The grid of places for minimized windows: cells from (16, 16) in steps of 96 across and 64
// down, filled column by column, and the table of the cells that are taken.
#pragma once

#include <cstdint>

// The first free cell, which becomes taken; false (outputs unchanged) when none is free.
bool FindFreeMinimizedSlot(int32_t& x, int32_t& y);
// Takes the cell when it is free; false when it is taken.
bool TakeMinimizedSlot(int32_t x, int32_t y);
// Gives the first entry of the cell back; nothing when it is not taken.
void ReleaseMinimizedSlot(int32_t x, int32_t y);
bool IsMinimizedSlotTaken(int32_t x, int32_t y);
void ResetMinimizedSlots();
