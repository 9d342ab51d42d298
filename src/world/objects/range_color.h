// Out-of-range colouring of world objects: with the flag on, the drawing shows objects outside
// the update range differently, and a change of the range redraws the objects whose state
// changed.
#pragma once

// Stores the "ColorOutOfRange" flag and, with a player, redraws the objects around the centre
// when the flag changed; returns the previous value.
bool SetRangeColor(bool on);
void EnableRangeColor();
void DisableRangeColor();
// Always redraws (with a player).
void ToggleRangeColor();
bool IsRangeColorEnabled();
