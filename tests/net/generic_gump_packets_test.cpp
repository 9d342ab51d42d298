/*
 * Checks that generic gump packets decode to the same fields from their plain and zlib-compressed
 * forms, and that damaged or overlong ones are refused. Spec() supplies one gump description,
 * which the testkit writers turn into packet bytes; the tests then patch single bytes at fixed
 * offsets before decoding. Those offsets rest on the field order: the id byte, a two-byte length,
 * then serial, gump id, x and y of four bytes each, so that the layout part starts at byte 19. A
 * change to Spec() or the writers can move the patched bytes.
 */
#include "net/handlers/generic_gump_packets.h"

#include <gtest/gtest.h>

#include "testkit/byte_writer.h"
#include "testkit/gump_packet_writer.h"

namespace {

using testkit::CompressedGumpBlock;
using testkit::GumpPacketSpec;

GumpPacketSpec Spec() {
    GumpPacketSpec s;
    s.serial = 0x40001234;
    s.gumpId = 77;
    s.x = 0xFFFFFFF6;  // -10
    s.y = 20;
    // The length is given because a plain literal would end at the NUL: 8 + 14 layout characters,
    // the NUL and "junk" make 27.
    s.layout = std::string("{page 0}{text 1 2 3 0}\0junk", 27);
    s.lines = {u"ab", u"", std::u16string(u"c\0d", 3)};
    return s;
}

// The span only views the string. A temporary passed here lives until the end of the full
// expression, so the result may be handed straight to a call but not stored.
std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(GenericGumpPackets, BothFormsDecodeAlike) {
    for (bool compressed : {false, true}) {
        std::vector<uint8_t> packet = compressed ? testkit::WriteCompressedGumpPacket(Spec())
                                                 : testkit::WriteGenericGumpPacket(Spec());
        GenericGumpPacket g;
        ASSERT_TRUE(compressed ? DecodeCompressedGumpPacket(packet, g)
                               : DecodeGenericGumpPacket(packet, g));
        EXPECT_EQ(g.serial, 0x40001234u);
        EXPECT_EQ(g.gumpId, 77u);
        EXPECT_EQ(g.x, -10);
        EXPECT_EQ(g.y, 20);
        EXPECT_EQ(g.layout, "{page 0}{text 1 2 3 0}");  // up to the NUL
        // A line keeps its index when empty and ends at its first 0 unit.
        EXPECT_EQ(g.lines, (std::vector<std::u16string>{u"ab", u"", u"c"}));
    }
}

TEST(GenericGumpPackets, PlainPacketBounds) {
    GumpPacketSpec none = Spec();
    none.lines.clear();
    GenericGumpPacket g;
    ASSERT_TRUE(DecodeGenericGumpPacket(testkit::WriteGenericGumpPacket(none), g));
    EXPECT_TRUE(g.lines.empty());

    // A layout length past the packet's end drops the packet.
    std::vector<uint8_t> longLayout = testkit::WriteGenericGumpPacket(Spec());
    // Byte 19 is the high byte of the layout length, so the packet now claims at least 0x7F00
    // layout bytes.
    longLayout[19] = 0x7F;
    EXPECT_FALSE(DecodeGenericGumpPacket(longLayout, g));

    // A line cut by the packet's end keeps its units; the lines after it are empty.
    GumpPacketSpec cut = Spec();
    cut.lines = {u"abcd"};
    std::vector<uint8_t> packet = testkit::WriteGenericGumpPacket(cut);
    // "abcd" takes 8 bytes after a two-byte line length and the two-byte line count, which puts
    // the count 12 bytes from the end. This must come before the resize, which shifts that
    // distance.
    packet[packet.size() - 12] = 0xFF;  // the line count's high byte: 0xFF01 lines claimed
    packet.resize(packet.size() - 3);   // "ab" and one byte of 'c' left
    // The header length is rewritten to match the shorter packet, so it is the line data that runs
    // out and not the length check that fails.
    packet[1] = 0;
    packet[2] = static_cast<uint8_t>(packet.size());
    ASSERT_TRUE(DecodeGenericGumpPacket(packet, g));
    std::vector<std::u16string> expected(0xFF01);
    expected[0] = u"ab";
    EXPECT_EQ(g.lines, expected);

    // The length field bounds the fields: bytes after it are not read.
    std::vector<uint8_t> truncated = testkit::WriteGenericGumpPacket(Spec());
    // Ten bytes end one short of the gump id's last byte, although the vector still holds the
    // whole packet.
    truncated[2] = 10;
    EXPECT_FALSE(DecodeGenericGumpPacket(truncated, g));
}

TEST(GenericGumpPackets, CompressedBlocks) {
    const std::vector<uint8_t> layout = CompressedGumpBlock(Bytes("{page 1}"));
    const std::vector<uint8_t> lines = CompressedGumpBlock(testkit::GumpLinesBytes({u"x"}));
    std::vector<uint8_t> corrupt = layout;
    // Byte 6 lies behind the four-byte stated size and the two-byte zlib header, so the damage
    // hits the deflate data itself.
    corrupt[6] ^= 0x55;
    const std::vector<uint8_t> four = {0, 0, 0, 8};
    // The text is 8 bytes long, so stated sizes of 9 and 7 miss it by one on either side.
    const std::vector<uint8_t> tooBig = CompressedGumpBlock(Bytes("{page 1}"), 9);
    const std::vector<uint8_t> tooSmall = CompressedGumpBlock(Bytes("{page 1}"), 7);
    const std::vector<uint8_t> overCap =
        CompressedGumpBlock(Bytes("{page 1}"), int64_t{kMaxGumpBlockBytes} + 1);
    struct Case {
        const char* name;
        const std::vector<uint8_t>& layoutBlock;
        uint32_t count;
        const std::vector<uint8_t>& textBlock;
        bool opens;
        size_t lineCount;
    } cases[] = {
        {"both blocks", layout, 1, lines, true, 1},
        {"text block of 4 bytes: no lines", layout, 1, four, true, 0},
        {"a huge count is only what the block holds", layout, 0xFFFFFFFF, lines, true, 1},
        {"corrupt layout", corrupt, 1, lines, false, 0},
        {"corrupt text", layout, 1, corrupt, false, 0},
        {"layout block of 4 bytes opens nothing", four, 1, lines, false, 0},
        {"stated size above what zlib yields", tooBig, 1, lines, false, 0},
        {"stated size below what zlib yields", tooSmall, 1, lines, false, 0},
        {"stated size above the cap", overCap, 1, lines, false, 0},
    };
    for (const Case& c : cases) {
        GenericGumpPacket g;
        std::vector<uint8_t> packet =
            testkit::WriteCompressedGumpPacket(Spec(), c.layoutBlock, c.count, c.textBlock);
        EXPECT_EQ(DecodeCompressedGumpPacket(packet, g), c.opens) << c.name;
        EXPECT_EQ(g.lines.size(), c.lineCount) << c.name;
    }

    // A block length past the packet's end.
    std::vector<uint8_t> packet = testkit::WriteCompressedGumpPacket(Spec(), layout, 1, lines);
    // This is the second byte of the four-byte layout block length, so the block claims at least
    // 0x100000 bytes, more than a packet with a 16-bit length can hold.
    packet[20] = 0x10;
    GenericGumpPacket g;
    EXPECT_FALSE(DecodeCompressedGumpPacket(packet, g));
}

}  // namespace
