/*
 * Tests how records from the world and from containers become objects, and how those objects are
 * found, moved and destroyed. Every test starts from a fresh world fixture, feeds it records
 * through helpers that return the resulting object or null, and then looks at the serial lookup,
 * the world lists and the links between holder and contents. Several tests depend on order:
 * objects are first created within range, then moved or the range is shrunk, and only then does
 * the clean-up run.
 */
#include "world/objects/world_objects.h"

#include <gtest/gtest.h>

#include <string>

#include "app/data/facets.h"
#include "gump/core/gump.h"
#include "testkit/world_fixture.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_lists.h"
#include "world/terrain/terrain_view.h"

namespace {

using testkit::WorldFixture;

class ObjectManager : public ::testing::Test {
protected:
    WorldFixture world;
};

// Reduces an object to one word so a table can compare it. An object may satisfy more than one
// test, so the narrower kinds are asked first: a player before a mobile, and a map or spellbook
// before a plain container.
std::string ClassOf(const CItem* o) {
    if (o->IsPlayer())
        return "player";
    if (o->IsMobile())
        return "mobile";
    if (o->IsCorpse())
        return "corpse";
    if (o->IsMapItem())
        return "map";
    if (o->IsSpellbook())
        return "spellbook";
    if (o->IsContainer())
        return "container";
    return "item";
}

TEST_F(ObjectManager, ClassChoiceIsTheSameForWorldAndContainedRecords) {
    struct Case {
        uint32_t serial;
        uint32_t graphic;
        const char* kind;
    } cases[] = {
        {0x00000005, testkit::kTileBottle, "mobile"},  // no item bit: a mobile whatever the graphic
        {0x40000010, kCorpseGraphic, "corpse"},
        {0x40000011, testkit::kTileMap, "map"},              // map beats container
        {0x40000012, testkit::kTileSpellbook, "spellbook"},  // spellbook beats container
        {0x40000013, testkit::kTileBox, "container"},
        {0x40000014, testkit::kTileBottle, "item"},
    };
    CItem* box = world.Item(0x40000001, testkit::kTileBox, 1001, 1001);
    // Each row goes through both routes with the same serial and graphic: first as a record on the
    // ground, then as one inside the box.
    for (const Case& c : cases) {
        CItem* placed = world.Item(c.serial, c.graphic, 1002, 1002);
        ASSERT_NE(placed, nullptr) << c.kind;
        EXPECT_EQ(ClassOf(placed), c.kind);
        EXPECT_EQ(placed->container, nullptr);
        // Frees the serial, so the lookup below can only find the object made by the contained
        // record.
        placed->Destroy();
        CItem* inside = world.Contained(c.serial, c.graphic, box->serial);
        ASSERT_NE(inside, nullptr) << c.kind;
        EXPECT_EQ(ClassOf(inside), c.kind);
        EXPECT_EQ(inside->container, box);
        EXPECT_EQ(FindObjectBySerial(c.serial), inside);
    }
    // The contained object of every row was left in the box, so the count equals the six rows, the
    // mobile included.
    EXPECT_EQ(static_cast<CContainerItem*>(box)->CountContents(), 6);
}

TEST_F(ObjectManager, ObjectsAcrossTheWrapSeamComeToTheNearSide) {
    // Sizes come from the current facet, so the rows hold for any map width. With the centre at x
    // 3, an object sent at w - 10 belongs at -10, 13 cells away. One sent at w - 18 would land at
    // -18, 21 cells away, so it keeps its coordinate.
    const int32_t w = GetFacetWrapWidth(CurrentFacet);
    const int32_t h = GetFacetWrapHeight(CurrentFacet);
    struct Case {
        int16_t centreX, centreY;
        int32_t x, y;
        int32_t wantX, wantY;
    } cases[] = {
        {3, 1000, w - 10, 1000, -10, 1000},
        {static_cast<int16_t>(w - 3), 1000, 10, 1000, w + 10, 1000},
        {1000, 5, 1000, h - 2, 1000, -2},
        {3, 1000, w - 18, 1000, w - 18, 1000},   // not past the margin
        {20, 1000, w - 10, 1000, w - 10, 1000},  // the centre is not near the seam
    };
    uint32_t serial = 0x40000001;
    for (const Case& c : cases) {
        // The view centre and the player must move together: one decides on which side of the seam
        // an object is placed, the other whether it is in range.
        SetViewCentre(c.centreX, c.centreY, 0, -1);
        // MoveTo takes the cell packed in one word, x in the low 16 bits and y in the high 16.
        g_Player->MoveTo(
            static_cast<uint16_t>(c.centreX) | (static_cast<uint32_t>(c.centreY) << 16), 0);
        CItem* o = world.Item(serial++, testkit::kTileBottle, c.x, c.y);
        // Picks out the rows where nothing is shifted. Their x stays almost a whole map width from
        // the centre, far more than 18 cells, so the record yields no object. Only x is compared
        // because neither of these rows differs from its centre in y.
        if (c.wantX == c.x && c.wantY == c.y && (c.x > c.centreX + 18 || c.x < c.centreX - 18)) {
            EXPECT_EQ(o, nullptr) << "out of range, destroyed";
            continue;
        }
        ASSERT_NE(o, nullptr) << c.x;
        EXPECT_EQ(o->x, static_cast<int16_t>(c.wantX));
        EXPECT_EQ(o->y, static_cast<int16_t>(c.wantY));
    }
}

TEST_F(ObjectManager, MultiGraphicsMakeAMultiOfGraphicOne) {
    // A graphic of 0x4000 plus an index asks for a multi; the object then carries graphic 1
    // instead of the number sent.
    CItem* multi = world.Item(0x40000001, 0x4000 + 5, 1003, 1004, 0);
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->graphic, 1);
    EXPECT_FALSE(multi->detached);
    EXPECT_EQ(multi->x, 1003);
    // A second record for the same serial updates the existing object: the pointer is unchanged
    // and x goes from 1003 to 1005.
    CItem* again = world.Item(0x40000001, 0x4000 + 5, 1005, 1004, 0);
    EXPECT_EQ(again, multi);
    EXPECT_EQ(multi->x, 1005);
}

TEST_F(ObjectManager, ContainedRecordsNeedAKnownContainerThatHoldsNoCycle) {
    CItem* bottle = world.Item(0x40000001, testkit::kTileBottle, 1001, 1001);
    CItem* apple = world.Item(0x40000002, testkit::kTileApple, 1001, 1001);
    // An unknown container, and an item that is no container, change nothing.
    EXPECT_EQ(world.Contained(0x40000001, testkit::kTileBottle, 0x40000099), nullptr);
    // The apple is a known object but cannot hold anything. The refusal must come before the old
    // bottle is touched, which the next checks confirm.
    EXPECT_EQ(world.Contained(0x40000001, testkit::kTileBottle, apple->serial), nullptr);
    EXPECT_EQ(FindObjectBySerial(0x40000001), bottle);
    EXPECT_FALSE(bottle->detached);
    EXPECT_EQ(bottle->container, nullptr);
    // A record would put a container into itself or into what it holds.
    CItem* outer = world.Item(0x40000010, testkit::kTileBox, 1001, 1001);
    // Builds the chain needed for the cycle checks: putting outer into inner would make outer its
    // own ancestor.
    CItem* inner = world.Contained(0x40000011, testkit::kTileBox, outer->serial);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(world.Contained(0x40000010, testkit::kTileBox, 0x40000010), nullptr);
    EXPECT_EQ(world.Contained(0x40000010, testkit::kTileBox, inner->serial), nullptr);
    EXPECT_EQ(FindObjectBySerial(0x40000010), outer);
    EXPECT_EQ(inner->container, outer);
    // A known item moved into a container is replaced by the new object.
    CItem* moved = world.Contained(0x40000001, testkit::kTileBottle, inner->serial, 4, 5, 3);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(FindObjectBySerial(0x40000001), moved);
    // The bottle lies in inner, which lies in outer, so the test has to climb two levels to
    // succeed.
    EXPECT_TRUE(moved->IsInside(outer));
    // For a contained object x and y are a position inside the container, so 4 is no map cell.
    EXPECT_EQ(moved->x, 4);
    EXPECT_EQ(moved->amount, 3);
    EXPECT_FALSE(GetWorldLists().world.Contains(moved));
}

TEST_F(ObjectManager, RemovingAllKeepsThePlayerAndItsLayersFromTwentySix) {
    // Indexed by layer; slot 0 stays null because the loops start at 1.
    CItem* worn[kLayerCount] = {};
    for (int32_t layer = 1; layer < kLayerCount; ++layer) {
        // Layers 21 and 29 get a box so that they can hold something. They lie on either side of
        // layer 26, which shows that contents share the fate of their container.
        const uint32_t graphic =
            layer == 21 || layer == 29 ? testkit::kTileBox : testkit::kTileBottle;
        worn[layer] =
            CreateObjectByClassRule(0x40000100 + static_cast<uint32_t>(layer), graphic, 0);
        worn[layer]->EquipOnMobile(g_Player, layer);
    }
    CItem* backpack = worn[21];
    CItem* bank = worn[29];
    world.Contained(0x40000301, testkit::kTileBottle, backpack->serial);
    CItem* banked = world.Contained(0x40000302, testkit::kTileBottle, bank->serial);
    world.Item(0x40000400, testkit::kTileBox, 1001, 1001);
    world.Contained(0x40000401, testkit::kTileApple, 0x40000400);
    world.Mobile(7, 400, 1002, 1002);
    // Everything below is checked after this one call. The player leaves the world list, which
    // ends up empty, but is still found by its serial.
    RemoveAllWorldObjects();
    EXPECT_EQ(GetWorldLists().world.head, nullptr);
    for (int32_t layer = 1; layer <= kLayerMount; ++layer) {
        EXPECT_EQ(g_Player->layers[layer], nullptr) << layer;
    }
    for (int32_t layer = 26; layer < kLayerCount; ++layer) {
        EXPECT_EQ(g_Player->layers[layer], worn[layer]) << layer;
        EXPECT_TRUE(IsValidObject(worn[layer]));
    }
    EXPECT_EQ(FindObjectBySerial(0x40000302), banked);
    // One object of each kind that must go: the worn backpack, the bottle in it, the box on the
    // ground, the apple in that box, and the other mobile.
    for (uint32_t gone : {0x40000100u + 21, 0x40000301u, 0x40000400u, 0x40000401u, 7u}) {
        EXPECT_EQ(FindObjectBySerial(gone), nullptr) << std::hex << gone;
    }
    EXPECT_EQ(FindObjectBySerial(WorldFixture::kPlayerSerial), g_Player);
    EXPECT_TRUE(g_Player->detached);
    // Only the player is left in the count.
    EXPECT_EQ(GetMobileCount(), 1);
}

TEST_F(ObjectManager, UpkeepDestroysWhatLeftTheRangeWithEverythingItHolds) {
    // A chest in range and one beyond it, each holding nested containers and items; a mobile
    // beyond the range wearing items.
    CItem* near = world.Item(0x40000001, testkit::kTileBox, 1010, 1010);
    // Created inside the range on purpose: a record outside it would give no object to fill. The
    // chest is moved away once its contents exist.
    CItem* far = world.Item(0x40000002, testkit::kTileBox, 1010, 1010);
    uint32_t serial = 0x40000010;
    for (CItem* chest : {near, far}) {
        // Two levels of nesting: the bottles go into the bag, the apples directly into the chest.
        CItem* bag = world.Contained(serial++, testkit::kTileBox, chest->serial);
        for (int i = 0; i < 5; ++i) {
            world.Contained(serial++, testkit::kTileBottle, bag->serial);
            world.Contained(serial++, testkit::kTileApple, chest->serial);
        }
    }
    CMobile* walker = world.Mobile(9, 400, 1012, 1012);
    for (int32_t layer : {1, 2, 25}) {
        CItem* item = CreateItem(serial++, testkit::kTileLamp, 0);
        item->EquipOnMobile(walker, layer);
    }
    // Copied now, since far must not be read once the upkeep has destroyed it.
    const uint32_t farSerial = far->serial;
    far->MoveTo((1030u) | (1010u << 16), 0);
    walker->MoveTo((1040u) | (1010u << 16), 0);
    world.Upkeep();
    EXPECT_EQ(FindObjectBySerial(farSerial), nullptr);
    EXPECT_EQ(FindObjectBySerial(9), nullptr);
    EXPECT_EQ(FindObjectBySerial(near->serial), near);
    // Counts direct contents only: the bag and five apples make 6, while the five bottles in the
    // bag are left out.
    EXPECT_EQ(static_cast<CContainerItem*>(near)->CountContents(), 6);
    int32_t left = 0;
    // This list also links contained objects, so a leftover from the destroyed chest or the walker
    // would raise the total above 13.
    for (CItem* o = GetWorldObjectList(); o; o = o->nextDynamic) {
        ++left;
    }
    EXPECT_EQ(left, 1 + 1 + 1 + 5 + 5);  // player, chest, bag, bottles, apples
    EXPECT_EQ(GetWorldLists().light.head, nullptr) << "the worn lamps left the light list";
}

TEST_F(ObjectManager, ShrinkingTheRangeDestroysAtOnceAndAnUpdateOutsideDestroysTheObject) {
    world.Item(0x40000001, testkit::kTileBottle, 1012, 1000);
    world.Item(0x40000002, testkit::kTileBottle, 1009, 1000);
    // At range 10 the bottle at 1012 goes and the one at 1009 stays.
    g_Player->SetUpdateRange(10);
    RemoveOutOfRangeObjects();
    EXPECT_EQ(FindObjectBySerial(0x40000001), nullptr);
    EXPECT_NE(FindObjectBySerial(0x40000002), nullptr);
    // The record names a known object but places it at 1011, outside the range. The object is
    // destroyed and the caller gets null, so a pointer kept from before would dangle.
    EXPECT_EQ(world.Item(0x40000002, testkit::kTileBottle, 1011, 1000), nullptr);
    EXPECT_EQ(FindObjectBySerial(0x40000002), nullptr);
}

TEST_F(ObjectManager, WindowsOfADestroyedObjectForgetIt) {
    CItem* box = world.Item(0x40000001, testkit::kTileBox, 1001, 1001);
    auto* status = new CGump(0, 0, nullptr, box, 0, 10, 10);
    // Puts the window into the window list, after which destroying the owner must clear its
    // pointer. The window itself survives and is deleted by the test.
    status->Link(nullptr);
    box->Destroy();
    EXPECT_EQ(status->owner, nullptr);
    delete status;
}

TEST_F(ObjectManager, SerialLookupsFindThePlayerFirstThenTheNewestObject) {
    EXPECT_EQ(FindObjectBySerial(WorldFixture::kPlayerSerial), g_Player);
    CItem* older = CreateItem(0x40000001, testkit::kTileBottle, 0);
    // Two live objects may share a serial. The lookup gives the newest, and destroying that one
    // uncovers the older again.
    CItem* newer = CreateItem(0x40000001, testkit::kTileApple, 0);
    EXPECT_EQ(FindObjectBySerial(0x40000001), newer);
    newer->Destroy();
    EXPECT_EQ(FindObjectBySerial(0x40000001), older);
    older->SetSerial(0x40000002);
    EXPECT_EQ(FindObjectBySerial(0x40000001), nullptr);
    EXPECT_EQ(FindObjectBySerial(0x40000002), older);
    // A serial written straight into the field is still found.
    older->serial = 0x40000003;
    // The field was changed without SetSerial, so the lookup must not trust what it knew under the
    // old serial.
    EXPECT_EQ(FindObjectBySerial(0x40000002), nullptr);
    older->Destroy();
    // Destroying must also clear an object whose serial changed behind the lookup's back;
    // otherwise a freed pointer could come back here.
    EXPECT_EQ(FindObjectBySerial(0x40000003), nullptr);
    EXPECT_EQ(FindObjectBySerial(0x12345678), nullptr);
}

TEST_F(ObjectManager, ObjectsAtACellHaveAnExclusiveTop) {
    CItem* apple = world.Item(0x40000001, testkit::kTileApple, 1003, 1003, 10);  // height 4
    // With z 10 and height 4 the apple fills 10 to 13. At 14 the cell is free again, and 14 is
    // also the top reported below.
    EXPECT_EQ(FindWorldObjectAt(1003, 1003, 10), apple);
    EXPECT_EQ(FindWorldObjectAt(1003, 1003, 13), apple);
    EXPECT_EQ(FindWorldObjectAt(1003, 1003, 14), nullptr);
    EXPECT_EQ(FindWorldObjectAt(1003, 1003, 9), nullptr);
    EXPECT_EQ(FindWorldObjectAt(1004, 1003, 10), nullptr);
    EXPECT_EQ(GetTopZAt(1003, 1003), 14);
    // A cell without objects reports 0.
    EXPECT_EQ(GetTopZAt(1004, 1003), 0);
    world.Item(0x40000002, testkit::kTileApple, 1004, 1004, -127);
    world.Item(0x40000003, testkit::kTileHeavy, 1004, 1004, -132);  // height 5: top -127
    // The tops are -123 for the apple and -127 for the heavy tile, both under zero, and the answer
    // is still 0.
    EXPECT_EQ(GetTopZAt(1004, 1004), 0);
}

TEST_F(ObjectManager, PoolsCountTheirObjects) {
    // Live counts are compared with this snapshot, so the test does not depend on what the fixture
    // has already made. Allocated counts are only given a lower bound.
    const ObjectPoolCounts before = GetObjectPoolCounts();
    CItem* a = world.Item(0x40000001, testkit::kTileBottle, 1001, 1001);
    CStaticItem* s = CreateStaticItem(testkit::kTileTree);
    EXPECT_EQ(GetObjectPoolCounts().itemsLive, before.itemsLive + 1);
    EXPECT_EQ(GetObjectPoolCounts().staticsLive, before.staticsLive + 1);
    EXPECT_GE(GetObjectPoolCounts().itemsAllocated, 64u);
    EXPECT_GE(GetObjectPoolCounts().staticsAllocated, 512u);
    a->Destroy();
    s->Destroy();
    EXPECT_EQ(GetObjectPoolCounts().itemsLive, before.itemsLive);
    EXPECT_EQ(GetObjectPoolCounts().staticsLive, before.staticsLive);
}

}  // namespace
