/*
 * Checks item rules in two ways. The plain tests call free functions or build a map or corpse
 * directly, while the fixture tests have a WorldFixture make items by serial and tile graphic.
 * Such an item gets its behaviour from the tile data of its graphic, so the tests choose a graphic
 * and read back art, name, container order, list membership or surface height. Items are linked
 * into shared world lists and into containers or mobiles, and a placed item is detached before it
 * is equipped.
 */
#include "world/objects/item.h"

#include <gtest/gtest.h>

#include <string>

#include "app/language/cliloc.h"
#include "testkit/tiledata_writer.h"
#include "testkit/world_fixture.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/tiledata_name.h"
#include "world/objects/world_lists.h"

namespace {

using testkit::WorldFixture;

// The low 14 bits hold the hue: 2999 stays, while 3000 and 0x3FFF become 1. The two high bits
// survive beside a nonzero hue, so 0xC000 | 3500 becomes 0xC001. With hue zero, 0x8000 is kept but
// 0x4000 alone gives 0.
TEST(NormalizeHue, KeepsOnlyTheHuesOfTheTable) {
    struct Case {
        uint16_t in, out;
    } cases[] = {{0x8000, 0x8000}, {0x4000, 0},          {3000, 1}, {0xC000 | 3500, 0xC001},
                 {2999, 2999},     {0x8000 | 5, 0x8005}, {0, 0},    {0x3FFF, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(NormalizeHue(c.in), c.out) << std::hex << c.in;
    }
}

TEST(ItemGraphics, GraphicTestsCoverTheirRangesAndNothingNext) {
    // 7602 is the last graphic of its range, so 7603 must already fail.
    EXPECT_TRUE(IsFleshGraphic(7389) && IsFleshGraphic(7602) && !IsFleshGraphic(7603));
    EXPECT_TRUE(IsBloodGraphic(4650) && !IsRecolourOnlyBloodGraphic(4650));
    // The recolour-only range starts at 7575. Its neighbour 7574 is still blood, but not of this
    // narrower kind.
    EXPECT_TRUE(IsRecolourOnlyBloodGraphic(7575) && !IsRecolourOnlyBloodGraphic(7574));
    EXPECT_TRUE(IsBloodGraphic(7574) && !IsBloodGraphic(3617));
    // Scroll graphics lie in separate ranges: 3827 and 11616 both count, though 3834 between them
    // does not.
    EXPECT_TRUE(IsSpellScrollGraphic(3827) && IsSpellScrollGraphic(11616) &&
                !IsSpellScrollGraphic(3834));
    EXPECT_TRUE(IsCoinGraphic(654) && IsCoinGraphic(3824) && !IsCoinGraphic(3822));
}

class Items : public ::testing::Test {
protected:
    // GoogleTest builds a fresh fixture for each test, so tests can use the same serials again.
    WorldFixture world;
};

TEST_F(Items, CoinsChooseTheirArtByAmountAndStacksDrawAsPiles) {
    CItem* coins = world.Item(0x40000001, testkit::kTileCoin, 1000, 1001);
    ASSERT_NE(coins, nullptr);
    struct Case {
        uint16_t amount;
        // The art steps up at 2 and at 6: amounts 0 and 1 give the base art, 2 to 5 the next one,
        // and 6 or more the third.
        int32_t art;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {5, 1}, {6, 2}, {60000, 2}};
    for (const Case& c : cases) {
        coins->amount = c.amount;
        // Static art ids start at 0x4000, after the land tiles, so an amount of 5 gives kTileCoin
        // + 0x4000 + 1.
        EXPECT_EQ(coins->GetItemArtId(), testkit::kTileCoin + 0x4000 + c.art) << c.amount;
        // Coins already show their amount by their art, so even 60000 of them are not drawn as a
        // pile.
        EXPECT_FALSE(coins->IsDrawnAsPile());
    }
    CItem* bottles = world.Item(0x40000002, testkit::kTileBottle, 1000, 1001, 0, 2);
    // The increment is added to the graphic before the 0x4000 offset.
    bottles->graphicIncrement = 1;
    EXPECT_EQ(bottles->GetItemArtId(), testkit::kTileBottle + 1 + 0x4000);
    bottles->graphicIncrement = 0;
    EXPECT_TRUE(bottles->IsDrawnAsPile());
    bottles->amount = 1;
    EXPECT_FALSE(bottles->IsDrawnAsPile());
    // This graphic lies beyond the range that has an art id, so callers must expect -1 and an
    // empty art.
    bottles->displayGraphic = 0x4001;
    EXPECT_EQ(bottles->GetItemArtId(), -1);
    EXPECT_TRUE(bottles->GetItemArt().empty());
}

// The article belongs to the singular only: "the anvil" becomes "anvil" when plural is asked for.
// A tile may also have no article at all, as the box shows. The loaf needs two different endings,
// "f" and "ves", rather than an added letter.
TEST_F(Items, TileDataNamesTakeTheirArticleAndNumber) {
    struct Case {
        uint16_t graphic;
        bool plural;
        const char* name;
    } cases[] = {
        {testkit::kTileLoaf, false, "a loaf"},     {testkit::kTileLoaf, true, "loaves"},
        {testkit::kTileBottle, false, "a bottle"}, {testkit::kTileBottle, true, "bottles"},
        {testkit::kTileApple, false, "an apple"},  {testkit::kTileHeavy, false, "the anvil"},
        {testkit::kTileBox, false, "box"},         {testkit::kTileHeavy, true, "anvil"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatTiledataName(c.graphic, c.plural), c.name) << c.graphic << c.plural;
    }
}

TEST(TiledataName, AnUnclosedChoiceAndAFullTwentyByteNameStopAtTheName) {
    // This test uses no WorldFixture, so it supplies its own tile data. The file must be written
    // before LoadTiledata reads it.
    testkit::FileManagerDataDir dir;
    // A percent sign opens the choice and the slash parts the plural ending from the singular one.
    // Here nothing follows the slash and no second percent sign closes it, so plural gives "pot" +
    // "s" and singular just "pot".
    dir.Write("tiledata.mul", testkit::TiledataWriter()
                                  .Item(7, {.name = "pot%s/"})
                                  .Item(8, {.name = "abcdefghijklmnopqrst"})
                                  .Build());
    LoadTiledata();
    EXPECT_EQ(FormatTiledataName(7, true), "pots");
    EXPECT_EQ(FormatTiledataName(7, false), "pot");
    // Twenty letters fill the name field and leave no room for a terminating zero, so reading has
    // to stop at the field's length.
    EXPECT_EQ(FormatTiledataName(8, true), "abcdefghijklmnopqrst");
    FreeTiledata();
}

TEST_F(Items, DisplayNamesCarryTheAmountOfStacksButNotOfScrolls) {
    CItem* bottles = world.Item(0x40000001, testkit::kTileBottle, 1000, 1001, 0, 17);
    // The base name is the localized text numbered 1020000 plus the graphic.
    const std::u16string base = ClilocText(1020000 + testkit::kTileBottle);
    EXPECT_EQ(GetItemDisplayName(*bottles), base + u" : 17");
    bottles->amount = 1;
    EXPECT_EQ(GetItemDisplayName(*bottles), base);
    CItem* apples = world.Item(0x40000002, testkit::kTileApple, 1000, 1001, 0, 17);
    // An amount of 17 is not enough to add the suffix: apples keep the bare name where bottles get
    // " : 17".
    EXPECT_EQ(GetItemDisplayName(*apples), ClilocText(1020000 + testkit::kTileApple));
}

TEST_F(Items, ContainersOrderTheirContentsByKind) {
    struct Case {
        // The sort keys can be checked by hand: x is 5, 1, 3 for a, b, c, so ascending x gives b,
        // c, a. For y the values 9, 1, 5 in descending order give a, c, b.
        uint16_t containerGraphic;
        const char* order;  // of contents a, b, c added in that order
    } cases[] = {
        {testkit::kTileBox, "cba"},          // the newest first
        {testkit::kTileVendorStock, "bca"},  // ascending x
        {testkit::kTileGameBoard, "acb"},    // descending y
        {testkit::kTileSpellbook, "bca"},    // ascending amount
    };
    // The counter runs on across the cases because earlier containers stay in the world, and each
    // object needs a serial of its own.
    uint32_t serial = 0x40000100;
    for (const Case& c : cases) {
        const uint32_t containerSerial = serial++;
        CItem* container = world.Item(containerSerial, c.containerGraphic, 1000, 1002);
        ASSERT_NE(container, nullptr);
        // x, y and amount: a (5, 9, 3), b (1, 1, 1), c (3, 5, 2).
        world.Contained(serial++, testkit::kTileBottle, containerSerial, 5, 9, 3)->hue = 'a';
        // The hue serves only as a letter by which the walk below recognises the item.
        world.Contained(serial++, testkit::kTileBottle, containerSerial, 1, 1, 1)->hue = 'b';
        world.Contained(serial++, testkit::kTileBottle, containerSerial, 3, 5, 2)->hue = 'c';
        std::string order;
        // Contents form a chain from firstContent through worldNext. The cast is unchecked, so the
        // graphics above must be ones that create containers.
        for (CStaticItem* o = static_cast<CContainerItem*>(container)->firstContent; o;
             o = o->worldNext) {
            order += static_cast<char>(o->hue);
        }
        EXPECT_EQ(order, c.order) << c.containerGraphic;
    }
}

TEST_F(Items, PlacedObjectsJoinTheListsTheirTileFlagsName) {
    WorldLists& lists = GetWorldLists();
    CItem* lamp = world.Item(0x40000001, testkit::kTileLamp, 1001, 1000);
    CItem* fountain = world.Item(0x40000002, testkit::kTileFountain, 1002, 1000);
    CItem* tree = world.Item(0x40000003, testkit::kTileTree, 1003, 1000);
    CItem* bottle = world.Item(0x40000004, testkit::kTileBottle, 1004, 1000);
    EXPECT_TRUE(lists.light.Contains(lamp) && lamp->onLightList);
    EXPECT_TRUE(lists.animated.Contains(fountain));
    EXPECT_TRUE(lists.foliage.Contains(tree));
    for (CItem* o : {lamp, fountain, tree, bottle}) {
        EXPECT_TRUE(lists.world.Contains(o));
        EXPECT_FALSE(o->detached);
        EXPECT_FALSE(o->IsHidden());
    }
    // The bottle joins the world list like the others but none of the special lists.
    EXPECT_FALSE(lists.light.Contains(bottle) || lists.animated.Contains(bottle) ||
                 lists.foliage.Contains(bottle));
    // Detaching must undo all memberships, or the lists would keep pointing at an object that is
    // no longer in the world.
    lamp->DetachFromWorld();
    fountain->DetachFromWorld();
    tree->DetachFromWorld();
    EXPECT_FALSE(lists.light.Contains(lamp) || lamp->onLightList);
    EXPECT_FALSE(lists.animated.Contains(fountain));
    EXPECT_FALSE(lists.foliage.Contains(tree));
    EXPECT_FALSE(lists.world.Contains(lamp));
    EXPECT_TRUE(lamp->detached && lamp->IsHidden());
    // Worn, a light source joins the light list again, but not on layer 0.
    CMobile* mobile = world.Mobile(5, 400, 1001, 1001);
    lamp->EquipOnMobile(mobile, 0);
    EXPECT_FALSE(lists.light.Contains(lamp));
    // The lamp leaves layer 0 before it is worn on layer 2, so the light list is checked from a
    // clean state.
    lamp->DetachFromWorld();
    lamp->EquipOnMobile(mobile, 2);
    EXPECT_TRUE(lists.light.Contains(lamp));
    EXPECT_TRUE(lamp->IsEquipped());
    EXPECT_EQ(mobile->handHeld, 1);
    // Detaching a worn item also empties the mobile's slot for that layer.
    lamp->DetachFromWorld();
    EXPECT_EQ(mobile->layers[2], nullptr);
    EXPECT_FALSE(lamp->IsEquipped());
}

TEST_F(Items, MovableByFlagOrLightWeight) {
    CItem* heavy = world.Item(0x40000001, testkit::kTileHeavy, 1001, 1000);
    EXPECT_FALSE(heavy->IsMovable());
    // The status flag overrides the weight that made the same item immovable above.
    heavy->statusFlags = kStatusFlagMovable;
    EXPECT_TRUE(heavy->IsMovable());
    EXPECT_TRUE(world.Item(0x40000002, testkit::kTileBottle, 1001, 1000)->IsMovable());
}

TEST_F(Items, SurfaceHeightIsHalvedOnBridges) {
    CItem* bridge = world.Item(0x40000001, testkit::kTileBridge, 1001, 1000, 4);
    CItem* apple = world.Item(0x40000002, testkit::kTileApple, 1001, 1000, 4);
    // The surface is the item's z plus its height. The bridge adds only half its height, here 5,
    // while the apple's 4 counts in full.
    EXPECT_EQ(bridge->GetSurfaceZ(), 4 + 5);
    EXPECT_EQ(apple->GetSurfaceZ(), 4 + 4);
}

// The first argument selects the edit: 1 appends, 2 inserts before the index, 3 moves a pin, 4
// removes one and 5 clears all. The result is the pin count after the edit, so a refused edit
// returns the old count.
TEST(MapItem, PinsAreEditedByIndexAndBadIndexesChangeNothing) {
    CMapItem map(0x40000001, 201, 0);
    EXPECT_EQ(map.EditPins(2, 0, 10, 10), 1);  // inserted first into an empty list
    // Appending ignores the index: this pin goes to the end although 0 is passed. The insert at 1
    // then lands between, giving x values 10, 20, 30.
    EXPECT_EQ(map.EditPins(1, 0, 30, 30), 2);
    EXPECT_EQ(map.EditPins(2, 1, 20, 20), 3);
    EXPECT_EQ(map.EditPins(2, 9, 99, 99), 3);  // past the count
    EXPECT_EQ(map.EditPins(3, 3, 99, 99), 3);  // no pin 3
    EXPECT_EQ(map.EditPins(4, 200, 0, 0), 3);
    EXPECT_EQ(map.EditPins(3, 0, 11, 12), 3);
    // An unknown edit number leaves the list alone.
    EXPECT_EQ(map.EditPins(7, 0, 0, 0), 3);
    ASSERT_EQ(map.pins.size(), 3u);
    EXPECT_EQ(map.pins[0].x, 11);
    EXPECT_EQ(map.pins[0].y, 12);
    EXPECT_EQ(map.pins[1].x, 20);
    EXPECT_EQ(map.pins[2].x, 30);
    // Removing pin 1 (x 20) moves the later pin down, so x 30 is now found at index 1.
    EXPECT_EQ(map.EditPins(4, 1, 0, 0), 2);
    EXPECT_EQ(map.pins[1].x, 30);
    EXPECT_EQ(map.EditPins(5, 0, 0, 0), 0);
    EXPECT_TRUE(map.pins.empty());
}

TEST(Corpse, LayerSlotsAreIndexedByLayerNumber) {
    CCorpse corpse(0x40000001, kCorpseGraphic);
    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
        corpse.SetLayerSerial(layer, 0x40000100 + static_cast<uint32_t>(layer));
    }
    // Layers outside 0 to kLayerCount - 1 are ignored on writing and read as 0. The checks of slot
    // 0 and beyond the end would show a stray write.
    corpse.SetLayerSerial(-1, 1);
    corpse.SetLayerSerial(kLayerCount, 1);
    EXPECT_EQ(corpse.GetLayerSerial(0), 0x40000100u);
    EXPECT_EQ(corpse.GetLayerSerial(26), 0x40000100u + 26);
    EXPECT_EQ(corpse.GetLayerSerial(kLayerCount), 0u);
    EXPECT_EQ(corpse.GetHeight(), 6);
    EXPECT_EQ(corpse.GetTileFlags(), 0u);
}

}  // namespace
