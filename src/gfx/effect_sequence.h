// Effect sequences: recorded lists of effect, animation and sound requests played back together
// a number of times. The server opens one, the requests that arrive while it is open are
// appended instead of played, and its end plays it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CEffectSequence {
public:
    struct Entry {
        int32_t type = 0;
        std::vector<uint8_t> data;
    };

    // Copies a request to the end.
    void Append(int32_t type, std::span<const uint8_t> data) {
        entries.push_back(Entry{type, std::vector<uint8_t>(data.begin(), data.end())});
    }
    // Plays the current entry; after the last entry the sequence starts again until its play
    // count is used up, then deletes itself.
    void PlayCurrent();

    std::vector<Entry> entries;
    int32_t playCount = 0;
    size_t current = 0;
};

// Whether a sequence is being recorded now.
bool IsRecordingEffectSequence();
// Appends an entry of a type with its data to the sequence being recorded; a sequence that
// already holds the most entries one may take drops it.
void AppendEffectSequenceEntry(int32_t type, std::span<const uint8_t> data);
// The sequence being recorded, or null.
CEffectSequence* GetRecordingEffectSequence();
