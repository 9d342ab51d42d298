// The house design cache: finding a design by house and place, eviction by use, edits that
// raise the revision, and "Multicache.dat" written and read back.
#include "world/houses/house_design_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "platform/user_dirs.h"
#include "testkit/scoped_value.h"
#include "testkit/temp_user_dirs.h"
#include "testkit/world_fixture.h"
#include "world/objects/item.h"

namespace {

constexpr uint32_t kHouseA = 0x40002001;
constexpr uint32_t kHouseB = 0x40002002;

// Packs a place with x in the low half and y in the high half: (1002, 1003) gives 0x03EB03EA. The
// mask keeps the sign bits of a negative x out of y.
uint32_t XY(int32_t x, int32_t y) {
    return (static_cast<uint32_t>(x) & 0xFFFF) | (static_cast<uint32_t>(y) << 16);
}

class HouseCache : public ::testing::Test {
protected:
    // The cache is static and outlives a test, so its entries must go here. This body runs before
    // the members are destroyed, while the world and the limit still stand.
    ~HouseCache() override { CHouseDesignCache::Clear(); }

    // An entry for the house as it stands now.
    static std::unique_ptr<CHouseCacheEntry> EntryFor(const CItem* house, int32_t revision,
                                                      std::vector<HouseDesignComponent> parts) {
        auto e = std::make_unique<CHouseCacheEntry>(house->serial, revision, 0,
                                                    XY(house->x, house->y), house->z);
        e->components = std::move(parts);
        return e;
    }

    static std::vector<uint32_t> Serials() {
        std::vector<uint32_t> out;
        for (const auto& e : CHouseDesignCache::Entries()) {
            out.push_back(e->serial);
        }
        return out;
    }

    testkit::TempUserDirs userDirs;
    testkit::WorldFixture world;
    testkit::ScopedValue<int32_t> limit{g_HouseCacheSize, 300};
};

TEST_F(HouseCache, AHitNeedsTheHouseWhereItStoodAndMovesToTheFront) {
    CItem* a = world.Item(kHouseA, testkit::kTileBox, 1002, 1003, 4);
    CItem* b = world.Item(kHouseB, testkit::kTileBox, 1004, 1004);
    CHouseDesignCache::Store(EntryFor(a, 7, {{1, 0, 0, 0, 0}}), true);
    CHouseDesignCache::Store(EntryFor(b, 8, {{1, 0, 0, 0, 0}}), true);
    EXPECT_EQ(Serials(), (std::vector<uint32_t>{kHouseB, kHouseA}));

    CHouseCacheEntry* hit = CHouseDesignCache::Find(kHouseA);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->revision, 7);
    EXPECT_EQ(hit->useCount, 2);
    EXPECT_EQ(Serials(), (std::vector<uint32_t>{kHouseA, kHouseB}));
    // The count stands at 2, so sixty more finds would bring it to 62 without a ceiling. Moving an
    // entry to the front leaves the object itself in place, so hit stays valid.
    for (int i = 0; i < 60; ++i) {
        CHouseDesignCache::Find(kHouseA);
    }
    EXPECT_EQ(hit->useCount, kHouseCacheMaxUses);

    // The same serial updates the existing item, so only y changes, from 1003 to 1005, while the
    // cache entry still holds 1003.
    world.Item(kHouseA, testkit::kTileBox, 1002, 1005, 4);  // the house moved
    EXPECT_EQ(CHouseDesignCache::Find(kHouseA), nullptr);
    CHouseDesignCache::Remove(kHouseA);  // nothing at the new place to remove
    EXPECT_EQ(CHouseDesignCache::Entries().size(), 2u);
    // The entry for B is still in the cache, but a lookup needs the live item to learn its place.
    b->Destroy();
    EXPECT_EQ(CHouseDesignCache::Find(kHouseB), nullptr) << "an unknown house has no design";
}

TEST_F(HouseCache, EvictionSparesTheMostRecentTenth) {
    CItem* house = world.Item(kHouseA, testkit::kTileBox, 1002, 1002);
    // 300 entries, front first: serials 0..299 at use count 5, except 10 (protected) and 100.
    for (uint32_t i = 300; i-- > 0;) {
        auto e = EntryFor(house, 0, {});
        // Counting down stores 299 first and 0 last, so each serial equals its distance from the
        // front.
        e->serial = i;
        // Serial 10 has the lowest count of all, so only its position can save it: the protected
        // tenth is 300 / 10 = 30 entries. Serial 100 has the lowest count outside it.
        e->useCount = i == 10 ? 1 : i == 100 ? 2 : 5;
        CHouseDesignCache::Store(std::move(e), true);
    }
    ASSERT_EQ(CHouseDesignCache::Entries().size(), 300u);
    // The 301st entry forces one eviction. It pushes serial 10 to position 11, still within the
    // first 30, and serial 100 to position 101.
    CHouseDesignCache::Store(EntryFor(house, 0, {}), true);
    std::vector<uint32_t> serials = Serials();
    EXPECT_EQ(serials.size(), 300u);
    EXPECT_NE(std::find(serials.begin(), serials.end(), 10u), serials.end());
    EXPECT_EQ(std::find(serials.begin(), serials.end(), 100u), serials.end());

    // Equal use counts: the one nearest the back goes; a smaller limit trims at once.
    testkit::ScopedValue<int32_t> small{g_HouseCacheSize, 0};
    // Even a limit of 0 leaves one entry, the front one, so the design stored last survives.
    CHouseDesignCache::Trim();
    ASSERT_EQ(CHouseDesignCache::Entries().size(), 1u);
    EXPECT_EQ(Serials().front(), kHouseA);
}

TEST_F(HouseCache, EditsRaiseTheRevisionAndAMissingComponentChangesNothing) {
    CItem* house = world.Item(kHouseA, testkit::kTileBox, 1002, 1002);
    const HouseDesignComponent wall{500, 3, 1, 2, 7};
    CHouseDesignCache::Store(EntryFor(house, 4, {{1, 0, 0, 0, 0}, wall}), true);
    CHouseCacheEntry* e = CHouseDesignCache::Entries().front().get();

    EXPECT_TRUE(CHouseDesignCache::AddComponent(kHouseA, {600, 0, 0, 1, 0}));
    EXPECT_EQ(e->revision, 5);
    EXPECT_EQ(e->components.size(), 3u);
    EXPECT_FALSE(CHouseDesignCache::RemoveComponent(kHouseA, {500, 3, 1, 2, 8}));
    EXPECT_EQ(e->revision, 5);
    EXPECT_EQ(e->components.size(), 3u);
    EXPECT_TRUE(CHouseDesignCache::RemoveComponent(kHouseA, wall));
    EXPECT_EQ(e->revision, 6);
    // An added part goes to the end and removal keeps the order of the rest. Order matters because
    // the first component becomes the item itself and not a node.
    EXPECT_EQ(e->components,
              (std::vector<HouseDesignComponent>{{1, 0, 0, 0, 0}, {600, 0, 0, 1, 0}}));
    EXPECT_FALSE(CHouseDesignCache::AddComponent(kHouseB, wall));

    EXPECT_TRUE(CHouseDesignCache::ApplyTo(kHouseA));
    ASSERT_NE(house->multiList, nullptr);
    ASSERT_EQ(house->multiList->nodes.size(), 1u);
    EXPECT_EQ(house->multiList->nodes.front().object->graphic, 600);
    EXPECT_FALSE(CHouseDesignCache::ApplyTo(kHouseB));
}

TEST_F(HouseCache, TheFileRoundTripsPerCharacter) {
    // Each of these names becomes a folder ending in an underscore. A dot or slash inside a name
    // turns into an underscore and the leading "../" disappears, so none of them adds or leaves a
    // folder level.
    testkit::ScopedValue<std::string> account{g_AccountName, "ann.lee"};
    testkit::ScopedValue<std::string> shard{g_ShardName, "../Shard"};
    testkit::ScopedValue<std::string> character{g_CharacterName, "Bo/b"};
    CItem* a = world.Item(kHouseA, testkit::kTileBox, 1002, 1003, -5);
    CItem* b = world.Item(kHouseB, testkit::kTileBox, 1004, 1004);
    const std::vector<HouseDesignComponent> partsA = {{1, 0, 0, 0, 0},
                                                      {0xFFFF, 0x8021, -7, 6, -20}};
    const std::vector<HouseDesignComponent> partsB = {{1, 0, 0, 0, 0}};
    CHouseDesignCache::Store(EntryFor(b, 2, partsB), true);
    CHouseDesignCache::Store(EntryFor(a, -3, partsA), true);
    CHouseDesignCache::Find(kHouseA);  // use count 2
    CHouseDesignCache::Save();

    const auto file =
        platform::UserConfigDir() / "Desktop" / "ann_lee_" / "Shard_" / "Bo_b_" / "Multicache.dat";
    std::ifstream in(file);
    ASSERT_TRUE(in.good()) << file;
    std::stringstream text;
    text << in.rdbuf();
    // A header line holds serial, revision, component count, x, y, z and the use count less one: A
    // was used twice and gets 1, B once and gets 0. Its component lines follow.
    EXPECT_EQ(text.str(),
              " ver 5\n"
              "1073750017\t-3\t2\t1002\t1003\t-5\t1\n"
              "1\t0\t0\t0\t0\n"
              "65535\t32801\t-7\t6\t-20\n"
              "1073750018\t2\t1\t1004\t1004\t0\t0\n"
              "1\t0\t0\t0\t0\n");

    CHouseDesignCache::Load();
    ASSERT_EQ(Serials(), (std::vector<uint32_t>{kHouseA, kHouseB}));
    const CHouseCacheEntry& ea = *CHouseDesignCache::Entries().front();
    // Loading takes the count from the file as it is and does not add a use, so a design that
    // nobody looks up loses one with a save and load.
    EXPECT_EQ(ea.useCount, 1);
    EXPECT_EQ(ea.revision, -3);
    EXPECT_EQ(ea.z, -5);
    EXPECT_EQ(ea.components, partsA);
    EXPECT_EQ(CHouseDesignCache::Entries().back()->useCount, 0);
    EXPECT_EQ(CHouseDesignCache::Entries().back()->components, partsB);
}

TEST_F(HouseCache, ReadingKeepsOnlyWholeEntriesOfANewEnoughFile) {
    // The third number of a header says how many component lines must follow. When too few do, as
    // for serial 2 in the cut-off text, that entry is dropped and the earlier one kept. A count of
    // 70000 or -2 rejects the header, and a five-number component line left behind is not taken
    // for a header, which needs seven.
    struct Case {
        const char* name;
        const char* text;
        std::vector<uint32_t> serials;
    } cases[] = {
        {"version 4", " ver 4\n1\t0\t1\t0\t0\t0\t1\n1\t0\t0\t0\t0\n", {}},
        {"two entries",
         " ver 5\n\n1\t0\t1\t0\t0\t0\t1\n1\t0\t0\t0\t0\n2\t0\t1\t0\t0\t0\t1\n9\t0\t0\t0\t0\n",
         {1, 2}},
        {"cut off",
         " ver 5\n1\t0\t1\t0\t0\t0\t1\n1\t0\t0\t0\t0\n2\t0\t3\t0\t0\t0\t1\n9\t0\t0\t0\t0\n",
         {1}},
        {"malformed lines",
         " ver 5\nhouse\n1\t0\t1\t0\t0\t0\n3\t0\t1\t0\t0\t0\t1\n1\tx\n5\t0\t0\t0\t0\n",
         {3}},
        {"huge count",
         " ver 5\n1\t0\t70000\t0\t0\t0\t1\n1\t0\t0\t0\t0\n4\t0\t1\t0\t0\t0\t1\n1\t0\t0\t0\t0\n",
         {4}},
        {"negative count",
         " ver 5\n1\t0\t-2\t0\t0\t0\t1\n6\t0\t1\t0\t0\t0\t1\n1\t0\t0\t0\t0\n",
         {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHouseDesignCache::Clear();
        // In the malformed text the reader passes over the bad line inside entry 3 and takes the
        // next good one as its single component.
        CHouseDesignCache::LoadText(c.text);
        EXPECT_EQ(Serials(), c.serials);
    }
}

TEST_F(HouseCache, WithoutACharacterTheBareNameIsUsed) {
    CItem* a = world.Item(kHouseA, testkit::kTileBox, 1002, 1003);
    CHouseDesignCache::Store(EntryFor(a, 1, {{1, 0, 0, 0, 0}}), true);
    CHouseDesignCache::Save();
    EXPECT_TRUE(std::filesystem::exists(platform::UserConfigDir() / "Multicache.dat"));
    CHouseDesignCache::Load();
    EXPECT_EQ(Serials(), (std::vector<uint32_t>{kHouseA}));
}

}  // namespace
