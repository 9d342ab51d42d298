/*
 * Turns one text line of a house component file into an entry. Each Parse lists pointers to its
 * fields in the file's column order and ParseColumns fills them in that order. The factory picks
 * the class by table type, so a caller needs only the base class.
 */
#include "windows/world/house/house_component_entry.h"

#include <vector>

#include "app/text/text_lines.h"

bool CHouseComponentEntry::ParseColumns(std::string_view line, std::span<int32_t* const> columns,
                                        size_t required) {
    LineScanner scan(line);
    size_t read = 0;
    // The size check must come before the column is dereferenced. Columns read before a failure
    // stay written, so a rejected entry may be partly filled.
    while (read < columns.size() && scan.Int(*columns[read])) {
        ++read;
    }
    return read >= required;
}

bool CHouseWallEntry::Parse(std::string_view line) {
    std::vector<int32_t*> columns{&category, &id, &tooltip};
    for (size_t i = 0; i < 8; ++i) {
        columns.push_back(&graphics[i]);
    }
    for (int32_t& a : alternates) {
        columns.push_back(&a);
    }
    columns.push_back(&trailing);
    // 3 leading columns, 8 graphics and 6 alternates make 17; trailing may be missing and then
    // stays 0.
    return ParseColumns(line, columns, 17);
}

bool CHouseFloorEntry::Parse(std::string_view line) {
    std::vector<int32_t*> columns{&id};
    for (int32_t& g : graphics) {
        columns.push_back(&g);
    }
    columns.push_back(&trailing);
    // The id and all 16 graphics; trailing is optional.
    return ParseColumns(line, columns, 17);
}

bool CHouseDoorEntry::Parse(std::string_view line) {
    std::vector<int32_t*> columns{&id};
    for (size_t i = 0; i < 8; ++i) {
        columns.push_back(&graphics[i]);
    }
    columns.push_back(&trailing);
    return ParseColumns(line, columns, 9);
}

bool CHouseStairEntry::Parse(std::string_view line) {
    // The block's graphic comes before the other eight in the file: a line starting 5 700 701 sets
    // id 5, graphics[8] 700 and graphics[0] 701.
    std::vector<int32_t*> columns{&id, &graphics[8]};
    for (size_t i = 0; i < 8; ++i) {
        columns.push_back(&graphics[i]);
    }
    for (int32_t& s : staircases) {
        columns.push_back(&s);
    }
    columns.push_back(&trailing);
    // 2 + 8 + 4 columns; only trailing may be missing.
    return ParseColumns(line, columns, 14);
}

bool CHouseMiscEntry::Parse(std::string_view line) {
    std::vector<int32_t*> columns{&category, &id, &tooltip};
    for (size_t i = 0; i < 8; ++i) {
        columns.push_back(&graphics[i]);
    }
    columns.push_back(&trailing);
    return ParseColumns(line, columns, 11);
}

bool CHouseRoofEntry::Parse(std::string_view line) {
    std::vector<int32_t*> columns{&category, &id, &tooltip};
    for (int32_t& g : graphics) {
        columns.push_back(&g);
    }
    columns.push_back(&trailing);
    // The 3 leading columns and 15 graphics are enough; a sixteenth graphic or trailing that is
    // missing stays 0.
    return ParseColumns(line, columns, 18);
}

std::unique_ptr<CHouseComponentEntry> MakeHouseComponentEntry(int32_t type) {
    switch (type) {
        case kHouseWalls:
            return std::make_unique<CHouseWallEntry>();
        case kHouseFloors:
            return std::make_unique<CHouseFloorEntry>();
        case kHouseDoors:
            return std::make_unique<CHouseDoorEntry>();
        case kHouseStairs:
            return std::make_unique<CHouseStairEntry>();
        case kHouseMisc:
            return std::make_unique<CHouseMiscEntry>();
        case kHouseTeleporters:
            return std::make_unique<CHouseTeleportEntry>();
        case kHouseRoofs:
            return std::make_unique<CHouseRoofEntry>();
        default:
            return nullptr;
    }
}
