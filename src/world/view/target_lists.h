// The player's target lists and the current target's display.
#pragma once

#include <cstdint>

class CItem;

namespace TargetLists {

// With `on` the target status gump and reticle close and the current target is forgotten.
void ResetDisplay(bool on, bool refresh);
// Offers a new or updated object to the target lists.
void Add(CItem* object);
// The category of the object's entry, -1 for none.
int32_t CategoryOf(const CItem* object);
// Drops the serial's entry from one category.
void Remove(uint32_t serial, int32_t category);
// When the serial is the current target, the reticle is pointed at it again (an item was
// equipped on it, so it is redrawn).
void RefreshReticleIfCurrent(uint32_t serial);
// Drops the current target, its reticle and its status gump.
void ClearCurrent();

}  // namespace TargetLists
