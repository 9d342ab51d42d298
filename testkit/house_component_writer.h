// Writes the house component files ("walls.txt", "floors.txt", "doors.txt", "stairs.txt",
// "misc.txt", "teleprts.txt", "roof.txt") and the supplementary tile information "suppinfo.txt":
// two heading lines, then one line of blank-separated decimal columns per row.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/temp_dir.h"

namespace testkit {

using HouseTableRow = std::vector<int32_t>;

// Two heading lines, then the rows.
std::string HouseTableText(const std::vector<HouseTableRow>& rows);

// Rows in each file's column order (the trailing column last).
HouseTableRow WallRow(int32_t category, int32_t id, int32_t tooltip,
                      const std::array<int32_t, 8>& graphics,
                      const std::array<int32_t, 6>& alternates = {}, int32_t trailing = 0);
HouseTableRow MiscRow(int32_t category, int32_t id, int32_t tooltip,
                      const std::array<int32_t, 8>& graphics, int32_t trailing = 0);
HouseTableRow RoofRow(int32_t category, int32_t id, int32_t tooltip,
                      const std::array<int32_t, 16>& graphics, int32_t trailing = 0);
// Floors and teleporters.
HouseTableRow SixteenRow(int32_t id, const std::array<int32_t, 16>& graphics, int32_t trailing = 0);
HouseTableRow DoorRow(int32_t id, const std::array<int32_t, 8>& graphics, int32_t trailing = 0);
HouseTableRow StairRow(int32_t id, int32_t block, const std::array<int32_t, 8>& graphics,
                       const std::array<int32_t, 4>& staircases, int32_t trailing = 0);

struct HouseComponentFiles {
    std::vector<HouseTableRow> walls, floors, doors, stairs, misc, teleporters, roofs;
    // Writes all seven files into the directory.
    void WriteTo(const TempDir& dir) const;
};

// One line of "suppinfo.txt": a name, the graphic and its fourteen flags.
struct SuppInfoSpec {
    std::string name;
    uint16_t graphic = 0;
    bool spare = false;
    bool wall = false;
    // Connection points A and B of the minus-y, plus-x, plus-y and minus-x sides.
    std::array<bool, 8> connections{};
    bool carriesFloor = false;
    bool xEdge = false;
    bool yEdge = false;
    bool corner = false;
};

std::string SuppInfoText(const std::vector<SuppInfoSpec>& records);

}  // namespace testkit
