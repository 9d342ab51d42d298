// Effect sequences: recorded lists of effect, mobile action and sound requests played back
// together a number of times. The server opens one, the requests that arrive while it is open
// are appended instead of played, and its end plays it: an effect entry waits until its effect
// ends, a mobile action until the action ends, a sound goes on at once. Playing sequences are
// tracked so that logout frees them.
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

    CEffectSequence();
    // Unhooks the effects still waiting on it.
    ~CEffectSequence();
    CEffectSequence(const CEffectSequence&) = delete;
    CEffectSequence& operator=(const CEffectSequence&) = delete;

    // Copies a request to the end.
    void Append(int32_t type, std::span<const uint8_t> data) {
        entries.push_back(Entry{type, std::vector<uint8_t>(data.begin(), data.end())});
    }
    // Plays from the current entry until one waits; after the last entry the sequence starts
    // again until its play count is used up, then deletes itself. A loop, not a recursion, so
    // that long runs of entries that end at once cost no stack.
    void PlayCurrent();
    // The waited-for entry ended: goes on with the next one.
    void Next();

    std::vector<Entry> entries;
    int32_t playCount = 0;
    size_t current = 0;

private:
    // True when the entry started something to wait for.
    bool PlayEntry(const Entry& entry);
    // Moves to the next entry or repetition; false when the sequence is done.
    bool Advance();

    bool playing_ = false;
    // The serial of the mobile whose action the sequence waits for, 0 for none.
    uint32_t waitingMobile_ = 0;
};

// Whether a sequence is being recorded now.
bool IsRecordingEffectSequence();
// Appends an entry of a type with its data to the sequence being recorded; a sequence that
// already holds the most entries one may take drops it.
void AppendEffectSequenceEntry(int32_t type, std::span<const uint8_t> data);
// The sequence being recorded, or null.
CEffectSequence* GetRecordingEffectSequence();
// Deletes every sequence still playing (logout and the close of every effect).
void FreePlayingEffectSequences();
size_t CountPlayingEffectSequences();
