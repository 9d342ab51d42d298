/*
 * Checks the packet table row by row and then by sample: each row sits at the index of its own id
 * and has a nonzero length, which is either a byte count or the marker for variable packets. The
 * lookup helpers are then tried on both sides of the table's end.
 */
#include "net/transport/packet_table.h"

#include <gtest/gtest.h>

namespace {

TEST(PacketTable, RowsDescribeTheirOwnIdAndAreNeverEmpty) {
    int variable = 0;
    uint16_t longestFixed = 0;
    for (uint32_t id = 0; id < kPacketTableSize; ++id) {
        EXPECT_EQ(kPacketTable[id].id, id);
        EXPECT_NE(kPacketTable[id].length, 0) << "id " << id;
        if (kPacketTable[id].length == kVariablePacketLength)
            ++variable;
        else
            longestFixed = std::max(longestFixed, kPacketTable[id].length);
    }
    EXPECT_EQ(variable, 89);
    EXPECT_EQ(longestFixed, 713);
}

TEST(PacketTable, LengthsOfSampleIds) {
    struct Case {
        uint8_t id;
        uint16_t length;
    };
    const Case cases[] = {
        {0x00, 104},
        {0x03, kVariablePacketLength},
        {0x29, 1},
        {0x33, 2},
        {0x35, 653},
        {0x44, 713},
        {0x73, 2},
        {0x80, 62},
        {0x8C, 11},
        {0x9C, 309},
        {0xA8, kVariablePacketLength},
        {0xD9, 268},
        {0xDF, kVariablePacketLength},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PacketTableLength(c.id), c.length) << "id " << int(c.id);
}

TEST(PacketTable, IdsPastTheTableHaveNoRow) {
    // The last row is 0xDF, so 0xE0 to 0xFF take the helpers' fallback: length 0, not variable,
    // and a one-byte header.
    for (int id = 0xE0; id <= 0xFF; ++id) {
        EXPECT_EQ(PacketTableLength(static_cast<uint8_t>(id)), 0);
        EXPECT_FALSE(IsVariablePacket(static_cast<uint8_t>(id)));
        EXPECT_EQ(PacketHeaderSize(static_cast<uint8_t>(id)), 1u);
    }
    EXPECT_TRUE(IsVariablePacket(0xDF));
    EXPECT_EQ(PacketHeaderSize(0xDF), 3u);
}

}  // namespace
