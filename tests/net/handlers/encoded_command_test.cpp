// The encoded command 0xD7 as it goes out: golden bytes of each argument type.
#include "net/handlers/encoded_command.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds one command for the fixed serial 0x00010203 and copies its bytes into a vector, because
// the buffer behind the writer ends with this function.
Bytes Build(uint16_t sub, std::vector<EncodedArgument> args) {
    std::array<uint8_t, 256> buffer{};
    const PacketWriter w = BuildEncodedCommandPacket(buffer, 0x00010203, sub, args);
    EXPECT_TRUE(w.Ok());
    return Bytes(w.Packet().begin(), w.Packet().end());
}

TEST(EncodedCommand, GoldenBytesOfEachArgumentType) {
    // If one of these fails, the 0xD7 wire format changed.
    EXPECT_EQ(Build(EncodedCommand::DesignAcknowledge, {}),
              (Bytes{0xD7, 0x00, 0x0A, 0x00, 0x01, 0x02, 0x03, 0x00, 0x0F, 0x0A}));
    // Text is type 2, then a count of characters, then big-endian UTF-16. "ab" gives 9 bytes up to
    // the sub-command, 3 for type and count, 4 for the text and the closing 0x0A: 17, or 0x11.
    EXPECT_EQ(Build(EncodedCommand::DesignErase, {std::u16string_view(u"ab")}),
              (Bytes{0xD7, 0x00, 0x11, 0x00, 0x01, 0x02, 0x03, 0x00, 0x05, 0x02, 0x00, 0x02, 0x00,
                     0x61, 0x00, 0x62, 0x0A}));
    // A 32-bit value takes 5 bytes with its type, and a triple takes 6 with its type, since its
    // last part is a single byte: 9 + 5 + 6 + 1 = 21, or 0x15.
    EXPECT_EQ(Build(EncodedCommand::DesignPlace,
                    {uint32_t{0x0A0B0C0D}, EncodedTriple{0x1122, 0x3344, 0x55}}),
              (Bytes{0xD7, 0x00, 0x15, 0x00, 0x01, 0x02, 0x03, 0x00, 0x06, 0x00, 0x0A,
                     0x0B, 0x0C, 0x0D, 0x03, 0x11, 0x22, 0x33, 0x44, 0x55, 0x0A}));
    // Empty text still writes its type and a zero count.
    EXPECT_EQ(
        Build(EncodedCommand::DesignFloor, {std::u16string_view(u"")}),
        (Bytes{0xD7, 0x00, 0x0D, 0x00, 0x01, 0x02, 0x03, 0x00, 0x12, 0x02, 0x00, 0x00, 0x0A}));
}

TEST(EncodedCommand, ABufferTooSmallGivesNoPacket) {
    // Without arguments the command needs 10 bytes, so 9 is one too few: the closing byte does not
    // fit and the packet must be empty, not cut.
    std::array<uint8_t, 9> buffer{};
    const PacketWriter w = BuildEncodedCommandPacket(buffer, 1, EncodedCommand::DesignCommit);
    EXPECT_FALSE(w.Ok());
    EXPECT_TRUE(w.Packet().empty());
}

}  // namespace
