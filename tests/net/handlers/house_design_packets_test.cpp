// The custom house design 0xD8: each encoding decoded into the cache and applied to the house,
// the plane heights and grid layout, capacity and bounds checks, and the acknowledgement.
#include "net/handlers/house_design_packets.h"

#include <gtest/gtest.h>

#include "net/handlers/house_design_decode.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/house_packet_writer.h"
#include "tests/net/handlers/handler_fixture.h"
#include "world/objects/item.h"

namespace {

using handlertest::Bytes;
using testkit::HousePlaneSpec;
using testkit::HouseRecordSpec;
using Components = std::vector<HouseDesignComponent>;

// Feeds hand-built 0xD8 packets to the handler and compares the components left in the house cache
// with lists worked out by hand. Most tests go through Handle, which dispatches one packet and
// returns what the cache then holds; others also look at the pieces hung on the house or at the
// send queue. The cache is global and outlives a single packet, so a later packet in the same test
// meets the design stored before it. Expected positions rest on the bounds of the fixture's multi.
constexpr uint32_t kHouse = 0x40003000;
// Each design stored in these tests begins with this entry, even when no piece could be decoded.
// It adds nothing to the house itself: two records give three components but two nodes. In a
// component the fields that vary are graphic, x, y and z; the second stays 0 here.
constexpr HouseDesignComponent kHeader{1, 0, 0, 0, 0};

class HouseDesignPackets : public handlertest::HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        // The base SetUp must come first, since it writes and opens the files that define multi
        // 10. The position 1005, 1006, 3 is the origin to which the design's offsets are added.
        house = world.Item(kHouse, 0x4000 + kMulti, 1005, 1006, 3);
        ASSERT_NE(house, nullptr);
    }

    // The stored design of the house after handling the packet; empty when none was stored.
    Components Handle(const Bytes& packet) {
        HandleCustomHousePacket(packet);
        const auto& entries = CHouseDesignCache::Entries();
        // The front entry is enough because one house is ever stored. The components are returned
        // as a copy, so a result stays valid after the next packet replaces the design.
        return entries.empty() ? Components{} : entries.front()->components;
    }

    CItem* house = nullptr;
};

const std::vector<HouseRecordSpec> kRecords = {{500, 1, -1, 7}, {501, -2, 0, 27}};
const Components kDecoded = {kHeader, {500, 0, 1, -1, 7}, {501, 0, -2, 0, 27}};

TEST_F(HouseDesignPackets, RecordEncodingsAreStoredAndApplied) {
    struct Case {
        const char* name;
        uint8_t encoding;
        Bytes data;
    } cases[] = {
        {"plain", 0, testkit::HouseRecordBytes(kRecords)},
        {"packed", 1, testkit::PackedHouseData(testkit::HouseRecordBytes(kRecords))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases carry the same records and revision, so without this the second could pass on
        // the design the first left behind.
        CHouseDesignCache::Clear();
        EXPECT_EQ(Handle(testkit::CustomHousePacket(c.encoding, false, kHouse, 9, 2, c.data)),
                  kDecoded);
        EXPECT_EQ(CHouseDesignCache::Entries().front()->revision, 9);
        ASSERT_NE(house->multiList, nullptr);
        ASSERT_EQ(house->multiList->nodes.size(), 2u);
        const CStaticItem* first = house->multiList->nodes.front().object;
        // Record {500, 1, -1, 7} is relative to the house: x 1005 + 1 = 1006, y 1006 - 1 = 1005, z
        // 3 + 7 = 10.
        EXPECT_EQ((std::array<int32_t, 4>{first->graphic, first->x, first->y, first->z}),
                  (std::array<int32_t, 4>{500, 1006, 1005, 10}));
        EXPECT_EQ(house->multiList->multiId, static_cast<int32_t>(kMulti));
    }
}

TEST_F(HouseDesignPackets, ARecordCutShortReadsAsZerosAndNoneStartsPastTheData) {
    Bytes data = testkit::HouseRecordBytes({kRecords[0]});
    data.push_back(0x02);
    data.push_back(0x01);  // the second record's graphic only
    // Three records are announced but only two begin inside the data. The second has just its
    // graphic, high byte first, so 0x02 0x01 reads as 0x0201 and its offsets as zero; the third is
    // never made.
    EXPECT_EQ(Handle(testkit::CustomHousePacket(0, false, kHouse, 1, 3, data)),
              (Components{kHeader, {500, 0, 1, -1, 7}, {0x0201, 0, 0, 0, 0}}));
    // A fuzzer's find: the largest counts over one byte of data made as many pieces in one cell.
    EXPECT_EQ(Handle(testkit::CustomHousePacket(0, false, kHouse, 1, 0xD343, {0x2F})),
              (Components{kHeader, {0, 0, 0, 0, 0}}));
}

TEST_F(HouseDesignPackets, EncodingTwoStoresOnlyTheHeader) {
    // The announced 40 pieces have no effect: with this encoding the count creates nothing.
    EXPECT_EQ(Handle(testkit::CustomHousePacket(2, false, kHouse, 1, 40, {})),
              (Components{kHeader}));
}

TEST(HousePlanes, HeightsOfThePlaneNumbers) {
    // Planes 1 to 4 and 5 to 8 repeat the same four heights, while 0 and 9 to 15 lie at height 0.
    const int32_t expected[16] = {0, 7, 27, 47, 67, 7, 27, 47, 67, 0, 0, 0, 0, 0, 0, 0};
    for (uint32_t n = 0; n < 16; ++n) {
        EXPECT_EQ(GetPlaneZ(n), expected[n]) << n;
    }
}

TEST_F(HouseDesignPackets, PlanesOfEachMode) {
    // Each entry is mode, plane number, contents. Mode 0 records bring their own height, mode 1
    // records take it from the plane, and mode 2 is a bare grid of graphics whose positions follow
    // from their order.
    const Bytes data = testkit::HousePlaneData({
        {0, 0, testkit::HouseRecordBytes({{600, 1, 1, 5}})},
        {1, 2, testkit::HouseRecordBytes({{601, -1, 0, 99}}, false)},
        // Plane 1 starts one in from the bounds' corner (-2, -1) and runs y 0..1.
        {2, 1, testkit::HouseGridBytes({602, 0, 0, 603})},
    });
    // The 99 given for piece 601 never appears, because plane 2 puts it at 27. The grid has two
    // rows per column, so 602 is column 0, row 0 and 603 is column 1, row 1, at x 0, y 1; the two
    // zero graphics between them make no piece but still use up their cells.
    EXPECT_EQ(Handle(testkit::CustomHousePacket(3, false, kHouse, 1, 10, data)),
              (Components{kHeader,
                          {600, 0, 1, 1, 5},
                          {601, 0, -1, 0, 27},
                          {602, 0, -1, 0, 7},
                          {603, 0, 0, 1, 7}}));
}

TEST_F(HouseDesignPackets, GridColumnsOfPlaneZeroHoldOneRowMore) {
    // Bounds y -1..1: plane 0 runs y -1..2 (four rows), plane 5 runs y -1..1 (three rows).
    const Bytes grid = testkit::HouseGridBytes({1, 2, 3, 4, 5});
    // With four rows the fifth graphic opens the second column: index 4 gives column 1, row 0,
    // hence x -1, y -1.
    const Components zero = Handle(testkit::CustomHousePacket(
        3, false, kHouse, 1, 10, testkit::HousePlaneData({{2, 0, grid}})));
    EXPECT_EQ(zero, (Components{kHeader,
                                {1, 0, -2, -1, 0},
                                {2, 0, -2, 0, 0},
                                {3, 0, -2, 1, 0},
                                {4, 0, -2, 2, 0},
                                {5, 0, -1, -1, 0}}));
    // The same five graphics wrap one cell earlier with three rows: index 3 is already column 1,
    // row 0. The height is now 7, from plane 5.
    const Components five = Handle(testkit::CustomHousePacket(
        3, false, kHouse, 2, 10, testkit::HousePlaneData({{2, 5, grid}})));
    EXPECT_EQ(five, (Components{kHeader,
                                {1, 0, -2, -1, 7},
                                {2, 0, -2, 0, 7},
                                {3, 0, -2, 1, 7},
                                {4, 0, -1, -1, 7},
                                {5, 0, -1, 0, 7}}));
}

TEST_F(HouseDesignPackets, BadPlanesKeepWhatCameBefore) {
    const Bytes good =
        testkit::HousePlaneData({{0, 0, testkit::HouseRecordBytes({{700, 0, 0, 0}})}});
    Bytes packedTooLong =
        testkit::HousePlaneData({{0, 0, testkit::HouseRecordBytes({{700, 0, 0, 0}})},
                                 {0, 0, testkit::HouseRecordBytes({{701, 0, 0, 0}})}});
    packedTooLong.back() = 0;  // damage the last stream's checksum
    Bytes pastData = good;
    pastData[0] = 2;  // a second plane whose header lies past the data
    Bytes claimsMore = good;
    claimsMore[3] = 0xFF;  // the first plane's packed size reaches past the data
    struct Case {
        const char* name;
        Bytes data;
        Components expected;
    } cases[] = {
        {"bad stream", packedTooLong, {kHeader, {700, 0, 0, 0, 0}}},
        {"missing plane", pastData, {kHeader, {700, 0, 0, 0, 0}}},
        {"packed size past the data", claimsMore, {kHeader}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one cache entry and revision, so the last one, expecting the header
        // alone, also shows that a design whose first plane fails still replaces the previous one.
        EXPECT_EQ(Handle(testkit::CustomHousePacket(3, false, kHouse, 1, 10, c.data)), c.expected);
    }
}

TEST_F(HouseDesignPackets, DecodingStopsAtTheAnnouncedCount) {
    const Bytes records =
        testkit::HouseRecordBytes({{800, 0, 0, 0}, {801, 0, 0, 0}, {802, 0, 0, 0}});
    // The limit applies inside a plane as well, not just between planes, and the header entry does
    // not count towards it.
    EXPECT_EQ(Handle(testkit::CustomHousePacket(3, false, kHouse, 1, 1,
                                                testkit::HousePlaneData({{0, 0, records}}))),
              (Components{kHeader, {800, 0, 0, 0, 0}}));
    EXPECT_EQ(Handle(testkit::CustomHousePacket(1, false, kHouse, 2, 2,
                                                testkit::PackedHouseData(records))),
              (Components{kHeader, {800, 0, 0, 0, 0}, {801, 0, 0, 0, 0}}));
}

TEST_F(HouseDesignPackets, UnknownHousesEncodingsAndTruncatedPacketsStoreNothing) {
    Bytes truncated =
        testkit::CustomHousePacket(0, true, kHouse, 1, 2, testkit::HouseRecordBytes(kRecords));
    truncated.resize(truncated.size() - 1);
    // Each packet asks for an acknowledgement, so the empty send queue shows that a refused design
    // is not confirmed either. The three are refused for a serial with no item, an encoding of 4,
    // and a last byte missing.
    for (const Bytes& packet : {testkit::CustomHousePacket(2, true, kHouse + 1, 1, 0, {}),
                                testkit::CustomHousePacket(4, true, kHouse, 1, 0, {}), truncated}) {
        HandleCustomHousePacket(packet);
        EXPECT_TRUE(CHouseDesignCache::Entries().empty());
        EXPECT_TRUE(Sent().empty());
    }
    EXPECT_EQ(house->multiList->nodes.size(), 2u) << "the multi's own components stay";
}

TEST_F(HouseDesignPackets, ANewDesignReplacesTheOldAndIsAcknowledgedWhenAsked) {
    const PacketHandler handler = FindPacketHandler(0xD8);
    ASSERT_NE(handler, nullptr);
    handler(
        testkit::CustomHousePacket(0, false, kHouse, 1, 2, testkit::HouseRecordBytes(kRecords)));
    EXPECT_TRUE(Sent().empty());
    // An encoding 2 design has no pieces, so replacing the old one must leave the node list empty
    // rather than keep the two earlier nodes.
    handler(testkit::CustomHousePacket(2, true, kHouse, 2, 0, {}));
    ASSERT_EQ(CHouseDesignCache::Entries().size(), 1u);
    EXPECT_EQ(CHouseDesignCache::Entries().front()->revision, 2);
    EXPECT_TRUE(house->multiList->nodes.empty());
    const uint32_t s = testkit::WorldFixture::kPlayerSerial;
    // The answer names the player's serial, not the house's, high byte first. Its length field
    // counts the whole packet: 1 + 2 + 4 + 2 + 1 = 10.
    EXPECT_EQ(Sent(), (Bytes{0xD7, 0x00, 0x0A, uint8_t(s >> 24), uint8_t(s >> 16), uint8_t(s >> 8),
                             uint8_t(s), 0x00, 0x0F, 0x0A}));
}

}  // namespace
