// The placement preview: sets from multi data and object lists, ghosts made at the cursor at the
// cell's standing height, following the cursor, and the answers of End.
#include "world/houses/multi_placement.h"

#include <gtest/gtest.h>

#include "app/data/data_files.h"
#include "gump/core/cursor.h"
#include "testkit/multi_writer.h"
#include "testkit/world_fixture.h"
#include "world/objects/item.h"
#include "world/objects/placement_preview.h"

namespace {

constexpr uint32_t kShed = 3;

class Placement : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::WriteRequiredDataFiles(world.dir);
        testkit::MultiWriter()
            .Add(kShed, {{testkit::kTileApple, 0, 0, 0, 1},
                         {testkit::kTileBox, 1, 0, 2, 0},  // flags 0: still previewed
                         {testkit::kTileLamp, 0, -1, 5, 1}})
            .Reserve(5)
            .WriteTo(world.dir);
        OpenDataFiles();
        CreateMultiPlacement();
    }
    void TearDown() override {
        DestroyMultiPlacement();
        CloseDataFiles();
    }

    struct Ghost {
        int32_t graphic, x, y, z, hue, value;
        bool operator==(const Ghost&) const = default;
    };
    static std::vector<Ghost> Ghosts() {
        std::vector<Ghost> out;
        for (const CPlacementPreviewStatic* g = GetPlacementPreviewList(); g; g = g->previewNext) {
            // The list runs from the newest ghost to the oldest, so inserting at the front gives
            // back the order of the set's components.
            out.insert(out.begin(), {g->graphic, g->x, g->y, g->z, g->drawHue, g->value});
        }
        return out;
    }

    testkit::WorldFixture world;
};

TEST_F(Placement, AMultiSetFollowsTheCursorAtTheCellsStandingHeight) {
    CMultiPlacement& p = *GetMultiPlacement();
    // Unlike a house built from multi data, the preview makes a component of every record here,
    // including the first one and the one with flags 0.
    ASSERT_TRUE(p.LoadMulti(kShed, 0, 0, 0));
    EXPECT_EQ(p.set->source, "multi");
    EXPECT_EQ(p.set->components.size(), 3u);
    EXPECT_EQ(p.state, 1);
    // No cell has been used yet; placing fills in the real one.
    EXPECT_EQ(p.lastX, -1);
    // A tree at the cursor cell: the whole ghost stands on its top (20), not on its own cells.
    world.Item(0x40000050, testkit::kTileTree, 1003, 1003);
    p.zOffset = 1;
    // The base is the standing height 20 plus the offset 1, so 21, and each dz is added to it: 21
    // + 2 = 23 for the box and 21 + 5 = 26 for the lamp.
    p.PlaceAtCursor(1003, 1003);
    EXPECT_EQ(Ghosts(), (std::vector<Ghost>{{testkit::kTileApple, 1003, 1003, 21, 0, 1},
                                            {testkit::kTileBox, 1004, 1003, 23, 0, 1},
                                            {testkit::kTileLamp, 1003, 1002, 26, 0, 1}}));
    EXPECT_EQ(p.baseZ, 21);

    // The next redraw clears and places again at the new cell, in the new hue.
    p.Clear();
    EXPECT_TRUE(Ghosts().empty());
    // The hue shows on ghosts made from now on. Clear kept the set and the offset, so on bare
    // ground at height 0 the base becomes 0 + 1 = 1.
    p.SetHue(33);
    p.PlaceAtCursor(1010, 1011);
    EXPECT_EQ(Ghosts(), (std::vector<Ghost>{{testkit::kTileApple, 1010, 1011, 1, 33, 1},
                                            {testkit::kTileBox, 1011, 1011, 3, 33, 1},
                                            {testkit::kTileLamp, 1010, 1010, 6, 33, 1}}));
    EXPECT_EQ(p.lastX, 1010);
    EXPECT_EQ(p.lastY, 1011);
}

TEST_F(Placement, AMissingMultiKeepsThePreviousSet) {
    CMultiPlacement& p = *GetMultiPlacement();
    // Only the low 16 bits of x and y count: 0x10064 is 100 and 0x200C8 is 200. The z is read as
    // signed, so 0xFFFF is -1. Around the centre (100, 200) the second object gets the offsets 1
    // and 2.
    const ObjListRecord objects[] = {{testkit::kTileBottle, 0x21, 0x10064, 0x200C8, 5},
                                     {testkit::kTileLoaf, 0x8044, 101, 202, 0xFFFF}};
    p.LoadObjList(objects, 100, 200, 0);
    // Id 4 is within the reserved entries but has no records, and the load fails without touching
    // the set in use.
    EXPECT_FALSE(p.LoadMulti(4, 0, 0, 0));
    ASSERT_TRUE(p.HasPreview());
    EXPECT_EQ(p.set->source, "objlist");
    ASSERT_EQ(p.set->components.size(), 2u);
    const PlacementComponent& first = p.set->components[0];
    EXPECT_EQ((std::array<int32_t, 5>{first.dx, first.dy, first.dz, first.graphic, first.hue}),
              (std::array<int32_t, 5>{0, 0, 5, testkit::kTileBottle, 0x21}));
    const PlacementComponent& second = p.set->components[1];
    EXPECT_EQ((std::array<int32_t, 4>{second.dx, second.dy, second.dz, second.hue}),
              (std::array<int32_t, 4>{1, 2, -1, 0x8044}));
}

TEST_F(Placement, EndAnswersByState) {
    CMultiPlacement& p = *GetMultiPlacement();
    EXPECT_FALSE(p.End()) << "no set";
    ASSERT_TRUE(p.LoadMulti(kShed, 0, 0, 0));
    p.state = 2;
    EXPECT_TRUE(p.End()) << "a set in another state swallows the click";
    EXPECT_TRUE(p.HasPreview());
    p.state = 1;
    p.zOffset = 4;
    EXPECT_FALSE(p.End()) << "an active placement ends and lets the click act";
    EXPECT_FALSE(p.HasPreview());
    // Ending resets the offset too, so the 4 does not raise the next set.
    EXPECT_EQ(p.zOffset, 0);
    EXPECT_EQ(p.state, 0);
}

TEST_F(Placement, EndingTheTargetCursorEndsAnActivePlacement) {
    CMultiPlacement& p = *GetMultiPlacement();
    ASSERT_TRUE(p.LoadMulti(kShed, 0, 0, 0));
    // Ghosts must exist before the cursor ends, or the last check would prove nothing. LoadMulti
    // has left the state at 1, the active one.
    p.PlaceAtCursor(1003, 1003);
    BeginTargeting();
    EndTargeting();
    EXPECT_FALSE(p.HasPreview());
    EXPECT_TRUE(Ghosts().empty());
}

}  // namespace
