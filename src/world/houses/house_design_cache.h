// The cache of house designs received from the server: most recently used first, limited by the
// "HouseCacheSize" setting and kept per character in "Multicache.dat", so that a design the server
// announces at a revision already seen is applied without asking for it again.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/houses/multi_components.h"

// One stored design: the house, its revision, where the house stood and its components.
struct CHouseCacheEntry {
    // Use count 1 and `count` zeroed components for the caller to fill.
    CHouseCacheEntry(uint32_t serial, int32_t revision, int32_t count, uint32_t xy, int32_t z);

    int32_t useCount = 1;
    uint32_t serial = 0;
    int32_t revision = 0;
    int16_t x = 0, y = 0, z = 0;
    std::vector<HouseDesignComponent> components;
};

inline constexpr int32_t kHouseCacheMaxUses = 50;
// The most components a stored entry may claim.
inline constexpr int32_t kHouseCacheMaxComponents = 65535;
inline constexpr std::string_view kHouseCacheFileName = "Multicache.dat";

struct CHouseDesignCache {
    // The entry of the house at the item's current position, raised in use and moved to the
    // front; null when the house or such an entry is unknown.
    static CHouseCacheEntry* Find(uint32_t serial);
    // Inserts at the front or the back, then evicts down to the limit.
    static void Store(std::unique_ptr<CHouseCacheEntry> entry, bool atFront);
    // Removes the entry of the house at its current position.
    static void Remove(uint32_t serial);
    // Removes the least used entry outside the most recent tenth of the limit (the last one when
    // the list is no longer than that).
    static void Evict();
    // Evicts designs until at most "HouseCacheSize" remain (below 1 counts as 1).
    static void Trim();
    // Applies the cached design to the house; false when there is none.
    static bool ApplyTo(uint32_t serial);
    // Keep a cached design in step with the designer's edits: each raises the revision. Removing
    // a component the design does not hold changes nothing.
    static bool AddComponent(uint32_t serial, const HouseDesignComponent& component);
    static bool RemoveComponent(uint32_t serial, const HouseDesignComponent& component);
    // Reads and writes "Multicache.dat" of the character, else the one under its bare name.
    static void Load();
    static void Save();
    // Empties the cache.
    static void Clear();

    static const std::list<std::unique_ptr<CHouseCacheEntry>>& Entries();
    // The text of the file and its reading, apart from where the file lies.
    static std::string SaveText();
    static void LoadText(std::string_view text);
};
