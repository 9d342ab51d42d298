// Status flags (0x16 replaces, 0x17 changes), marked objects in the shard record (0xC4), the
// course map window (0x90) and property revisions (0xDC) through the dispatch table, each also
// cut short.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "net/login/shard_entry.h"
#include "testkit/status_flag_packet_writer.h"
#include "testkit/world_packet_writer.h"
#include "tests/net/handlers/world_handler_fixture.h"
#include "windows/world/maps/course_gump.h"
#include "world/view/property_list.h"

namespace {

using handlertest::Bytes;
using testkit::WorldFixture;
using Flags = std::map<uint16_t, uint8_t>;
using Entries = std::vector<std::pair<uint16_t, uint8_t>>;

// Each test builds a packet with a testkit writer, sends it through Dispatch and reads back the
// state it left: the flag map of a second mobile, the marked serials of the shard entry, the list
// of top-level gumps or the queue of the property list cache. The fixture makes that mobile and
// shard entry anew for each test. It clears the property cache afterwards, because the cache is
// static and would carry queued serials into the next test.
constexpr uint32_t kOther = 0x200;
constexpr uint32_t kMap = 0x40000030;
constexpr uint32_t kApple = 0x40000031;

class StatusFlagPackets : public handlertest::WorldHandlerTest {
protected:
    void SetUp() override {
        handlertest::WorldHandlerTest::SetUp();
        other = world.Mobile(kOther, 0x190, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
        // Ownership of the entry moves into AppendShardEntry, so the plain pointer it returns is
        // what the tests use afterwards. The connection has to be set before the move, which
        // leaves the local pointer null.
        auto entry = std::make_unique<CShardEntry>();
        entry->connection = connection;
        shard = AppendShardEntry(std::move(entry));
    }
    void TearDown() override {
        CPropertyListCache::Clear();
        handlertest::WorldHandlerTest::TearDown();
    }

    // Walks the sibling chain and stops at the first course window, or gives null when there is
    // none. It can't tell whether a second one is open. The cast relies on IsCourseGump having
    // answered true.
    CCourseGump* FindCourse() const {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsCourseGump()) {
                return static_cast<CCourseGump*>(g);
            }
        }
        return nullptr;
    }

    CMobile* other = nullptr;
    CShardEntry* shard = nullptr;
};

TEST_F(StatusFlagPackets, ReplaceEmptiesTheMapAndChangeKeepsWhatItDoesNotName) {
    struct Case {
        const char* name;
        uint8_t id;
        Entries entries;
        Flags after;
    };
    // The cases run in order on one mobile, each starting from the map the previous one left. The
    // first stores 1 and 2 but not 7, whose value is 0. The second then removes 2, adds 3 with
    // value 9 and leaves 1 as it was.
    const Case cases[] = {
        {"replace", 0x16, {{1, 1}, {2, 5}, {7, 0}}, {{1, 1}, {2, 5}}},
        {"change one, clear one", 0x17, {{2, 0}, {3, 9}}, {{1, 1}, {3, 9}}},
        {"clear a type not set", 0x17, {{8, 0}}, {{1, 1}, {3, 9}}},
        {"replace with none", 0x16, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dispatch(testkit::StatusFlagsPacket(c.id, kOther, c.entries));
        EXPECT_EQ(other->flagMap, c.after);
    }
    // An unknown serial is dropped.
    Dispatch(testkit::StatusFlagsPacket(0x16, 0x999, Entries{{1, 1}}));
    // The last case left the map empty, so an entry applied to this mobile by mistake would show
    // here.
    EXPECT_TRUE(other->flagMap.empty());
}

TEST_F(StatusFlagPackets, MarksAreKeptInTheShardRecordAndAllOfThemCleared) {
    world.Item(kApple, testkit::kTileApple, WorldFixture::kCentreX, WorldFixture::kCentreY);
    Dispatch(testkit::MarkedObjectPacket(kOther, 1));
    Dispatch(testkit::MarkedObjectPacket(kApple, 1));
    Dispatch(testkit::MarkedObjectPacket(0x999, 1));
    // The mark for 0x999 is missing from the set because no object in the world has that serial.
    EXPECT_EQ(shard->markedObjects, (std::set<uint32_t>{kOther, kApple}));
    Dispatch(testkit::MarkedObjectPacket(kApple, 0));
    EXPECT_EQ(shard->markedObjects, (std::set<uint32_t>{kOther}));
    // Clearing all empties the set even for serials that left the world.
    shard->markedObjects.insert(0x777);
    // 0x777 was inserted by hand, since a packet can't mark a serial that has no object. Serial
    // 0xFFFFFFFF with state 0 stands for every mark at once.
    Dispatch(testkit::MarkedObjectPacket(0xFFFFFFFF, 0));
    EXPECT_TRUE(shard->markedObjects.empty());
}

TEST_F(StatusFlagPackets, ACourseMapOpensFromArt5021ForAMapItemOnly) {
    world.Item(kMap, testkit::kTileMap, WorldFixture::kCentreX, WorldFixture::kCentreY);
    world.Item(kApple, testkit::kTileApple, WorldFixture::kCentreX, WorldFixture::kCentreY);
    const std::array<uint16_t, 4> bounds = {100, 200, 300, 400};
    // Each of these three requests breaks one condition: the wrong art for a real map, the right
    // art for an apple, and a serial without an object.
    Dispatch(testkit::CourseMapPacket(kMap, 5020, bounds, 200, 150));
    Dispatch(testkit::CourseMapPacket(kApple, 5021, bounds, 200, 150));
    Dispatch(testkit::CourseMapPacket(0x40000999, 5021, bounds, 200, 150));
    EXPECT_EQ(FindCourse(), nullptr);
    Dispatch(testkit::CourseMapPacket(kMap, 5021, bounds, 200, 150));
    CCourseGump* course = FindCourse();
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(course->gumpId, 5021);
    EXPECT_EQ(course->owner, FindObjectBySerial(kMap));
    EXPECT_EQ(course->worldBounds, (std::array<int32_t, 4>{100, 200, 300, 400}));
    // The map area inside its frame.
    EXPECT_EQ(course->width, 244);
    // The request asked for 200 by 150, so the window is 44 wider and 61 taller than the map area.
    EXPECT_EQ(course->height, 211);
}

TEST_F(StatusFlagPackets, ASecondCourseMapReplacesTheOpenOneAndTheMapTakesItsWindowAlong) {
    world.Item(kMap, testkit::kTileMap, WorldFixture::kCentreX, WorldFixture::kCentreY);
    const std::array<uint16_t, 4> bounds = {100, 200, 300, 400};
    Dispatch(testkit::CourseMapPacket(kMap, 5021, bounds, 200, 150));
    // Only the art differs from the first request, so gump id 5022 below proves that the newer
    // window is the one left.
    Dispatch(testkit::CourseMapPacket(kMap, 5022, bounds, 200, 150));
    int32_t open = 0;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        open += g->IsCourseGump() ? 1 : 0;
    }
    EXPECT_EQ(open, 1);
    ASSERT_NE(FindCourse(), nullptr);
    EXPECT_EQ(FindCourse()->gumpId, 5022);
    // The map goes with its one window; none is left pointing at it.
    FindObjectBySerial(kMap)->Destroy();
    EXPECT_EQ(FindCourse(), nullptr);
}

TEST_F(StatusFlagPackets, ARevisionQueuesTheObjectsList) {
    world.Item(kApple, testkit::kTileApple, WorldFixture::kCentreX, WorldFixture::kCentreY);
    Dispatch(testkit::ObjectRevisionPacket(kApple, 3));
    EXPECT_TRUE(CPropertyListCache::IsQueued(kApple));
}

TEST_F(StatusFlagPackets, TruncatedPacketsChangeNothing) {
    // The map exists so that 0x90 and 0xDC name a real object and only the missing byte can stop
    // them.
    world.Item(kMap, testkit::kTileMap, WorldFixture::kCentreX, WorldFixture::kCentreY);
    // One flag is set beforehand so that a packet applied in spite of its cut shows: 0x16 would
    // drop type 1, and 0x17 with value 0 would clear it.
    other->flagMap = {{1, 1}};
    const std::array<uint16_t, 4> bounds = {1, 2, 3, 4};
    struct Case {
        const char* name;
        Bytes packet;
    };
    // The loop takes one more byte off each packet, so the header case, already cut to 9 bytes, is
    // sent with 8. Its list is empty, and a replace that went through would empty the flag map.
    const Case cases[] = {
        {"0x16", testkit::StatusFlagsPacket(0x16, kOther, Entries{{2, 1}})},
        {"0x16 header", testkit::Truncated(testkit::StatusFlagsPacket(0x16, kOther, {}), 9)},
        {"0x17", testkit::StatusFlagsPacket(0x17, kOther, Entries{{1, 0}})},
        {"0xC4", testkit::MarkedObjectPacket(kOther, 1)},
        {"0x90", testkit::CourseMapPacket(kMap, 5021, bounds, 10, 10)},
        {"0xDC", testkit::ObjectRevisionPacket(kMap, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Fingerprint();
        Dispatch(testkit::Truncated(c.packet, c.packet.size() - 1));
        EXPECT_EQ(Fingerprint(), before);
        EXPECT_EQ(other->flagMap, (Flags{{1, 1}}));
        EXPECT_TRUE(shard->markedObjects.empty());
        EXPECT_FALSE(CPropertyListCache::IsQueued(kMap));
    }
}

}  // namespace
