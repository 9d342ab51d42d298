// Writes small standard MIDI files (format 0, one track) for music tests and demo data.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace testkit {

struct MidiNote {
    uint8_t key;  // 69 is A4, 440 Hz
    uint32_t startMs;
    uint32_t lengthMs;
    uint8_t velocity = 127;
};

// A format 0 file at 1 tick per millisecond (500 ticks to the quarter note at 120 beats a
// minute) playing the notes on channel 0 with program `program`, ending with the last note.
std::vector<uint8_t> WriteMidiFile(std::span<const MidiNote> notes, uint8_t program = 0);

}  // namespace testkit
