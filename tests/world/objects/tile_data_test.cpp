/*
 * Tests loading tiledata.mul into the land and item tables, replacing one group of 32 records in
 * memory, and writing a group back to the file. The fixture builds a file in which records differ
 * by id, so one read from the wrong offset shows up as a mismatch. Group numbers run through the
 * whole file: land takes 0 to 511 and items start at 512. After a write the tests compare both the
 * bytes on disk and the tables, including the records next to the group.
 */
#include "world/objects/tile_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testkit/data_dir.h"
#include "testkit/tiledata_writer.h"

namespace {

// Compares one loaded record with the spec it was written from. The name is cut to 20 characters
// because that is all a record holds; the id is printed to show which record failed.
void ExpectLand(uint32_t id, const testkit::LandTileSpec& spec) {
    const LandTileData& t = GetLandTileData(id);
    EXPECT_EQ(t.flags, spec.flags) << id;
    EXPECT_EQ(t.textureId, spec.texture) << id;
    EXPECT_EQ(std::string(t.name), spec.name.substr(0, 20)) << id;
}

void ExpectItem(uint32_t id, const testkit::ItemTileSpec& spec) {
    const ItemTileData& t = GetItemTileData(id);
    EXPECT_EQ(t.flags, spec.flags) << id;
    EXPECT_EQ(t.weight, spec.weight) << id;
    EXPECT_EQ(t.lightId, spec.light) << id;
    EXPECT_EQ(t.amount, spec.amount) << id;
    EXPECT_EQ(t.groupRest, spec.groupRest) << id;
    EXPECT_EQ(t.animationId, spec.animation) << id;
    EXPECT_EQ(t.defaultHue, spec.hue) << id;
    EXPECT_EQ(t.value16, spec.value) << id;
    EXPECT_EQ(t.height, spec.height) << id;
    EXPECT_EQ(std::string(t.name), spec.name.substr(0, 20)) << id;
}

class TileData : public ::testing::Test {
protected:
    // The tables are global, so they are freed before another test loads its own file.
    void TearDown() override { FreeTiledata(); }
    // Keeps the bytes in file as well as on disk, so a test can alter or truncate them and compare
    // later.
    void WriteDistinct() {
        file = testkit::TiledataWriter().FillDistinct().Build();
        dir.Write("tiledata.mul", file);
    }
    std::string FileBytes(size_t offset, size_t n) {
        return dir.ReadText("tiledata.mul").substr(offset, n);
    }

    testkit::FileManagerDataDir dir;
    std::vector<uint8_t> file;
};

TEST_F(TileData, EveryRecordIsReadFromItsPlaceBetweenTheGroupHeaders) {
    WriteDistinct();
    ASSERT_EQ(file.size(), testkit::kTiledataSize);
    // A land group takes 836 bytes: a 4-byte header and 32 records of 26. Group 1 therefore starts
    // at 836, and the added 4 skips its header.
    file[836 + 4] ^= 0xFF;             // first byte of land record 32 (group 1)
    file[428032 + 4 + 37 + 4] ^= 0x7;  // weight of item record 1
    dir.Write("tiledata.mul", file);
    LoadTiledata();
    for (uint32_t id = 0; id < kTileDataCount; ++id) {
        testkit::LandTileSpec land = testkit::DistinctLand(static_cast<uint16_t>(id));
        testkit::ItemTileSpec item = testkit::DistinctItem(static_cast<uint16_t>(id));
        // The flipped byte is the lowest one of the flags, as they are stored low byte first. The
        // same change is made to the expected record.
        if (id == 32)
            land.flags ^= 0xFF;
        if (id == 1)
            item.weight ^= 0x7;
        ExpectLand(id, land);
        ExpectItem(id, item);
        // Stops at the first bad record; a wrong offset would otherwise report thousands of
        // failures.
        if (HasFailure())
            break;
    }
    EXPECT_EQ(GetItemTileFlags(kTileDataCount), 0u);  // past the table: an empty record
    EXPECT_EQ(GetItemAnimId(5), testkit::DistinctItem(5).animation);
}

TEST_F(TileData, NamesOfTwentyCharactersAreTerminated) {
    dir.Write("tiledata.mul", testkit::TiledataWriter()
                                  .Land(3, {0, 0, "abcdefghijklmnopqrstuvwxyz"})
                                  .Item(4, {.name = "01234567890123456789"})
                                  .Build());
    LoadTiledata();
    // A name that fills all 20 bytes has no terminator in the file, so the table must supply one.
    // The 26 letters sent come back as the first 20.
    EXPECT_STREQ(GetLandTileData(3).name, "abcdefghijklmnopqrst");
    EXPECT_STREQ(GetItemTileData(4).name, "01234567890123456789");
}

TEST_F(TileData, WhatAShortOrMissingFileLacksStaysEmpty) {
    LoadTiledata();  // no file at all
    EXPECT_EQ(GetItemTileFlags(7), 0u);

    WriteDistinct();
    // Cut inside item record 100: its flags and weight survive, the rest of it does not.
    size_t cut = testkit::kTiledataLandPartSize + 3 * (4 + 32 * 37) + 4 + 4 * 37 + 5;
    // Three item groups and four records put the cut at record 3 * 32 + 4 = 100. The 5 extra bytes
    // are its 4 bytes of flags and 1 byte of weight.
    file.resize(cut);
    dir.Write("tiledata.mul", file);
    LoadTiledata();
    ExpectItem(99, testkit::DistinctItem(99));
    EXPECT_EQ(GetItemTileData(100).flags, testkit::DistinctItem(100).flags);
    EXPECT_EQ(GetItemTileData(100).weight, testkit::DistinctItem(100).weight);
    EXPECT_EQ(GetItemTileData(100).lightId, 0);
    EXPECT_STREQ(GetItemTileData(100).name, "");
    EXPECT_EQ(GetItemTileFlags(101), 0u);
    // The land part lies wholly before the cut, so even its last record is complete.
    ExpectLand(16383, testkit::DistinctLand(16383));
}

TEST_F(TileData, StoringAnItemGroupReportsWhatTheWorldMustFollow) {
    WriteDistinct();
    LoadTiledata();
    std::vector<testkit::ItemTileSpec> records;
    for (uint16_t i = 0; i < 32; ++i)
        records.push_back(testkit::DistinctItem(static_cast<uint16_t>(32 + i)));
    records[1].name = "renamed";               // name only: nothing to follow
    records[2].hue ^= 1;                       // hue: shown again
    records[3].flags ^= kTileFlagStackable;    // flags: shown again
    records[4].flags ^= kTileFlagLightSource;  // light bit: shown again, lists rebuilt
    auto group = testkit::ItemGroupBytes(0, records);

    // Group 513 is the second item group and holds items 32 to 63, so records[1] is item 33 and
    // records[2] to records[4] are the reported 34 to 36.
    TiledataGroupChanges changes = StoreTiledataItemGroup(513, group);
    EXPECT_EQ(changes.graphics, (std::vector<uint16_t>{34, 35, 36}));
    EXPECT_TRUE(changes.listsChanged);
    EXPECT_STREQ(GetItemTileData(33).name, "renamed");

    // Flips the light bit back, which is again a change against the table: the comparison is with
    // what was stored last, not with the file first loaded.
    records[4].flags ^= kTileFlagLightSource;
    records[5].name = "only a name";
    changes = StoreTiledataItemGroup(513, testkit::ItemGroupBytes(0, records));
    EXPECT_EQ(changes.graphics, (std::vector<uint16_t>{36}));
    EXPECT_TRUE(changes.listsChanged);
    // Storing the same bytes once more changes nothing, so nothing is reported.
    changes = StoreTiledataItemGroup(513, testkit::ItemGroupBytes(0, records));
    EXPECT_TRUE(changes.graphics.empty());
    EXPECT_FALSE(changes.listsChanged);
}

TEST_F(TileData, WriteBackPutsEachGroupAtItsPlace) {
    WriteDistinct();
    LoadTiledata();
    std::vector<testkit::ItemTileSpec> items(32, testkit::ItemTileSpec{.flags = 9, .name = "new"});
    auto itemGroup = testkit::ItemGroupBytes(0xCAFEBABE, items);
    // The first item group, items 0 to 31. The unusual header value shows that the 4 header bytes
    // are written too.
    ASSERT_TRUE(WriteTiledataItemGroup(512, itemGroup));
    EXPECT_EQ(FileBytes(testkit::kTiledataLandPartSize, itemGroup.size()),
              std::string(itemGroup.begin(), itemGroup.end()));
    EXPECT_EQ(GetItemTileFlags(31), 9u);
    // The first record after the group must be untouched.
    ExpectItem(32, testkit::DistinctItem(32));

    std::vector<testkit::LandTileSpec> land(32, testkit::LandTileSpec{7, 1, "mud"});
    auto landGroup = testkit::LandGroupBytes(0x12345678, land);
    ASSERT_TRUE(WriteTiledataLandGroup(1, landGroup));
    EXPECT_EQ(FileBytes(836, landGroup.size()), std::string(landGroup.begin(), landGroup.end()));
    EXPECT_EQ(GetLandTileData(32).flags, 7u);
    ExpectLand(31, testkit::DistinctLand(31));
    // The groups were overwritten in place, so the file has not grown.
    EXPECT_EQ(dir.ReadText("tiledata.mul").size(), testkit::kTiledataSize);
}

TEST_F(TileData, AFailedWriteBackIsReportedAndTheTablesFollowTheFile) {
    WriteDistinct();
    LoadTiledata();
    // A file that opens for writing but takes nothing, and reads back as zeros.
    std::filesystem::remove(dir.Path() / "tiledata.mul");
    std::filesystem::create_symlink("/dev/full", dir.Path() / "tiledata.mul");
    std::vector<testkit::ItemTileSpec> items(32, testkit::ItemTileSpec{.flags = 9, .name = "new"});
    // The call fails, yet the table is read again from the file, which now gives zeros. Items 0 to
    // 31 therefore end up empty and do not keep either the old or the new records.
    EXPECT_FALSE(WriteTiledataItemGroup(512, testkit::ItemGroupBytes(1, items)));
    std::vector<testkit::LandTileSpec> land(32, testkit::LandTileSpec{7, 1, "mud"});
    EXPECT_FALSE(WriteTiledataLandGroup(1, testkit::LandGroupBytes(1, land)));
    for (uint32_t id : {0u, 31u}) {
        ExpectItem(id, {});
        // Land group 1 covers records 32 to 63, so this checks its first and last.
        ExpectLand(32 + id, {});
    }
    ExpectItem(32, testkit::DistinctItem(32));
    ExpectLand(31, testkit::DistinctLand(31));
}

TEST_F(TileData, WriteBackRefusesGroupsOutsideTheirPartAndShortGroups) {
    WriteDistinct();
    LoadTiledata();
    auto land = testkit::LandGroupBytes(0, {});
    auto items = testkit::ItemGroupBytes(0, {});
    // 512 is the first item group and so no land group; 511 is the last land group and 1024 is one
    // past the last item group. The largest 32-bit number checks that the range test does not
    // wrap.
    EXPECT_FALSE(WriteTiledataLandGroup(512, land));
    EXPECT_FALSE(WriteTiledataItemGroup(511, items));
    EXPECT_FALSE(WriteTiledataItemGroup(1024, items));
    EXPECT_FALSE(WriteTiledataItemGroup(0xFFFFFFFF, items));
    // Group 600 is valid, so only the missing last byte can cause the refusal.
    items.pop_back();
    EXPECT_FALSE(WriteTiledataItemGroup(600, items));
    EXPECT_EQ(dir.ReadText("tiledata.mul"), std::string(file.begin(), file.end()));
    ExpectItem(0, testkit::DistinctItem(0));
    ExpectLand(16383, testkit::DistinctLand(16383));

    std::filesystem::remove(dir.Path() / "tiledata.mul");
    EXPECT_FALSE(WriteTiledataItemGroup(512, testkit::ItemGroupBytes(0, {})));
    ExpectItem(0, testkit::DistinctItem(0));  // the tables follow only a written file
}

}  // namespace
