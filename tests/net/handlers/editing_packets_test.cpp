// Editing-mode packets against temporary copies of small data files: records written byte by
// byte in editing mode only, ids and lengths checked, and the packets read without effect.
#include "net/handlers/editing_packets.h"

#include <gtest/gtest.h>

#include "app/settings/config_values.h"
#include "net/transport/packet_dispatch.h"
#include "net/transport/packet_table.h"
#include "testkit/editing_packet_writer.h"
#include "testkit/scoped_value.h"
#include "tests/net/handlers/handler_fixture.h"
#include "world/objects/tile_data.h"

namespace {

using handlertest::Bytes;
using testkit::MultiRecordSpec;

constexpr uint32_t kArtId = 5;  // land art: 2048 bytes

class EditingPackets : public handlertest::HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        // Room in the art index for an art id past the other files' records.
        CloseDataFiles();
        // An index entry takes 12 bytes, so this makes 0x4010 entries, up to art id 0x400F. Bytes
        // of 0xFF mark an entry without a record. The files are closed first and opened again
        // afterwards so that the new index is the one in use.
        world.dir.Write("artidx.mul", Bytes(12 * 0x4010, 0xFF));
        OpenDataFiles();
    }

    // Copies a record out of the data files. A missing record gives an empty result, which is how
    // the tests recognise a removed one.
    static Bytes Entry(int indexRow, int dataRow, uint32_t id) {
        uint32_t length = 0;
        const uint8_t* data = LookupIndexedEntry(indexRow, dataRow, id, &length, nullptr);
        return data ? Bytes(data, data + length) : Bytes{};
    }

    // Joins the index and data files the packets can touch, in a fixed order, so that one
    // comparison before and after shows a changed byte or length in any of them.
    Bytes Files() const {
        Bytes all;
        for (const char* name : {"multi.idx", "multi.mul", "skills.idx", "skills.mul", "artidx.mul",
                                 "art.mul", "tiledata.mul"}) {
            const std::string text = world.dir.ReadText(name);
            all.insert(all.end(), text.begin(), text.end());
        }
        return all;
    }

    // Starts each test outside editing mode and puts the global back when the fixture is
    // destroyed. Tests that need the mode set the address themselves.
    testkit::ScopedValue<ServerAddress> editing{g_EditServer, ServerAddress{}};
};

const std::vector<MultiRecordSpec> kRecords = {{0x1234, -1, 2, 3, 1}, {0x0ABC, 4, -5, 0, 0}};

// Seven is odd, so the values repeat only after 256 bytes, and data that is shifted or has its
// bytes swapped does not compare equal.
Bytes LandArt() {
    Bytes art(2048);
    for (size_t i = 0; i < art.size(); ++i) {
        art[i] = static_cast<uint8_t>(i * 7);
    }
    return art;
}

// One valid packet for each kind of file, shared by the tests inside and outside editing mode, so
// the mode alone decides whether they write. Group 512 is the first item group, and its first
// record is item 0.
std::vector<Bytes> WritePackets() {
    return {
        testkit::TiledataItemGroupPacket(512, {{.flags = 0x12345678, .name = "x"}}),
        testkit::ArtUpdatePacket(kArtId, 0, static_cast<uint32_t>(LandArt().size()), LandArt()),
        testkit::MultiUpdatePacket(3, 0, testkit::MultiRecordBytesBE(kRecords)),
        testkit::SkillUpdatePacket(2, 0, {1, 'A', 'x', 0}),
    };
}

TEST_F(EditingPackets, OutsideEditingModeNothingIsWritten) {
    const Bytes before = Files();
    for (const Bytes& packet : WritePackets()) {
        FindPacketHandler(packet[0])(packet);
    }
    EXPECT_EQ(Files(), before);
    // The loaded table is checked as well as the files, since an update could change the one
    // without the other.
    EXPECT_EQ(GetItemTileData(0).flags, 0u);
}

TEST_F(EditingPackets, InEditingModeRecordsReachTheFiles) {
    g_EditServer.address = 0x7F000001;
    for (const Bytes& packet : WritePackets()) {
        FindPacketHandler(packet[0])(packet);
    }
    // The packet carries the multi records big-endian, while the expected bytes are in the file's
    // own order, so the handler has to convert each field.
    EXPECT_EQ(Entry(DataFile::MultiIdx, DataFile::Multi, 3), testkit::MultiRecordBytes(kRecords));
    EXPECT_EQ(Entry(DataFile::SkillsIdx, DataFile::Skills, 2), (Bytes{1, 'A', 'x', 0}));
    EXPECT_EQ(Entry(DataFile::ArtIdx, DataFile::Art, kArtId), LandArt());
    EXPECT_EQ(GetItemTileData(0).flags, 0x12345678u);

    // The special length with no data is a request to remove the record just written, not a packet
    // cut short.
    HandleArtUpdatePacket(testkit::ArtUpdatePacket(kArtId, 0, kArtLengthNone, {}));
    EXPECT_TRUE(Entry(DataFile::ArtIdx, DataFile::Art, kArtId).empty())
        << "no data still reaches the art writer, which removes the record";
}

TEST_F(EditingPackets, GroupsBelow512AreLandAndTheOthersItemsUpTo1023) {
    g_EditServer.address = 0x7F000001;
    HandleTiledataUpdatePacket(testkit::TiledataLandGroupPacket(
        511, {{.flags = 0xCAFE0001, .texture = 0x0102, .name = "lava"}}));
    // A group holds 32 tiles, so the last land group, 511, starts at tile 511 * 32 = 16352.
    const LandTileData& land = GetLandTileData(511 * 32);
    EXPECT_EQ(land.flags, 0xCAFE0001u);
    EXPECT_EQ(land.textureId, 0x0102);
    EXPECT_STREQ(land.name, "lava");

    // Item groups count from 512, so group 513 covers items 32 to 63. The blank first record takes
    // item 32 and the filled one lands on 33. Two-byte values such as 0x0506 have unequal halves,
    // so a swapped byte order would show.
    HandleTiledataUpdatePacket(testkit::TiledataItemGroupPacket(513, {{},
                                                                      {.flags = 0x80,
                                                                       .weight = 7,
                                                                       .light = 3,
                                                                       .amount = 0x0506,
                                                                       .groupRest = 0x0708,
                                                                       .animation = 0x090A,
                                                                       .hue = 0x0B0C,
                                                                       .value = 0x0D0E,
                                                                       .height = 9,
                                                                       .name = "cup"}}));
    const ItemTileData& item = GetItemTileData(33);
    EXPECT_EQ(
        (std::array<uint32_t, 9>{item.flags, item.weight, item.lightId, item.amount, item.groupRest,
                                 item.animationId, item.defaultHue, item.value16, item.height}),
        (std::array<uint32_t, 9>{0x80, 7, 3, 0x0506, 0x0708, 0x090A, 0x0B0C, 0x0D0E, 9}));
    EXPECT_STREQ(item.name, "cup");

    // Taken after the two valid groups were written, so the comparison covers only the packets
    // that follow.
    const Bytes before = Files();
    HandleTiledataUpdatePacket(testkit::TiledataItemGroupPacket(1024, {{.flags = 1, .name = "x"}}));
    // Group 600 is a valid item group and the header length is corrected after the cut, so the
    // missing last byte is the only reason to refuse the packet.
    Bytes shortGroup = testkit::TiledataItemGroupPacket(600, {{.flags = 1, .name = "x"}});
    shortGroup.resize(shortGroup.size() - 1);
    shortGroup[1] = static_cast<uint8_t>(shortGroup.size() >> 8);
    shortGroup[2] = static_cast<uint8_t>(shortGroup.size());
    HandleTiledataUpdatePacket(shortGroup);
    EXPECT_EQ(Files(), before);
}

TEST_F(EditingPackets, IdsAndLengthsOutsideTheFilesWriteNothing) {
    g_EditServer.address = 0x7F000001;
    const Bytes before = Files();
    // One byte less leaves a length that is not a whole number of multi records.
    Bytes ragged = testkit::MultiRecordBytesBE(kRecords);
    ragged.pop_back();
    // Each packet has a single thing wrong with it. Multi 20, multi 0xFFFFFFFF, skill 200 and art
    // 0x5000 lie past the end of their indexes, the last because the art index has 0x4010 entries.
    // The art packet that states 3000 bytes carries 2048. The handwritten packets state their true
    // size and end inside a field: the one for 0x42 has 13 bytes, of which 3 + 4 + 4 come before
    // the length, leaving two of its four bytes.
    for (const Bytes& packet : {
             testkit::MultiUpdatePacket(3, 0, ragged),
             testkit::MultiUpdatePacket(20, 0, testkit::MultiRecordBytesBE(kRecords)),
             testkit::MultiUpdatePacket(0xFFFFFFFF, 0, testkit::MultiRecordBytesBE(kRecords)),
             testkit::SkillUpdatePacket(200, 0, {1, 2}),
             Bytes{0x94, 0x00, 0x05, 0x02, 0x00},                    // the extra value cut short
             Bytes{0x42, 0x00, 0x0D, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0},  // the length cut short
             Bytes{0x92, 0x00, 0x06, 0, 0, 0},                       // the multi id cut short
             testkit::ArtUpdatePacket(kArtId, 0, 3000, LandArt()),
             testkit::ArtUpdatePacket(0x5000, 0, static_cast<uint32_t>(LandArt().size()),
                                      LandArt()),
         }) {
        FindPacketHandler(packet[0])(packet);
    }
    EXPECT_EQ(Files(), before);
}

TEST_F(EditingPackets, PacketsReadWithoutEffectKeepTheirLengths) {
    g_EditServer.address = 0x7F000001;
    struct Case {
        uint8_t id;
        uint16_t length;
    } fixed[] = {{0x3E, 37}, {0x40, 201}, {0x43, 553}, {0x44, 713},
                 {0x45, 5},  {0x57, 110}, {0x6A, 3}};
    const Bytes before = Files();
    for (const Case& c : fixed) {
        // An ignored packet still needs its right length in the table, since that tells where the
        // next packet begins.
        EXPECT_EQ(PacketTableLength(c.id), c.length) << int{c.id};
        ASSERT_EQ(FindPacketHandler(c.id), &HandleIgnoredPacket) << int{c.id};
        // Editing mode is on here, so unchanged files show that the handler itself writes nothing.
        HandleIgnoredPacket(testkit::ZeroPacket(c.id, c.length, false));
    }
    // These two carry their own length, so the table holds the variable-length marker instead of a
    // size.
    for (uint8_t id : {0x3F, 0x69}) {
        EXPECT_EQ(PacketTableLength(id), kVariablePacketLength);
        EXPECT_EQ(FindPacketHandler(id), &HandleIgnoredPacket);
    }
    EXPECT_EQ(Files(), before);
}

}  // namespace
