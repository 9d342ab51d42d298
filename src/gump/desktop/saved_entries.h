// The saved-entry table: the places of the windows the server opens after a login (the own
// paperdoll, the skills window, containers and spellbooks), read from the desktop file and
// taken by each window as it opens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

struct SavedGumpEntry {
    uint8_t tag = 0;
    uint32_t serial = 0;
    int32_t minimized = 0;
    uint8_t page = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    int32_t x = 0;
    int32_t y = 0;
};

inline constexpr size_t kMaxSavedEntries = 50;

// Empties the table and marks it pending (a reading starts).
void BeginSavedEntries();
// Ends a reading: the pending mark goes when nothing was saved.
void EndSavedEntries();
// Adds an entry; false (nothing kept) when the table is full.
bool AddSavedEntry(const SavedGumpEntry& entry);
// Takes out the first entry of the tag; the later ones move up.
std::optional<SavedGumpEntry> TakeSavedEntry(uint8_t tag);
std::span<const SavedGumpEntry> SavedEntries();
bool AreSavedEntriesPending();
