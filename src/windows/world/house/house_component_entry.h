// One line of a house component file: a page of building pieces (their item graphics, or for
// stairs also whole staircase multis), read by the entry class of its file's table type.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

// The table types of the seven component files.
enum HouseComponentType : int32_t {
    kHouseWalls = 1,
    kHouseFloors = 2,
    kHouseDoors = 3,
    kHouseStairs = 4,
    kHouseMisc = 5,
    kHouseTeleporters = 6,
    kHouseRoofs = 7,
};

class CHouseComponentEntry {
public:
    virtual ~CHouseComponentEntry() = default;
    // Reads the line's whitespace-separated decimal columns; false when too few were read.
    virtual bool Parse(std::string_view line) = 0;

    // The page number: within a set (walls, misc, roofs) from 0, elsewhere from 0 in the file.
    int32_t id = 0;
    // Walls, doors and misc use the first 8; stairs the first 8 and the block in the ninth.
    std::array<int32_t, 16> graphics{};
    // The last column of every file, kept with the page.
    int32_t trailing = 0;
    // The set of a walls, misc or roof line, and the localized name that makes the line the
    // set's representative in the overview when nonzero.
    int32_t category = 0;
    int32_t tooltip = 0;
    // The alternate wall pieces (walls only).
    std::array<int32_t, 6> alternates{};
    // The staircase multis the stairs tool places whole (stairs only).
    std::array<int32_t, 4> staircases{};

protected:
    // Reads columns in order until one is missing; true when at least `required` were read.
    static bool ParseColumns(std::string_view line, std::span<int32_t* const> columns,
                             size_t required);
};

class CHouseWallEntry : public CHouseComponentEntry {
public:
    bool Parse(std::string_view line) override;
};
class CHouseFloorEntry : public CHouseComponentEntry {
public:
    bool Parse(std::string_view line) override;
};
class CHouseDoorEntry : public CHouseComponentEntry {
public:
    bool Parse(std::string_view line) override;
};
class CHouseStairEntry : public CHouseComponentEntry {
public:
    bool Parse(std::string_view line) override;
};
class CHouseMiscEntry : public CHouseComponentEntry {
public:
    bool Parse(std::string_view line) override;
};
// Parsed exactly like a floors line.
class CHouseTeleportEntry : public CHouseFloorEntry {};
class CHouseRoofEntry : public CHouseComponentEntry {
public:
    bool Parse(std::string_view line) override;
};

// An empty entry of the type's class; null for a type outside 1..7.
std::unique_ptr<CHouseComponentEntry> MakeHouseComponentEntry(int32_t type);
