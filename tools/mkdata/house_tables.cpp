#include "tools/mkdata/house_tables.h"

#include "testkit/house_component_writer.h"
#include "tools/mkdata/files.h"
#include "tools/mkdata/house_multis.h"
#include "tools/mkdata/statics.h"

namespace mkdata {

namespace {

// Localized names of the demo's sets (the demo's own string ids).
constexpr int32_t kStoneWallsName = 1061000;
constexpr int32_t kWoodWallsName = 1061001;
constexpr int32_t kLampsName = 1061002;
constexpr int32_t kRoofsName = 1061003;

// A wall: joins its neighbours along the sides it runs by point A, carries the floor above.
testkit::SuppInfoSpec Wall(const char* name, uint16_t graphic, bool alongX, bool alongY) {
    testkit::SuppInfoSpec s{.name = name, .graphic = graphic, .wall = true};
    // minus y, plus x, plus y, minus x; A then B.
    s.connections = {alongY, false, alongX, false, alongY, false, alongX, false};
    s.carriesFloor = true;
    // A wall along x stands on the row of the minimum y edge, one along y on the column of the
    // minimum x edge; a post on either and on the corner.
    s.yEdge = alongX;
    s.xEdge = alongY;
    s.corner = alongX && alongY;
    return s;
}

}  // namespace

void WriteHouseTables(const std::filesystem::path& dir) {
    using namespace item;
    const std::vector<testkit::HouseTableRow> walls = {
        testkit::WallRow(0, 0, kStoneWallsName,
                         {kStoneWallX, kStoneWallY, kStonePost, 0, kStoneWallX, 0, 0, 0},
                         {0, kStonePost, kStonePost, 0, 0, 0}),
        testkit::WallRow(1, 0, kWoodWallsName,
                         {kWoodWallX, kWoodWallY, kWoodPost, 0, kWoodWallX, 0, 0, 0}),
    };
    const std::vector<testkit::HouseTableRow> floors = {
        testkit::SixteenRow(0, {kStoneFloor, kWoodFloor})};
    const std::vector<testkit::HouseTableRow> doors = {testkit::DoorRow(0, {kDoorX, kDoorY})};
    // The demo's staircase has no block piece: each of its steps rises to the north.
    const std::vector<testkit::HouseTableRow> stairs = {testkit::StairRow(
        0, 0, {kStairs, kStairs, kStairs, kStairs}, {static_cast<int32_t>(kStaircaseMulti)})};
    const std::vector<testkit::HouseTableRow> misc = {
        testkit::MiscRow(0, 0, kLampsName, {kLampPost, kSign, 0, 0, kLampPost})};
    const std::vector<testkit::HouseTableRow> roofs = {
        testkit::RoofRow(0, 0, kRoofsName, {kRoofSouth, kRoofEast, kRoofFlat, 0, kRoofFlat})};
    const char* names[] = {"walls.txt", "floors.txt",   "doors.txt", "stairs.txt",
                           "misc.txt",  "teleprts.txt", "roof.txt"};
    const std::vector<testkit::HouseTableRow>* tables[] = {&walls, &floors, &doors, &stairs,
                                                           &misc,  nullptr, &roofs};
    for (size_t i = 0; i < std::size(names); ++i) {
        WriteText(dir / names[i],
                  testkit::HouseTableText(tables[i] ? *tables[i]
                                                    : std::vector<testkit::HouseTableRow>{}));
    }
    WriteText(dir / "suppinfo.txt", testkit::SuppInfoText({
                                        Wall("stone_wall_x", kStoneWallX, true, false),
                                        Wall("stone_wall_y", kStoneWallY, false, true),
                                        Wall("stone_post", kStonePost, true, true),
                                        Wall("wood_wall_x", kWoodWallX, true, false),
                                        Wall("wood_wall_y", kWoodWallY, false, true),
                                        Wall("wood_post", kWoodPost, true, true),
                                    }));
}

}  // namespace mkdata
