// A line of the journal: the journal keeps its lines oldest first, each linked to the next
// (newer) and the previous (older) one; an entry holds an 8-bit or a UTF-16 text.
#pragma once

#include <cstdint>
#include <string>

struct CJournalEntry {
    std::string text;  // the 8-bit text (empty for a UTF-16 entry)
    CJournalEntry* next = nullptr;
    CJournalEntry* prev = nullptr;
    std::u16string wideText = {};  // the UTF-16 text (empty for an 8-bit entry)
    uint16_t hue = 0;
    // The text as one line, measured when it was added.
    int32_t height = 0;
    int32_t baseline = 0;
    bool isWide = false;
};
