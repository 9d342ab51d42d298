/*
 * Checks the byte format on which the packet writer and the packet readers have to agree.
 * PacketBegin chooses a fixed or a variable layout from the id's table row, the write calls append
 * fields, and Packet() gives the finished bytes, or nothing once a write has been refused. The
 * readers work on a packet and a cursor owned by the caller, which counts from the first field and
 * not from the id. The ids in these tests are therefore chosen for their table rows and can't be
 * swapped freely.
 */
#include "net/transport/packet_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::span<const uint8_t> s) {
    return Bytes(s.begin(), s.end());
}

TEST(PacketWriter, VariablePacketWithoutFieldsIsItsThreeByteHeader) {
    std::array<uint8_t, 16> buffer;
    buffer.fill(0xAA);
    PacketWriter w = PacketBegin(buffer, 0x3A);
    ASSERT_TRUE(w.Ok());
    // The length counts the header itself, so even an empty variable packet says 3.
    EXPECT_EQ(ToBytes(w.Packet()), (Bytes{0x3A, 0x00, 0x03}));
    EXPECT_EQ(PacketLength(w.Packet()), 3);
}

TEST(PacketWriter, FieldsInWireOrderWithTheLengthInNetworkOrder) {
    std::array<uint8_t, 64> buffer{};
    PacketWriter w = PacketBegin(buffer, 0x12);
    PacketWriteByte(w, 0x01);
    PacketWriteShort(w, 0x0203);
    PacketWriteLong(w, 0x04050607);
    // Unicode text goes out low byte first, unlike the integers: U+20AC becomes AC 20. It gets no
    // terminator, while PacketWriteString adds a NUL.
    PacketWriteUnicode(w, u"A\u20AC");
    PacketWriteFixedText(w, "xyz", 5);
    PacketWriteString(w, "hi");
    ASSERT_TRUE(w.Ok());
    // 3 + 1 + 2 + 4 + 4 + 5 + 3 = 22 bytes, the 0x16 in the length field.
    EXPECT_EQ(ToBytes(w.Packet()),
              (Bytes{0x12, 0x00, 0x16, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 'A',
                     0x00, 0xAC, 0x20, 'x',  'y',  'z',  0,    0,    'h',  'i',  0}));
    EXPECT_EQ(PacketLength(w.Packet()), 0x16);
}

TEST(PacketWriter, FixedTextIsCutToItsFieldAndStopsAtANul) {
    struct Case {
        std::string_view text;
        Bytes field;
    };
    const Case cases[] = {
        {"", {0, 0, 0, 0}},
        {"ab", {'a', 'b', 0, 0}},
        {"abcd", {'a', 'b', 'c', 'd'}},
        {"abcdef", {'a', 'b', 'c', 'd'}},
        {std::string_view("a\0cd", 4), {'a', 0, 0, 0}},
    };
    // A text that fills its field has no NUL behind it, so a reader must go by the field width. In
    // the last row the bytes after the NUL are dropped, not copied.
    for (const Case& c : cases) {
        std::array<uint8_t, 16> buffer;
        buffer.fill(0xEE);
        PacketWriter w = PacketBegin(buffer, 0x12);
        PacketWriteFixedText(w, c.text, 4);
        Bytes expected = {0x12, 0x00, 0x07};
        expected.insert(expected.end(), c.field.begin(), c.field.end());
        EXPECT_EQ(ToBytes(w.Packet()), expected) << c.text;
    }
}

TEST(PacketWriter, FixedPacketIsItsTableLengthZeroFilled) {
    std::array<uint8_t, 16> buffer;
    buffer.fill(0xEE);
    PacketWriter w = PacketBegin(buffer, 0x22);  // 3 bytes
    // One of the two field bytes is left unwritten. It must come out as 0 although the buffer held
    // 0xEE, so stale memory does not reach the wire.
    PacketWriteByte(w, 7);
    ASSERT_TRUE(w.Ok());
    EXPECT_EQ(ToBytes(w.Packet()), (Bytes{0x22, 7, 0}));
}

TEST(PacketWriter, RefusesWritesPastItsPacketOrBuffer) {
    std::array<uint8_t, 8> buffer{};
    {
        // The bound is the table length of 2, not the 8 bytes of the buffer: the id and one field
        // fill the packet.
        PacketWriter w = PacketBegin(buffer, 0x73);  // fixed, 2 bytes
        PacketWriteByte(w, 0);
        EXPECT_TRUE(w.Ok());
        PacketWriteByte(w, 0);
        EXPECT_FALSE(w.Ok());
        EXPECT_TRUE(w.Packet().empty());
        EXPECT_FALSE(SendPacket(w));
    }
    {
        PacketWriter w = PacketBegin(buffer, 0x12);  // variable, buffer of 8
        // 3 + 5 = 8 fills the buffer exactly, which is still allowed. The next byte is refused.
        PacketWriteFixedText(w, "abcde", 5);
        EXPECT_TRUE(w.Ok());
        PacketWriteByte(w, 0);
        EXPECT_FALSE(w.Ok());
    }
    // A fixed packet longer than its buffer, an id without a row, a buffer too small for a
    // variable header.
    EXPECT_FALSE(PacketBegin(buffer, 0x00).Ok());
    EXPECT_FALSE(PacketBegin(buffer, 0xE0).Ok());
    EXPECT_FALSE(PacketBegin(std::span(buffer).first(2), 0x12).Ok());
}

TEST(PacketWriter, VariableLengthIsCappedAt65535) {
    std::vector<uint8_t> buffer(70000);
    // With the header this is exactly 65535, the most a 16-bit length can hold. The buffer is
    // larger, so the refusal below comes from the cap and not from lack of room.
    std::vector<uint8_t> payload(0xFFFF - 3, 0x41);
    PacketWriter w = PacketBegin(buffer, 0xD0);
    PacketWriteBytes(w, payload);
    ASSERT_TRUE(w.Ok());
    EXPECT_EQ(PacketLength(w.Packet()), 0xFFFF);
    PacketWriteByte(w, 0);
    EXPECT_FALSE(w.Ok());
}

TEST(PacketLength, ByKindOfId) {
    EXPECT_EQ(PacketLength(Bytes{0x02}), 7);  // fixed: the table, not the bytes
    // The result is 258 although three bytes were given: the length is what the packet claims, not
    // what has arrived.
    EXPECT_EQ(PacketLength(Bytes{0xA8, 0x01, 0x02}), 0x0102);
    EXPECT_EQ(PacketLength(Bytes{0xA8, 0x01}), 0);        // no room for the length field
    EXPECT_EQ(PacketLength(Bytes{0xF0, 0x55, 0x55}), 1);  // no row: one byte
    EXPECT_EQ(PacketLength(Bytes{}), 0);
}

TEST(PacketReaders, FailedReadLeavesTheCursorForTheNextField) {
    // Fixed 0x2F is 10 bytes; fields start after the id.
    const Bytes packet = {0x2F, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Cursor 6 is index 7 in the packet. A long needs four bytes and fails, zeroing the output but
    // not moving, so the byte and short reads that follow still find 7, 8 and 9.
    uint32_t cursor = 6;  // three bytes left
    uint32_t value = 0xFFFFFFFF;
    EXPECT_FALSE(PacketReadLong(packet, cursor, value));
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(cursor, 6u);
    uint8_t byte = 0;
    EXPECT_TRUE(PacketReadByte(packet, cursor, byte));
    EXPECT_EQ(byte, 7);
    uint16_t word = 0;
    EXPECT_TRUE(PacketReadShort(packet, cursor, word));
    EXPECT_EQ(word, 0x0809);
    EXPECT_FALSE(PacketReadByte(packet, cursor, byte));
    EXPECT_EQ(byte, 0);
}

TEST(PacketReaders, BoundedByThePacketLengthAndByTheBytesGiven) {
    // A variable packet of 6 bytes lying in a longer buffer: the reader stops at 6.
    const Bytes inBuffer = {0xA8, 0x00, 0x06, 0x11, 0x22, 0x33, 0x44, 0x55};
    uint32_t cursor = 0;
    uint32_t value = 0;
    // The packet's 6 bytes leave 3 for fields, too few for a long, even though the buffer goes on.
    EXPECT_FALSE(PacketReadLong(inBuffer, cursor, value));
    uint16_t word = 0;
    EXPECT_TRUE(PacketReadShort(inBuffer, cursor, word));
    EXPECT_EQ(word, 0x1122);
    // A length field that claims more than was given reads only what is there.
    const Bytes truncated = {0xA8, 0x01, 0x00, 0x11, 0x22};
    cursor = 0;
    EXPECT_TRUE(PacketReadShort(truncated, cursor, word));
    uint8_t byte = 0;
    EXPECT_FALSE(PacketReadByte(truncated, cursor, byte));
    // A huge cursor does not wrap around.
    cursor = 0xFFFFFFFF;
    // In 32 bits, 0xFFFFFFFF plus the 3-byte header would wrap to 2 and look like a valid offset.
    EXPECT_FALSE(PacketReadLong(inBuffer, cursor, value));
}

TEST(PacketReaders, BytesAreAViewInsideThePacket) {
    const Bytes packet = {0xA8, 0x00, 0x07, 1, 2, 3, 4};
    uint32_t cursor = 1;
    std::span<const uint8_t> out;
    EXPECT_FALSE(PacketReadBytes(packet, cursor, out, 4));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(cursor, 1u);
    ASSERT_TRUE(PacketReadBytes(packet, cursor, out, 3));
    EXPECT_EQ(ToBytes(out), (Bytes{2, 3, 4}));
    EXPECT_EQ(cursor, 4u);
    // The cursor now stands at the end, where reading zero bytes still succeeds.
    EXPECT_TRUE(PacketReadBytes(packet, cursor, out, 0));
}

TEST(PacketReaders, Strings) {
    // The plain reader accepts text that runs to the packet's end without a NUL, while the checked
    // one refuses it and leaves the cursor alone. Cursors after a success step over the NUL: "ab"
    // from 0 ends at 3.
    struct Case {
        Bytes packet;
        uint32_t cursor;
        bool plainOk;
        bool checkedOk;
        std::string_view text;
        uint32_t cursorAfter;
    };
    const Case cases[] = {
        // "ab" and its NUL, then "c" whose NUL would be the byte just past the packet's end.
        {{0xA8, 0x00, 0x07, 'a', 'b', 0, 'c', 0}, 0, true, true, "ab", 3},
        {{0xA8, 0x00, 0x07, 'a', 'b', 0, 'c', 0}, 3, true, false, "c", 4},
        {{0xA8, 0x00, 0x07, 'a', 'b', 0, 'c', 0}, 4, false, false, "", 4},
        {{0xA8, 0x00, 0x04, 0}, 0, true, true, "", 1},
    };
    for (const Case& c : cases) {
        uint32_t cursor = c.cursor;
        // A marker value, to show that even a failed read replaces the caller's text with an empty
        // one.
        std::string_view text = "unchanged";
        EXPECT_EQ(PacketReadString(c.packet, cursor, text), c.plainOk);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(cursor, c.cursorAfter);

        cursor = c.cursor;
        text = "unchanged";
        EXPECT_EQ(PacketReadStringChecked(c.packet, cursor, text), c.checkedOk);
        EXPECT_EQ(text, c.checkedOk ? c.text : std::string_view());
        EXPECT_EQ(cursor, c.checkedOk ? c.cursorAfter : c.cursor);
    }
}

// Such an id counts as a packet of one byte, so the four bytes behind it are out of reach.
TEST(PacketReaders, IdWithoutARowHasNoFields) {
    const Bytes packet = {0xE5, 1, 2, 3, 4};
    uint32_t cursor = 0;
    uint8_t byte = 9;
    EXPECT_FALSE(PacketReadByte(packet, cursor, byte));
    EXPECT_EQ(byte, 0);
}

TEST(SendPacket, DoesNothingWithoutAConnection) {
    std::array<uint8_t, 2> buffer{};
    // A zero-filled 0x73 is already complete, so the refusal comes from the missing connection and
    // not from the writer.
    PacketWriter w = PacketBegin(buffer, 0x73);
    EXPECT_FALSE(SendPacket(w));
}

}  // namespace
