// The test shard's house spoken to with the client's own encoded commands and read with the
// client's own design decoder: design mode puts the player on the first floor; pieces go on the
// chosen floor (the row in front on the ground) and take the place of their own class only; the
// plain first-floor tile is never erased and comes back under an erased floor; commands outside
// design mode or cut short are not answered; a commit ends design mode and an exit shows the
// committed design.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "net/handlers/encoded_command.h"
#include "net/handlers/house_design_decode.h"
#include "tests/net/login/against_test_shard.h"
#include "tools/testshard/shard_house.h"
#include "world/houses/house_design_cache.h"
#include "world/houses/multi_components.h"

namespace {

using testshard::Packet;
using testshard::ShardHouse;

// The house is driven by direct calls, without a connection: Command builds the bytes,
// OnEncodedCommand takes them, and the answer is checked by its note, its packets and the list
// from Shown. BeginDesign has to come before any piece command, since one sent earlier gets no
// packets. Offsets count from the house's own position, with pieces at height 7 on the first
// floor, 27 on the second and 0 in the row in front.
constexpr uint16_t kWallX = 0x0110, kStoneFloor = 0x0128, kWoodFloor = 0x0129;
constexpr uint32_t kHouse = 0x40001234;

// The arguments are signed so that offsets can be written plainly; the cast carries -1 as
// 0xFFFFFFFF. The bytes are copied into the returned packet because the span points into a buffer
// that ends with this call.
Packet Command(uint16_t sub, std::initializer_list<int32_t> values) {
    std::vector<EncodedArgument> args;
    for (int32_t v : values)
        args.emplace_back(static_cast<uint32_t>(v));
    std::array<uint8_t, 64> buffer{};
    const std::span<const uint8_t> p = BuildEncodedCommandPacket(buffer, 0x100, sub, args).Packet();
    return {p.begin(), p.end()};
}

// Every test gets a fresh fixture, so revisions and committed designs do not carry over from one
// test to another.
class ShardHouseParts : public ::testing::Test {
protected:
    // The world is loaded first because the house's own Load takes it. EXPECT stands here because
    // the ASSERT macros return from the function, which a constructor does not allow.
    ShardHouseParts() {
        std::string error;
        EXPECT_TRUE(world.Load(shardtest::DemoData().Path(), error)) << error;
        house.Load(shardtest::DemoData().Path(), world);
        house.Place(kHouse, {100, 200, -7});
    }
    // All four values must match, so the same graphic at another height does not count.
    bool Has(uint16_t graphic, int dx, int dy, int dz) const {
        const ShardHouse::Component c{graphic, static_cast<int8_t>(dx), static_cast<int8_t>(dy),
                                      static_cast<int8_t>(dz)};
        const auto& shown = house.Shown();
        return std::find(shown.begin(), shown.end(), c) != shown.end();
    }
    // Whether the design packet, read back with the client's decoder, holds what the house
    // shows, in its order.
    bool Decodes(const Packet& design) const {
        CHouseCacheEntry entry(kHouse, 0, 0, 0, 0);
        // Both numbers have their high byte first. With 40 pieces the length must be 200 and the
        // whole packet 217 bytes, as each record takes five bytes after a 17-byte head.
        const size_t count = size_t{design[13]} << 8 | design[14];
        const size_t length = size_t{design[15]} << 8 | design[16];
        // The sizes are compared before decoding, so a wrong count gives false instead of sending
        // the decoder past the end of the records.
        if (design.size() != 17 + length || length != 5 * count)
            return false;
        DecodeHouseRecords(entry, std::span<const uint8_t>(design).subspan(17), count);
        std::vector<HouseDesignComponent> shown;
        // The second field is expected to be 0 for each piece, and the comparison below also fails
        // on a different order.
        for (const ShardHouse::Component& c : house.Shown())
            shown.push_back({c.graphic, 0, c.dx, c.dy, c.dz});
        return entry.components == shown;
    }

    testshard::ShardWorld world;
    ShardHouse house;
};

TEST_F(ShardHouseParts, DesignModePutsThePlayerInsideAndAnswersEachChangeWithItsRevision) {
    EXPECT_TRUE(house.OnEncodedCommand(Command(6, {kWallX, 2, 0})).packets.empty())
        << "no design mode yet";
    testshard::Position player{1, 1, 0};
    const std::vector<Packet> begun = house.BeginDesign(0x100, player);
    // From the house at (100, 200, -7) the player goes to the same x, one tile further in y, and
    // to height -7 + 7 = 0.
    EXPECT_EQ(player.x, 100);
    EXPECT_EQ(player.y, 201);
    EXPECT_EQ(player.z, 0) << "on the first floor, 7 above the house";
    ASSERT_EQ(begun.size(), 2u);
    EXPECT_EQ(begun[0][0], 0xBF);
    EXPECT_EQ(begun[0][9], 4) << "the designer's start";
    EXPECT_EQ(begun[1][0], 0xD8);
    EXPECT_TRUE(Decodes(begun[1]));

    struct Case {
        const char* what;
        Packet command;
        std::string note;
    } cases[] = {
        {"a wall on the first floor", Command(6, {kWallX, 2, 0}), "house piece 0x0110 at 2,0,7"},
        {"a floor over the floor, beside the wall", Command(6, {kWoodFloor, 2, 0}),
         "house piece 0x0129 at 2,0,7"},
        {"a step in the row in front", Command(6, {kStoneFloor, 1, 5}),
         "house piece 0x0128 at 1,5,0"},
        {"a piece the house lacks", Command(5, {kWoodFloor, 1, 1, 7}), ""},
        {"a stone floor erased", Command(5, {kStoneFloor, 3, 3, 7}), "house erase 0x0128 at 3,3,7"},
        {"the plain tile is never erased", Command(5, {ShardHouse::kPlainFloor, 3, 3, 7}), ""},
        {"past the plot", Command(6, {kWallX, 9, 0}), ""},
        {"the second floor", Command(18, {2}), "house floor 2"},
        {"a wall there", Command(6, {kWallX, 2, 0}), "house piece 0x0110 at 2,0,27"},
    };
    // The cases share one house and run in order: the last wall lands at height 27 only because
    // the case before it chose the second floor.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t before = house.Revision();
        const ShardHouse::Answer answer = house.OnEncodedCommand(c.command);
        EXPECT_EQ(answer.note, c.note);
        // An empty note means the command was refused. Choosing a floor has a note but changes no
        // piece, so in both cases the revision must stand still and the packets are not looked at.
        if (c.note.empty() || c.note == "house floor 2") {
            EXPECT_EQ(house.Revision(), before);
            continue;
        }
        EXPECT_EQ(house.Revision(), before + 1);
        ASSERT_EQ(answer.packets.size(), 1u);
        EXPECT_TRUE(Decodes(answer.packets[0]));
    }
    // The wall placed first is still there after a floor went onto the same tile, because the two
    // are of different classes.
    EXPECT_TRUE(Has(kWallX, 2, 0, 7));
    EXPECT_TRUE(Has(kWoodFloor, 2, 0, 7));
    EXPECT_FALSE(Has(kStoneFloor, 2, 0, 7)) << "the wooden floor took its place";
    EXPECT_TRUE(Has(kStoneFloor, 1, 5, 0));
    EXPECT_TRUE(Has(ShardHouse::kPlainFloor, 3, 3, 7)) << "the first floor keeps a plain tile";
    EXPECT_TRUE(Has(kWallX, 2, 0, 27));

    // Design mode is still on at this point, so the missing last byte alone explains the empty
    // answer.
    Packet cut = Command(6, {kWallX, 3, 0});
    cut.pop_back();
    EXPECT_TRUE(house.OnEncodedCommand(cut).packets.empty()) << "a command without its end";
}

TEST_F(ShardHouseParts, ACommitEndsDesignModeAndAnExitShowsTheCommittedDesign) {
    testshard::Position player;
    house.BeginDesign(0x100, player);
    house.OnEncodedCommand(Command(6, {kWallX, 2, 0}));
    const ShardHouse::Answer commit = house.OnEncodedCommand(Command(4, {}));
    ASSERT_EQ(commit.packets.size(), 1u);
    EXPECT_EQ(commit.packets[0][0], 0xBF);
    EXPECT_EQ(commit.packets[0][9], 5) << "the designer's end";
    // An exit sent after the commit must not undo it: the wall at (2, 0, 7) stays.
    house.OnEncodedCommand(Command(12, {}));
    EXPECT_FALSE(house.Designing());
    EXPECT_TRUE(Has(kWallX, 2, 0, 7)) << "committed";

    // A second session on the same house: its wall at (3, 0) is never committed, so the exit is
    // answered with a design that lacks it but keeps the wall committed before.
    house.BeginDesign(0x100, player);
    house.OnEncodedCommand(Command(6, {kWallX, 3, 0}));
    const ShardHouse::Answer exit = house.OnEncodedCommand(Command(12, {}));
    ASSERT_EQ(exit.packets.size(), 1u);
    EXPECT_EQ(exit.packets[0][0], 0xD8);
    EXPECT_FALSE(Has(kWallX, 3, 0, 7)) << "the design in progress is not the house's";
    EXPECT_TRUE(Has(kWallX, 2, 0, 7));
}

}  // namespace
