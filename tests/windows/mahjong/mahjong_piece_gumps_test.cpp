// The mahjong pieces' windows on the open board, driven through the mouse: tiles dragged in
// 5-pixel steps and pushed out of another seat's hand while dragging, dropped, flipped by a
// double click and turned by a right click; a tile under another left alone; tiles sliding to
// the server's place over a second; the indicators for the operator only; and none of them
// closable by the close-all operations.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gump/core/gump_system.h"
#include "net/handlers/property_buff_packets.h"
#include "testkit/byte_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/property_buff_packet_writer.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "windows/world/mahjong/mahjong_piece_gumps.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testkit::MahjongPacketBytes;
using testkit::MahjongPlayerBytes;
using testkit::MahjongTileBytes;

// The serial put into each packet the fixture hands to the board, so that all of them address the
// same table.
constexpr uint32_t kTable = 0x40000100;
// The board's place on the screen.
constexpr int32_t kBoardX = 5;
constexpr int32_t kBoardY = 32;

// Opens a board with three tiles, a dealer indicator and a wall break indicator, and records what
// the client sends in `sent`. The tests give places in board coordinates; Drag and Release add the
// board's place on the screen. Nobody is seated until a test calls Seat.
class MahjongPieces : public ::testing::Test {
protected:
    // The art is registered before OpenData, and the sender is installed before the first packet
    // is handled. `sent` is cleared last, so a test counts only the packets its own gestures
    // cause.
    void SetUp() override {
        harness.AddSolidGumpArt(11264, 670, 670, 0x2108);
        harness.AddSolidGumpArt(11340, 20, 30, 0x4210);
        for (int32_t face = 1; face <= 3; ++face) {
            harness.AddSolidGumpArt(11340 + face, 20, 30, static_cast<uint16_t>(0x0400 * face));
        }
        for (int32_t mark = 0; mark < 4; ++mark) {
            harness.AddSolidGumpArt(11300 + mark, 20, 40, static_cast<uint16_t>(0x7C00 + mark));
        }
        harness.AddSolidGumpArt(11320, 25, 25, 0x03E0);
        harness.OpenData();
        player = harness.MakePlayer();
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
        // Sub-command 25 without fields opens the board, so it has to come before the packets that
        // fill it.
        Receive(25, {});
        testkit::ByteWriter w;
        // A count of 3, then the tiles. Tile 1 lies alone at (100, 100), face up. Tile 2 lies at
        // (200, 200), and tile 3 at (205, 205) one level higher, which covers most of tile 2.
        w.U16BE(3)
            .Bytes(MahjongTileBytes({1, 2, 100, 100, 0, 0, 0x10}))
            .Bytes(MahjongTileBytes({2, 1, 200, 200, 0, 1, 0}))
            .Bytes(MahjongTileBytes({3, 1, 205, 205, 1, 1, 0}));
        Receive(4, w.Take());
        // Puts the dealer indicator at (400, 100) and the wall break indicator at (450, 450),
        // where the later drags pick them up.
        Receive(5, testkit::MahjongStateBytes({0, 1, 1, 1, 400, 100, 1, 450, 450}));
        // A slide lasts one second, so after two the windows stand at the places the packets
        // named.
        harness.Tick(2000);  // every slide done
        harness.Frame();
        sent.clear();
    }
    void TearDown() override {
        CloseMahjongBoard();
        SetWorldPacketSender(nullptr);
    }
    static void Receive(uint16_t sub, const Bytes& fields) {
        HandleMahjongPacket(MahjongPacketBytes(kTable, sub, fields));
    }
    // The viewer at the bottom seat with a role (0 not seated).
    void Seat(uint8_t role) {
        // Role 1 operates the table, and role 2 is seated without operating it.
        Receive(1, MahjongPlayerBytes({player->serial, role, 1, 100, 0, "me", 0}));
    }
    static CMahjongGame& Game() { return *GetMahjongGame(); }
    static CMahjongTileGump& Window(int32_t id) { return *Game().FindTile(id)->window; }
    // Leaves the button down at the end of the path, so that a test can look at the window in
    // mid-drag; Release finishes the gesture. The tick after each move lets the dragged window
    // follow the pointer.
    void Drag(int32_t fromX, int32_t fromY, std::vector<std::array<int32_t, 2>> path) {
        harness.LeftDown(kBoardX + fromX, kBoardY + fromY);
        for (const auto& at : path) {
            harness.MoveMouse(kBoardX + at[0], kBoardY + at[1]);
            harness.Tick(5);
        }
    }
    void Release(int32_t x, int32_t y) { harness.LeftUp(kBoardX + x, kBoardY + y); }
    // The sub-command stands in bytes 7 and 8, high byte first, and its fields start at byte 9.
    // Returns 0 when nothing was sent.
    uint16_t LastSub() const {
        return sent.empty() ? 0 : uint16_t(sent.back()[7] << 8 | sent.back()[8]);
    }

    testkit::GumpHarness harness;
    CPlayerMobile* player = nullptr;
    std::vector<Bytes> sent;
};

TEST_F(MahjongPieces, ADraggedTileStepsByFiveAndStaysOutOfOtherHands) {
    Seat(2);
    // The press is 5 pixels inside the tile, so the pointer at (152, 12) asks for (147, 7), which
    // snaps to (145, 5). There the 30 pixel wide tile would reach into the strip that starts at x
    // 150, so it ends at 150 - 30 = 120.
    Drag(105, 105, {{152, 12}});
    EXPECT_EQ((std::array{Window(1).x, Window(1).y}), (std::array{120, 5}))
        << "over the top seat's hand: pushed out to its left";
    harness.MoveMouse(kBoardX + 203, kBoardY + 252);
    harness.Tick(5);
    // 203 - 5 = 198 and 252 - 5 = 247, each cut down to a multiple of five: 195 and 245.
    EXPECT_EQ((std::array{Window(1).x, Window(1).y}), (std::array{195, 245}));
    EXPECT_EQ(Game().FindTile(1)->x, 100) << "nothing moves in the model while dragging";
    EXPECT_TRUE(sent.empty());
    Release(203, 252);
    ASSERT_EQ(LastSub(), 23);
    // The fields end with the old place (100, 100, level 0) and the new one (195, 245, level 0),
    // with x and y as 16-bit numbers, high byte first.
    EXPECT_EQ(Bytes(sent.back().begin() + 9, sent.back().end()),
              (Bytes{1, 0, 0, 1, 1, 0, 100, 0, 100, 0, 0, 195, 0, 245, 0}));
    // The drop changes the model at once, without waiting for an answer from the server.
    EXPECT_EQ((std::array{int32_t{Game().FindTile(1)->x}, int32_t{Game().FindTile(1)->y}}),
              (std::array{195, 245}));
}

TEST_F(MahjongPieces, DoubleClickFlipsRightClickTurnsAndATileUnderAnotherStays) {
    Seat(2);
    harness.Click(kBoardX + 110, kBoardY + 110);
    harness.Click(kBoardX + 110, kBoardY + 110);
    ASSERT_EQ(sent.size(), 1u);
    // Byte 13 is the fifth field byte. It was 1 for the same tile, still face up, in the drag
    // test.
    EXPECT_EQ(sent.back()[13], 0) << "face down now";
    EXPECT_FALSE(Game().FindTile(1)->FaceUp());

    harness.Tick(1000);
    // (201, 201) is on tile 2 but left of and above tile 3, so the pointer really meets the lower
    // tile.
    harness.RightDown(kBoardX + 201, kBoardY + 201);
    harness.RightUp(kBoardX + 201, kBoardY + 201);
    harness.LeftDown(kBoardX + 201, kBoardY + 201);
    EXPECT_EQ(Window(2).clicks.held, 0) << "tile 3 lies on tile 2";
    harness.MoveMouse(kBoardX + 260, kBoardY + 300);
    harness.Tick(5);
    harness.LeftUp(kBoardX + 260, kBoardY + 300);
    EXPECT_EQ(sent.size(), 1u) << "tile 2 is neither turned nor moved";
    EXPECT_EQ(Window(2).x, 200);

    // Tile 2 ends before x 220 and y 230, so this point belongs to tile 3 alone.
    harness.RightDown(kBoardX + 220, kBoardY + 230);
    harness.RightUp(kBoardX + 220, kBoardY + 230);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Game().FindTile(3)->orientation, 2) << "tile 3, on top, turns";
}

TEST_F(MahjongPieces, AViewerWhoIsNotSeatedMovesNothing) {
    Seat(0);
    Drag(105, 105, {{205, 255}});
    Release(205, 255);
    harness.Click(kBoardX + 110, kBoardY + 110);
    harness.Click(kBoardX + 110, kBoardY + 110);
    harness.RightDown(kBoardX + 110, kBoardY + 110);
    harness.RightUp(kBoardX + 110, kBoardY + 110);
    // The dealer indicator is tried as well as the tile, since both have to ignore a viewer with
    // role 0.
    Drag(405, 105, {{305, 205}});
    Release(305, 205);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Window(1).x, 100);
    EXPECT_EQ(Game().dealer.window->x, 400);
}

TEST_F(MahjongPieces, TilesSlideToTheServersPlaceOverASecond) {
    // Only x changes, from 100 to 300, so the window moves 200 pixels in 1000 ms: 200 after 500
    // ms, 250 after 750. The last step, 400 ms past the end, shows that it does not overshoot.
    Receive(3, MahjongTileBytes({1, 2, 300, 100, 0, 0, 0x10}));
    const struct {
        uint32_t after;
        int32_t x;
    } steps[] = {{0, 100}, {500, 200}, {250, 250}, {250, 300}, {400, 300}};
    for (const auto& s : steps) {
        harness.clock.Advance(s.after);
        harness.Frame();
        EXPECT_EQ(Window(1).x, s.x) << "after " << s.after;
    }
    EXPECT_FALSE(Window(1).sliding);
}

TEST_F(MahjongPieces, TheIndicatorsAnswerTheOperatorOnly) {
    Seat(2);
    Drag(405, 105, {{305, 205}});
    Release(305, 205);
    Drag(460, 460, {{300, 300}});
    Release(300, 300);
    EXPECT_TRUE(sent.empty()) << "a seated player who does not operate the table";

    Seat(1);
    // Indicators move by single pixels, unlike tiles: 306 - 5 = 301 and 207 - 5 = 202 are kept as
    // they are.
    Drag(405, 105, {{306, 207}});
    Release(306, 207);
    ASSERT_EQ(LastSub(), 24);
    EXPECT_EQ((std::array<int32_t, 2>{Game().dealer.x, Game().dealer.y}),
              (std::array<int32_t, 2>{301, 202}));
    harness.Tick(1000);
    harness.RightDown(kBoardX + 310, kBoardY + 210);
    harness.RightUp(kBoardX + 310, kBoardY + 210);
    EXPECT_EQ(Game().dealer.direction, 2) << "turned";
    // The pointer asks for 695, but the board is 670 wide and the indicator 25, so it stops at 645
    // both ways.
    Drag(455, 455, {{700, 700}});
    Release(700, 700);
    ASSERT_EQ(LastSub(), 21);
    EXPECT_EQ((std::array<int32_t, 2>{Game().wallBreak.x, Game().wallBreak.y}),
              (std::array<int32_t, 2>{645, 645}))
        << "kept on the board";
}

TEST_F(MahjongPieces, TheDealersTooltipFollowsItsMarkAndNoPieceIsClosable) {
    // Mark 0 takes the last of the four numbers, and marks 1 to 3 take the first three in order.
    const int32_t expected[4] = {1062713, 1062710, 1062711, 1062712};
    for (int32_t mark = 0; mark < 4; ++mark) {
        EXPECT_EQ(MahjongDealerToolTipId(mark), expected[mark]) << mark;
    }
    EXPECT_FALSE(Window(1).IsClosable() || Game().dealer.window->IsClosable() ||
                 Game().wallBreak.window->IsClosable());
}

}  // namespace
