// Out-of-range colouring of world objects.
#pragma once

// Stores the "ColorOutOfRange" flag and redraws the objects whose colouring changes; returns the
// previous value.
bool SetRangeColor(bool on);
