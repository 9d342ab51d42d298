// A line of the journal: the journal keeps its lines oldest first, each linked to the next.
#pragma once

#include <string>

struct CJournalEntry {
    std::string text;
    CJournalEntry* next = nullptr;
};
