// A house to design: the house pieces' tile data, "suppinfo.txt" and the seven component files
// in a world fixture, houses of several sizes, a staircase multi, a current connection whose send
// queue shows the designer's commands, and the player standing on the first floor inside.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "app/data/data_files.h"
#include "net/handlers/house_design_packets.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/ascii_house.h"
#include "testkit/general_info_packet_writer.h"
#include "testkit/multi_writer.h"
#include "testkit/temp_user_dirs.h"
#include "testkit/tiledata_writer.h"
#include "testkit/world_fixture.h"
#include "windows/world/house/house_designer.h"
#include "world/houses/house_design_cache.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"

namespace designertest {

using Bytes = std::vector<uint8_t>;

inline constexpr uint32_t kHouse = 0x40005600;
inline constexpr int16_t kHouseX = 1000, kHouseY = 1000;
// Multis: 8 x 8 (bounds y one row further), 2 x 2, 13 x 13, 14 x 13, 13 x 14, a staircase.
inline constexpr uint32_t kMulti8 = 3, kMulti2 = 4, kMulti13 = 5, kMulti14Wide = 6,
                          kMulti14Deep = 7, kStaircase = 8;
inline constexpr uint16_t kDoor = 1701;
inline constexpr uint16_t kTeleporter = 1801;
inline constexpr uint16_t kPlainFloor = 12788;
// Stair pieces 1..4 (the four directions) and another piece of the stairs line.
inline constexpr uint16_t kStair1 = 1402, kStair2 = 1403, kStair3 = 1404, kStair4 = 1405;
inline constexpr uint16_t kStairCorner = 1406;

// Builds the bytes a test expects in the send queue for one designer command: 0xD7, the total
// length, the player's serial, the command number, the arguments and a closing 0x0A, with numbers
// high byte first. EncodedCommandBytes(18, {3}) is 15 bytes long, so its length field reads 00 0F
// and its command 00 12.
inline Bytes EncodedCommandBytes(uint16_t sub, std::initializer_list<int32_t> args) {
    const uint32_t s = testkit::WorldFixture::kPlayerSerial;
    // Nine bytes stand before the arguments and one after them; each argument takes five.
    const size_t length = 10 + 5 * args.size();
    Bytes b = {0xD7,
               uint8_t(length >> 8),
               uint8_t(length),
               uint8_t(s >> 24),
               uint8_t(s >> 16),
               uint8_t(s >> 8),
               uint8_t(s),
               uint8_t(sub >> 8),
               uint8_t(sub)};
    for (int32_t a : args) {
        // The unsigned form keeps the bit pattern of a negative argument: -3 goes out as FF FF FF
        // FD.
        const auto v = static_cast<uint32_t>(a);
        b.insert(b.end(), {0x00, uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
    }
    b.push_back(0x0A);
    return b;
}

// A test calls Build to put up the house, then Begin to enter design mode, and checks the pieces
// in the house or the commands in the send queue. Both directions run through the current
// connection, which SetUp creates and TearDown shuts down.
class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::WriteRequiredDataFiles(world.dir);
        // Two floor pieces at opposite corners are enough to span the bounds: offsets 0 and 7 make
        // 8 cells. With 12 and 13 the larger multis lie on either side of the 14 cells at which a
        // house gets a fourth floor.
        const auto corners = [](int16_t x, int16_t y) {
            return std::vector<testkit::MultiRecordSpec>{{testkit::kPieceFloor, 0, 0, 0, 1},
                                                         {testkit::kPieceFloor, x, y, 0, 0}};
        };
        testkit::MultiWriter()
            .Add(kMulti8, corners(7, 7))
            .Add(kMulti2, corners(1, 1))
            .Add(kMulti13, corners(12, 12))
            .Add(kMulti14Wide, corners(13, 12))
            .Add(kMulti14Deep, corners(12, 13))
            .Add(kStaircase, {{kStair1, 0, 0, 0, 1}, {testkit::kPieceStairBlock, 0, 1, 0, 1}})
            .Reserve(10)
            .WriteTo(world.dir);
        world.dir.Write("tiledata.mul", Tiledata());
        world.dir.WriteText("suppinfo.txt", testkit::SuppInfoText(testkit::HousePieceSuppInfo()));
        testkit::HouseComponentFiles files;
        files.walls = {testkit::WallRow(
            0, 0, 1000,
            {testkit::kPieceWall, testkit::kPieceWallX, testkit::kPieceWallY,
             testkit::kPieceWallCorner, testkit::kPieceCornerOnly, testkit::kPiecePost, 0, 0})};
        files.floors = {testkit::SixteenRow(0, {testkit::kPieceFloor, kPlainFloor})};
        files.doors = {testkit::DoorRow(0, {kDoor})};
        files.teleporters = {testkit::SixteenRow(0, {kTeleporter})};
        // The last list holds multi ids, so kStaircase has to be one of the multis written above.
        files.stairs = {testkit::StairRow(0, testkit::kPieceStairBlock,
                                          {kStair1, kStair2, kStair3, kStair4, kStairCorner},
                                          {static_cast<int32_t>(kStaircase)})};
        files.roofs = {testkit::RoofRow(0, 0, 1001, {testkit::kPieceRoof, testkit::kPieceLowRoof})};
        files.WriteTo(world.dir);
        // Loading comes after the last write, so that it finds this house's tile data and
        // component rows.
        LoadTiledata();
        OpenDataFiles();
        SetCurrentConnection(NewGameConnection());
        // Three cells in from the house's corner, at z 7, where the first floor begins. The house
        // itself comes only with Build.
        StandAt(kHouseX + 3, kHouseY + 3, 7);
    }
    void TearDown() override {
        // Ending a design sends the exit command, so this goes first, while the connection is
        // still there.
        CHouseDesigner::EndDesign();
        CHouseDesigner::FreeComponentTables();
        CHouseDesignCache::Clear();
        ShutdownConnections();
        CloseDataFiles();
    }

    static std::vector<uint8_t> Tiledata() {
        constexpr uint32_t kSurface = 0x200, kRoof = 0x10000000, kWall = 0x10;
        testkit::TiledataWriter w;
        for (uint16_t wall : {testkit::kPieceWall, testkit::kPieceWallX, testkit::kPieceWallY,
                              testkit::kPieceWallCorner, testkit::kPieceCornerOnly}) {
            // A wall is as high as one storey: the floors begin at z 7, 27 and 47.
            w.Item(wall, {.flags = kWall, .weight = 255, .height = 20, .name = "wall"});
        }
        w.Item(testkit::kPiecePost, {.weight = 255, .height = 20, .name = "post"});
        for (uint16_t flat : {testkit::kPieceFloor, kPlainFloor}) {
            w.Item(flat, {.flags = kSurface, .weight = 255, .name = "floor"});
        }
        for (uint16_t stair :
             {testkit::kPieceStairBlock, kStair1, kStair2, kStair3, kStair4, kStairCorner}) {
            w.Item(stair, {.flags = kSurface, .weight = 255, .height = 5, .name = "stairs"});
        }
        w.Item(testkit::kPieceRoof, {.flags = kRoof, .weight = 255, .height = 3, .name = "roof"});
        w.Item(testkit::kPieceLowRoof, {.flags = kRoof, .weight = 255, .height = 3, .name = "lr"});
        // The door and the teleporter carry no flags here; SetUp lists their graphics in the door
        // and teleporter rows.
        w.Item(kDoor, {.weight = 255, .name = "door"});
        w.Item(kTeleporter, {.weight = 255, .name = "teleporter"});
        return w.Build();
    }

    void StandAt(int32_t x, int32_t y, int32_t z) {
        // Only the coordinates change; no step is sent and the player is not put into the world
        // again. The values must fit 16 bits.
        g_Player->x = static_cast<int16_t>(x);
        g_Player->y = static_cast<int16_t>(y);
        g_Player->z = static_cast<int16_t>(z);
    }
    void Dispatch(const Bytes& packet) { GetCurrentConnection()->DispatchPacket(packet); }
    // The house of that multi at the house's place, its design through 0xD8.
    void Build(const testkit::AsciiHouse& art, uint32_t multi = kMulti8) {
        // A later Build keeps the item and sends it a new design, so its multi argument then has
        // no effect.
        if (!house) {
            house = world.Item(kHouse, 0x4000 + multi, kHouseX, kHouseY, 0);
            // A failure here leaves Build only; the calling test runs on.
            ASSERT_NE(house, nullptr);
        }
        const auto& records = art.Records();
        // The revision rises before use: the first design is number 1 and no two in a test share a
        // number.
        Dispatch(testkit::CustomHousePacket(0, false, kHouse, ++revision,
                                            static_cast<uint16_t>(records.size()),
                                            testkit::HouseRecordBytes(records)));
    }
    // The server's designer action (0xBF 0x20).
    void Action(uint8_t action, uint16_t graphic = 0, int16_t x = 0, int16_t y = 0, int8_t z = 0) {
        // The tests use 4 to begin design mode, 5 to end it, 1 to add a piece and 2 to remove one.
        // The position is an offset from the house, as in ComponentAt.
        Dispatch(testkit::HouseDesignActionPacket(kHouse, action, graphic, x, y, z));
    }
    void Begin() { Action(4); }

    Bytes Sent() const {
        const auto queue = GetCurrentConnection()->SendQueue();
        // A copy, so a result kept by a test stays the same when more commands are queued.
        return Bytes(queue.begin(), queue.end());
    }
    Bytes SentSince(size_t mark) const {
        const Bytes all = Sent();
        // The mark is an earlier Sent().size(), and the queue must not have shrunk since. If
        // nothing was sent, the result is empty.
        return Bytes(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
    }
    // The component of the house at the offsets, or null.
    const CStaticItem* ComponentAt(int32_t dx, int32_t dy, int32_t dz) const {
        // The house must already have its component list. Where several pieces share the offsets,
        // the first in the list is returned.
        for (const MultiComponentNode& n : house->multiList->nodes) {
            if (n.dx == dx && n.dy == dy && n.dz == dz) {
                return n.object;
            }
        }
        return nullptr;
    }

    // Declared before the world, so it is set up first and outlives it.
    testkit::TempUserDirs userDirs;
    testkit::WorldFixture world;
    // Null until Build or a test sets it; a test may clear it to have another house made.
    CItem* house = nullptr;
    uint32_t revision = 0;
};

}  // namespace designertest
