/*
 * Turns grids of letters into house component records, and supplies the tile data and
 * supplementary information that describe the same pieces. HousePieceOf is the one place where
 * letters become graphics, and Layer and Floor append what it yields to a shared record list. The
 * graphics in both tables must agree with that mapping, so a new piece needs a letter there and an
 * entry in the tile data, plus one in the supplementary list if it joins like a wall.
 */
#include "testkit/ascii_house.h"

#include "testkit/tiledata_writer.h"

namespace testkit {

namespace {

constexpr uint32_t kSurface = 0x200;
constexpr uint32_t kRoof = 0x10000000;

SuppInfoSpec Wall(std::string name, uint16_t graphic, bool wall, bool xEdge, bool yEdge,
                  bool corner) {
    SuppInfoSpec s{.name = std::move(name), .graphic = graphic, .wall = wall};
    // Every other connection flag is set, the same for each piece, so any two of these pieces
    // offer matching points.
    s.connections = {true, false, true, false, true, false, true, false};
    // Carrying a floor follows the wall flag, so the post, the only piece passed false, carries
    // none.
    s.carriesFloor = wall;
    s.xEdge = xEdge;
    s.yEdge = yEdge;
    s.corner = corner;
    return s;
}

}  // namespace

uint16_t HousePieceOf(char letter) {
    // Case matters: 'C' is the corner with both edges, 'c' the corner flag alone.
    switch (letter) {
        case 'W':
            return kPieceWall;
        case 'X':
            return kPieceWallX;
        case 'Y':
            return kPieceWallY;
        case 'C':
            return kPieceWallCorner;
        case 'c':
            return kPieceCornerOnly;
        case 'P':
            return kPiecePost;
        case 'F':
            return kPieceFloor;
        case 'S':
            return kPieceStairBlock;
        case 'R':
            return kPieceRoof;
        case 'L':
            return kPieceLowRoof;
        case 'B':
            return kPieceBlocking;
        default:
            return 0;
    }
}

std::vector<uint8_t> HousePieceTiledata() {
    TiledataWriter w;
    for (uint16_t wall :
         {kPieceWall, kPieceWallX, kPieceWallY, kPieceWallCorner, kPieceCornerOnly, kPiecePost}) {
        // The six wall pieces share one record, so tile data cannot tell them apart; only the
        // supplementary information does.
        w.Item(wall, {.weight = 255, .height = 20, .name = "wall"});
    }
    w.Item(kPieceFloor, {.flags = kSurface, .weight = 255, .name = "floor"});
    w.Item(kPieceStairBlock, {.flags = kSurface, .weight = 255, .height = 5, .name = "block"});
    w.Item(kPieceRoof, {.flags = kRoof, .weight = 255, .height = 3, .name = "roof"});
    w.Item(kPieceLowRoof, {.flags = kRoof, .weight = 255, .height = 3, .name = "low roof"});
    w.Item(kPieceBlocking, {.weight = 255, .name = "blocking"});
    return w.Build();
}

std::vector<SuppInfoSpec> HousePieceSuppInfo() {
    return {
        Wall("wall", kPieceWall, true, false, false, false),
        Wall("wall_x", kPieceWallX, true, true, false, false),
        Wall("wall_y", kPieceWallY, true, false, true, false),
        Wall("wall_corner", kPieceWallCorner, true, true, true, true),
        Wall("corner_only", kPieceCornerOnly, true, false, false, true),
        Wall("post", kPiecePost, false, false, false, false),
    };
}

AsciiHouse& AsciiHouse::Layer(int8_t z, const std::vector<std::string>& rows) {
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            // Graphic 0 marks an empty cell, and rows may differ in length. Layer(7, {"W.", ".F"})
            // adds 1001 at (0, 0, 7) and 1201 at (1, 1, 7). Repeated calls add to the list without
            // replacing a piece already at that place.
            if (const uint16_t graphic = HousePieceOf(rows[y][x])) {
                records_.push_back({graphic, static_cast<int8_t>(x), static_cast<int8_t>(y), z});
            }
        }
    }
    return *this;
}

AsciiHouse& AsciiHouse::Floor(int32_t floor, const std::vector<std::string>& rows) {
    // Floors 1, 2 and 3 start at z 7, 27 and 47. Floor 0 is a case of its own because the formula
    // would give -13. The result must fit a signed byte, which floor 7 at 127 just does.
    return Layer(static_cast<int8_t>(floor == 0 ? 0 : 20 * floor - 13), rows);
}

}  // namespace testkit
