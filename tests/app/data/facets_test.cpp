/*
 * Facet look-ups are checked here in three layers: the fixed table of names, sizes and file
 * numbers, the global current facet with its login flags, and the difference lists that replace
 * single map and statics blocks. For the last, lists and block files are written first, limits are
 * set per facet, and LoadFacetDiffIndexes then builds the index. The position of a block in its
 * list is also the position of its replacement in the difference file. The indexes are
 * process-wide, so the fixture clears them after each of its tests.
 */
#include "app/data/facets.h"

#include <gtest/gtest.h>

#include <array>

#include "net/login/login_flow.h"
#include "testkit/map_writer.h"
#include "tests/app/data/data_dir_fixture.h"
#include "world/terrain/terrain_view.h"

namespace {

// Facets 0 and 1 share their base files and wrap at 5120 of 7168 columns; in the other rows the
// wrap width equals the width. The wrap height is held against the plain height, and the ids 5, -1
// and 255 give zero sizes and -1 for the files.
TEST(Facets, TableRowsAndTheUnknownRow) {
    struct Case {
        int32_t facet;
        const char* name;
        int32_t width, height, wrapWidth, map, staidx, statics, mapDiff, staDiff, staDiffIndex;
    } cases[] = {
        {0, "Ostwyn", 7168, 4096, 5120, 0, 1, 2, 27, 18, 17},
        {1, "Lirasel", 7168, 4096, 5120, 0, 1, 2, 28, 20, 19},
        {2, "Cadrevon", 2304, 1600, 2304, 32, 33, 34, 29, 22, 21},
        {3, "Thessar", 2560, 2048, 2560, 39, 40, 41, 30, 24, 23},
        {4, "Essvane Islands", 1448, 1448, 1448, 44, 45, 46, 31, 26, 25},
        {5, "Unknown", 0, 0, 0, -1, -1, -1, -1, -1, -1},
        {-1, "Unknown", 0, 0, 0, -1, -1, -1, -1, -1, -1},
        {255, "Unknown", 0, 0, 0, -1, -1, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(GetFacetName(c.facet), c.name);
        EXPECT_EQ(GetFacetWidth(c.facet), c.width) << c.facet;
        EXPECT_EQ(GetFacetHeight(c.facet), c.height) << c.facet;
        EXPECT_EQ(GetFacetWrapWidth(c.facet), c.wrapWidth) << c.facet;
        EXPECT_EQ(GetFacetWrapHeight(c.facet), c.height) << c.facet;
        EXPECT_EQ(GetFacetMapFile(c.facet), c.map) << c.facet;
        EXPECT_EQ(GetFacetStaidxFile(c.facet), c.staidx) << c.facet;
        EXPECT_EQ(GetFacetStaticsFile(c.facet), c.statics) << c.facet;
        EXPECT_EQ(GetFacetMapDiffFile(c.facet), c.mapDiff) << c.facet;
        EXPECT_EQ(GetFacetStaDiffFile(c.facet), c.staDiff) << c.facet;
        EXPECT_EQ(GetFacetStaDiffIndexFile(c.facet), c.staDiffIndex) << c.facet;
        EXPECT_EQ(IsValidFacet(c.facet), c.facet >= 0 && c.facet <= 4);
    }
}

TEST(Facets, NamesAreFoundInsideTextsCaseSensitively) {
    EXPECT_EQ(FindFacetByName("Essvane Islands"), 4);
    EXPECT_EQ(FindFacetByName("Welcome to Lirasel!"), 1);
    EXPECT_EQ(FindFacetByName("lirasel"), kUnknownFacet);
    EXPECT_EQ(FindFacetByName(""), kUnknownFacet);
}

// The bit of value 4 in the login flags decides: 0x3FB is 0x3FF without it, so facet 4 still
// answers 0, while flags of 4 turn even the unknown facet 200 to 1.
TEST(Facets, CriminalWarningFlagFollowsTheFacetUnlessTheLoginFlagSaysAlways) {
    struct Case {
        uint8_t facet;
        uint32_t loginFlags;
        uint8_t expected;
    } cases[] = {{0, 0, 1}, {1, 0, 0}, {1, 4, 1}, {4, 0x3FB, 0}, {200, 0, 0}, {200, 4, 1}};
    for (const Case& c : cases) {
        CurrentFacet = c.facet;
        SetLoginFlags(c.loginFlags);
        EXPECT_EQ(GetCurrentFacetFlag(), c.expected) << int(c.facet) << " " << c.loginFlags;
    }
    CurrentFacet = 0;
    SetLoginFlags(0);
}

class FacetDiffs : public DataDirTest {
protected:
    void TearDown() override {
        ClearFacetDiffIndexes();
        DataDirTest::TearDown();
    }
    void WriteList(const std::string& name, std::vector<uint32_t> blocks) {
        Write(name, testkit::DiffListBytes(blocks));
    }
};

TEST_F(FacetDiffs, LimitsTakeTheFrontOfEachListAndLaterDuplicatesWin) {
    WriteList("stadifl0.mul", {10, 11, 12, 13, 14});
    WriteList("mapdifl0.mul", {20, 21});
    WriteList("MAPDIFL2.mul", {7, 100, 8, 9, 100, 5});
    // The second argument limits the map list and the third the statics list: facet 0 gets no map
    // entries and the first three statics entries, blocks 10 to 12.
    SetFacetDiffLimits(0, 0, 3);
    SetFacetDiffLimits(2, 6, 0);
    SetFacetDiffLimits(9, 6, 6);  // no such facet
    LoadFacetDiffIndexes();

    EXPECT_EQ(FindStaticsDiffIndex(10, 0), 0);
    EXPECT_EQ(FindStaticsDiffIndex(12, 0), 2);
    EXPECT_EQ(FindStaticsDiffIndex(13, 0), -1);  // past the limit
    EXPECT_EQ(FindMapDiffIndex(20, 0), -1);      // map limit 0
    // Block 100 stands at positions 1 and 4 of the list, and the later one answers.
    EXPECT_EQ(FindMapDiffIndex(100, 2), 4);
    EXPECT_EQ(FindMapDiffIndex(5, 2), 5);
    EXPECT_EQ(FindMapDiffIndex(100, 1), -1);  // lists belong to their facet
    EXPECT_EQ(FindMapDiffIndex(100, 7), -1);
    EXPECT_EQ(FindStaticsDiffIndex(10, -3), -1);
}

TEST_F(FacetDiffs, ReloadNeverAnswersFromTheOldLists) {
    WriteList("mapdifl1.mul", {42});
    SetFacetDiffLimits(1, 10, 10);
    LoadFacetDiffIndexes();
    EXPECT_EQ(FindMapDiffIndex(42, 1), 0);
    WriteList("mapdifl1.mul", {1, 2});
    // Loading again must drop block 42 as well as add 1 and 2, or a look-up would point at a
    // replacement that is no longer listed.
    LoadFacetDiffIndexes();
    EXPECT_EQ(FindMapDiffIndex(42, 1), -1);
    EXPECT_EQ(FindMapDiffIndex(2, 1), 1);
}

TEST_F(FacetDiffs, BlocksComeFromTheDifferenceFilesWhenListed) {
    // A map of four blocks whose cell 0 holds the block number, and one difference block.
    std::vector<uint8_t> map;
    for (uint16_t b = 0; b < 4; ++b) {
        std::array<testkit::LandCell, 64> cells{};
        cells[0].tile = b;
        auto bytes = testkit::MapBlockBytes(0, cells);
        map.insert(map.end(), bytes.begin(), bytes.end());
    }
    Write("map0.mul", map);
    std::array<testkit::LandCell, 64> changed{};
    changed[0].tile = 900;
    Write("mapdif0.mul", testkit::MapBlockBytes(0, changed));
    WriteList("mapdifl0.mul", {2});
    WritePair("staidx0.mul", "statics0.mul",
              testkit::StaticsWriter().Add(1, {0x100, 1, 2, 3, 0}).Build(4));
    WritePair("stadifi0.mul", "stadif0.mul",
              testkit::StaticsWriter().Add(0, {0x200, 4, 5, 6, 0}).Build(1));
    WriteList("stadifl0.mul", {3});
    SetFacetDiffLimits(0, 1, 1);
    OpenDataFiles();
    LoadFacetDiffIndexes();

    // Cell 0 tells which file a block came from: block 1 reads 1 from the base map, block 2 is
    // listed at position 0 of mapdifl0 and reads 900, and block 4 lies past the four written
    // blocks.
    auto tile = [](uint32_t block) {
        const uint8_t* p = GetFacetMapBlock(0, block);
        return p ? DecodeMapCell(p, 0).tileId : -1;
    };
    EXPECT_EQ(tile(1), 1);
    EXPECT_EQ(tile(2), 900);
    EXPECT_EQ(tile(4), -1);
    EXPECT_EQ(GetFacetMapBlock(7, 0), nullptr);

    uint32_t length = 0;
    const uint8_t* base = GetFacetStaticsBlock(0, 1, &length);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(DecodeStaticRecord(base).graphic, 0x100);
    const uint8_t* diff = GetFacetStaticsBlock(0, 3, &length);
    ASSERT_NE(diff, nullptr);
    EXPECT_EQ(length, kStaticRecordSize);
    EXPECT_EQ(DecodeStaticRecord(diff).graphic, 0x200);
    EXPECT_EQ(GetFacetStaticsBlock(0, 2, &length), nullptr);
    EXPECT_EQ(GetFacetStaticsBlock(-1, 0, &length), nullptr);
    // The look-up of block 3 left one record's size in length, so a 0 here shows that a miss
    // clears it.
    EXPECT_EQ(length, 0u);
}

}  // namespace
