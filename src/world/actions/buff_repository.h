// The data repository of the player's buffs and debuffs: the latest record of each buff type,
// kept in step with the buff bar and its countdown timers.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// One buff entry as the buff record packet carries it.
struct CBuffRecord {
    uint16_t type = 0;
    uint16_t subType = 0;
    uint16_t component = 0;
    uint16_t number = 0;
    float fourth = 0;  // carried, not used
    uint8_t byteValue = 0;
    bool flags[3] = {};
    uint16_t duration = 0;  // seconds; 0 untimed
    uint32_t titleCliloc = 0;
    uint32_t descriptionCliloc = 0;
    uint32_t thirdCliloc = 0;               // carried, not used
    std::array<char16_t, 100> arguments{};  // zero-terminated when shorter
};

// What the repository keeps of a record.
struct CBuffEntry {
    uint32_t titleCliloc = 0;
    uint32_t descriptionCliloc = 0;
    std::array<char16_t, 100> arguments{};
    int32_t duration = 0;
    int32_t type = 0;
    int32_t number = 0;
};

// The buff types the client shows.
inline constexpr int32_t kFirstBuffType = 1001;
inline constexpr int32_t kLastBuffType = 1048;

struct CDataRepository {
    // Mode 0 adds or updates the record's buff type, mode 1 removes it; the buff bar and the
    // type's timer follow. The count is not used.
    static void UpdateFromServer(const CBuffRecord& record, int32_t mode, int32_t count);
    // Rebuilds the buff bar from the stored entries (the bar was opened or laid out).
    static void ApplyToBuffIcons();
    // Empties the bar and forgets every entry (logout); the timers stay.
    static void Clear();
    // The stored entries, in the order they were last added.
    static const std::vector<CBuffEntry>& Entries();
};
