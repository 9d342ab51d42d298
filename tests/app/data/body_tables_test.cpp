/*
 * Checks three tables kept per body number: one gives numbers for the alternate animation sets,
 * one replaces the animation and gump of a worn item, one holds a type and flags. Each test writes
 * a small text file into a temporary data directory, runs the loader and then asks the lookup
 * functions. A line that does not parse, or whose body lies outside the table, is dropped while
 * the load still succeeds. The tables are global, so what one test loads would reach the next
 * without the fixture's clean-up.
 */
#include "app/data/body_tables.h"

#include <gtest/gtest.h>

#include "testkit/data_dir.h"
#include "testkit/text_table_writer.h"

namespace {

// The three tables read from one data directory, emptied again afterwards.
class BodyTables : public ::testing::Test {
protected:
    // The tests begin by asserting or assuming empty tables, for example that body 12 is a
    // creature before any load, so entries must not survive a test.
    void TearDown() override {
        ResetBodyConv();
        ClearEquipConv();
        GetBodyInfoTable().Clear();
    }
    testkit::FileManagerDataDir dir;
};

TEST_F(BodyTables, BodyConversionTakesCompleteLinesInsideTheTable) {
    // No file has been written yet, and a missing file is reported as false.
    EXPECT_FALSE(LoadBodyConv());
    dir.WriteText("bodyconv.def",
                  "# body anim2 anim3 anim4 anim5\n" +
                      testkit::BodyConvText({{10, 1, -1, -1, -1}, {10, -1, 5, -1, -1}}) +
                      "20 1 2 3\n"  // four numbers: skipped
                      "30 -1 -1 7 -1 # note\n"
                      "16384 1 1 1 1\n"  // past the table
                      "-2 1 1 1 1\n"
                      "16383 4 4 4 4\n");
    ASSERT_TRUE(LoadBodyConv());
    // The second argument counts the four numbers after the body from 0. For body 10 the second
    // line gives -1 at index 0 and 5 at index 1; the 1 of the first line is gone, so lines replace
    // each other whole and are not merged.
    EXPECT_EQ(GetBodyConv(10, 0), -1);  // the later line for body 10 replaced the first
    EXPECT_EQ(GetBodyConv(10, 1), 5);
    EXPECT_EQ(GetBodyConv(20, 0), -1);
    EXPECT_EQ(GetBodyConv(30, 2), 7);
    // 16383 is the last body the table holds. One more, or a column index of 4, has to give -1
    // instead of reading outside the array.
    EXPECT_EQ(GetBodyConv(16383, 3), 4);
    EXPECT_EQ(GetBodyConv(16384, 0), -1);
    EXPECT_EQ(GetBodyConv(10, 4), -1);
}

TEST_F(BodyTables, EquipmentConversionOfAnimationsAndGumps) {
    dir.WriteText("EquipConv.DEF", testkit::EquipConvText({
                                       {400, 100, 110, 0, 0x3E8},
                                       {400, 101, 111, -1, 0},
                                       {400, 102, 112, 60000, 0},
                                       {401, 100, 120, 0, 0},
                                   }) + "401 100 130 0 zz\n");  // no hue: skipped
    ASSERT_TRUE(LoadEquipConv());
    struct Case {
        int32_t body, item, animation, gump;
    } cases[] = {
        {400, 100, 110, 50100},  // gump 0: the item's own + 50000
        {400, 101, 111, 50111},  // gump -1: the new animation + 50000
        {400, 102, 112, 60000}, {401, 100, 120, 50100}, {402, 100, 100, 50100},  // no entry
    };
    for (const Case& c : cases) {
        // Without a row for the body and item, the item keeps its own number: body 402 with item
        // 100 stays 100. Had the refused line for body 401 been taken, its animation would be 130
        // here, not 120.
        EXPECT_EQ(ConvertEquipAnim(c.body, c.item), c.animation) << c.body << " " << c.item;
        EXPECT_EQ(ConvertEquipGump(c.body, c.item), c.gump) << c.body << " " << c.item;
    }
    dir.WriteText("EquipConv.DEF", "");
    ASSERT_TRUE(LoadEquipConv());  // a reload starts from an empty map
    EXPECT_EQ(ConvertEquipAnim(400, 100), 100);
}

TEST_F(BodyTables, MobileTypesByTheFirstLetterOfTheWord) {
    CMobTypeTable& table = GetBodyInfoTable();
    EXPECT_TRUE(table.IsCreature(12));  // empty table: every body up to 399
    EXPECT_FALSE(table.IsCreature(400));
    EXPECT_EQ(table.GetType(400), kMobEquipment);
    // GetType answers kMobEquipment for a body without an entry too, so the type alone cannot show
    // that a body is equipment. Body 501, which has a real row, and body 505, whose line is
    // skipped, share the type and differ only here.
    EXPECT_FALSE(table.IsHumanOrEquipment(400));

    // The last line is over 6000 characters long, so a reader that cuts lines at a small fixed
    // size would lose body 506.
    dir.WriteText("mobtypes.txt", testkit::MobTypesText({{0, "HUMAN", 0},
                                                         {2048, "HUMAN", 0},
                                                         {400, "human", 0},
                                                         {500, "Sea_monster", 0x2000},
                                                         {501, "EQUIPMENT", 0},
                                                         {502, "ANIMAL", 0x1003},
                                                         {503, "xylophone", 0},
                                                         {504, "MONSTER", 0x4}}) +
                                      "505 HUMAN\n"  // no flags: skipped
                                      "504 monster 0x401 # the later line wins\n" +
                                      std::string(3000, ' ') + "506 " + std::string(3000, 'M') +
                                      " 1\n");
    ASSERT_TRUE(table.Load());
    struct Case {
        uint32_t body;
        int32_t type;
        bool human, animal, humanOrEquipment, creature;
    } cases[] = {
        {0, kMobEquipment, false, false, false, true},
        {2048, kMobEquipment, false, false, false, true},  // treated as body 0
        {400, kMobHuman, true, false, true, false},
        {500, kMobSeaMonster, false, false, false, true},
        {501, kMobEquipment, false, false, true, false},
        {502, kMobAnimal, false, true, true, true},
        {503, kMobEquipment, false, false, false, false},
        {504, kMobMonster, false, false, false, true},
        {505, kMobEquipment, false, false, false, false},
        {506, kMobMonster, false, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.GetType(c.body), c.type) << c.body;
        EXPECT_EQ(table.IsHuman(c.body), c.human) << c.body;
        EXPECT_EQ(table.IsAnimal(c.body), c.animal) << c.body;
        EXPECT_EQ(table.IsHumanOrEquipment(c.body), c.humanOrEquipment) << c.body;
        EXPECT_EQ(table.IsCreature(c.body), c.creature) << c.body;
    }
    // The flags of body 504 are 0x401, which is 0x400 plus 0x01. The 0x4 of its earlier line must
    // be gone, since the later line replaces the flags and does not add to them.
    EXPECT_TRUE(table.HasFlag01(504));
    EXPECT_TRUE(table.HasFlag400(504));
    EXPECT_FALSE(table.HasFlag04(504));
    EXPECT_TRUE(table.HasFlag02(502));
    EXPECT_FALSE(table.HasFlag01(503));
}

}  // namespace
