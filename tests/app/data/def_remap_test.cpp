/*
 * Checks remap files whose lines hold an id, a list of alternatives in braces and a hue: how a
 * line is parsed, how a seed picks an alternative, and when the art, sound and body tables leave a
 * line out. Those last rules depend on other loaded data, so the order is fixed: OpenDataFiles,
 * then the tile data or the body conversion, then the load of the remap set. That load also
 * changes item flags in memory. All of these are globals that the fixture releases.
 */
#include "app/data/def_remap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "app/data/body_tables.h"
#include "app/shell/startup.h"
#include "testkit/art_writer.h"
#include "testkit/byte_writer.h"
#include "testkit/text_table_writer.h"
#include "testkit/tiledata_writer.h"
#include "tests/app/data/data_dir_fixture.h"
#include "world/objects/tile_data.h"

namespace {

TEST(DefLines, AcceptedAndRefusedForms) {
    // Fields after the flag have defaults, so a refused line needs only its text. Words between
    // the id and the opening brace are ignored, but the brace itself is required. Blanks or commas
    // separate the list, and the hue may touch the closing brace. Ids end at 65535, so 70000 is
    // refused both as id and in the list.
    struct Case {
        const char* line;
        bool accepted;
        uint16_t id = 0;
        std::vector<uint16_t> list = {};
        int32_t hue = 0;
    } cases[] = {
        {"5 {7,8,9} 33 # comment", true, 5, {7, 8, 9}, 33},
        {"5 {7,8,9} 33 x", false},
        {"1200 {1201, 1202} 0", true, 1200, {1201, 1202}, 0},
        {"  300 { 1 , 2 }\t-5  ", true, 300, {1, 2}, -5},
        {"7 {-3, 4} 0", true, 7, {3, 4}, 0},  // a minus sign in the list is skipped
        {"8 {} 0", true, 8, {}, 0},
        {"10 anything {1} 2", true, 10, {1}, 2},
        {"11 {1 2}0", true, 11, {1, 2}, 0},
        {"40000 {50000} 1", true, 40000, {50000}, 1},  // ids are unsigned
        {"70000 {1} 0", false},
        {"12 {70000} 0", false},
        {"", false},
        {"   # a comment", false},
        {"9 1 2 3", false},
        {"9 {1, 2 0", false},
        {"9 {1,2}", false},
        {"9 {1,2} #", false},
        {"x 9 {1} 0", false},
    };
    for (const Case& c : cases) {
        uint16_t id = 0;
        CDefRemapEntry entry;
        ASSERT_EQ(ParseDefLine(c.line, id, entry), c.accepted) << c.line;
        // The id and entry are not checked after a refusal, so nothing is promised about what they
        // hold then.
        if (!c.accepted)
            continue;
        EXPECT_EQ(id, c.id) << c.line;
        EXPECT_EQ(entry.alternatives, c.list) << c.line;
        EXPECT_EQ(entry.hue, c.hue) << c.line;
    }
}

TEST(DefRemapTable, FirstLineWinsAndLookupsRepeatPerSeed) {
    testkit::TempDir dir;
    auto path = dir.WriteText(
        "gump.def",
        "# gumps\n" +
            testkit::DefFileText(
                {{300, {1, 2, 3, 4, 5}, 7}, {300, {9}, 8}, {301, {}, 0}, {302, {44}, -1}}) +
            "303 {1} 0 junk\n");
    CDefRemapTable table;
    table.Load(path);
    // The second line for 300 counts as accepted although the first keeps its place: 300, 300, 301
    // and 302 make 4. The line for 303 has text after the hue and is not counted.
    EXPECT_EQ(table.AcceptedLines(), 4);
    ASSERT_NE(table.FindEntry(300), nullptr);
    EXPECT_EQ(table.FindEntry(300)->hue, 7);
    EXPECT_FALSE(table.Contains(303));

    std::set<uint32_t> seen;
    // The same seed must pick the same alternative each time, so that a picture does not change
    // between look-ups, and 200 seeds have to reach all five alternatives.
    for (uint32_t seed = 0; seed < 200; ++seed) {
        uint32_t first = table.Lookup(300, seed);
        EXPECT_EQ(table.Lookup(300, seed), first);
        seen.insert(first);
    }
    EXPECT_EQ(seen, (std::set<uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(table.Lookup(301, 5), 301u);  // an empty list keeps the id
    EXPECT_EQ(table.Lookup(302, 5), 44u);
    EXPECT_EQ(table.Lookup(999, 5), 999u);
    // Cut to 16 bits this id would become 300 and find that entry, so larger ids must be returned
    // unchanged before any narrowing.
    EXPECT_EQ(table.Lookup(0x10000 + 300, 5), 0x10000u + 300);

    // The program's own random numbers do not depend on look-ups.
    std::srand(77);
    int expected = std::rand();
    std::srand(77);
    table.Lookup(300, 1000);
    EXPECT_EQ(std::rand(), expected);

    // A load replaces the earlier contents even when the file is missing, so the four lines are
    // gone.
    table.Load(dir.Path() / "missing.def");
    EXPECT_EQ(table.AcceptedLines(), 0);
}

class DefRemapRules : public DataDirTest {
protected:
    // This override hides the one in DataDirTest, so it has to call it; the tables built from the
    // data files are released before the files close.
    void TearDown() override {
        GetDefRemapSet().Destroy();
        ResetBodyConv();
        FreeTiledata();
        DataDirTest::TearDown();
    }
};

TEST_F(DefRemapRules, ArtIsReplacedOnlyWhereItIsMissing) {
    // Items are stored from art id 0x4000 on. Items 10 and 20 get art, while 11, 12, 13 and the
    // replacement 21 have none.
    testkit::IndexedFileWriter art;
    art.Add(0x4000 + 10, testkit::WriteStaticArt(
                             testkit::StaticArtFromPixels(1, 1, std::vector<uint16_t>{0x7FFF})));
    art.Add(0x4000 + 20, testkit::WriteStaticArt(
                             testkit::StaticArtFromPixels(1, 1, std::vector<uint16_t>{0x1F})));
    WritePair("artidx.mul", "art.mul", art.Build());
    // Items 11 and 12 keep flag 0x40000 only if their replacement has it: 20 has, 21 not.
    Write("tiledata.mul", testkit::TiledataWriter()
                              .Item(11, {.flags = 0x40000 | 1, .name = "item"})
                              .Item(12, {.flags = 0x40000 | 2, .name = "item"})
                              .Item(13, {.flags = 0x40000, .name = "item"})
                              .Item(20, {.flags = 0x40000, .name = "item"})
                              .Build());
    WriteText("ART.def", testkit::DefFileText({{0x4000 + 10, {0x4000 + 20}, 0},
                                               {0x4000 + 11, {0x4000 + 20}, 0},
                                               {0x4000 + 12, {0x4000 + 21}, 0}}));
    OpenDataFiles();
    // The remap load edits the item flags in memory, so the tile data must be there first; read
    // afterwards, it would bring back the flags of the file.
    LoadTiledata();
    GetDefRemapSet().Load();
    const CArtDefRemapTable& table = GetDefRemapSet().art;
    EXPECT_FALSE(table.Contains(0x4000 + 10));  // its art exists
    EXPECT_EQ(table.Lookup(0x4000 + 11, 0), 0x4000u + 20);
    EXPECT_EQ(GetItemTileFlags(11), 0x40000u | 1);
    // Item 12 had 0x40000 | 2 and its replacement 21 lacks 0x40000, so that bit is cleared and 2
    // is left.
    EXPECT_EQ(GetItemTileFlags(12), 2u);
    EXPECT_EQ(GetItemTileFlags(13), 0x40000u);  // no replacement: kept
}

// The start-up's own steps: the tile data is read with the data files, before the art remap's
// flag pass runs over it.
TEST_F(DefRemapRules, StartUpReadsTheTileDataBeforeTheArtRemapPass) {
    Write("tiledata.mul", testkit::TiledataWriter()
                              .Item(11, {.flags = 0x40000 | 1, .name = "item"})
                              .Item(12, {.flags = 0x40000 | 2, .name = "item"})
                              .Item(20, {.flags = 0x40000, .name = "item"})
                              .Build());
    WriteText("art.def", testkit::DefFileText(
                             {{0x4000 + 11, {0x4000 + 20}, 0}, {0x4000 + 12, {0x4000 + 21}, 0}}));
    // The test calls neither LoadTiledata nor the remap load, so both must come from these two
    // steps. They run in the order of the start-up list, which makes a wrong order there show up
    // in the flags.
    for (const StartupStep& step : GetStartupSteps()) {
        if (step.name == std::string_view("OpenDataFiles") ||
            step.name == std::string_view("LoadBodyConv"))
            step.run();
    }
    EXPECT_EQ(GetItemTileFlags(11), 0x40000u | 1);
    EXPECT_EQ(GetItemTileFlags(12), 2u);
    EXPECT_EQ(GetItemTileFlags(20), 0x40000u);
}

TEST_F(DefRemapRules, SoundsAreReplacedWhenNothingButTheHeaderIsThere) {
    // The line falls between 40 and 41 bytes. Reserve(5) makes the index cover ids 0 to 4, so id 4
    // has an entry without a record and id 6 has no entry at all.
    testkit::IndexedFileWriter sounds;
    sounds.Add(1, std::vector<uint8_t>(40, 1))
        .Add(2, std::vector<uint8_t>(41, 2))
        .SetEntry(3, -1, 500)
        .Reserve(5);
    WritePair("soundidx.mul", "sound.mul", sounds.Build());
    WriteText("sound.def", testkit::DefFileText(
                               {{1, {9}, 0}, {2, {9}, 0}, {3, {9}, 0}, {4, {9}, 0}, {6, {9}, 0}}));
    OpenDataFiles();
    GetDefRemapSet().Load();
    const CSoundDefRemapTable& table = GetDefRemapSet().sound;
    EXPECT_TRUE(table.Contains(1));   // 40 bytes: the header alone
    EXPECT_FALSE(table.Contains(2));  // 41 bytes: a real sound
    EXPECT_TRUE(table.Contains(3));   // offset -1
    EXPECT_TRUE(table.Contains(4));   // empty entry
    EXPECT_TRUE(table.Contains(6));   // past the index
}

TEST_F(DefRemapRules, BodiesSentToAnAlternateSetAreNeverOverridden) {
    // Each body uses a different column, for anim2 to anim5 in turn, and body 104 has no
    // conversion at all. Only the anim2 pair is written below.
    WriteText("bodyconv.def", testkit::BodyConvText({{100, 5, -1, -1, -1},
                                                     {101, -1, 6, -1, -1},
                                                     {102, -1, -1, 7, -1},
                                                     {103, -1, -1, -1, 8}}));
    WriteText("body.def",
              testkit::DefFileText(
                  {{100, {1}, 0}, {101, {1}, 0}, {102, {1}, 0}, {103, {1}, 0}, {104, {1}, 0}}));
    WritePair("anim2.idx", "anim2.mul",
              testkit::IndexedFileWriter().Add(0, std::vector<uint8_t>{1}).Build());
    OpenDataFiles();
    ASSERT_TRUE(LoadBodyConv());
    // The body rule asks the conversion table, so LoadBodyConv has to come first; otherwise no
    // body would count as converted.
    GetDefRemapSet().Load();
    const CBodyDefRemapTable& body = GetDefRemapSet().body;
    EXPECT_FALSE(body.Contains(100));  // anim2 files present
    EXPECT_TRUE(body.Contains(101));   // anim3 files absent: the remap applies
    // No anim4 or anim5 files exist here either, yet 102 and 103 stay out of the remap: for these
    // two columns the conversion alone decides.
    EXPECT_FALSE(body.Contains(102));
    EXPECT_FALSE(body.Contains(103));
    EXPECT_TRUE(body.Contains(104));
    EXPECT_EQ(body.Lookup(102, 0), 102u);
    EXPECT_EQ(body.Lookup(104, 0), 1u);
    // Lines from body.def go to the body table only; the corpse table is separate and stays empty
    // here.
    EXPECT_FALSE(GetDefRemapSet().corpse.Contains(104));

    GetDefRemapSet().Destroy();
    // Destroy empties the tables in place, so the reference taken earlier can still be used.
    EXPECT_FALSE(body.Contains(104));
}

}  // namespace
