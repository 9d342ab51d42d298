// The test shard's own parts: its accounts file, scenario names, the walkability check over a
// facet written by the testkit's writers, and its UDP echo answering the client's pinger.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/login/server_pinger.h"
#include "net/transport/packet_builders.h"
#include "testkit/map_writer.h"
#include "testkit/temp_dir.h"
#include "testkit/tiledata_writer.h"
#include "tools/testshard/shard_tips.h"
#include "tools/testshard/test_shard.h"

namespace {

using testshard::Position;

// Most parts are tried alone: account text and scenario names are parsed from strings, steps are
// taken on a small map written to a temporary directory, and tip requests are answered from packet
// bytes. The ping test is the one that runs a whole TestShard, and it needs shard and pinger to be
// called in turn from the test's own thread. Its pinger reads a clock moved by hand, so the
// five-second wait takes no real time.
TEST(TestShardAccounts, ReadsNamesPasswordsAndUpToSixCharacters) {
    std::map<std::string, testshard::Account> accounts;
    std::string error;
    // One text covers a comment, a CRLF line end, an empty line and an account without characters.
    // Carl's seven names do not make the parse fail; the seventh is dropped.
    ASSERT_TRUE(testshard::ParseAccounts(
        "# demo\nalice:pw:Bram,Cora\r\nbob:secret\n\ncarl:x:a,b,c,d,e,f,g\n", accounts, error));
    EXPECT_EQ(accounts["alice"].password, "pw");
    EXPECT_EQ(accounts["alice"].characters, (std::vector<std::string>{"Bram", "Cora"}));
    EXPECT_TRUE(accounts["bob"].characters.empty());
    EXPECT_EQ(accounts["carl"].characters.size(), 6u);
    for (const char* bad : {"no colon here\n", ":pw\n"}) {
        std::map<std::string, testshard::Account> none;
        EXPECT_FALSE(testshard::ParseAccounts(bad, none, error)) << bad;
    }
}

TEST(TestShardScenarios, NamesAndValues) {
    uint8_t value = 0;
    // Starts as false, so the first check shows that the parser itself set it.
    bool ok = false;
    EXPECT_EQ(testshard::ParseScenario("deny:5", value, ok), testshard::Scenario::Deny);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(testshard::ParseScenario("stall", value, ok), testshard::Scenario::Stall);
    // The returned scenario is ignored, since ok is what tells an unknown name from a known one.
    testshard::ParseScenario("dance", value, ok);
    EXPECT_FALSE(ok);
}

// A 128 x 128 facet at height 0 with a wall of impassable land along x = 10, a hill of height
// 40 at (20, 20) and a surface static (a floor 5 high) at (30, 30).
class TestShardWorld : public ::testing::Test {
protected:
    // All files must be written before Load reads the directory. A failed load ends SetUp with a
    // fatal failure, and the test body is then not run.
    void SetUp() override {
        dir.Write("map0.mul", testkit::MapFileBytes(128, 128, [](uint32_t x, uint32_t y) {
                      if (x == 10)
                          return testkit::LandCell{2, 0};
                      if (x == 20 && y == 20)
                          return testkit::LandCell{1, 40};
                      return testkit::LandCell{1, 0};
                  }));
        testkit::StaticsWriter statics;
        // Statics are stored by blocks of 8 x 8 tiles, 16 blocks to a side here. Tile 30 is 3 * 8
        // + 6, so (30, 30) lies in block 3 * 16 + 3 = 51 at offset (6, 6).
        statics.Add(3 * 16 + 3, {0x0200, 6, 6, 0, 0});
        testkit::IndexedFiles files = statics.Build(16 * 16);
        dir.Write("staidx0.mul", files.index);
        dir.Write("statics0.mul", files.data);
        testkit::TiledataWriter tiles;
        tiles.Land(2, {0x40, 0, "rock"});
        testkit::ItemTileSpec floor;
        floor.flags = 0x200;
        floor.height = 5;
        tiles.Item(0x0200, floor);
        dir.Write("tiledata.mul", tiles.Build());
        std::string error;
        ASSERT_TRUE(world.Load(dir.Path(), error)) << error;
    }
    testkit::TempDir dir;
    testshard::ShardWorld world;
};

TEST_F(TestShardWorld, StepsEndOnTheSurfaceOrAreRefused) {
    struct Case {
        Position from;
        uint8_t direction;
        bool enters;
        int8_t z;
    };
    // Direction 2 adds one to x and direction 0 takes one from y. The step from (29, 30) ends at
    // height 5, the static's base 0 plus its height 5. For refused steps the last value is not
    // compared, as there is no position.
    for (Case c : {Case{{5, 5, 0}, 2, true, 0},      // east onto plain land
                   Case{{9, 5, 0}, 2, false, 0},     // east into the rock wall
                   Case{{19, 20, 0}, 2, false, 0},   // a climb of 40
                   Case{{29, 30, 0}, 2, true, 5},    // onto the floor
                   Case{{0, 0, 0}, 0, false, 0}}) {  // off the map's north edge
        // The plus sign turns the direction into an int, so the trace prints a number and not a
        // character.
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " dir " << +c.direction);
        const std::optional<Position> to = world.Step(c.from, c.direction);
        ASSERT_EQ(to.has_value(), c.enters);
        if (to) {
            EXPECT_EQ(to->z, c.z);
        }
    }
    // The whole column x = 10 is rock, so a start that can be walked on has to have another x.
    const Position start = world.StartNear(10, 10);
    EXPECT_NE(start.x, 10);
}

// The client's own tip requests are answered with the tip after or before, wrapping round the
// shard's three tips; a cut request is not.
TEST(TestShardTips, AnswersTheNextOrPreviousTip) {
    struct Case {
        uint16_t asked;
        uint8_t direction;
        uint32_t number;
    };
    // Direction 1 asks for the next tip and 0 for the previous one. After tip 2 comes 0, and
    // before 0 comes 2. 65535 divides evenly by three, so it counts like tip 0 and the next is 1;
    // a sum kept in 16 bits would wrap to 0 instead.
    for (const Case& c : {Case{0, 1, 1}, Case{2, 1, 0}, Case{0, 0, 2}, Case{65535, 1, 1}}) {
        SCOPED_TRACE(c.asked);
        uint8_t buffer[4];
        const std::span<const uint8_t> request =
            BuildTipRequestPacket(buffer, c.asked, c.direction).Packet();
        std::string note;
        const testshard::Packet tip =
            testshard::AnswerTipRequest(testshard::Packet(request.begin(), request.end()), note);
        // Fatal, because the checks below read up to byte 9.
        ASSERT_GE(tip.size(), 10u);
        EXPECT_EQ(tip[0], 0xA6);
        EXPECT_EQ(size_t{tip[1]} << 8 | tip[2], tip.size());
        EXPECT_EQ(tip[3], 0) << "a tip, not a notice";
        EXPECT_EQ(uint32_t{tip[4]} << 24 | tip[5] << 16 | tip[6] << 8 | tip[7], c.number);
        // The text length leaves out the ten bytes of the head, while bytes 1 and 2 count the
        // whole packet.
        EXPECT_EQ(size_t{tip[8]} << 8 | tip[9], tip.size() - 10);
    }
    std::string note;
    EXPECT_TRUE(testshard::AnswerTipRequest({0xA7, 0, 1}, note).empty());
}

TEST(TestShardPing, EchoAnswersTheClientsPinger) {
    testshard::ShardOptions options;
    // Port 0 lets the system pick a free port, so the pinger's target has to be read back from the
    // shard.
    options.loginPort = 0;
    options.pingPort = 0;
    testshard::TestShard shard(options);
    ASSERT_TRUE(shard.Listening());
    ASSERT_NE(shard.PingPort(), 0);
    // Declared before the pinger, whose clock refers to it, so it is destroyed after it.
    std::atomic<uint32_t> now{1000};
    CServerPinger::Options pingerOptions;
    pingerOptions.localPort = 0;
    pingerOptions.targetPort = shard.PingPort();
    pingerOptions.clock = [&] { return now.load(); };
    pingerOptions.startThread = false;
    CServerPinger pinger(pingerOptions);
    pinger.AddTarget(testkit::LoopbackServer::kAddress);
    pinger.Service();
    now += 5001;
    pinger.Service();
    // Poll lets the shard answer and Service lets the pinger read the reply, so both are needed in
    // each pass. The clock stands still meanwhile, so no second probe falls due and sent stays at
    // 1.
    for (int i = 0; i < 500 && pinger.GetTarget(0)->received == 0; ++i) {
        shard.Poll();
        pinger.Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(pinger.GetTarget(0)->sent, 1u);
    EXPECT_EQ(pinger.GetTarget(0)->received, 1u);
}

}  // namespace
