// The overhead texts of a deleted object, kept a few seconds: when an object of the same serial
// enters the world again in that time (the server deleted and sent an item again), its texts are
// shown over it once more with their remaining time and without a second journal entry.
#pragma once

#include <cstddef>

class CStaticItem;

// Keeps a copy of every text of the object (the delete packet calls it before the object goes).
void StashOverheadTexts(const CStaticItem* object);
// Shows the kept texts of the object's serial over it again and forgets them.
void ApplyPendingOverheadTexts(CStaticItem* object);
// Once a second: a kept text older than four seconds is dropped.
void ExpirePendingOverheadTexts();
size_t GetPendingOverheadTextCount();
void ClearPendingOverheadTexts();
