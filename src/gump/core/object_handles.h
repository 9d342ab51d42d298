// Object handles: a name label over every object in view while Ctrl and Shift are held in the
// world, kept in a map from the object's serial to its label.
#pragma once

#include <cstdint>

class CGump;

inline constexpr int kMaxObjectHandles = 100;

// Nothing when `on` is the current state. Off deletes every label; on makes at most 100 labels
// over the eligible objects in view (only mobiles with mobilesOnly).
void SetObjectHandlesShown(bool on, bool mobilesOnly);
bool AreObjectHandlesShown();
// Erases the serial's entry when it maps to that label (the label's destructor calls it).
void RemoveObjectHandle(uint32_t serial, const CGump* label);
// The label of the serial, or null.
CGump* FindObjectHandle(uint32_t serial);
void ResetObjectHandles();
