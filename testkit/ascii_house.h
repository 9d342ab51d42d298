// Small test houses drawn as ASCII art: one grid of letters per floor (row r is y offset r,
// column c is x offset c from the house), each letter a house piece whose tile data and
// supplementary tile information come with it. The records go into a 0xD8 design.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testkit/house_component_writer.h"
#include "testkit/house_packet_writer.h"

namespace testkit {

// The pieces by letter; '.' and ' ' are empty.
inline constexpr uint16_t kPieceWall = 1001;        // 'W' wall, carries the floor above
inline constexpr uint16_t kPieceWallX = 1002;       // 'X' also on the minimum-x edge
inline constexpr uint16_t kPieceWallY = 1003;       // 'Y' also on the minimum-y edge
inline constexpr uint16_t kPieceWallCorner = 1004;  // 'C' on both edges and the corner
inline constexpr uint16_t kPieceCornerOnly = 1005;  // 'c' the corner flag without the edges
inline constexpr uint16_t kPiecePost = 1006;        // 'P' no wall flag: legal only by joining
inline constexpr uint16_t kPieceFloor = 1201;       // 'F' flat floor
inline constexpr uint16_t kPieceStairBlock = 1401;  // 'S' tall surface piece
inline constexpr uint16_t kPieceRoof = 1301;        // 'R' roof
inline constexpr uint16_t kPieceLowRoof = 1436;     // 'L' low roof
inline constexpr uint16_t kPieceBlocking = 6173;    // 'B' flat but blocks its cell

// The tile data of the pieces (walls 20 high, roofs 3 with the roof flag, the stair block 5
// with the surface flag, floors flat).
std::vector<uint8_t> HousePieceTiledata();
// Their supplementary tile information: every wall joins on all sides by point A.
std::vector<SuppInfoSpec> HousePieceSuppInfo();

class AsciiHouse {
public:
    // The letters' pieces at that house-relative z.
    AsciiHouse& Layer(int8_t z, const std::vector<std::string>& rows);
    // Floor n's pieces at its first z (20 n - 13; floor 0, the foundation, at 0).
    AsciiHouse& Floor(int32_t floor, const std::vector<std::string>& rows);
    const std::vector<HouseRecordSpec>& Records() const { return records_; }

private:
    std::vector<HouseRecordSpec> records_;
};

// The graphic of a letter; 0 for empty and unknown letters.
uint16_t HousePieceOf(char letter);

}  // namespace testkit
