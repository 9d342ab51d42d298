/*
 * Builds small IFF images in memory with the testkit writers and walks a CIffReader through them.
 * The reader keeps a cursor and a stack of open elements: entering pushes one, leaving pops it and
 * moves the cursor to the element's end, so exits have to mirror the enters. The later cases feed
 * it short, oversized and empty input, where it must stay inside the buffer and give zeros, empty
 * strings or false.
 */
#include "app/language/iff_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "testkit/byte_writer.h"
#include "testkit/iff_writer.h"

namespace {

constexpr uint32_t kData = IffTag("DATA");
constexpr uint32_t kLang = IffTag("LANG");
constexpr uint32_t kCode = IffTag("CODE");

TEST(IffReader, EntersNestedFormsAndReadsChunkData) {
    auto file = testkit::IffWriter()
                    .BeginForm("DATA")
                    .BeginForm("LANG")
                    .BeginChunk("CODE")
                    .Text("deu")
                    .U32LE(0x01020304)
                    .U32BE(0x0A0B0C0D)
                    .End()
                    .Take();
    CIffReader r(file);
    EXPECT_FALSE(r.AtEnd());  // depth 0 is never at an end
    EXPECT_EQ(r.BytesLeft(), 0u);
    ASSERT_TRUE(r.EnterForm(kData));
    ASSERT_TRUE(r.EnterForm(kLang));
    EXPECT_EQ(r.Depth(), 2u);
    // A form header takes 12 bytes: the FORM tag, a size and the form type, 4 bytes each. Two of
    // them put the cursor at 24.
    EXPECT_EQ(r.Offset(), 24u);  // the first element inside LANG
    EXPECT_EQ(r.GetCursor(), file.data() + 24);
    EXPECT_TRUE(r.IsTag(kCode));
    EXPECT_FALSE(r.IsTag(0));
    ASSERT_TRUE(r.EnterChunk(kCode));
    // "deu" with its terminator takes 4 bytes and the two integers 8. The reads below must follow
    // this order, the second integer being big-endian.
    EXPECT_EQ(r.LastChunkSize(), 12u);
    EXPECT_EQ(r.ReadString(), "deu");
    EXPECT_EQ(r.ReadU32(), 0x01020304u);
    EXPECT_EQ(r.ReadU32(true), 0x0A0B0C0Du);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(r.ExitChunk(kCode, true));
    // CODE was the last element in LANG, so leaving the chunk lands on the end of the form as
    // well.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(r.ExitForm(kLang));
    EXPECT_TRUE(r.ExitForm(kData));
    EXPECT_EQ(r.Offset(), file.size());
    // Leaving with nothing open is refused but does not count as a read failure, so Ok() stays
    // true below.
    EXPECT_FALSE(r.ExitForm(kData));  // depth 0
    EXPECT_FALSE(r.ExitChunk(kCode));
    EXPECT_TRUE(r.Ok());
}

TEST(IffReader, FormTypeMustMatchUnlessZero) {
    auto file = testkit::IffWriter().BeginForm("WIN3").Chunk("CODE", {}).Take();
    CIffReader r(file);
    // A refused enter must change neither offset nor depth, so that a caller can try another type
    // at the same place.
    EXPECT_FALSE(r.EnterForm(kLang));
    EXPECT_EQ(r.Offset(), 0u);
    EXPECT_EQ(r.Depth(), 0u);
    CIffReader any(file);
    EXPECT_TRUE(any.IsForm(0));
    EXPECT_TRUE(any.EnterForm(0));
    // The form size counts the 4-byte type and the 8-byte header of the empty CODE chunk, but not
    // the form's own tag and size.
    EXPECT_EQ(any.LastFormSize(), 12u);
    EXPECT_TRUE(any.IsTag(kCode));
    // Zero matches any form type, but the element must still be a form, and the cursor is now at a
    // chunk.
    EXPECT_FALSE(any.IsForm(0));
}

TEST(IffReader, OddChunkIsLeftPastItsPadByte) {
    const uint8_t five[] = {1, 2, 3, 4, 5};
    auto file = testkit::IffWriter().Chunk("ODD ", five).Chunk("NEXT", {}).Take();
    CIffReader r(file);
    ASSERT_TRUE(r.EnterChunk(IffTag("ODD ")));
    EXPECT_EQ(r.BytesLeft(), 5u);
    r.Skip(3);
    // Two bytes left unread: leaving with the check still leaves.
    EXPECT_TRUE(r.ExitChunk(IffTag("ODD "), true));
    // 8 header bytes, 5 data bytes and 1 pad byte make 14. Without the pad the next tag would be
    // read one byte early.
    EXPECT_EQ(r.Offset(), 14u);
    EXPECT_TRUE(r.IsTag(IffTag("NEXT")));
}

TEST(IffReader, DeepNestingGrowsTheStackAndUnwinds) {
    testkit::IffWriter w;
    for (int i = 0; i < 64; ++i)
        w.BeginForm("NEST");
    w.Chunk("LEAF", {});
    w.End();  // the innermost form, so that a sibling chunk follows it
    w.Chunk("TAIL", {});
    auto file = w.Take();

    CIffReader r(file);
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE(r.EnterForm(IffTag("NEST")));
    // 64 open forms fill the stack exactly; the next enter has to double it and keep the entries
    // already there.
    EXPECT_EQ(r.StackCapacity(), 64u);
    ASSERT_TRUE(r.EnterChunk(IffTag("LEAF")));  // the 65th element
    EXPECT_EQ(r.Depth(), 65u);
    EXPECT_EQ(r.StackCapacity(), 128u);
    EXPECT_TRUE(r.ExitChunk(0));
    EXPECT_TRUE(r.ExitForm(0));
    EXPECT_TRUE(r.IsTag(IffTag("TAIL")));
    EXPECT_TRUE(r.SkipElement());
    // One of the 64 forms was left above. The other 63 end at the same offset, so each exit lands
    // at the end of the next form out.
    for (int i = 0; i < 63; ++i) {
        EXPECT_TRUE(r.AtEnd());
        EXPECT_TRUE(r.ExitForm(0));
    }
    EXPECT_EQ(r.Depth(), 0u);
    EXPECT_EQ(r.Offset(), file.size());
}

TEST(IffReader, ShortReadsYieldZeroAndFail) {
    auto file = testkit::IffWriter().BeginChunk("TEXT").U8('a').U8('b').End().Take();
    CIffReader r(file);
    ASSERT_TRUE(r.EnterChunk(IffTag("TEXT")));
    // Only 2 of the 4 bytes are there. The read gives 0 rather than a partial value, and uses up
    // the rest of the chunk.
    EXPECT_EQ(r.ReadU32(), 0u);
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.AtEnd());

    // A new reader, so that the false Ok() below can come only from ReadString.
    CIffReader s(file);
    ASSERT_TRUE(s.EnterChunk(IffTag("TEXT")));
    EXPECT_EQ(s.ReadString(), "ab");  // no terminator inside the chunk
    EXPECT_FALSE(s.Ok());
    EXPECT_EQ(s.ReadString(), "");
    EXPECT_TRUE(s.ExitChunk(0));
    EXPECT_EQ(s.Offset(), file.size());
}

// Sizes that claim more than the buffer or the enclosing element holds are held to what is there.
TEST(IffReader, DamagedSizesStayInsideTheirContainer) {
    testkit::ByteWriter w;
    w.FixedText("FORM", 4).U32BE(20).FixedText("DATA", 4);  // the form claims 20 of 16 bytes
    w.FixedText("BIG ", 4).U32BE(0xFFFFFFF0u).U32LE(7);     // the chunk claims 4 GiB
    auto file = w.Take();

    CIffReader r(file);
    ASSERT_TRUE(r.EnterForm(kData));
    EXPECT_EQ(r.BytesLeft(), 12u);
    ASSERT_TRUE(r.EnterChunk(IffTag("BIG ")));
    // The claimed size is reported unchanged, while BytesLeft gives the 4 bytes that are really
    // there.
    EXPECT_EQ(r.LastChunkSize(), 0xFFFFFFF0u);
    EXPECT_EQ(r.BytesLeft(), 4u);
    EXPECT_EQ(r.ReadU32(), 7u);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(r.ExitChunk(0));
    // The chunk data starts at 20, and 20 + 0xFFFFFFF0 would wrap to 4 in 32 bits. The exit must
    // use the limited end, or the reader would go backwards.
    EXPECT_EQ(r.Offset(), file.size());
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.PeekTag(), 0u);
    EXPECT_FALSE(r.SkipElement());
    EXPECT_TRUE(r.ExitForm(0));
    EXPECT_EQ(r.Offset(), file.size());

    // Too few bytes for a header: nothing is entered.
    const uint8_t stub[] = {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'D', 'A'};
    // The stub has 10 bytes: too few for a 12-byte form header, but enough for an 8-byte chunk
    // header with 2 bytes of data behind it.
    CIffReader t(stub, sizeof stub);
    EXPECT_EQ(t.PeekTag(), IffTag("FORM"));
    EXPECT_FALSE(t.IsForm(0));
    EXPECT_FALSE(t.EnterForm(0));
    EXPECT_TRUE(t.EnterChunk(IffTag("FORM")));  // an 8-byte header fits
    EXPECT_EQ(t.BytesLeft(), 2u);

    CIffReader none(nullptr, 0);
    EXPECT_EQ(none.PeekTag(), 0u);
    EXPECT_EQ(none.ReadString(), "");
    EXPECT_FALSE(none.SkipElement());
}

}  // namespace
