// The player's target lists and the current target's display.
#pragma once

#include <cstdint>
#include <span>

class CItem;

namespace TargetLists {

// With `on` the target status gump and reticle close and the current target is forgotten.
void ResetDisplay(bool on, bool refresh);
// Offers a new or updated object to the target lists.
void Add(CItem* object);
// When the serial is the current target, the reticle is pointed at it again (an item was
// equipped on it, so it is redrawn).
void RefreshReticleIfCurrent(uint32_t serial);
// Drops the current target, its reticle and its status gump.
void ClearCurrent();
// The category of an object (0 hostile, 1 party, 2 follower, 3 item, 4 mobile), -1 for none.
int32_t CategoryOf(const CItem* object);
// Drops the entry of a serial from one category.
void Remove(uint32_t serial, int32_t category);
// The current target's serial, 0 for none.
uint32_t GetCurrentSerial();
// The hostile serial list, replaced wholesale by the server.
void SetHostileSerials(std::span<const uint32_t> serials);
std::span<const uint32_t> GetHostileSerials();
// Drops the hostile entries whose serial is no longer listed.
void SyncHostiles();

}  // namespace TargetLists
