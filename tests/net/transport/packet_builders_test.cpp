// Every builder against bytes written out from the packet layouts.
#include "net/transport/packet_builders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/language/language.h"
#include "app/settings/game_state.h"
#include "app/settings/server_config_files.h"
#include "net/transport/connections.h"
#include "net/transport/packet_table.h"
#include "testkit/byte_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testkit::ByteWriter;

// The login builders take no account arguments, so the fixture fixes the account name, the
// password and the connection seed before each test, and the expected bytes can then be plain
// constants. Name and password are process-wide, so TearDown puts the old values back for whatever
// test runs next.
class PacketBuilders : public ::testing::Test {
protected:
    void SetUp() override {
        savedName_ = g_AccountName;
        savedPassword_ = g_AccountPassword;
        g_AccountName = "player";
        g_AccountPassword = "secret";
        // The seed is the first field of the 0x91 packet. Its four bytes all differ, so a builder
        // that wrote it in the wrong byte order would fail the comparison.
        SetConnectionSeed(0x0A0B0C0D);
    }
    void TearDown() override {
        g_AccountName = savedName_;
        g_AccountPassword = savedPassword_;
        ShutdownConnections();
    }

private:
    // Held by value, because SetUp overwrites the globals right after copying them.
    std::string savedName_, savedPassword_;
};

// One row of the golden table: build writes into the buffer it is handed and returns the writer,
// and expected is the whole packet, id and length field included. The std::function lets lambdas
// with different captures share one array.
struct Case {
    const char* name;
    std::function<PacketWriter(std::span<uint8_t>)> build;
    Bytes expected;
};

// The header of a variable packet whose whole length is n.
ByteWriter Variable(uint8_t id, uint16_t n) {
    // The length is passed in by hand instead of being counted from the appended fields, so it
    // checks the builder's own length field. It covers the id and the length field too: the text
    // command is 3 + 1 + 5 = 9.
    ByteWriter w;
    w.U8(id).U16BE(n);
    return w;
}

// A fixed packet carries no length field, so its first field follows the id directly. Its size is
// held against the packet table in the loop at the end of GoldenBytes.
ByteWriter Fixed(uint8_t id) {
    ByteWriter w;
    w.U8(id);
    return w;
}

TEST_F(PacketBuilders, GoldenBytes) {
    // The address depends on the machine, so it is read at run time. It closes the 0x5D and 0x83
    // packets and comes just before the two clothing hues in 0x00.
    const uint32_t ip = GetLocalIPv4();
    // These 30 bytes follow the name in 0x00 and 0x5D. They run from 0x40 to 0x5D without a
    // repeat, so a block that is shifted, cut or reversed shows up in the comparison.
    uint8_t block[30];
    for (int i = 0; i < 30; ++i)
        block[i] = static_cast<uint8_t>(0x40 + i);
    // Sixteen distinct bytes, 0xC0 to 0xCF, which end the 0xCF packet after its one-byte field.
    uint8_t cafe[16];
    for (int i = 0; i < 16; ++i)
        cafe[i] = static_cast<uint8_t>(0xC0 + i);
    // 196 values still fit a byte without repeating (0 to 195), so each position in the block can
    // be told from the others.
    uint8_t mapBlock[196];
    for (int i = 0; i < 196; ++i)
        mapBlock[i] = static_cast<uint8_t>(i);
    NewCharacter hero;
    hero.name = "Hero";
    // Race and gender share a single byte on the wire: with both at 1 the expected packet holds
    // 0x03, right after the 30-byte block.
    hero.race = 1;
    hero.gender = 1;
    hero.stats[0] = 45, hero.stats[1] = 35, hero.stats[2] = 10;
    // Each skill goes out as two single bytes, id then value, in array order: 1, 50, 2, 30, 3, 20.
    hero.skills[0] = {1, 50}, hero.skills[1] = {2, 30}, hero.skills[2] = {3, 20};
    // Hues as the creation pages keep them: picked hue + 1.
    hero.skinHue = 0x3EB, hero.hairId = 0x203B, hero.hairHue = 0x44F;
    // The hues are expected on the wire exactly as stored, so a builder must not take the 1 off
    // again.
    hero.facialHairId = 0x2040, hero.facialHairHue = 0x450;
    // The widths differ here: server index and start location are one byte each, while the slot
    // takes four.
    hero.serverIndex = 2, hero.startLocation = 3, hero.slot = 4;
    hero.shirtHue = 0x1B, hero.trousersHue = 0x1C;
    // An entry takes 1 + 4 + 2 = 7 bytes. With the header, the serial and one more byte the list
    // is 3 + 4 + 1 + 2 * 7 = 22 bytes long. The list has no count field, and an empty one leaves
    // just the first 8 bytes.
    const BuyEntry buys[] = {{0x1A, 0x40000001, 3}, {0x1B, 0x40000002, 1}};
    // Unlike the buy list, the sell list is preceded by a 16-bit count, so one entry gives 3 + 4 +
    // 2 + 6 = 15 bytes.
    const SellEntry sells[] = {{0x40000003, 7}};
    // The empty second line must still be counted and sent as a lone NUL, or the lines after it
    // would move up on the page: 13 + 6 + 1 = 20 bytes with a line count of 2.
    const std::string_view pageLines[] = {"first", ""};
    // Board texts carry a count byte that includes their NUL, so "hi" becomes 3, 'h', 'i', 0. An
    // empty subject is the exception: it is a count of 0 with no NUL behind it.
    const std::string_view postLines[] = {"hi"};
    // The 0xB6 packet has a three-byte language field with no room for a NUL. The code is read at
    // run time so that the row holds under whichever language is set.
    const std::string language = GetLanguageCode().substr(0, 3);

    // Map plot coordinates go out less 24 and less 31: (124, 31) becomes (100, 0), and (0, 30)
    // becomes (-24, -1), which wraps to 0xFFE8 and 0xFFFF instead of being clamped. The unicode
    // prompt sends its text in little-endian units without a terminator, 3 + 12 + 4 + 4 = 23
    // bytes. In 0xD4 the text lengths count the NUL, so "Tale" has 5 and an empty author has 1.
    const Case cases[] = {
        {"0x00 create", [&](auto b) { return BuildCreateCharacterPacket(b, hero, block); },
         Fixed(0x00)
             .U32BE(0xEDEDEDED)
             .U16BE(0xFFFF)
             .U16BE(0xFFFF)
             .U8(0)
             .FixedText("Hero", 30)
             .Bytes(block)
             .U8(0x03)
             .U8(45)
             .U8(35)
             .U8(10)
             .U8(1)
             .U8(50)
             .U8(2)
             .U8(30)
             .U8(3)
             .U8(20)
             .U16BE(0x3EB)
             .U16BE(0x203B)
             .U16BE(0x44F)
             .U16BE(0x2040)
             .U16BE(0x450)
             .U8(2)
             .U8(3)
             .U32BE(4)
             .U32BE(ip)
             .U16BE(0x1B)
             .U16BE(0x1C)
             .Take()},
        {"0x01 disconnect", [](auto b) { return BuildDisconnectPacket(b); },
         Fixed(0x01).U32BE(0xFFFFFFFF).Take()},
        {"0x02 move", [](auto b) { return BuildMoveRequestPacket(b, 0x82, 7, 0xA1B2C3D4); },
         Fixed(0x02).U8(0x82).U8(7).U32BE(0xA1B2C3D4).Take()},
        {"0x05 attack", [](auto b) { return BuildAttackPacket(b, 0x11223344); },
         Fixed(0x05).U32BE(0x11223344).Take()},
        {"0x06 use", [](auto b) { return BuildUsePacket(b, 0x80000005); },
         Fixed(0x06).U32BE(0x80000005).Take()},
        {"0x07 pick up", [](auto b) { return BuildPickUpPacket(b, 0x40000001, 12); },
         Fixed(0x07).U32BE(0x40000001).U16BE(12).Take()},
        {"0x08 drop", [](auto b) { return BuildDropPacket(b, 0x40000001, 0xFFFF, 0xFFFF, 0, 9); },
         Fixed(0x08).U32BE(0x40000001).U16BE(0xFFFF).U16BE(0xFFFF).U8(0).U32BE(9).Take()},
        {"0x09 look", [](auto b) { return BuildLookPacket(b, 42); }, Fixed(0x09).U32BE(42).Take()},
        {"0x12 text command", [](auto b) { return BuildTextCommandPacket(b, 0x24, "21 0"); },
         Variable(0x12, 9).U8(0x24).Bytes(Bytes{'2', '1', ' ', '0', 0}).Take()},
        {"0x13 wear", [](auto b) { return BuildWearItemPacket(b, 0x40000009, 5, 77); },
         Fixed(0x13).U32BE(0x40000009).U8(5).U32BE(77).Take()},
        {"0x22 resync", [](auto b) { return BuildMoveResyncPacket(b); },
         Fixed(0x22).U8(0).U8(0).Take()},
        {"0x2C death choice", [](auto b) { return BuildDeathChoicePacket(b, 2); },
         Fixed(0x2C).U8(2).Take()},
        {"0x34 mobile query", [](auto b) { return BuildMobileQueryPacket(b, 4, 0x1234); },
         Fixed(0x34).U32BE(0xEDEDEDED).U8(4).U32BE(0x1234).Take()},
        {"0x3A skill lock", [](auto b) { return BuildSkillLockPacket(b, 40, 2); },
         Variable(0x3A, 6).U16BE(40).U8(2).Take()},
        {"0x3B buy", [&](auto b) { return BuildBuyItemsPacket(b, 0x99, 2, buys); },
         Variable(0x3B, 22)
             .U32BE(0x99)
             .U8(2)
             .U8(0x1A)
             .U32BE(0x40000001)
             .U16BE(3)
             .U8(0x1B)
             .U32BE(0x40000002)
             .U16BE(1)
             .Take()},
        {"0x3B buy, empty list", [](auto b) { return BuildBuyItemsPacket(b, 0x99, 0, {}); },
         Variable(0x3B, 8).U32BE(0x99).U8(0).Take()},
        {"0x56 map plot", [](auto b) { return BuildMapPlotPacket(b, 0x40000010, 1, 3, 124, 31); },
         Fixed(0x56).U32BE(0x40000010).U8(1).U8(3).U16BE(100).U16BE(0).Take()},
        {"0x56 map plot wraps", [](auto b) { return BuildMapPlotPacket(b, 1, 0, 0, 0, 30); },
         Fixed(0x56).U32BE(1).U8(0).U8(0).U16BE(0xFFE8).U16BE(0xFFFF).Take()},
        {"0x5D play", [&](auto b) { return BuildPlayCharacterPacket(b, "Hero", block, 2); },
         Fixed(0x5D)
             .U32BE(0xEDEDEDED)
             .FixedText("Hero", 30)
             .Bytes(block)
             .U32BE(2)
             .U32BE(ip)
             .Take()},
        {"0x66 page request", [](auto b) { return BuildBookPageRequestPacket(b, 0x55, 3); },
         Variable(0x66, 13).U32BE(0x55).U16BE(1).U16BE(3).U16BE(0xFFFF).Take()},
        {"0x66 page text", [&](auto b) { return BuildBookPageTextPacket(b, 0x55, 3, pageLines); },
         Variable(0x66, 20)
             .U32BE(0x55)
             .U16BE(1)
             .U16BE(3)
             .U16BE(2)
             .Bytes(Bytes{'f', 'i', 'r', 's', 't', 0, 0})
             .Take()},
        {"0x66 page text, no lines", [](auto b) { return BuildBookPageTextPacket(b, 0x55, 3, {}); },
         Variable(0x66, 13).U32BE(0x55).U16BE(1).U16BE(3).U16BE(0).Take()},
        {"0x6C target", [](auto b) { return BuildTargetResponsePacket(b, 1, 0, 100, 200, 5, 0); },
         Fixed(0x6C).U8(1).U32BE(0).U8(0).U32BE(0).U16BE(100).U16BE(200).U16BE(5).U16BE(0).Take()},
        {"0x6F trade", [](auto b) { return BuildSecureTradePacket(b, 1, 0x40000020, 0, 0); },
         Variable(0x6F, 17).U8(1).U32BE(0x40000020).U32BE(0).U32BE(0).U8(0).Take()},
        {"0x71 board request", [](auto b) { return BuildBulletinBoardRequestPacket(b, 3, 7, 8); },
         Variable(0x71, 12).U8(3).U32BE(7).U32BE(8).Take()},
        {"0x71 post",
         [&](auto b) { return BuildBulletinBoardPostPacket(b, 5, 7, 0, "Sub", postLines); },
         Variable(0x71, 22)
             .U8(5)
             .U32BE(7)
             .U32BE(0)
             .U8(4)
             .Bytes(Bytes{'S', 'u', 'b', 0})
             .U8(1)
             .U8(3)
             .Bytes(Bytes{'h', 'i', 0})
             .Take()},
        {"0x71 post, empty",
         [](auto b) { return BuildBulletinBoardPostPacket(b, 5, 7, 0, "", {}); },
         Variable(0x71, 14).U8(5).U32BE(7).U32BE(0).U8(0).U8(0).Take()},
        {"0x72 war", [](auto b) { return BuildWarModePacket(b, 1, 2, 3, 4); },
         Fixed(0x72).U8(1).U8(2).U8(3).U8(4).Take()},
        {"0x73 ping", [](auto b) { return BuildPingPacket(b, 0); }, Fixed(0x73).U8(0).Take()},
        {"0x75 rename", [](auto b) { return BuildRenamePacket(b, 0x33, "Spot"); },
         Fixed(0x75).U32BE(0x33).FixedText("Spot", 30).Take()},
        {"0x7D picker",
         [](auto b) { return BuildPickerResponsePacket(b, 0x10, 2, 3, 0x0EED, 0x21); },
         Fixed(0x7D).U32BE(0x10).U16BE(2).U16BE(3).U16BE(0x0EED).U16BE(0x21).Take()},
        {"0x80 account login", [](auto b) { return BuildAccountLoginPacket(b, 0x5F); },
         Fixed(0x80).FixedText("player", 30).FixedText("secret", 30).U8(0x5F).Take()},
        {"0x83 delete", [](auto b) { return BuildDeleteCharacterPacket(b, 3); },
         Fixed(0x83).FixedText("secret", 30).U32BE(3).U32BE(ip).Take()},
        {"0x91 game login", [](auto b) { return BuildGameLoginPacket(b); },
         Fixed(0x91).U32BE(0x0A0B0C0D).FixedText("player", 30).FixedText("secret", 30).Take()},
        {"0x93 book header", [](auto b) { return BuildBookHeaderPacket(b, 0x44, "Tale", "Me"); },
         Fixed(0x93)
             .U32BE(0x44)
             .U8(0)
             .U8(0)
             .U16BE(0)
             .FixedText("Tale", 60)
             .FixedText("Me", 30)
             .Take()},
        {"0x95 hue", [](auto b) { return BuildHuePickerResponsePacket(b, 0x44, 0x0FAB, 0x3B2); },
         Fixed(0x95).U32BE(0x44).U16BE(0x0FAB).U16BE(0x3B2).Take()},
        {"0x98 name", [](auto b) { return BuildNameRequestPacket(b, 0x1234); },
         Variable(0x98, 7).U32BE(0x1234).Take()},
        {"0x9A prompt", [](auto b) { return BuildAsciiPromptResponsePacket(b, 1, 2, 1, "ok"); },
         Variable(0x9A, 18).U32BE(1).U32BE(2).U32BE(1).Bytes(Bytes{'o', 'k', 0}).Take()},
        {"0x9B help", [](auto b) { return BuildHelpRequestPacket(b, 0, ""); },
         Fixed(0x9B).U8(0).Zeros(256).Take()},
        {"0x9F sell", [&](auto b) { return BuildSellItemsPacket(b, 0x99, sells); },
         Variable(0x9F, 15).U32BE(0x99).U16BE(1).U32BE(0x40000003).U16BE(7).Take()},
        {"0xA0 select server", [](auto b) { return BuildSelectServerPacket(b, 9); },
         Fixed(0xA0).U16BE(9).Take()},
        {"0xA7 tip", [](auto b) { return BuildTipRequestPacket(b, 12, 1); },
         Fixed(0xA7).U16BE(12).U8(1).Take()},
        {"0xAC text entry",
         [](auto b) { return BuildTextEntryResponsePacket(b, 0x77, 3, true, "42"); },
         Variable(0xAC, 15).U32BE(0x77).U16BE(3).U8(1).U16BE(3).Bytes(Bytes{'4', '2', 0}).Take()},
        {"0xB6 object help", [](auto b) { return BuildObjectHelpRequestPacket(b, 0x40000001, 1); },
         Fixed(0xB6).U32BE(0x40000001).U8(1).FixedText(language, 3).Take()},
        {"0xC2 unicode prompt",
         [](auto b) { return BuildUnicodePromptResponsePacket(b, 1, 2, 1, "deu", u"\u00e9!"); },
         Variable(0xC2, 23)
             .U32BE(1)
             .U32BE(2)
             .U32BE(1)
             .FixedText("deu", 4)
             .U16LE(0xE9)
             .U16LE('!')
             .Take()},
        {"0xC5 map block", [&](auto b) { return BuildMapBlockMismatchPacket(b, 0x2345, mapBlock); },
         Fixed(0xC5).U32BE(0x2345).U16BE(0).Bytes(mapBlock).Take()},
        {"0xC8 range", [](auto b) { return BuildUpdateRangePacket(b, 18); },
         Fixed(0xC8).U8(18).Take()},
        {"0xCF cafe login", [&](auto b) { return BuildIGRAccountLoginPacket(b, 1, cafe); },
         Fixed(0xCF).FixedText("player", 30).FixedText("secret", 30).U8(1).Bytes(cafe).Take()},
        {"0xD4 new book header",
         [](auto b) { return BuildNewBookHeaderPacket(b, 0x44, "Tale", ""); },
         Variable(0xD4, 21)
             .U32BE(0x44)
             .U8(0)
             .U8(0)
             .U16BE(0)
             .U16BE(5)
             .Bytes(Bytes{'T', 'a', 'l', 'e', 0})
             .U16BE(1)
             .U8(0)
             .Take()},
    };
    for (const Case& c : cases) {
        // The 0xEE filling makes a byte the builder forgot to write visible, such as the padding
        // behind a short name. A zeroed buffer would hide it.
        std::vector<uint8_t> buffer(1024, 0xEE);
        PacketWriter w = c.build(buffer);
        // The assertion ends the whole test, so rows after a failed one are not run.
        ASSERT_TRUE(w.Ok()) << c.name;
        EXPECT_EQ(Bytes(w.Packet().begin(), w.Packet().end()), c.expected) << c.name;
        // The row is looked up by the id the writer reports. For fixed packets this ties the
        // hand-written layout to the table: account login is 1 + 30 + 30 + 1 = 62 bytes. Variable
        // ids hold a marker instead of a size and are skipped.
        const uint16_t row = PacketTableLength(w.Id());
        if (row != kVariablePacketLength) {
            EXPECT_EQ(w.Packet().size(), row) << c.name << ": not its table length";
        }
    }
}

// Both builders depend on one static switch: while it is off they return a writer that is not Ok,
// even though the buffer is large enough.
TEST_F(PacketBuilders, SettingsFilePacketsOnlyWhileTheServerKeepsTheFiles) {
    // The content is expected unchanged behind the one-byte field, which makes 3 + 1 + 4 = 8
    // bytes.
    const Bytes content = {0x78, 0x9C, 0x03, 0x00};
    for (bool kept : {false, true}) {
        CServerConfigFiles::SetUseServerFiles(kept);
        uint8_t buffer[64];
        PacketWriter config = BuildConfigFilePacket(buffer, 7, content);
        EXPECT_EQ(config.Ok(), kept);
        if (kept) {
            EXPECT_EQ(Bytes(config.Packet().begin(), config.Packet().end()),
                      Variable(0xD0, 8).U8(7).Bytes(content).Take());
        }
        // Exactly the size of the notice, so in the round with the switch on it must fit without a
        // spare byte.
        uint8_t notice[2];
        PacketWriter logout = BuildLogoutOkPacket(notice);
        EXPECT_EQ(logout.Ok(), kept);
        if (kept) {
            EXPECT_EQ(Bytes(logout.Packet().begin(), logout.Packet().end()), (Bytes{0xD1, 1}));
        }
    }
    // The last round leaves the static switch on, so it is reset for later tests. The loop uses
    // EXPECT throughout, which lets a failed check still reach this line.
    CServerConfigFiles::Reset();
}

TEST_F(PacketBuilders, SystemInfoPacketIsItsTableLength) {
    // The buffer has no slack: a builder that wrote even one byte more would be refused and the
    // writer would not be Ok.
    uint8_t buffer[268];
    PacketWriter w = WriteSystemInfoPacket(buffer);
    ASSERT_TRUE(w.Ok());
    EXPECT_EQ(w.Packet().size(), 268u);
    EXPECT_EQ(w.Packet()[0], 0xD9);
}

// The count byte includes the NUL, so at most 254 bytes of text fit under its limit of 255. The
// cut must not split a UTF-8 character, or the reader would get a broken sequence at the end of
// the line.
TEST_F(PacketBuilders, BulletinBoardTextsAreCutToACountByteAtACharacterBoundary) {
    struct Case {
        std::string text;
        size_t bytesKept;
    };
    const std::string euro = "\xE2\x82\xAC";  // three bytes
    // With 253 letters before it the euro sign would need 256 bytes of text, so it is dropped
    // whole and 253 remain. With 251 letters it ends exactly at 254 and stays.
    const Case cases[] = {
        {"", 0},
        {std::string(254, 'a'), 254},
        {std::string(300, 'a'), 254},
        {std::string(253, 'a') + euro, 253},  // the euro sign would end at byte 256
        {std::string(251, 'a') + euro, 254},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> buffer(1024);
        const std::string_view lines[] = {c.text};
        PacketWriter w = BuildBulletinBoardPostPacket(buffer, 5, 1, 0, "s", lines);
        ASSERT_TRUE(w.Ok());
        auto p = w.Packet();
        // Header 3, sub-command 1, two serials 8, subject 3, line count 1: the line at 16.
        ASSERT_EQ(p[15], 1);
        // An empty line gives 1 here, for its NUL alone, unlike an empty subject, whose count is
        // 0.
        EXPECT_EQ(p[16], c.bytesKept + 1) << c.text.size();
        // 17 bytes run up to and including the count byte, then come the text and its NUL. A line
        // cut to 254 bytes makes a packet of 272.
        EXPECT_EQ(p.size(), 17 + c.bytesKept + 1);
        EXPECT_EQ(std::string(p.begin() + 17, p.begin() + 17 + c.bytesKept),
                  c.text.substr(0, c.bytesKept));
        EXPECT_EQ(p.back(), 0);
    }
}

// Book lines have no count byte and are told apart by their NUL alone, so the limit is a length of
// its own: 239 bytes of text, 240 with the NUL.
TEST_F(PacketBuilders, BookLinesAreCutTo239Bytes) {
    std::vector<uint8_t> buffer(1024);
    const std::string longLine(300, 'x');
    const std::string_view lines[] = {longLine};
    PacketWriter w = BuildBookPageTextPacket(buffer, 1, 1, lines);
    ASSERT_TRUE(w.Ok());
    // The 13 bytes are the header (3), the serial (4) and three 16-bit fields (6).
    EXPECT_EQ(w.Packet().size(), 13u + 239u + 1u);
}

TEST_F(PacketBuilders, WipeClearsTheBuffer) {
    // The size of a whole account login packet, so the builder has filled each byte, name and
    // password included, before the wipe. WipePacket gets the buffer and not the writer, and must
    // clear the id as well.
    uint8_t buffer[62];
    BuildAccountLoginPacket(buffer, 0);
    WipePacket(buffer);
    EXPECT_TRUE(
        std::all_of(std::begin(buffer), std::end(buffer), [](uint8_t b) { return b == 0; }));
}

}  // namespace
