/*
 * Parses and writes the small binary file that holds six speech and six emote hues. The current
 * form is a 7-byte version text followed by twelve 16-bit values, and an older form has ten values
 * and no text. Hues the input does not supply keep their defaults, 52 for speech and 549 for
 * emote.
 */
#include "app/settings/char_data.h"

#include <gtest/gtest.h>

#include "testkit/byte_writer.h"

namespace {

// Builds a file from a head and rising little-endian values. As no two hues are equal, one that
// lands in the wrong slot is noticed.
std::vector<uint8_t> Hues(std::string_view head, int count, uint16_t first) {
    testkit::ByteWriter w;
    for (char c : head)
        w.U8(static_cast<uint8_t>(c));
    for (int i = 0; i < count; ++i)
        w.U16LE(static_cast<uint16_t>(first + i));
    return w.Take();
}

TEST(CharDataFormat, ReadsEachForm) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::array<uint16_t, 6> speech, emote;
    };
    // The old form has five hues per group, so 200 to 204 go to speech, 205 to 209 to emote, and
    // the sixth of both stays at its default. An unknown version gives defaults throughout, even
    // though its data has the right length.
    const Case cases[] = {
        {"current",
         Hues(" ver 1\n", 12, 100),
         {100, 101, 102, 103, 104, 105},
         {106, 107, 108, 109, 110, 111}},
        {"old 20 bytes",
         Hues("", 10, 200),
         {200, 201, 202, 203, 204, 52},
         {205, 206, 207, 208, 209, 549}},
        {"version only",
         Hues(" ver 1\n", 0, 0),
         {52, 52, 52, 52, 52, 52},
         {549, 549, 549, 549, 549, 549}},
        {"other version",
         Hues(" ver 2\n", 12, 100),
         {52, 52, 52, 52, 52, 52},
         {549, 549, 549, 549, 549, 549}},
        // 15 bytes: the version and four whole hues; the half hue is not taken.
        {"truncated",
         [] {
             // 7 + 4 * 2 = 15, and the byte added next would be the low half of speech[4], which
             // therefore stays 52.
             auto b = Hues(" ver 1\n", 4, 300);
             b.push_back(9);
             return b;
         }(),
         {300, 301, 302, 303, 52, 52},
         {549, 549, 549, 549, 549, 549}},
        {"empty", {}, {52, 52, 52, 52, 52, 52}, {549, 549, 549, 549, 549, 549}},
    };
    for (const Case& c : cases) {
        CharDataHues h = ParseCharData(c.bytes);
        EXPECT_EQ(h.speech, c.speech) << c.what;
        EXPECT_EQ(h.emote, c.emote) << c.what;
    }
}

TEST(CharDataFormat, WritesTheCurrentForm) {
    CharDataHues h = DefaultCharDataHues();
    // The two bytes differ, so that the byte order can be checked.
    h.speech[5] = 0x1234;
    auto bytes = SerializeCharData(h);
    // 7 bytes of version text and 12 * 2 bytes of hues.
    ASSERT_EQ(bytes.size(), 31u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 7), " ver 1\n");
    // speech[5] starts at 7 + 5 * 2 = 17, low byte first.
    EXPECT_EQ(bytes[17], 0x34);
    EXPECT_EQ(bytes[18], 0x12);
    CharDataHues back = ParseCharData(bytes);
    EXPECT_EQ(back.speech, h.speech);
    EXPECT_EQ(back.emote, h.emote);
}

}  // namespace
