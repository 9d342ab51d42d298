// The player's target lists and the current target's display.
#pragma once

namespace TargetLists {

// With `on` the target status gump and reticle close and the current target is forgotten.
void ResetDisplay(bool on, bool refresh);
// Drops the current target, its reticle and its status gump.
void ClearCurrent();

}  // namespace TargetLists
