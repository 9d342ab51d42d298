// The test shard's bulletin board, read with the client's own decoder and spoken to with the
// client's own requests: the opening lists every message with its thread, a message asked for
// comes back whole, and a reply is stored and listed under its post on the next opening.
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "net/handlers/book_board_packets.h"
#include "net/transport/packet_builders.h"
#include "tools/testshard/shard_board.h"

namespace {

// Each step here builds on the one before. One board object lives through the whole test: an
// opening gives four entries, a request fetches one post, a reply becomes the fifth entry, and the
// first request is sent again with its end missing. Every answer goes through Decoded, so the
// checks compare decoded fields and not raw bytes.
constexpr uint32_t kBoard = 0x4E000100;
constexpr uint32_t kWolves = 0x4E100001;

// Keeps only the 0x71 packets, so indexes into the result count board entries and not packets
// sent. A packet that fails to decode marks the test as failed but is still added, which keeps the
// later entries at their places.
std::vector<BoardPacket> Decoded(const std::vector<testshard::Packet>& packets) {
    std::vector<BoardPacket> out;
    for (const testshard::Packet& p : packets) {
        if (p[0] != 0x71) {
            continue;
        }
        BoardPacket b;
        EXPECT_TRUE(DecodeBulletinBoardPacket(p, b));
        out.push_back(b);
    }
    return out;
}

TEST(TestShardBoard, ListsServesAndKeepsPostsInTheClientsOwnForm) {
    testshard::ShardBoard board;
    const std::vector<testshard::Packet> opening = board.Open(kBoard);
    ASSERT_GE(opening.size(), 2u);
    EXPECT_EQ(opening[1][0], 0x3C) << "the messages are put into the board";
    std::vector<BoardPacket> shown = Decoded(opening);
    // The board itself comes first with sub-command 0, so three messages follow and index 3 is the
    // last of them.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].subCommand, 0);
    EXPECT_EQ(shown[0].name, u"Harbour notices");
    EXPECT_EQ(shown[3].subCommand, 1);
    EXPECT_EQ(shown[3].parentMessage, kWolves) << "the reply names its post";

    std::array<uint8_t, 16> buffer{};
    // This span points into buffer and is used again at the end of the test, so the post below is
    // built in an array of its own.
    const std::span<const uint8_t> request =
        BuildBulletinBoardRequestPacket(buffer, 3, kBoard, kWolves).Packet();
    std::string note;
    const std::vector<BoardPacket> read =
        Decoded(board.OnBoardPacket({request.begin(), request.end()}, "Wren", note));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].subCommand, 2);
    EXPECT_EQ(read[0].message, kWolves);
    EXPECT_EQ(read[0].subject, u"Wolves on the north road");
    EXPECT_EQ(read[0].body.size(), 2u);

    std::array<uint8_t, 256> post{};
    // The empty second line still counts: the note must say 2 lines.
    const std::array<std::string_view, 2> lines{"Thank you", ""};
    const std::span<const uint8_t> reply =
        BuildBulletinBoardPostPacket(post, 5, kBoard, kWolves, "RE: Wolves", lines).Packet();
    const std::vector<BoardPacket> listed =
        Decoded(board.OnBoardPacket({reply.begin(), reply.end()}, "Wren", note));
    EXPECT_EQ(note, "board post 0x4E100004 reply to 0x4E100001 \"RE: Wolves\" 2 lines");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].poster, u"Wren");
    EXPECT_EQ(listed[0].parentMessage, kWolves);

    shown = Decoded(board.Open(kBoard));
    ASSERT_EQ(shown.size(), 5u) << "the reply is kept";
    EXPECT_EQ(shown[4].subject, u"RE: Wolves");
    const std::vector<BoardPacket> again =
        Decoded(board.OnBoardPacket({request.begin(), request.end() - 4}, "Wren", note));
    EXPECT_TRUE(again.empty()) << "a cut request is not answered";
}

}  // namespace
