// The player's target lists and the current target's display.
#pragma once

class CItem;

namespace TargetLists {

// With `on` the target status gump and reticle close and the current target is forgotten.
void ResetDisplay(bool on, bool refresh);
// Offers a new or updated object to the target lists.
void Add(CItem* object);
// Drops the current target, its reticle and its status gump.
void ClearCurrent();

}  // namespace TargetLists
