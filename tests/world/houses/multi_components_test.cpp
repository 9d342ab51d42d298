// Multi items and their components: built from the multi data files, placed and moved with the
// item, rebuilt for another multi, edited by design components and released.
#include "world/houses/multi_components.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/data/data_files.h"
#include "testkit/multi_writer.h"
#include "testkit/world_fixture.h"
#include "world/objects/item.h"
#include "world/objects/world_lists.h"

namespace {

using testkit::MultiRecordSpec;

constexpr uint32_t kHouse = 0x40001000;
constexpr uint32_t kTower = 5;  // three shown records and one with flags 0
constexpr uint32_t kShed = 6;   // one shown record
// Lies within the ten reserved entries but is given no records.
constexpr uint32_t kMissing = 7;

const std::vector<MultiRecordSpec> kTowerRecords = {
    {testkit::kTileApple, 0, 0, 0, 0},  // the item itself, whatever its flags
    {testkit::kTileBox, 1, 0, 0, 1},
    {testkit::kTileLamp, -3, 2, 5, 1},
    {testkit::kTileTree, 9, 9, 0, 0},  // not created, not counted in the radius
};

class Multis : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::WriteRequiredDataFiles(world.dir);
        testkit::MultiWriter()
            .Add(kTower, kTowerRecords)
            .Add(kShed, {{testkit::kTileBottle, 0, 0, 0, 1}, {testkit::kTileLoaf, 0, 1, 0, 1}})
            .Reserve(10)
            .WriteTo(world.dir);
        OpenDataFiles();
    }
    void TearDown() override { CloseDataFiles(); }

    // A graphic of 0x4000 plus the id makes the item a multi: 0x4005 is the tower. The serial is
    // fixed, so a second call updates the same item instead of adding one.
    CItem* House(uint32_t multiId, int32_t x, int32_t y, int32_t z = 0) {
        return world.Item(kHouse, 0x4000 + multiId, x, y, z);
    }

    testkit::WorldFixture world;
};

// Compares addresses and never reads through object, so a component that may already be destroyed
// can be asked about too.
bool IsOnWorldList(const CStaticItem* object) {
    for (const CStaticItem* o = GetWorldLists().world.head; o; o = o->worldNext) {
        if (o == object) {
            return true;
        }
    }
    return false;
}

TEST_F(Multis, RecordsBecomeComponentsAroundTheItem) {
    CItem* house = House(kTower, 1005, 1006, 2);
    ASSERT_NE(house, nullptr);
    ASSERT_NE(house->multiList, nullptr);
    const CMultiComponentList& list = *house->multiList;
    EXPECT_EQ(list.multiId, static_cast<int32_t>(kTower));
    // The radius is the largest absolute dx or dy among the created components; the lamp's dx of
    // -3 gives 3.
    EXPECT_EQ(list.radius, 3);  // the flags-0 record at (9, 9) does not count
    EXPECT_TRUE(list.moved);
    EXPECT_EQ(house->graphic, testkit::kTileApple);
    ASSERT_EQ(list.nodes.size(), 2u);
    const CStaticItem* box = list.nodes.front().object;
    const CStaticItem* lamp = list.nodes.back().object;
    EXPECT_EQ(box->graphic, testkit::kTileBox);
    EXPECT_EQ((std::array<int32_t, 3>{box->x, box->y, box->z}),
              (std::array<int32_t, 3>{1006, 1006, 2}));
    // Record offsets are added to the item's place: (1005, 1006, 2) plus the lamp's (-3, 2, 5)
    // gives (1002, 1008, 7).
    EXPECT_EQ((std::array<int32_t, 3>{lamp->x, lamp->y, lamp->z}),
              (std::array<int32_t, 3>{1002, 1008, 7}));
    EXPECT_TRUE(box->IsRangedComponent());
    EXPECT_FALSE(box->detached);
    // An item that has components may not be released, while the plain item of the next test may.
    EXPECT_FALSE(house->CanRelease());
}

TEST_F(Multis, AMissingEntryGivesAPlainItem) {
    CItem* house = House(kMissing, 1003, 1004);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->multiList, nullptr);
    EXPECT_FALSE(house->detached);
    EXPECT_EQ(house->x, 1003);
    EXPECT_EQ(house->y, 1004);
    EXPECT_TRUE(house->CanRelease());
}

TEST_F(Multis, UpdatesMoveRebuildOrLeaveTheComponents) {
    CItem* house = House(kTower, 1005, 1005);
    CStaticItem* box = house->multiList->nodes.front().object;
    // A component taken out of the world shows whether the update placed it again.
    box->DetachFromWorld();
    EXPECT_EQ(House(kTower, 1005, 1005), house);
    EXPECT_TRUE(box->detached) << "same id and place: nothing moves";

    // A new place under the same id keeps the component objects and places them again, which also
    // brings the detached box back into the world.
    House(kTower, 1001, 1002, 4);
    ASSERT_EQ(house->multiList->nodes.front().object, box);
    EXPECT_FALSE(box->detached);
    EXPECT_EQ((std::array<int32_t, 3>{box->x, box->y, box->z}),
              (std::array<int32_t, 3>{1002, 1002, 4}));

    // Another id destroys the old components and builds new ones, so box must not be used from
    // here on, and the list is read again through the house.
    House(kShed, 1001, 1002, 4);
    ASSERT_NE(house->multiList, nullptr);
    EXPECT_EQ(house->multiList->multiId, static_cast<int32_t>(kShed));
    ASSERT_EQ(house->multiList->nodes.size(), 1u);
    EXPECT_EQ(house->multiList->nodes.front().object->graphic, testkit::kTileLoaf);
    EXPECT_EQ(house->graphic, testkit::kTileBottle);
    EXPECT_EQ(GetWorldLists().ranged.head, house->multiList->nodes.front().object)
        << "the tower's components are gone from the ranged list";
}

TEST_F(Multis, FindAndRemoveMatchOffsetsAndGraphic) {
    CItem* house = House(kTower, 1005, 1005);
    CMultiComponentList& list = *house->multiList;
    // Packs the offsets with dx in the low half: -3 becomes 0xFFFD and the whole 0x0002FFFD.
    // Without the 16-bit cast the sign bits of -3 would overwrite dy.
    const uint32_t lampAt = static_cast<uint16_t>(-3) | (2u << 16);
    EXPECT_NE(list.Find(lampAt, 5, testkit::kTileLamp), nullptr);
    EXPECT_EQ(list.Find(lampAt, 5, testkit::kTileBox), nullptr);
    EXPECT_EQ(list.Find(lampAt, 4, testkit::kTileLamp), nullptr);

    // Describes the tower's box exactly, in the order graphic, hue, dx, dy, dz. Each miss below
    // changes one field, which shows that all five must match before a component is removed.
    const HouseDesignComponent box{testkit::kTileBox, 0, 1, 0, 0};
    struct Case {
        const char* name;
        HouseDesignComponent c;
    } misses[] = {
        {"graphic", {testkit::kTileLamp, 0, 1, 0, 0}}, {"hue", {testkit::kTileBox, 5, 1, 0, 0}},
        {"dx", {testkit::kTileBox, 0, 2, 0, 0}},       {"dy", {testkit::kTileBox, 0, 1, 1, 0}},
        {"dz", {testkit::kTileBox, 0, 1, 0, 1}},
    };
    for (const Case& c : misses) {
        EXPECT_FALSE(list.RemoveComponent(c.c)) << c.name;
    }
    EXPECT_EQ(list.nodes.size(), 2u);
    EXPECT_TRUE(list.RemoveComponent(box));
    ASSERT_EQ(list.nodes.size(), 1u);
    EXPECT_EQ(list.nodes.front().object->graphic, testkit::kTileLamp);

    // Takes offsets and height but no graphic. The removed component also leaves the ranged list,
    // which is empty once the lamp is gone.
    list.RemoveAt(lampAt, 5);
    EXPECT_TRUE(list.nodes.empty());
    EXPECT_EQ(GetWorldLists().ranged.head, nullptr);
}

TEST_F(Multis, ADesignReplacesTheComponentsAndKeepsTheMultiId) {
    CItem* house = House(kTower, 1005, 1005, 1);
    // The first entry only gives the house its graphic; the other two become nodes. The radius is
    // worked out anew from them, 4 from the box's dy of -4, while the multi id stays that of the
    // tower.
    const HouseDesignComponent design[] = {
        {1, 0, 0, 0, 0},
        {testkit::kTileBox, 33, 2, -4, 7},
        {testkit::kTileLamp, 0, -1, 0, 0},
    };
    ApplyHouseDesign(house, design);
    const CMultiComponentList& list = *house->multiList;
    EXPECT_EQ(list.multiId, static_cast<int32_t>(kTower));
    EXPECT_EQ(list.radius, 4);
    EXPECT_EQ(house->graphic, 1);
    ASSERT_EQ(list.nodes.size(), 2u);
    const CStaticItem* box = list.nodes.front().object;
    EXPECT_EQ(box->hue, 33);
    EXPECT_EQ((std::array<int32_t, 3>{box->x, box->y, box->z}),
              (std::array<int32_t, 3>{1007, 1001, 8}));
    EXPECT_TRUE(IsOnWorldList(box));
}

TEST_F(Multis, ABusyListLeavesItsComponentsToTheTeardown) {
    CItem* house = House(kTower, 1005, 1005);
    CMultiComponentList* list = house->multiList;
    CStaticItem* box = list->nodes.front().object;
    // While the list is busy, Clear leaves both the nodes and their objects alone.
    list->SetBusy(true);
    list->Clear();
    EXPECT_EQ(list->nodes.size(), 2u);
    // The house has to let go of the list before it is deleted by hand, so that Destroy below does
    // not meet a dangling pointer.
    house->multiList = nullptr;
    DeleteMultiComponentList(list, true);
    EXPECT_TRUE(IsOnWorldList(box)) << "the component is still the teardown's to destroy";
    house->Destroy();
}

TEST(MultiRecords, EditingModeRecordsTurnIntoFileOrder) {
    const std::vector<MultiRecordSpec> records = {{0x1234, -2, 3, -40, 1}, {0xBEEF, 0, 0, 0, 0x80}};
    const auto decoded = DecodeMultiRecords(testkit::MultiRecordBytesBE(records));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, testkit::MultiRecordBytes(records));
    std::vector<uint8_t> ragged = testkit::MultiRecordBytesBE(records);
    // One byte short, the input is no longer a whole number of records, and decoding refuses all
    // of it instead of returning the first record. Empty input is valid and gives an empty result.
    ragged.pop_back();
    EXPECT_FALSE(DecodeMultiRecords(ragged).has_value());
    EXPECT_EQ(DecodeMultiRecords({})->size(), 0u);
}

}  // namespace
