// Property lists, buff records and mahjong updates as the server sends them: fields, caps, a
// property list ended by the packet's end, buff and mahjong packets cut short that must be
// dropped whole, and what the handlers leave in the property cache and the buff repository.
#include "net/handlers/property_buff_packets.h"

#include <gtest/gtest.h>

#include "app/settings/config_values.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/byte_writer.h"
#include "testkit/property_buff_packet_writer.h"
#include "testkit/scoped_value.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "world/actions/buff_repository.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"
#include "world/view/property_list.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testkit::BuffEntrySpec;
using testkit::PropertyLineSpec;

// Runs property list, buff and mahjong packets through their decoders, which return false for a
// packet they refuse, and through their handlers, which fill the property cache, the buff
// repository and the mahjong game. These stores are shared by the process and there is no fixture,
// so the tests do their own set-up and clearing. CutShort makes the truncated packets: it drops
// bytes from the end and writes the new size into bytes 1 and 2, high byte first, so that the
// declared length still agrees. The last test goes through the dispatch table.
Bytes CutShort(Bytes packet, size_t bytes) {
    packet.resize(packet.size() - bytes);
    packet[1] = static_cast<uint8_t>(packet.size() >> 8);
    packet[2] = static_cast<uint8_t>(packet.size());
    return packet;
}

TEST(PropertyListPacket, LinesUntilTheZeroNumber) {
    PropertyListPacket list;
    ASSERT_TRUE(DecodePropertyListPacket(
        testkit::PropertyListPacketBytes(1, 0x40000005, 77,
                                         {{1050045, u"a\tb", {}}, {1060658, u"", {}}}),
        list));
    EXPECT_EQ(list.serial, 0x40000005u);
    EXPECT_EQ(list.revision, 77u);
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(list.lines[0].cliloc, 1050045u);
    EXPECT_EQ(list.lines[0].arguments, u"a\tb");
    EXPECT_TRUE(list.lines[1].arguments.empty());

    // The same object is decoded into again, so the two lines from the first packet must be gone.
    // Form 0 is accepted just as form 1 was above.
    ASSERT_TRUE(DecodePropertyListPacket(testkit::PropertyListPacketBytes(0, 9, 1, {}), list));
    EXPECT_TRUE(list.lines.empty()) << "no lines still makes an empty list";
    EXPECT_EQ(list.serial, 9u);
}

TEST(PropertyListPacket, ALongTextIsCutTo511Units) {
    PropertyListPacket list;
    ASSERT_TRUE(DecodePropertyListPacket(
        testkit::PropertyListPacketBytes(0, 1, 1, {{500000, std::u16string(600, u'x'), {}}}),
        list));
    ASSERT_EQ(list.lines.size(), 1u);
    // The overlong text does not make the decoder refuse the packet: the first 511 of the 600
    // units are kept and the rest is skipped.
    EXPECT_EQ(list.lines[0].arguments, std::u16string(511, u'x'));
}

TEST(PropertyListPacket, TheDebugSettingEchoesEachLine) {
    Journal::Init();
    // The setting is global; the scoped value puts the old one back when the test ends, also when
    // an ASSERT leaves it early.
    testkit::ScopedValue<decltype(g_RuntimeDebugMsg)> debug{g_RuntimeDebugMsg, 1};
    HandlePropertyListPacket(testkit::PropertyListPacketBytes(0, 1, 1, {{500123, u"a", {}}}));
    // Asserted before the newest entry is dereferenced. The echoed line holds the line's number in
    // decimal and has hue 33.
    ASSERT_NE(Journal::GetNewest(), nullptr);
    EXPECT_NE(Journal::GetNewest()->wideText.find(u"500123"), std::u16string::npos);
    EXPECT_EQ(Journal::GetNewest()->hue, 33);
    Journal::Shutdown();
}

TEST(PropertyListPacket, BadFormsAndCutHeadersAreDroppedAndTheEndEndsTheLines) {
    // The packet ends with 6 bytes of text and a 4-byte end number. Cutting 6 bytes takes the end
    // number and the last character, which leaves "ab".
    const Bytes good = testkit::PropertyListPacketBytes(1, 7, 3, {{500000, u"abc", {}}});
    struct Case {
        const char* name;
        Bytes packet;
        bool kept;
        std::u16string text;  // of the one line, up to its first 0
    } cases[] = {
        {"form 2", testkit::PropertyListPacketBytes(2, 7, 3, {}), false, {}},
        {"header cut short",
         CutShort(testkit::PropertyListPacketBytes(1, 7, 3, {}, false), 2),
         false,
         {}},
        {"no end number", testkit::PropertyListPacketBytes(1, 7, 3, {{500000, u"abc", {}}}, false),
         true, u"abc"},
        // The count reaches over the end number, which the text then holds.
        {"byte count past the end",
         testkit::PropertyListPacketBytes(1, 7, 3, {{500000, u"abc", uint16_t{40}}}), true, u"abc"},
        {"text cut by the end", CutShort(good, 6), true, u"ab"},
    };
    for (const Case& c : cases) {
        // Each case uses serial 7, so without this a list kept by one case would be found in the
        // next and hide a dropped packet.
        CPropertyListCache::Clear();
        HandlePropertyListPacket(c.packet);
        const CPropertyList* list = CPropertyListCache::Find(7);
        if (!c.kept) {
            EXPECT_EQ(list, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(list, nullptr) << c.name;
        ASSERT_EQ(list->lines.size(), 1u) << c.name;
        EXPECT_EQ(list->lines[0].cliloc, 500000u) << c.name;
        EXPECT_EQ(list->revision, 3) << c.name;
        // A list counts as complete even when its end number is missing, since the end of the
        // packet closes it too.
        EXPECT_TRUE(CPropertyListCache::IsComplete(7)) << c.name;
        ASSERT_TRUE(list->lines[0].arguments.has_value()) << c.name;
        // Going through c_str stops at the first 0. With the byte count of 40 the text takes the
        // 10 bytes that are left, "abc" and two zero units, so comparing the whole string would
        // fail.
        EXPECT_EQ(std::u16string(list->lines[0].arguments->c_str()), c.text) << c.name;
    }
    CPropertyListCache::Clear();
}

// The numeric fields get values that differ from each other, so a decoder that mixes up two of
// them is caught. The third text is much longer than the others; a reader has to step over all of
// it to find a following entry.
BuffEntrySpec Entry(uint16_t sub) {
    BuffEntrySpec e;
    e.subType = sub;
    e.component = 2;
    e.number = 3;
    e.fourth = 4;
    e.byteValue = 5;
    e.flags[1] = 7;
    e.duration = 30;
    e.clilocs[0] = 1075655;
    e.clilocs[1] = 1075656;
    e.clilocs[2] = 1075657;
    e.texts[0] = u"first";
    e.texts[1] = u"\t12";
    e.texts[2] = std::u16string(150, u'z');
    return e;
}

TEST(BuffPacket, EntriesKeepTheirFieldsAndTheSecondText) {
    BuffPacket buffs;
    ASSERT_TRUE(DecodeBuffPacket(testkit::BuffPacketBytes(1, 1010, 1, {Entry(9)}), buffs));
    EXPECT_EQ(buffs.type, 1010);
    ASSERT_EQ(buffs.entries.size(), 1u);
    const CBuffRecord& b = buffs.entries[0];
    // The type 1010 is not part of the entry: it comes from the packet's header and is copied into
    // the record.
    EXPECT_EQ((std::array<uint32_t, 8>{b.type, b.subType, b.component, b.number, b.duration,
                                       b.titleCliloc, b.descriptionCliloc, b.thirdCliloc}),
              (std::array<uint32_t, 8>{1010, 9, 2, 3, 30, 1075655, 1075656, 1075657}));
    EXPECT_EQ(b.fourth, 4.0f);
    EXPECT_EQ(b.byteValue, 5);
    EXPECT_FALSE(b.flags[0]);
    EXPECT_TRUE(b.flags[1]);
    // Of the three texts the record holds the second, and its leading tab is kept.
    EXPECT_EQ(std::u16string(b.arguments.data()), u"\t12");
}

TEST(BuffPacket, CountsZeroOneAndTwentyOne) {
    std::vector<BuffEntrySpec> many;
    for (uint16_t i = 0; i < 21; ++i) {
        many.push_back(Entry(i));
    }
    struct Case {
        uint16_t count;
        std::vector<BuffEntrySpec> entries;
        size_t kept;
    } cases[] = {{0, {}, 0}, {1, {Entry(1)}, 1}, {21, many, 20}};
    // With 21 entries the count is reported as sent, but only 20 records are kept and the packet
    // is still accepted. Code that walks the records must therefore use the vector's size and not
    // the count.
    for (const Case& c : cases) {
        BuffPacket buffs;
        ASSERT_TRUE(DecodeBuffPacket(testkit::BuffPacketBytes(1, 1001, c.count, c.entries), buffs))
            << c.count;
        EXPECT_EQ(buffs.count, c.count);
        EXPECT_EQ(buffs.entries.size(), c.kept);
    }
    BuffPacket buffs;
    EXPECT_FALSE(
        DecodeBuffPacket(CutShort(testkit::BuffPacketBytes(1, 1001, 1, {Entry(1)}), 2), buffs));
    // A refused packet leaves no half-read record behind.
    EXPECT_TRUE(buffs.entries.empty());
    EXPECT_FALSE(DecodeBuffPacket(testkit::BuffPacketBytes(1, 1001, 2, {Entry(1)}), buffs))
        << "a second entry the packet does not hold";
}

TEST(MahjongPacket, EachSubCommandsFields) {
    // The name fills its 30 bytes without a closing 0. The decoder keeps 29 characters, so the
    // final "s" is lost.
    const testkit::MahjongPlayerSpec player{0x1234, 1, 2, 3, 4, "a name of exactly thirty bytes",
                                            9};
    const testkit::MahjongTileSpec tile{1, 2, 300, 400, 5, 6, 7};
    // One object is used for every sub-command in this test, so the sizes checked below also show
    // that the lists are emptied before each decode.
    MahjongPacket m;
    ASSERT_TRUE(DecodeMahjongPacket(
        testkit::MahjongPacketBytes(0x40000100, 1, testkit::MahjongPlayerBytes(player)), m));
    ASSERT_EQ(m.players.size(), 1u);
    EXPECT_EQ(m.players[0].serial, 0x1234u);
    EXPECT_EQ(m.players[0].seat, 2);
    EXPECT_EQ(m.players[0].flags, 4u);
    EXPECT_EQ(m.players[0].name, "a name of exactly thirty byte") << "29 characters count";
    EXPECT_EQ(m.players[0].nameFlag, 9);

    testkit::ByteWriter two;
    // Sub-command 2 puts a 16-bit count before the players, while sub-command 1 carries a single
    // player without one.
    two.U16BE(2).Bytes(testkit::MahjongPlayerBytes(player)).Bytes(testkit::MahjongPlayerBytes({}));
    ASSERT_TRUE(DecodeMahjongPacket(testkit::MahjongPacketBytes(1, 2, two.Take()), m));
    EXPECT_EQ(m.players.size(), 2u);

    testkit::ByteWriter tiles;
    tiles.U16BE(2).Bytes(testkit::MahjongTileBytes(tile)).Bytes(testkit::MahjongTileBytes(tile));
    ASSERT_TRUE(DecodeMahjongPacket(testkit::MahjongPacketBytes(1, 4, tiles.Take()), m));
    ASSERT_EQ(m.tiles.size(), 2u);
    // The second tile is checked because it is read correctly only if the first was stepped over
    // by its exact size.
    EXPECT_EQ(m.tiles[1].y, 400);
    EXPECT_EQ(m.tiles[1].flags, 7);

    testkit::ByteWriter state;
    // The body is 16 bytes: a 32-bit number and three single bytes, the dealer position at offset
    // 7, one more byte, then the wall position at offset 12.
    state.U32BE(1).U8(2).U8(3).U8(4).U16BE(10).U16BE(11).U8(5).U16BE(20).U16BE(21);
    ASSERT_TRUE(DecodeMahjongPacket(testkit::MahjongPacketBytes(1, 5, state.Take()), m));
    EXPECT_EQ(
        (std::array<int32_t, 4>{m.state.dealerX, m.state.dealerY, m.state.wallX, m.state.wallY}),
        (std::array<int32_t, 4>{10, 11, 20, 21}));

    // These two sub-commands are valid with no body; the number itself is the whole message.
    for (uint16_t sub : {25, 26}) {
        ASSERT_TRUE(DecodeMahjongPacket(testkit::MahjongPacketBytes(7, sub, {}), m));
        EXPECT_EQ(m.subCommand, sub);
    }
}

TEST(MahjongPacket, ShortPacketsAreDropped) {
    const Bytes tile = testkit::MahjongTileBytes({});
    testkit::ByteWriter claimsTwo;
    claimsTwo.U16BE(2).Bytes(tile);
    // The middle packet holds one whole tile but claims two. It must be refused as a whole, so the
    // tile that could be read is not kept either.
    for (const Bytes& packet :
         {CutShort(testkit::MahjongPacketBytes(1, 3, tile), 1),
          testkit::MahjongPacketBytes(1, 4, claimsTwo.Take()),
          CutShort(testkit::MahjongPacketBytes(1, 1, testkit::MahjongPlayerBytes({})), 1)}) {
        MahjongPacket m;
        EXPECT_FALSE(DecodeMahjongPacket(packet, m));
        EXPECT_TRUE(m.tiles.empty() && m.players.empty());
    }
}

TEST(MahjongPacket, OpenAndCloseTheTableBoard) {
    // The board is a gump, so the gump system has to be running before the first packet opens one
    // and is shut down only after the board is closed.
    InitGumpSystem();
    HandleMahjongPacket(testkit::MahjongPacketBytes(0x40000100, 25, {}));
    ASSERT_NE(GetMahjongGame(), nullptr);
    EXPECT_EQ(GetMahjongGame()->tableSerial, 0x40000100u);
    HandleMahjongPacket(testkit::MahjongPacketBytes(0x40000200, 26, {}));
    EXPECT_NE(GetMahjongGame(), nullptr) << "another table's close is ignored";
    // The tile move reaches a table that is open, and the second open then arrives while a board
    // exists.
    HandleMahjongPacket(testkit::MahjongPacketBytes(0x40000100, 3, testkit::MahjongTileBytes({})));
    HandleMahjongPacket(testkit::MahjongPacketBytes(0x40000100, 25, {}));
    size_t boards = 0;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        boards += g->IsMahjongBoardGump() ? 1 : 0;
    }
    EXPECT_EQ(boards, 1u) << "opening again replaces the board";
    HandleMahjongPacket(testkit::MahjongPacketBytes(0x40000100, 26, {}));
    EXPECT_EQ(GetMahjongGame(), nullptr);
    ShutdownGumpSystem();
}

TEST(PropertyBuffMahjongPackets, TheDispatchTableReachesTheHandlers) {
    // The table is compared by function address, so each id must lead to exactly this handler. The
    // calls below go through the same lookup.
    EXPECT_EQ(FindPacketHandler(0xD6), &HandlePropertyListPacket);
    EXPECT_EQ(FindPacketHandler(0xDF), &PacketManager::HandlePacket);
    EXPECT_EQ(FindPacketHandler(0xDA), &HandleMahjongPacket);

    FindPacketHandler(0xD6)(testkit::PropertyListPacketBytes(
        0, 0x40000005, 4, {{500000, u"a", {}}, {500001, u"", {}}}));
    const CPropertyList* list = CPropertyListCache::Find(0x40000005);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->lines.size(), 2u);
    EXPECT_EQ(list->lines[1].cliloc, 500001u);
    EXPECT_TRUE(CPropertyListCache::IsComplete(0x40000005));
    CPropertyListCache::Clear();

    FindPacketHandler(0xDF)(testkit::BuffPacketBytes(1, 1010, 1, {Entry(9)}));
    // The size is asserted first because the next line refers to element 0; it also requires the
    // repository to have been empty before this packet.
    ASSERT_EQ(CDataRepository::Entries().size(), 1u);
    const CBuffEntry& entry = CDataRepository::Entries()[0];
    EXPECT_EQ(entry.type, 1010);
    EXPECT_EQ(entry.titleCliloc, 1075655u);
    EXPECT_EQ(entry.descriptionCliloc, 1075656u);
    EXPECT_EQ(entry.duration, 30);
    EXPECT_EQ(std::u16string(entry.arguments.data()), u"\t12");
    // A count of 0 removes the type.
    FindPacketHandler(0xDF)(testkit::BuffPacketBytes(1, 1010, 0, {}));
    EXPECT_TRUE(CDataRepository::Entries().empty());
    CDataRepository::Clear();

    // No table is open: a tile move changes nothing.
    FindPacketHandler(0xDA)(testkit::MahjongPacketBytes(1, 3, testkit::MahjongTileBytes({})));
    // The tile move must not create a game: in the test above only sub-command 25 does that.
    EXPECT_EQ(GetMahjongGame(), nullptr);
}

}  // namespace
