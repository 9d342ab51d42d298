// The data repository of the player's buffs and debuffs: the latest record of each buff type,
// kept in step with the buff bar and its countdown timers.
#pragma once

#include <array>
#include <cstdint>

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

struct CDataRepository {
    // Mode 0 adds or updates an entry of a packet of `count` entries; mode 1 removes the type.
    static void UpdateFromServer(const CBuffRecord& record, int32_t mode, int32_t count);
};
