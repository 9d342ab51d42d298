// The samples of a sound id: its record of the sound file behind the 40-byte header.
#pragma once

#include <cstdint>

struct SoundRecord {
    const uint8_t* samples = nullptr;  // null: the id has no sound
    uint32_t length = 0;               // bytes of 16-bit mono samples
};

// The record of `id` through the sound index, bounded by the mapped sound file. No sound for an
// id without an entry, with offset -1, with a record reaching past the file's end, or with a
// record of the header alone (40 bytes or less).
SoundRecord FindSoundRecord(int32_t id);
