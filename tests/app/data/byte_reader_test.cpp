/*
 * Checks a reader that takes integers in either byte order and fixed-width text from a byte range,
 * and that remembers a failed read.
 */
#include "app/data/byte_reader.h"

#include <gtest/gtest.h>

#include "testkit/byte_writer.h"

TEST(ByteReader, ReadsBothByteOrders) {
    testkit::ByteWriter w;
    w.U8(0x7F).U16LE(0x1234).U32LE(0xDEADBEEF).U16BE(0xABCD).U32BE(0x01020304).FixedText("ab", 4);
    ByteReader r(w.Data());
    EXPECT_EQ(r.U8(), 0x7F);
    EXPECT_EQ(r.U16LE(), 0x1234);
    EXPECT_EQ(r.U32LE(), 0xDEADBEEFu);
    EXPECT_EQ(r.U16BE(), 0xABCD);
    EXPECT_EQ(r.U32BE(), 0x01020304u);
    // The field uses up four bytes but yields two characters; the padding is dropped.
    EXPECT_EQ(r.FixedText(4), "ab");
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST(ByteReader, OverReadIsStickyAndYieldsZero) {
    const uint8_t bytes[] = {1, 2, 3};
    ByteReader r(bytes, sizeof bytes);
    EXPECT_EQ(r.U32LE(), 0u);  // wider than what is left
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.U8(), 0);  // failure sticks even though bytes were left
    EXPECT_TRUE(r.Bytes(1).empty());

    ByteReader s(bytes, sizeof bytes);
    // Position 3 equals the size and is a valid end position; 4 is beyond it.
    s.Seek(3);
    EXPECT_TRUE(s.Ok());
    s.Seek(4);
    EXPECT_FALSE(s.Ok());
}
