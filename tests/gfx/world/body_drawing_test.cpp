// Items, piles, corpses and a dressed mobile on a horse drawn from synthetic art and frames
// into the back buffer and compared with small reference pictures; the highlight and grey hues;
// the pixel picks of bodies and piles; the bounds formulas and the item pixel operation table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../app/data/data_dir_fixture.h"
#include "app/data/body_tables.h"
#include "app/data/data_files.h"
#include "app/settings/config_values.h"
#include "gfx/draw/art.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/hues.h"
#include "gfx/world/anim_frames.h"
#include "gfx/world/item_drawing.h"
#include "gfx/world/sit_pose.h"
#include "testkit/anim_writer.h"
#include "testkit/art_writer.h"
#include "testkit/hues_writer.h"
#include "testkit/scoped_value.h"
#include "testkit/text_table_writer.h"
#include "testkit/tiledata_writer.h"
#include "world/movement/walking.h"
#include "world/objects/mobile.h"
#include "world/objects/placement_preview.h"
#include "world/objects/player_mobile.h"
#include "world/objects/seats.h"
#include "world/objects/tile_data.h"
#include "world_view_fixture.h"

namespace {

constexpr uint16_t kBg = 0x7FFF;
constexpr uint16_t kShadow = (kBg >> 1) & 0x3DEF;
constexpr uint16_t kHorse = 0x2100, kSkin = 0x6108, kRobe = 0x001F, kRed = 0x7C00;
constexpr uint16_t kBox = 0x0800;       // item art graphic, stackable
constexpr uint16_t kRobeItem = 0x0900;  // worn, animation 500
constexpr uint16_t kHorseItem = 16045;  // mount body 132, riding height 4
constexpr uint16_t kOddMount = 15872;   // outside the mount table: its own animation, height 0
constexpr uint16_t kFlesh = 6941;       // drawn as art 24871 under "CensorFlesh"

std::vector<uint8_t> Runs(std::initializer_list<std::vector<uint8_t>> runs) {
    std::vector<uint8_t> out;
    for (const auto& r : runs)
        out.insert(out.end(), r.begin(), r.end());
    auto e = testkit::FrameRunsEnd();
    out.insert(out.end(), e.begin(), e.end());
    return out;
}

std::vector<uint8_t> OneFrameGroup(uint16_t colour, int16_t cy, uint16_t w, uint16_t h,
                                   std::vector<uint8_t> runs) {
    testkit::AnimationGroupSpec g;
    g.palette[1] = colour;
    g.frames.push_back(testkit::FrameSpec{0, cy, w, h, std::move(runs)});
    return testkit::AnimationGroupBytes(g);
}

class BodyDrawing : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        InitBackBuffer();
        SetScreenSize(640, 480);
        ResizeBackBuffer();
        ResetDirtyRects();
        ResetWorldGrid();
        testkit::IndexedFileWriter anim;
        // The horse (body 132, monster-like animal: low layout) standing: action 1, facing 3.
        anim.Add(132 * 110 + 5,
                 OneFrameGroup(kHorse, 2, 6, 2,
                               Runs({testkit::FrameRun(-3, -2, {1, 1, 1, 1, 1, 1}),
                                     testkit::FrameRun(-3, -1, {1, 1, 1, 1, 1, 1})})));
        // The rider (400) mounted and standing: action 25; the robe (500) the same.
        anim.Add(35000 + 125, OneFrameGroup(kSkin, 4, 2, 2,
                                            Runs({testkit::FrameRun(0, -4, {1}),
                                                  testkit::FrameRun(-1, -3, {1, 1})})));
        anim.Add(35000 + 100 * 175 + 125,
                 OneFrameGroup(kRobe, 3, 1, 1, Runs({testkit::FrameRun(-1, -3, {1})})));
        // Seated facing south uses the standing group of column 1.
        anim.Add(35000 + 21, OneFrameGroup(kSkin, 2, 2, 2,
                                           Runs({testkit::FrameRun(0, -2, {1, 1}),
                                                 testkit::FrameRun(0, -1, {1, 1})})));
        // Standing on foot: action 4; lying as a corpse: action 21, frame 5.
        anim.Add(35000 + 20,
                 OneFrameGroup(kSkin, 1, 2, 1, Runs({testkit::FrameRun(0, -1, {1, 1})})));
        testkit::AnimationGroupSpec lying;
        lying.palette[1] = kSkin;
        lying.palette[2] = kRobe;
        for (int f = 0; f < 6; ++f)
            lying.frames.push_back(
                testkit::FrameSpec{0, -10, 3, 1, Runs({testkit::FrameRun(-1, 10, {1, 1, 1})})});
        anim.Add(35000 + 105, testkit::AnimationGroupBytes(lying));
        lying.palette[1] = kRobe;
        anim.Add(35000 + 100 * 175 + 105, testkit::AnimationGroupBytes(lying));
        WritePair("anim.idx", "anim.mul", anim.Build());

        testkit::IndexedFileWriter art;
        const uint16_t box[4] = {kRed, kRed, kRed, kRed};
        art.Add(0x4000 + kBox, testkit::WriteStaticArt(testkit::StaticArtFromPixels(2, 2, box)));
        art.Add(24871, testkit::WriteStaticArt(testkit::StaticArtFromPixels(2, 2, box)));
        art.Add(0x4000 + 3821 + 1,
                testkit::WriteStaticArt(testkit::StaticArtFromPixels(2, 2, box)));
        WritePair("artidx.mul", "art.mul", art.Build());
        OpenDataFiles();

        testkit::ItemTileSpec stack, robe, horse;
        stack.flags = 0x800;
        robe.animation = 500;
        horse.animation = 132;
        Write("tiledata.mul", testkit::TiledataWriter()
                                  .Item(kBox, stack)
                                  .Item(kRobeItem, robe)
                                  .Item(kHorseItem, horse)
                                  .Item(kOddMount, horse)
                                  .Build());
        LoadTiledata();
        WriteText("mobtypes.txt",
                  testkit::MobTypesText({{400, "HUMAN", 0}, {132, "ANIMAL", 0x20}}));
        ASSERT_TRUE(GetBodyInfoTable().Load());
        std::vector<testkit::HueRecord> hues(3000);
        hues[53] = testkit::RampHue(0x03E0);  // the highlight record
        ASSERT_TRUE(LoadHuesFrom(testkit::WriteHues(hues)));
        std::fill(GetBackBufferStart(), GetBackBufferEnd(), kBg);
        SetBlitTarget(GetBackBufferStart(), GetBackBufferWidth());
    }
    void TearDown() override {
        SetBlitTarget(nullptr, 0);
        ClearWorldGrid();
        ResetWorldGrid();
        GetBodyInfoTable().Clear();
        FreeTiledata();
        DestroyBackBuffer();
        InitBackBuffer();
        DataDirTest::TearDown();
    }
    // The picture around screen pixel (x0, y0): w x h characters by colour.
    std::vector<std::string> Picture(int x0, int y0, int w, int h) const {
        std::vector<std::string> rows;
        for (int y = y0; y < y0 + h; ++y) {
            std::string row;
            for (int x = x0; x < x0 + w; ++x) {
                const uint16_t p = GetBackBufferStart()[y * GetBackBufferWidth() + x];
                row += p == kBg       ? '.'
                       : p == kShadow ? 's'
                       : p == kHorse  ? 'h'
                       : p == kSkin   ? 'b'
                       : p == kRobe   ? 'r'
                       : p == kRed    ? 'x'
                                      : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    // Scrolls the view so that the foot point of tile (0, 0) at z 0 is screen pixel (20, 30).
    void ScrollToOrigin() { SetScroll((GetColumnBias()) * 22 + 1 - 20, 20 - 30); }
    const Rect view{0, 0, 640, 480};
};

TEST_F(BodyDrawing, ADressedMobileOnAHorse) {
    ScrollToOrigin();
    auto* rider = new CMobile(0x10, 400, 0);
    rider->standing = 1;
    rider->direction = 3;
    CItem robe(0x40000010, kRobeItem, 0), horse(0x40000011, kHorseItem, 0);
    rider->layers[4] = &robe;
    rider->layers[kLayerMount] = &horse;
    rider->GetScreenBounds();
    rider->Draw(view);
    // Columns from x 16, rows from y 22: the rider 4 pixels above the horse (riding height of
    // 16045), the robe over the body, the horse's shadow one row down and sheared right.
    const std::vector<std::string> expected = {
        "....b....",  //
        "...rb....",  //
        ".........",  //
        ".........",  //
        ".........",  //
        ".........",  //
        ".hhhhhh..",  //
        ".hhhhhhs.",  //
        ".........",
    };
    EXPECT_EQ(Picture(16, 22, 9, 9), expected);
    // The rectangle takes in the mount (its bottom at ay - centre y) and the shadow room.
    EXPECT_EQ(rider->bottom - GetScrollY(), 28);
    EXPECT_LE(rider->left - GetScrollX(), 16);
    // Picking: the body's pixel at the rider's height, the horse's pixel, and none beside.
    const int32_t sx = GetScrollX(), sy = GetScrollY();
    EXPECT_TRUE(IsMobilePixelHit(rider, 20 + sx, 22 + sy));
    EXPECT_TRUE(IsMobilePixelHit(rider, 17 + sx, 28 + sy));
    EXPECT_FALSE(IsMobilePixelHit(rider, 24 + sx, 22 + sy));
    rider->layers[4] = nullptr;
    rider->layers[kLayerMount] = nullptr;
    rider->Destroy();
}

TEST_F(BodyDrawing, DeadOrHiddenMobilesAreGrey) {
    ScrollToOrigin();
    std::vector<testkit::HueRecord> hues(3000);
    for (int i = 0; i < 32; ++i)
        hues[994].colours[i] = 0x1111;
    ASSERT_TRUE(LoadHuesFrom(testkit::WriteHues(hues)));
    auto* m = new CMobile(0x10, 400, 0);
    m->standing = 1;
    m->direction = 3;
    m->statusFlags = kStatusFlagHidden;
    m->GetScreenBounds();
    m->Draw(view);
    EXPECT_EQ(GetBackBufferStart()[29 * GetBackBufferWidth() + 20], 0x1111);
    EXPECT_EQ(GetBackBufferStart()[30 * GetBackBufferWidth() + 21], kBg);  // odd row: no shadow
    m->Destroy();
}

TEST_F(BodyDrawing, AHumanCorpseWithItsRobeAtTheSameAnchor) {
    ScrollToOrigin();
    CCorpse corpse(0x40000020, kCorpseGraphic);
    corpse.amount = 400;
    corpse.direction = 3;
    CItem* robe = CreateItem(0x40000021, kRobeItem, 0);
    robe->PutIntoContainer(&corpse, 0, 0);
    corpse.SetLayerSerial(4, robe->serial);
    corpse.GetScreenBounds();
    // Centre y -10: the bottom is ay + 10.
    EXPECT_EQ(corpse.bottom, corpse.anchorY + 10);
    corpse.Draw(Rect{0, 0, 640, 480});
    // The corpse's own clip ends at its foot row: a run 10 below it is not drawn...
    EXPECT_EQ(Picture(18, 40, 4, 1)[0], "....");
    EXPECT_TRUE(IsCorpsePixelHit(&corpse, 19 + GetScrollX(), 40 + GetScrollY()));
    EXPECT_FALSE(IsCorpsePixelHit(&corpse, 22 + GetScrollX(), 40 + GetScrollY()));
    corpse.DeleteContents();
}

TEST_F(BodyDrawing, ItemsPilesAndGraphicsNeverDrawn) {
    ScrollToOrigin();
    CItem box(0x40000030, kBox, 0);
    box.amount = 1;
    box.diagonalKey = GetColumnBias();
    box.rowKey = 0;
    box.GetScreenBounds();
    box.Draw(view);
    EXPECT_EQ(box.right - box.left, 2);
    EXPECT_EQ(Picture(box.left - GetScrollX(), box.top - GetScrollY(), 2, 2),
              (std::vector<std::string>{"xx", "xx"}));
    // A pile: the rectangle grows by 5 and a second copy lies 5 right and down.
    std::fill(GetBackBufferStart(), GetBackBufferEnd(), kBg);
    box.amount = 4;
    box.GetScreenBounds();
    EXPECT_EQ(box.right - box.left, 7);
    EXPECT_EQ(box.bottom - box.top, 7);
    box.Draw(view);
    const auto pile = Picture(box.left - GetScrollX(), box.top - GetScrollY(), 7, 7);
    EXPECT_EQ(pile[0], "xx.....");
    EXPECT_EQ(pile[5], ".....xx");
    // Never drawn.
    std::fill(GetBackBufferStart(), GetBackBufferEnd(), kBg);
    for (uint16_t g : {uint16_t{8600}, uint16_t{8636}, uint16_t{1}}) {
        box.displayGraphic = g;
        box.Draw(view);
    }
    EXPECT_EQ(Picture(box.left - GetScrollX(), box.top - GetScrollY(), 7, 7)[0], ".......");
    EXPECT_TRUE(IsListedSpecialId(0x10000 | 8605));
    EXPECT_FALSE(IsListedSpecialId(8613));
}

// A placement preview is drawn translucent while its translucent value is set, and opaque,
// with none of its graphic's flags, while it is 0.
TEST_F(BodyDrawing, PlacementPreviewsAreTranslucentOnlyWhenAsked) {
    ScrollToOrigin();
    CPlayerMobile player;
    testkit::ScopedValue<CPlayerMobile*> current(g_Player, &player);
    for (int32_t translucent : {0, 1}) {
        SCOPED_TRACE(translucent);
        std::fill(GetBackBufferStart(), GetBackBufferEnd(), kBg);
        auto* ghost = new CPlacementPreviewStatic(kBox, 0, 0, 0, translucent);
        ghost->diagonalKey = GetColumnBias();
        ghost->rowKey = 0;
        ghost->GetScreenBounds();
        ghost->Draw(view);
        const uint16_t p = GetBackBufferStart()[(ghost->top - GetScrollY()) * GetBackBufferWidth() +
                                                ghost->left - GetScrollX()];
        if (translucent)
            EXPECT_TRUE(p != kRed && p != kBg) << std::hex << p;
        else
            EXPECT_EQ(p, kRed);
        ghost->Destroy();
    }
}

TEST_F(BodyDrawing, HighlightedItemsUseRecord53) {
    ScrollToOrigin();
    CPlayerMobile player;
    testkit::ScopedValue<CPlayerMobile*> current(g_Player, &player);
    CItem box(0x40000030, kBox, 0);
    box.amount = 1;
    box.diagonalKey = GetColumnBias();
    box.GetScreenBounds();
    player.highlightedSerial = box.serial;
    box.Draw(view);
    EXPECT_EQ(GetBackBufferStart()[(box.top - GetScrollY()) * GetBackBufferWidth() + box.left -
                                   GetScrollX()],
              GetHueEntry(53).colours[31]);
}

TEST_F(BodyDrawing, ASeatedMobileIsWarpedOnceAndPickedByItsSeatedPixels) {
    ScrollToOrigin();
    auto* m = new CMobile(0x10, 400, 0);
    m->standing = 1;
    m->direction = 0;  // facing north on a chair that seats south only
    CItem chair(0x40000040, 2862, 0);
    GridCellHead(GridCellIndex(0, 0)) = &chair;
    m->inGrid = 1;
    ASSERT_TRUE(m->IsOnChair());
    EXPECT_EQ(ChooseSeatedFacing(0, m->seatedChair->mask), 4);
    const uint64_t warps = GetSeatedWarpCount();
    m->GetScreenBounds();
    m->Draw(view);
    m->Draw(view);
    EXPECT_EQ(GetSeatedWarpCount(), warps + 1);  // drawn twice, warped once
    // South: rows above 56 sample themselves; the foot (32, 80) lands on the anchor moved down
    // by the chair's offset 6, and rows 72.. come from 8 rows further down the canvas.
    // Canvas rows 78, 79 (the frame) reach destination rows 86, 87 at columns 24, 25 (each samples
    // c + 8).
    const int32_t left = 20 - 32, top = 30 - 80 + 6;
    EXPECT_EQ(Picture(left + 24, top + 86, 2, 2), (std::vector<std::string>{"bb", "bb"}));
    EXPECT_TRUE(HitTestSeated(m, left + 24 + GetScrollX(), top + 86 + GetScrollY()));
    EXPECT_TRUE(IsMobilePixelHit(m, left + 25 + GetScrollX(), top + 87 + GetScrollY()));
    EXPECT_FALSE(IsMobilePixelHit(m, left + 32 + GetScrollX(), top + 80 + GetScrollY()));
    EXPECT_EQ(GetSeatedWarpCount(), warps + 1);
    // A hue change builds the figure again.
    m->hue = 5;
    m->Draw(view);
    EXPECT_EQ(GetSeatedWarpCount(), warps + 2);
    // Mounted, moving or dead: never seated; bit 0x10 seats only a standing mobile.
    CItem horse(0x40000011, kHorseItem, 0);
    m->layers[kLayerMount] = &horse;
    EXPECT_FALSE(m->IsOnChair());
    m->layers[kLayerMount] = nullptr;
    m->stepFramesLeft = 2;
    EXPECT_FALSE(m->IsOnChair());
    m->stepFramesLeft = 0;
    m->dead = 1;
    EXPECT_FALSE(m->IsOnChair());
    m->dead = 0;
    chair.graphic = 3315;
    m->standing = 0;
    EXPECT_FALSE(m->IsOnChair());
    m->standing = 1;
    EXPECT_TRUE(m->IsOnChair());
    GridCellHead(GridCellIndex(0, 0)) = nullptr;
    m->inGrid = 0;
    m->Destroy();
    // The player is never seated while its own step plays (its step frames are the walk
    // queue's, not the mobile's).
    CreatePlayerMobile();
    g_Player->graphic = 400;
    g_Player->standing = 1;
    GridCellHead(GridCellIndex(0, 0)) = &chair;
    g_Player->inGrid = 1;
    EXPECT_TRUE(g_Player->IsOnChair());
    GetWalkQueue().frame = 2;
    EXPECT_FALSE(g_Player->IsOnChair());
    GetWalkQueue().frame = 0;
    GridCellHead(GridCellIndex(0, 0)) = nullptr;
    g_Player->inGrid = 0;
    DestroyPlayerMobile();
}

// A seated body whose animations live in an alternate set (anim2) keeps that set while its
// worn layers, from the main set, are fetched after it: every layer is selected and fetched in
// its own set.
TEST_F(BodyDrawing, ASeatedBodyInAnAlternateSetIsFetchedFromItsOwnSet) {
    // Seated south: the standing group of column 1. The main set holds a skin-coloured body and
    // the robe (500); the alternate set the body in the horse's colour.
    const auto square = [](uint16_t colour) {
        return OneFrameGroup(
            colour, 2, 2, 2,
            Runs({testkit::FrameRun(0, -2, {1, 1}), testkit::FrameRun(0, -1, {1, 1})}));
    };
    testkit::IndexedFileWriter main, alternate;
    main.Add(35000 + 21, square(kSkin));
    main.Add(35000 + 100 * 175 + 21,
             OneFrameGroup(kRobe, 3, 1, 1, Runs({testkit::FrameRun(8, -3, {1})})));
    alternate.Add(35000 + 21, square(kHorse));
    WritePair("anim.idx", "anim.mul", main.Build());
    WritePair("anim2.idx", "anim2.mul", alternate.Build());
    CloseDataFiles();
    OpenDataFiles();
    WriteText("bodyconv.def", testkit::BodyConvText({{400, 400}}));
    ASSERT_TRUE(LoadBodyConv());
    ScrollToOrigin();
    auto* m = new CMobile(0x10, 400, 0);
    m->standing = 1;
    m->direction = 0;
    CItem robe(0x40000010, kRobeItem, 0);
    m->layers[4] = &robe;
    CItem chair(0x40000040, 2862, 0);
    GridCellHead(GridCellIndex(0, 0)) = &chair;
    m->inGrid = 1;
    ASSERT_TRUE(m->IsOnChair());
    m->GetScreenBounds();
    m->Draw(view);
    const int32_t left = 20 - 32, top = 30 - 80 + 6;
    EXPECT_EQ(Picture(left + 24, top + 86, 2, 2), (std::vector<std::string>{"hh", "hh"}));
    EXPECT_TRUE(HitTestSeated(m, left + 24 + GetScrollX(), top + 86 + GetScrollY()));
    GridCellHead(GridCellIndex(0, 0)) = nullptr;
    m->inGrid = 0;
    m->layers[4] = nullptr;
    m->Destroy();
    ResetBodyConv();
    SetAnimFileSelector(0);
}

// Picking in the grid tests what the render pass drew: a rider on a mount graphic outside the
// mount table sits at height 0 on the mount's own animation, and censored flesh is picked by
// the censoring picture it is drawn with.
TEST_F(BodyDrawing, PicksFindWhatTheFrameDrew) {
    // Tile (32, 32), in the middle of the grid, with its foot point at screen pixel (20, 30).
    SetScroll(GetColumnBias() * 22 + 1 - 20, 64 * 22 + 20 - 30);
    CreatePlayerMobile();
    g_Player->x = g_Player->y = 32;
    g_Player->graphic = 400;
    testkit::ScopedValue censor(g_CensorFlesh, uint8_t{1});
    bool listed = true;
    GetMountRow(kOddMount, &listed);
    ASSERT_FALSE(listed);
    auto* rider = new CMobile(0x10, 400, 0);
    rider->standing = 1;
    rider->direction = 3;
    CItem mount(0x40000011, kOddMount, 0);
    rider->layers[kLayerMount] = &mount;
    rider->x = rider->y = 32;
    rider->InsertIntoGrid();
    CItem* flesh = CreateItem(0x40000050, kFlesh, 0);
    flesh->x = 35;
    flesh->y = 29;
    flesh->InsertIntoGrid();
    // The first frame of the view.
    ForceInvalidateWholeView();
    RenderDirtyRegions();
    const auto at = [](int32_t x, int32_t y) {
        return GetBackBufferStart()[y * GetBackBufferWidth() + x];
    };
    // The rider stands on its foot point (20, 30): rows 26 and 27.
    EXPECT_EQ(at(20, 26), kSkin);
    EXPECT_EQ(at(19, 27), kSkin);
    EXPECT_EQ(PickWorldObject(20, 26), rider);
    EXPECT_EQ(PickWorldObject(19, 27), rider);
    EXPECT_EQ(PickWorldObject(20, 22), nullptr);
    const int32_t fx = flesh->left - GetScrollX(), fy = flesh->top - GetScrollY();
    EXPECT_NE(at(fx + 1, fy + 1), 0);
    EXPECT_EQ(PickWorldObject(fx + 1, fy + 1), flesh);
    flesh->RemoveFromGrid();
    flesh->Destroy();
    rider->RemoveFromGrid();
    rider->layers[kLayerMount] = nullptr;
    rider->Destroy();
    DestroyPlayerMobile();
}

TEST(SeatedPose, WarpRowsAndEquipmentTables) {
    const auto& south = CSitPoseWarper::GetWarpTable(4);
    const auto& east = CSitPoseWarper::GetWarpTable(2);
    const auto& north = CSitPoseWarper::GetWarpTable(0);
    const auto& west = CSitPoseWarper::GetWarpTable(6);
    auto at = [](const CSitPoseWarper::WarpTable& t, int row, int col) {
        return t[static_cast<size_t>(row * 64 + col)];
    };
    EXPECT_EQ(at(south, 55, 10), 55 * 64 + 10);  // rows 0..55 sample themselves
    EXPECT_EQ(at(south, 56, 10), 44 * 64 + 10);  // r = 0: y 44
    EXPECT_EQ(at(south, 71, 10), (15 * 4 / 16 + 15 + 44) * 64 + 10 + 7);
    EXPECT_EQ(at(east, 71, 10), (15 * 4 / 16 + 15 + 44) * 64 + 10 - 7);
    EXPECT_EQ(at(south, 72, 60), 64 * 64 + 63);
    EXPECT_EQ(at(east, 72, 3), 64 * 64 + 0);
    EXPECT_EQ(at(north, 25, 10), 0);
    EXPECT_EQ(at(north, 26, 10), 7);
    EXPECT_EQ(at(north, 26, 2), 0);
    EXPECT_EQ(at(west, 26, 62), 63);
    EXPECT_EQ(ChooseSeatedFacing(1, 2 | 8), 2);
    EXPECT_EQ(ChooseSeatedFacing(5, 1), 0);  // 5 + 3 is north
    EXPECT_EQ(ChooseSeatedFacing(1, 0), 5);  // nothing seats: d - 4
    EXPECT_EQ(FindChairRow(1), nullptr);
    EXPECT_EQ(FindChairRow(4634)->inset, 3);
    EXPECT_EQ(CSitPoseWarper::SelectStandingFrame(400, 0), 35125 + 3);
    EXPECT_EQ(CSitPoseWarper::SelectStandingFrame(402, 4), 35020 + 1);
}

TEST(ItemPixelOperations, FlagWordsAndBlood) {
    struct Case {
        uint32_t word;
        PixelOp op;
        bool drawn;
    } cases[] = {
        {0, PixelOp::CopyPixels, true},
        {2, PixelOp::HuePixels, true},
        {0x20002, PixelOp::HuePixels, true},
        {8, PixelOp::BlendPixels75, true},
        {0x40008, PixelOp::BlendPixels75, true},
        {10, PixelOp::HueTranslucentPixels, true},
        {16, PixelOp::RecolourRedPixels, true},
        {32, PixelOp::DoNothing, true},
        {0x20008, PixelOp::BlendPixels25, true},
        {0x60008, PixelOp::BlendPixels25, true},
        {0x40002, PixelOp::PartialHuePixels, true},
        {0x4000A, PixelOp::PartialHueTranslucentPixels, true},
        {0x6, PixelOp::CopyPixels, false},
    };
    for (const Case& c : cases) {
        bool drawn = false;
        EXPECT_EQ(ItemPixelOperation(c.word, drawn), c.op) << std::hex << c.word;
        EXPECT_EQ(drawn, c.drawn) << std::hex << c.word;
    }
    struct Blood {
        bool censor, omit, recolourOnly;
        uint32_t word;
    } blood[] = {{false, false, false, 0},
                 {true, false, false, 16},
                 {true, true, false, 32},
                 {true, true, true, 16},
                 {false, true, false, 32}};
    for (const Blood& b : blood) {
        testkit::ScopedValue censor(g_CensorBlood, uint8_t{b.censor});
        testkit::ScopedValue omit(g_OmitBlood, uint8_t{b.omit});
        EXPECT_EQ(ItemBloodWord(0, b.recolourOnly), b.word);
    }
    EXPECT_EQ(GetNotorietyHue(static_cast<const CMobile*>(nullptr)), 0);
}

}  // namespace
