// The house sub-commands of 0xBF: a revision that the cache holds sends nothing, any other asks
// for the design (golden bytes); the designer's removal of a component from the house's list;
// and both cut short.
#include <gtest/gtest.h>

#include <cstddef>

#include "net/transport/game_connection.h"
#include "testkit/general_info_packet_writer.h"
#include "testkit/house_packet_writer.h"
#include "testkit/world_packet_writer.h"
#include "tests/net/handlers/handler_fixture.h"
#include "world/houses/multi_components.h"
#include "world/objects/item.h"

namespace {

using handlertest::Bytes;

constexpr uint32_t kHouse = 0x40003000;

// Puts one house into the world and feeds packets to the current connection. Replies are judged by
// what gets added to that connection's outgoing bytes, and the other effects are read from the
// design cache and from the house's component list.
class GeneralInfoHouses : public handlertest::HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        house = world.Item(kHouse, 0x4000 + kMulti, 1005, 1006, 3);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `house`
        // without checking it.
        ASSERT_NE(house, nullptr);
    }

    void Dispatch(const Bytes& packet) { GetCurrentConnection()->DispatchPacket(packet); }

    // Stores design `revision` of the house in the cache, as its 0xD8 would.
    void CacheDesign(uint32_t revision) {
        // A single component record is enough, since the tests ask just whether a design is cached
        // and under which revision.
        const std::vector<testkit::HouseRecordSpec> records = {{500, 1, -1, 7}};
        Dispatch(testkit::CustomHousePacket(0, false, kHouse, revision, 1,
                                            testkit::HouseRecordBytes(records)));
    }

    // Returns what was queued after `mark`, an earlier size of the whole queue. It holds as long
    // as nothing is taken out of the queue in between.
    Bytes SentSince(size_t mark) const {
        const Bytes all = Sent();
        return Bytes(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
    }

    CItem* house = nullptr;
};

// The length is 9, the sub-command 0x1E, and the last four bytes are kHouse in big-endian order.
const Bytes kDesignRequest = {0xBF, 0x00, 0x09, 0x00, 0x1E, 0x40, 0x00, 0x30, 0x00};

TEST_F(GeneralInfoHouses, OnlyARevisionTheCacheLacksAsksForTheDesign) {
    struct Case {
        const char* name;
        bool cached;
        uint32_t revision;
        Bytes sent;
        // A different revision also drops the stored design: with 4 cached and 5 announced, the
        // request goes out and Find returns null afterwards.
        bool cachedAfter;
    };
    const Case cases[] = {
        {"the cached revision", true, 4, {}, true},
        {"another revision", true, 5, kDesignRequest, false},
        {"nothing cached", false, 4, kDesignRequest, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the first row's cached design cannot answer for the last
        // row.
        CHouseDesignCache::Clear();
        if (c.cached) {
            CacheDesign(4);
        }
        // Taken after the design is stored, so bytes sent while caching it would not count as a
        // reply to the revision.
        const size_t mark = Sent().size();
        Dispatch(testkit::HouseRevisionPacket(kHouse, c.revision));
        EXPECT_EQ(SentSince(mark), c.sent);
        EXPECT_EQ(CHouseDesignCache::Find(kHouse) != nullptr, c.cachedAfter);
    }
}

TEST_F(GeneralInfoHouses, RemovingFromTheMultiTakesTheComponentAtTheOffsets) {
    // The component list has to exist before a removal can be seen, and the house is not assumed
    // to have built it yet.
    ASSERT_TRUE(house->EnsureMultiComponentList(kMulti));
    const size_t before = house->multiList->nodes.size();
    ASSERT_GT(before, 0u);
    // The multi's box at (-2, -1, 0) goes; another offset and other actions leave the list.
    for (uint8_t action :
         {uint8_t{0}, uint8_t{6}, uint8_t{1}, uint8_t{2}, uint8_t{4}, uint8_t{5}}) {
        // These actions get the very offsets that action 3 removes below, which shows that the
        // action number decides and not the position.
        Dispatch(testkit::HouseDesignActionPacket(kHouse, action, 0, -2, -1, 0));
    }
    Dispatch(testkit::HouseDesignActionPacket(kHouse, 3, 0, 7, 7, 0));
    EXPECT_EQ(house->multiList->nodes.size(), before);
    // Action 3 with the right offsets but cut to 15 bytes must not remove anything. The complete
    // packet that follows then takes out exactly one node.
    Dispatch(testkit::Truncated(testkit::HouseDesignActionPacket(kHouse, 3, 0, -2, -1, 0), 15));
    EXPECT_EQ(house->multiList->nodes.size(), before);
    Dispatch(testkit::HouseDesignActionPacket(kHouse, 3, 0, -2, -1, 0));
    EXPECT_EQ(house->multiList->nodes.size(), before - 1);
    for (const MultiComponentNode& node : house->multiList->nodes) {
        // Nodes hold world positions, so the house position is subtracted to get back the offsets
        // the packet used.
        EXPECT_EQ(node.object->x - house->x == -2 && node.object->y - house->y == -1, false);
    }
}

TEST_F(GeneralInfoHouses, ATruncatedRevisionSendsNothing) {
    // No mark is needed because this test has sent nothing before. A complete revision packet with
    // no cached design would have been answered by a request.
    Dispatch(testkit::Truncated(testkit::HouseRevisionPacket(kHouse, 4), 12));
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
