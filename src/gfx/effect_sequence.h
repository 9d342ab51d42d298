// Effect sequences: recorded lists of effect and animation requests played back together.
#pragma once

#include <cstdint>
#include <span>

// Whether a sequence is being recorded now.
bool IsRecordingEffectSequence();
// Appends an entry of a type with its data to the sequence being recorded.
void AppendEffectSequenceEntry(int32_t type, std::span<const uint8_t> data);
