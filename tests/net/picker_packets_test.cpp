// The dialog requests as the server sends them: fields, texts cut at their NUL, and packets whose
// counts or lengths reach past their end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/handlers/picker_packets.h"
#include "testkit/byte_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A variable packet: id, length, then the body.
Bytes Packet(uint8_t id, const Bytes& body) {
    testkit::ByteWriter w;
    // The length counts the id and its own two bytes as well, so a body of 26 bytes is announced
    // as 29.
    w.U8(id).U16BE(static_cast<uint16_t>(3 + body.size())).Bytes(body);
    return w.Take();
}

// Two entries follow whatever countSaid says: 2 gives a well-formed body, while 3 promises an
// entry that lies past the end.
Bytes PickerBody(uint8_t countSaid) {
    testkit::ByteWriter w;
    w.U32BE(0x11223344).U16BE(0x0506);
    w.U8(5).Bytes(std::vector<uint8_t>{'P', 'i', 'c', 'k', 0});
    w.U8(countSaid);
    w.U16BE(0x0EED).U16BE(0x0021).U8(3).Bytes(std::vector<uint8_t>{'a', 'x', 'e'});
    w.U16BE(0x0F00).U16BE(0).U8(0);
    return w.Take();
}

TEST(PickerPackets, APickerRequestIsReadWhole) {
    PickerRequest r;
    ASSERT_TRUE(DecodePickerPacket(Packet(0x7C, PickerBody(2)), r));
    EXPECT_EQ(r.dialogSerial, 0x11223344u);
    EXPECT_EQ(r.menuId, 0x0506);
    EXPECT_EQ(r.prompt, "Pick");
    EXPECT_EQ(r.graphics, (std::vector<uint16_t>{0x0EED, 0x0F00}));
    EXPECT_EQ(r.hues, (std::vector<uint16_t>{0x21, 0}));
    EXPECT_EQ(r.names, (std::vector<std::string>{"axe", ""}));
}

TEST(PickerPackets, CountsAndLengthsPastThePacketOpenNothing) {
    struct Case {
        const char* name;
        Bytes packet;
    };
    Bytes longName = PickerBody(2);
    // The body has no packet header yet, so serial 4, menu id 2, prompt with its length byte 6,
    // count 1, then graphic and hue 4 lead to index 17, the length byte of "axe".
    longName[4 + 2 + 6 + 1 + 4] = 200;  // the first name says 200 bytes
    Bytes shortLength = Packet(0x7C, PickerBody(2));
    // The length drops from 29 to 25 and the last entry starts at offset 24, so only its first
    // byte lies inside, although the vector still holds the rest.
    shortLength[2] -= 4;  // the length field ends inside the last entry
    for (const Case& c :
         {Case{"count", Packet(0x7C, PickerBody(3))}, Case{"name length", Packet(0x7C, longName)},
          Case{"length field", shortLength}, Case{"header only", Bytes{0x7C}}}) {
        SCOPED_TRACE(c.name);
        PickerRequest r;
        EXPECT_FALSE(DecodePickerPacket(c.packet, r));
        // A failed decode must leave the request empty, even when the prompt and first entry were
        // readable before the bad count.
        EXPECT_TRUE(r.graphics.empty());
        EXPECT_TRUE(r.prompt.empty());
    }
}

TEST(PickerPackets, ATextEntryRequestAndItsLimits) {
    testkit::ByteWriter w;
    w.U32BE(9).U16BE(3).U16BE(5).Bytes(std::vector<uint8_t>{'N', 'a', 'm', 'e', '?'});
    w.U8(0xFF).U8(2).U32BE(0xFFFFFFFF).U16BE(4).Bytes(std::vector<uint8_t>{'m', 'a', 'x', 0});
    Bytes body = w.Take();
    TextEntryRequest r;
    ASSERT_TRUE(DecodeTextEntryDialogPacket(Packet(0xAB, body), r));
    EXPECT_EQ(r.dialogSerial, 9u);
    EXPECT_EQ(r.parentId, 3);
    EXPECT_EQ(r.prompt, "Name?");
    EXPECT_TRUE(r.cancelAllowed);
    EXPECT_EQ(r.style, 2);
    EXPECT_EQ(r.maximum, 0xFFFFFFFFu);
    EXPECT_EQ(r.description, "max");

    // Without its NUL the description has three bytes but still says four. Packet writes a new
    // matching length, so the inner length alone is wrong.
    body.pop_back();
    EXPECT_FALSE(DecodeTextEntryDialogPacket(Packet(0xAB, body), r));
}

TEST(PickerPackets, ANameAnswerKeepsThirtyCharactersAtMost) {
    testkit::ByteWriter w;
    // The forty letters hold no NUL, so only the limit of thirty can cut them.
    w.U32BE(0x00112233).FixedText(std::string(40, 'n'), 40);
    NameAnswer a;
    ASSERT_TRUE(DecodeNamePacket(Packet(0x98, w.Take()), a));
    EXPECT_EQ(a.serial, 0x00112233u);
    EXPECT_EQ(a.name, std::string(30, 'n'));
    EXPECT_FALSE(DecodeNamePacket(Packet(0x98, Bytes{1, 2}), a));
}

}  // namespace
