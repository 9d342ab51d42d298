// The mahjong table's model as the server drives it through 0xDA: the board turned to the
// viewer's seat and back, players, tiles and the table state, records out of range dropped
// whole, and every request the model sends byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gump/core/gump_system.h"
#include "net/handlers/property_buff_packets.h"
#include "testkit/byte_writer.h"
#include "testkit/property_buff_packet_writer.h"
#include "testkit/world_fixture.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "windows/world/mahjong/mahjong_rules.h"
#include "world/objects/world_packets.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testkit::MahjongPacketBytes;
using testkit::MahjongPlayerBytes;
using testkit::MahjongTileBytes;

constexpr uint32_t kTable = 0x40000100;
constexpr uint32_t kOther = 0x00000200;
constexpr uint32_t kOwn = testkit::WorldFixture::kPlayerSerial;

// Drives the model through the packet handler with a gump system but no drawn frames. Opening the
// table creates the game, tests feed it records in the server's frame, and LastFields checks what
// the game's requests send back.
class MahjongModel : public ::testing::Test {
protected:
    void SetUp() override {
        InitGumpSystem();
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
        Receive(25, {});
        // Game dereferences without a check, so a test must not run when opening failed.
        ASSERT_NE(GetMahjongGame(), nullptr);
    }
    void TearDown() override {
        // The board is a window, so it is closed while the gump system is still up. The sender
        // holds this fixture and is taken out before the fixture ends.
        CloseMahjongBoard();
        SetWorldPacketSender(nullptr);
        ShutdownGumpSystem();
    }

    static void Receive(uint16_t sub, const Bytes& fields) {
        HandleMahjongPacket(MahjongPacketBytes(kTable, sub, fields));
    }
    // Seats the viewer (server seat) with a role; the other player at another server seat.
    void Seat(uint8_t ownSeat, uint8_t role = 1) {
        // The other player sits two seats on: for own seat 3 that is (3 + 2) % 4 = 1. Packets in
        // sent are kept here.
        testkit::ByteWriter w;
        w.U16BE(2)
            .Bytes(MahjongPlayerBytes({kOwn, role, ownSeat, 500, 0, "me", 0}))
            .Bytes(MahjongPlayerBytes({kOther, 2, uint8_t((ownSeat + 2) % 4), 700, 0, "you", 1}));
        Receive(2, w.Take());
    }
    static CMahjongGame& Game() { return *GetMahjongGame(); }
    // The fields after the table serial and the sub-command of the last request sent.
    Bytes LastFields(uint16_t sub) const {
        // A failed expectation does not stop the function, so the empty case returns before back()
        // is used. Bytes 3 to 8 must be the serial and the sub-command; the fields begin at byte
        // 9.
        EXPECT_FALSE(sent.empty());
        if (sent.empty()) {
            return {};
        }
        const Bytes& p = sent.back();
        EXPECT_EQ(p[0], 0xDA);
        EXPECT_EQ(Bytes(p.begin() + 3, p.begin() + 9),
                  (Bytes{0x40, 0x00, 0x01, 0x00, uint8_t(sub >> 8), uint8_t(sub)}));
        return Bytes(p.begin() + 9, p.end());
    }

    testkit::WorldFixture world;
    std::vector<Bytes> sent;
};

TEST_F(MahjongModel, EverySeatAndOrientationTurnsAndTurnsBack) {
    CMahjongGame& game = Game();
    for (int32_t seat = 0; seat < 4; ++seat) {
        game.viewSeat = static_cast<uint8_t>(seat);
        for (int32_t o = 0; o < 4; ++o) {
            int32_t x = 100, y = 200;
            // A point is a tile's top left corner, so turning it needs the tile's extent, and a
            // quarter turn swaps width and height. The way back therefore takes the extent of the
            // turned orientation. For seat 2, a 30 by 20 tile at (100, 200) goes to (670 - 200 -
            // 20, 100) = (450, 100), and back to y = 670 - 450 - 20 = 200.
            game.RotatePoint(x, y, MahjongTileExtent(o));
            const int32_t view = game.RotateOrientation(o);
            EXPECT_EQ(game.UnrotateOrientation(view), o);
            game.UnrotatePoint(x, y, MahjongTileExtent(view));
            EXPECT_EQ((std::array{x, y}), (std::array{100, 200})) << seat << " " << o;
            // The orientation counter serves here as a seat number, as both run from 0 to 3.
            EXPECT_EQ(game.UnrotateSeat(game.RotateSeat(o)), o);
        }
        EXPECT_EQ(game.RotateSeat(seat), 1) << "the viewer sits at the bottom";
    }
}

TEST_F(MahjongModel, SeatThreeSeesTheServersTileTurned) {
    Seat(3);
    Receive(3, MahjongTileBytes({7, 12, 100, 200, 0, 1, 0x10}));
    const CMahjongTile& tile = *Game().FindTile(7);
    // Seat 3 sees the board turned by half. The tile is 20 by 30 in orientation 1, so x = 670 -
    // 100 - 20 = 550, y = 670 - 200 - 30 = 440 and the orientation is 1 + 2 = 3; the value stays.
    EXPECT_EQ((std::array<int32_t, 4>{tile.x, tile.y, tile.orientation, tile.value}),
              (std::array<int32_t, 4>{550, 440, 3, 12}));
    Game().RequestTileFlip(7);
    // The fields are the id, the old and new orientation, the old and new face-up state, then the
    // old and the new x, y and height. A flip changes the face-up pair from 1 to 0 and leaves the
    // rest equal.
    EXPECT_EQ(LastFields(23), (Bytes{7, 1, 1, 1, 0, 0, 100, 0, 200, 0, 0, 100, 0, 200, 0}))
        << "the move goes out in the server's coordinates";
    EXPECT_FALSE(tile.FaceUp()) << "shown at once";
}

TEST_F(MahjongModel, TheOwnRecordTurnsTheWholeBoardFirst) {
    // Tile and state arrive before the viewer's seat is known, so they are stored in the frame of
    // seat 1, where nothing is turned. The own record must then turn what is already there.
    Receive(3, MahjongTileBytes({5, 0, 100, 200, 0, 0, 0}));
    Receive(5, testkit::MahjongStateBytes({0, 1, 1, 0, 300, 310, 1, 40, 50}));
    CMahjongGame& game = Game();
    ASSERT_EQ(game.FindTile(5)->x, 100) << "seat 1 sees the server's frame";
    HandleMahjongPacket(
        MahjongPacketBytes(kTable, 1, MahjongPlayerBytes({kOwn, 2, 3, 0, 0, "me", 0})));
    EXPECT_EQ(game.viewSeat, 3);
    const CMahjongTile& tile = *game.FindTile(5);
    // The half turn about the 670-pixel board: the 30 by 20 tile goes to 670 - 100 - 30 = 540 and
    // 670 - 200 - 20 = 450, the 40 by 20 dealer to (330, 340), and the 25 by 25 wall break to
    // (605, 595).
    EXPECT_EQ((std::array<int32_t, 3>{tile.x, tile.y, tile.orientation}),
              (std::array<int32_t, 3>{540, 450, 2}));
    EXPECT_EQ((std::array<int32_t, 3>{game.dealer.x, game.dealer.y, game.dealer.direction}),
              (std::array<int32_t, 3>{330, 340, 3}));
    EXPECT_EQ((std::array<int32_t, 2>{game.wallBreak.x, game.wallBreak.y}),
              (std::array<int32_t, 2>{605, 595}));
    ASSERT_NE(game.FindOwnPlayer(), nullptr);
    EXPECT_EQ(game.FindOwnPlayer()->seat, 1) << "stored at the bottom of the view";
}

TEST_F(MahjongModel, PlayersAreReplacedBySeatAndByTheWholeList) {
    Seat(0);
    CMahjongGame& game = Game();
    EXPECT_EQ(game.viewSeat, 0);
    ASSERT_NE(game.FindSeatedPlayer(3), nullptr) << "server seat 2 is the top for seat 0";
    EXPECT_EQ(game.FindSeatedPlayer(3)->serial, kOther);
    EXPECT_TRUE(game.ViewerIsOperator());
    // A single record for server seat 2 takes the place of the player there, although the serial
    // differs.
    Receive(1, MahjongPlayerBytes({0x300, 2, 2, 9, 0, "new", 0}));
    EXPECT_EQ(game.players.size(), 2u) << "the same seat is replaced";
    EXPECT_EQ(game.FindSeatedPlayer(3)->serial, 0x300u);
    Receive(1, MahjongPlayerBytes({0x301, 0, 7, 9, 0, "bad", 0}));
    EXPECT_EQ(game.players.size(), 2u) << "a record with seat 7 is dropped";
    testkit::ByteWriter w;
    // The bad record for seat 9 is skipped and the good one after it is still read. The list
    // replaces all the players, so the viewer, who is not in it, is gone.
    w.U16BE(2)
        .Bytes(MahjongPlayerBytes({0x302, 2, 9, 0, 0, "bad", 0}))
        .Bytes(MahjongPlayerBytes({0x303, 2, 1, 0, 0, "ok", 0}));
    Receive(2, w.Take());
    ASSERT_EQ(game.players.size(), 1u);
    EXPECT_EQ(game.players[0]->serial, 0x303u);
    EXPECT_EQ(game.FindOwnPlayer(), nullptr) << "the viewer is no longer seated";
}

TEST_F(MahjongModel, RecordsOutOfRangeLeaveTheLastGoodState) {
    Seat(1);
    Receive(5, testkit::MahjongStateBytes({0x102, 3, 4, 2, 100, 120, 2, 60, 70}));
    CMahjongGame& game = Game();
    EXPECT_EQ(game.options, 0x02u) << "only the low byte is stored";
    EXPECT_EQ((std::array<int32_t, 2>{game.die1, game.die2}), (std::array<int32_t, 2>{3, 4}));
    // The good dice and places before the bad direction are not taken either: a record is checked
    // as a whole before it changes anything.
    Receive(5, testkit::MahjongStateBytes({0xFF, 6, 6, 1, 1, 1, 4, 1, 1}));
    EXPECT_EQ(
        (std::array<int32_t, 4>{game.die1, game.dealer.x, game.dealer.direction, game.wallBreak.x}),
        (std::array<int32_t, 4>{3, 100, 2, 60}))
        << "direction 4 drops the state record";
    // In a list, one bad record does not spoil the next: tile 1 stays in the heap at 323, and tile
    // 2 moves to 250.
    testkit::ByteWriter w;
    w.U16BE(2)
        .Bytes(MahjongTileBytes({1, 0, 200, 200, 0, 5, 0}))
        .Bytes(MahjongTileBytes({2, 0, 250, 250, 0, 2, 0}));
    Receive(4, w.Take());
    EXPECT_EQ(game.FindTile(1)->x, 323) << "orientation 5 drops the tile record";
    EXPECT_EQ(game.FindTile(2)->x, 250);
    Receive(3, MahjongTileBytes({200, 0, 10, 10, 0, 0, 0}));
    EXPECT_EQ(game.tiles.size(), 136u) << "an unknown id changes nothing";
    HandleMahjongPacket(MahjongPacketBytes(0x40000999, 3, MahjongTileBytes({2, 0, 5, 5, 0, 0, 0})));
    EXPECT_EQ(game.FindTile(2)->x, 250) << "another table's record is ignored";
}

TEST_F(MahjongModel, ANewGameHeapsItsTiles) {
    const CMahjongGame& game = Game();
    ASSERT_EQ(game.tiles.size(), 136u);
    // The sampled ids fit four runs of 34 tiles with orientations 3, 1, 0 and 2, the first 17 of a
    // run at height 0 and the other 17 at height 1. Id 119 is 102 + 17, so it is in the last run's
    // upper layer.
    const struct {
        int32_t id, z, orientation;
    } cases[] = {{0, 0, 3},  {17, 1, 3},  {33, 1, 3}, {34, 0, 1},
                 {68, 0, 0}, {135, 1, 2}, {119, 1, 2}};
    for (const auto& c : cases) {
        const CMahjongTile& t = *game.tiles[c.id];
        EXPECT_EQ((std::array<int32_t, 4>{t.x, t.y, t.z, t.orientation}),
                  (std::array<int32_t, 4>{323, 323, c.z, c.orientation}))
            << c.id;
    }
}

TEST_F(MahjongModel, OptionsAreStoredByTheLowByteAndSentAgain) {
    Seat(1);
    Receive(5, testkit::MahjongStateBytes({0x102, 1, 1, 0, 0, 0, 0, 0, 0}));
    // The stored word is 0x02, the low byte of 0x102. Setting bit 0 gives 0x03, and clearing bit 1
    // afterwards gives 0x01, so the second request builds on the first.
    Game().SendShowScoresOption(true);
    EXPECT_EQ(LastFields(17), (Bytes{0, 0, 0, 0x03}));
    Game().SendSecondOption(false);
    EXPECT_EQ(LastFields(17), (Bytes{0, 0, 0, 0x01}));
}

// Every request with no tile in it, from a viewer at server seat 2 (the board turned by half).
TEST_F(MahjongModel, EveryOtherRequestIsByteExact) {
    Seat(2);
    Receive(5, testkit::MahjongStateBytes({0, 1, 1, 2, 100, 200, 0, 300, 310}));
    CMahjongGame& game = Game();
    // Here x = 670 - 200 - 40 = 430 and y = 100, as the dealer is 20 by 40 in direction 0; the
    // direction becomes 3.
    ASSERT_EQ((std::array<int32_t, 3>{game.dealer.x, game.dealer.y, game.dealer.direction}),
              (std::array<int32_t, 3>{430, 100, 3}));
    // The rows run in order on one game, and the dealer's rows build on each other: the mark goes
    // from 2 to 3 and stays, the turn takes the server's direction from 0 to 1, and the move keeps
    // both. The wall break shown at (100, 50) goes out as x = 50 and y = 670 - 100 - 25 = 545,
    // which is 0x221.
    const struct {
        const char* name;
        void (*send)(CMahjongGame&);
        uint16_t sub;
        Bytes fields;
    } cases[] = {
        {"closed", [](CMahjongGame& g) { g.SendBoardClosed(); }, 6, {}},
        {"score to the left seat",
         [](CMahjongGame& g) { g.SendScoreTransfer(0, 0x01020304); },
         10,
         {1, 1, 2, 3, 4}},
        {"dice", [](CMahjongGame& g) { g.SendDiceRoll(); }, 11, {}},
        {"first button", [](CMahjongGame& g) { g.SendCommand(12); }, 12, {}},
        {"second button", [](CMahjongGame& g) { g.SendCommand(13); }, 13, {}},
        {"first seat pick", [](CMahjongGame& g) { g.SendFirstSeatChoice(3); }, 15, {0}},
        {"second seat pick", [](CMahjongGame& g) { g.SendSecondSeatChoice(2); }, 16, {3}},
        {"show scores", [](CMahjongGame& g) { g.SendShowScoresOption(true); }, 17, {0, 0, 0, 1}},
        {"wall break", [](CMahjongGame& g) { g.SendWallBreakMove(100, 50); }, 21, {0, 50, 2, 0x21}},
        {"own flag", [](CMahjongGame& g) { g.SendPlayerFlag(true); }, 22, {0, 0, 0, 1}},
        {"dealer mark",
         [](CMahjongGame& g) { g.RequestDealerMarkChange(); },
         24,
         {0, 3, 0, 100, 0, 200}},
        {"dealer turn", [](CMahjongGame& g) { g.RequestDealerTurn(); }, 24, {1, 3, 0, 110, 0, 230}},
        {"dealer move",
         [](CMahjongGame& g) { g.RequestDealerMove(700, -5); },
         24,
         {1, 3, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        c.send(game);
        EXPECT_EQ(LastFields(c.sub), c.fields) << c.name;
        // Byte 2 is the low half of the length, which counts the nine header bytes too; all the
        // requests here are short enough for it alone.
        EXPECT_EQ(sent.back()[2], 9 + c.fields.size()) << c.name << ": length field";
    }
    EXPECT_EQ((std::array<int32_t, 2>{game.wallBreak.x, game.wallBreak.y}),
              (std::array<int32_t, 2>{100, 50}))
        << "the wall break is shown where it was put";
    EXPECT_EQ((std::array<int32_t, 4>{game.dealer.x, game.dealer.y, game.dealer.direction,
                                      game.dealer.mark}),
              (std::array<int32_t, 4>{650, 0, 0, 3}));
}

TEST_F(MahjongModel, MovesTurnsAndFlipsFollowThePlacementRules) {
    Seat(1);
    CMahjongGame& game = Game();
    testkit::ByteWriter w;
    // Tile 2 lies at height 1 over tile 1, and tile 3 stands apart at (400, 400).
    w.U16BE(3)
        .Bytes(MahjongTileBytes({1, 3, 300, 300, 0, 0, 0x10}))
        .Bytes(MahjongTileBytes({2, 4, 305, 305, 1, 0, 0}))
        .Bytes(MahjongTileBytes({3, 5, 400, 400, 0, 1, 0}));
    Receive(4, w.Take());
    // Clears the middle by writing the model directly, so no request is sent. Tiles up to 69 go to
    // the left edge and the others to x = 640, where a tile 30 pixels wide just fits.
    for (int32_t id = 4; id < 136; ++id) {
        game.tiles[id]->x = static_cast<int16_t>(id < 70 ? 0 : 640);
    }

    sent.clear();
    game.RequestTileMove(1, {100, 300, 0});
    EXPECT_TRUE(sent.empty()) << "tile 1 lies under tile 2";
    game.RequestTileMove(2, {102, 300, 0});
    EXPECT_TRUE(sent.empty()) << "off the 5-pixel grid";
    game.RequestTileMove(2, {250, 300, 1});
    EXPECT_TRUE(sent.empty()) << "a height that is not the pile's";
    game.RequestTileMove(2, {250, 300, 0});
    // The old place is 0x131 = 305 for x and y at height 1, the new one (250, 300) at height 0.
    // Orientation and face do not change, so their four bytes are 0.
    EXPECT_EQ(LastFields(23), (Bytes{2, 0, 0, 0, 0, 1, 0x31, 1, 0x31, 1, 0, 250, 1, 0x2C, 0}));
    EXPECT_EQ(game.FindTile(2)->x, 250);

    game.RequestTileTurn(3);
    // The orientation pair is 1 and 2, and the place goes from (400, 400) to (405, 395), which is
    // 0x195 and 0x18B.
    EXPECT_EQ(LastFields(23), (Bytes{3, 1, 2, 0, 0, 1, 0x90, 1, 0x90, 0, 1, 0x95, 1, 0x8B, 0}))
        << "turned about its centre: (+5, -5)";
    EXPECT_EQ(game.FindTile(3)->orientation, 2);
    game.RequestTileFlip(3);
    EXPECT_TRUE(game.FindTile(3)->FaceUp());
}

TEST_F(MahjongModel, TheTablesOpenAndCloseMessages) {
    sent.clear();
    // SetUp has already opened a board, so this is a second opening of the same table. A Game
    // reference taken before it would no longer be good.
    Receive(25, {});
    ASSERT_EQ(sent.size(), 1u) << "the open board is replaced, which leaves its table";
    EXPECT_EQ(LastFields(6), Bytes{});
    ASSERT_NE(GetMahjongGame(), nullptr);
    Receive(26, {});
    EXPECT_EQ(GetMahjongGame(), nullptr);
    EXPECT_EQ(sent.size(), 1u) << "the server's close sends nothing";
}

}  // namespace
