// The frame choice for a body: default actions by type and state, server actions with their
// remaps, conversions and caps, the group layouts (with the ranges that give no frame), the
// alternate animation sets, the death animation and the mount tables.
#include <gtest/gtest.h>

#include "../../app/data/data_dir_fixture.h"
#include "app/data/body_tables.h"
#include "app/data/def_remap.h"
#include "gfx/world/anim_frames.h"
#include "testkit/text_table_writer.h"
#include "testkit/tiledata_writer.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"

namespace {

class FrameChoice : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        OpenDataFiles();
        WriteText("mobtypes.txt", testkit::MobTypesText({{400, "HUMAN", 0},
                                                         {300, "MONSTER", 0},
                                                         {301, "MONSTER", 0x4},
                                                         {302, "MONSTER", 0x400},
                                                         {150, "MONSTER", 0x400},
                                                         {303, "MONSTER", 0x40},
                                                         {304, "MONSTER", 0},
                                                         {100, "SEA_MONSTER", 0},
                                                         {200, "ANIMAL", 0},
                                                         {201, "ANIMAL", 0x20}}));
        ASSERT_TRUE(GetBodyInfoTable().Load());
    }
    void TearDown() override {
        SetAnimationRandomSource(nullptr);
        GetDefRemapSet().Destroy();
        GetBodyInfoTable().Clear();
        ResetBodyConv();
        SetAnimFileSelector(0);
        DataDirTest::TearDown();
    }
};

struct StateCase {
    uint32_t body;
    uint8_t facing;
    bool standing, running, war;
    int32_t serverFrame, action, repeatIndex;
    int32_t expectAction, expectGroup, expectFrame;
};

TEST_F(FrameChoice, ActionGroupAndFrameByTypeStateAndServerAction) {
    const StateCase cases[] = {
        // Human: standing (facing 3 is stored direction 0), walking, running, war walking.
        {400, 3, true, false, false, -1, 0, 0, 4, 35020, 0},
        {400, 1, true, false, false, -1, 0, 0, 4, 35022, 0},  // facing 1: stored 2
        {400, 3, false, false, false, -1, 0, 0, 0, 35000, 3},
        {400, 3, false, true, false, -1, 0, 0, 2, 35010, 3},
        {400, 3, false, false, true, -1, 0, 0, 15, 35075, 3},
        // Monsters: low layout, the flag-0x4 stance cycles 6, flag 0x40 is the middle layout.
        {300, 3, true, false, false, -1, 0, 0, 1, 33005, 0},
        {300, 3, false, false, false, -1, 0, 0, 0, 33000, 3},
        {301, 3, true, false, false, -1, 0, 0, 8, 33150, 1},
        {303, 3, true, false, false, -1, 0, 0, 2, 28705, 0},
        // Flag 0x400: the high layout and action 0; below body 200 that leaves the index.
        {302, 3, true, false, false, -1, 0, 0, 0, 17850, 3},
        {150, 3, true, false, false, -1, 0, 0, 0, -1, 3},
        {100, 3, false, false, false, -1, 0, 0, 0, 11000, 3},
        {200, 3, true, false, false, -1, 0, 0, 2, 22010, 0},
        {200, 3, false, true, false, -1, 0, 0, 1, 22005, 3},
        // Server actions: above 34 shows action 0 at frame 0; 12 on a monster is 4; the repeat
        // pass adds to the action.
        {400, 3, true, false, false, 2, 40, 0, 40, 35000, 0},
        {300, 3, true, false, false, 2, 12, 0, 4, 33020, 2},
        {400, 3, true, false, false, 1, 2, 1, 3, 35015, 1},
        // Bodies past the type table give no frame.
        {2048, 3, true, false, false, -1, 0, 0, 0, -1, 0},
    };
    for (const StateCase& c : cases) {
        CMobile m(0x100, c.body, 0);
        m.standing = c.standing;
        m.warMode = c.war;
        int32_t action = c.action, group = 0, frame = 0;
        LocateAnimationFrames(c.body, c.facing, 13, c.serverFrame, 0, action, c.repeatIndex,
                              c.running, group, frame, &m);
        EXPECT_EQ(action, c.expectAction) << c.body << " " << c.serverFrame;
        EXPECT_EQ(group, c.expectGroup) << c.body << " " << c.serverFrame;
        EXPECT_EQ(frame, c.expectFrame) << c.body << " " << c.serverFrame;
    }
    int32_t action = 5, group = 9, frame = 9;
    EXPECT_EQ(LocateAnimationFrames(0, 0, 0, -1, 0, action, 0, false, group, frame, nullptr), 0);
    EXPECT_EQ(group, 0);
    EXPECT_EQ(frame, 0);
}

TEST_F(FrameChoice, AWarModeHumanHoldingATwoHandedWeaponUsesAction8) {
    testkit::ItemTileSpec weaponTile;
    weaponTile.animation = 621;
    Write("tiledata.mul", testkit::TiledataWriter().Item(0x1000, weaponTile).Build());
    LoadTiledata();
    CMobile m(0x100, 400, 0);
    m.standing = 1;
    m.warMode = 1;
    CItem weapon(0x40000001, 0x1000, 0);
    m.layers[1] = &weapon;
    int32_t action = 0, group = 0, frame = 0;
    LocateAnimationFrames(400, 3, 0, -1, 0, action, 0, false, group, frame, &m);
    EXPECT_EQ(action, 8);
    m.layers[1] = nullptr;
    LocateAnimationFrames(400, 3, 0, -1, 0, action, 0, false, group, frame, &m);
    EXPECT_EQ(action, 7);
    FreeTiledata();
}

TEST_F(FrameChoice, RemappedBodiesConvertActionsFromTheirOldType) {
    // A monster drawn as a human: table A turns action 2 into 21.
    GetDefRemapSet().body.Insert(304, {{400}, 0});
    CMobile m(0x100, 304, 0);
    int32_t action = 2, group = 0, frame = 0;
    LocateAnimationFrames(304, 3, 0, 0, 0, action, 0, false, group, frame, &m);
    EXPECT_EQ(action, 21);
    EXPECT_EQ(group, 35000 + 21 * 5);
    // Flag 0x20 picks 5 or 6 at random for action 5.
    for (uint32_t pick : {0u, 1u}) {
        SetAnimationRandomSource([pick] { return pick; });
        action = 5;
        LocateAnimationFrames(201, 3, 0, 0, 0, action, 0, false, group, frame, &m);
        EXPECT_EQ(action, pick ? 6 : 5);
        EXPECT_EQ(group, 201 * 110 + action * 5);
    }
}

TEST_F(FrameChoice, TheFirstPresentAlternateSetWins) {
    testkit::IndexedFileWriter one;
    const std::vector<uint8_t> record{1, 2, 3};
    one.Add(0, record);
    WritePair("anim3.idx", "anim3.mul", one.Build());
    WritePair("anim4.idx", "anim4.mul", one.Build());
    CloseDataFiles();
    OpenDataFiles();
    // Body 300 has indexes in sets 2 and 3 (anim3, anim4); set 1 (anim2) has none.
    WriteText("bodyconv.def", testkit::BodyConvText({{300, -1, 7, 9, -1}}));
    ASSERT_TRUE(LoadBodyConv());
    int32_t action = 0, group = 0, frame = 0;
    EXPECT_EQ(LocateAnimationFrames(300, 3, 0, -1, 0, action, 0, false, group, frame, nullptr), 7);
    EXPECT_EQ(GetAnimFileSelector(), 2);
    EXPECT_EQ(group, 7 * 110);
    // Without a conversion the main file and the body itself.
    EXPECT_EQ(LocateAnimationFrames(301, 3, 0, -1, 0, action, 0, false, group, frame, nullptr),
              301);
    EXPECT_EQ(GetAnimFileSelector(), 0);
}

TEST_F(FrameChoice, DeathAnimationsByTypeAndVariant) {
    struct Case {
        uint32_t body;
        uint8_t facing;
        int32_t group, frame;
    } cases[] = {
        {400, 3, 35000 + 21 * 5, 5},        {400, 0x83, 35000 + 22 * 5, 5},
        {300, 3, 33000 + 2 * 5, 3},         {300, 0x83, 33000 + 3 * 5, 3},
        {303, 0x80, 28695 + 12 * 5 + 3, 5}, {100, 3, 11000 + 8 * 5, 5},
        {200, 0x81, 22000 + 12 * 5 + 2, 5},
    };
    for (const Case& c : cases) {
        int32_t group = 0, frame = 0;
        LocateDeathAnimation(c.body, c.facing, group, frame);
        EXPECT_EQ(group, c.group) << c.body;
        EXPECT_EQ(frame, c.frame) << c.body;
    }
}

TEST(MountTables, BodiesHeightsAndMountActions) {
    EXPECT_EQ(GetMountBody(16030), 190u);
    bool listed = true;
    EXPECT_EQ(GetMountRow(16030, &listed).height, 4);  // the row of 16045
    EXPECT_FALSE(listed);
    EXPECT_EQ(GetMountRow(16023).height, -5);
    EXPECT_EQ(GetMountBody(1234), 200u);
    EXPECT_TRUE(IsMountableBody(190));
    EXPECT_TRUE(IsMountableBody(799));
    EXPECT_FALSE(IsMountableBody(189));
    EXPECT_EQ(MountAction(132, 14), 13);
    EXPECT_EQ(MountAction(132, 5), 5);
    EXPECT_EQ(RemappedMountGraphic(213), 16069u);
    EXPECT_EQ(RemappedMountGraphic(1), 16038u);
}

TEST(WalkKeys, FiveSlotsTakenInOrder) {
    CPlayerMobile p;
    p.AddWalkKey(7);
    p.AddWalkKey(9);
    EXPECT_EQ(p.TakeWalkKey(), 7u);
    EXPECT_EQ(p.TakeWalkKey(), 9u);
    EXPECT_EQ(p.TakeWalkKey(), 0u);
    for (uint32_t k = 1; k <= 6; ++k)
        p.AddWalkKey(k);  // the sixth finds no slot
    p.SetWalkKey(42, 5);  // out of range: nothing
    p.SetWalkKey(40, 0);
    EXPECT_EQ(p.TakeWalkKey(), 40u);
    for (uint32_t k = 2; k <= 5; ++k)
        EXPECT_EQ(p.TakeWalkKey(), k);
    EXPECT_EQ(p.TakeWalkKey(), 0u);
}

}  // namespace
