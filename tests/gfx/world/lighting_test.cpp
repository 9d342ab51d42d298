// Lighting: the attenuation and radar tables, the level rules of both passes, the colour code of
// a light's graphic and the subtraction per code, the light files (with damaged entries), and
// the passes over the back buffer with a light source, its occluder and a worn torch.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../app/data/data_dir_fixture.h"
#include "app/data/body_tables.h"
#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/lighting.h"
#include "testkit/body_files.h"
#include "testkit/scoped_value.h"
#include "testkit/tiledata_writer.h"
#include "testkit/world_scene.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_lists.h"
#include "world_view_fixture.h"

namespace {

TEST(LightTables, AttenuationAndRadarTables) {
    const LightTable& t = GetLightAttenuationTable();
    EXPECT_EQ(t[31][31], 0);
    EXPECT_EQ(t[16][31], 15);
    EXPECT_EQ(t[1][31], 30);
    for (int c = 0; c < 32; ++c)
        EXPECT_EQ(t[0][c], c);
    EXPECT_EQ(GetRadarLightTable(0)[31][16], 15);
    EXPECT_EQ(GetRadarLightTable(1)[31][16], 15 << 5);
    EXPECT_EQ(GetRadarLightTable(2)[31][16], 15 << 10);
    EXPECT_EQ(LightCurveValue(LightCurve::Strong, 3), 4);
    EXPECT_EQ(LightCurveValue(LightCurve::Soft, 31), 27);
    EXPECT_EQ(LightCurveValue(LightCurve::Half, 16), 1);
    EXPECT_EQ(LightCurveValue(LightCurve::Faint, 99), 8);  // clamped to 31
}

TEST(LightLevels, DarkNightsAmbientPersonalAndDeath) {
    struct Case {
        bool darkNights;
        int32_t ambient, personal;
        bool dead;
        int32_t coloured, plain;
    } cases[] = {
        {true, 20, 0, false, 30, 24}, {true, 12, 0, false, 30, 12},  {false, 20, 0, false, 20, 20},
        {false, 20, 25, false, 0, 0}, {true, 20, 10, false, 10, 24}, {true, 30, 0, true, 0, 0},
        {false, 0, 0, false, 0, 0},
    };
    CPlayerMobile player;
    for (const Case& c : cases) {
        testkit::ScopedValue dark(g_DarkNights, uint8_t{c.darkNights});
        testkit::ScopedValue current(g_Player, &player);
        player.dead = c.dead;
        SetOverallLight(c.ambient);
        SetWorldLightLevel(c.personal);
        EXPECT_EQ(ColouredLightLevel(), c.coloured) << c.ambient << " " << c.personal;
        EXPECT_EQ(PlainLightLevel(), c.plain) << c.ambient << " " << c.personal;
    }
    SetOverallLight(0);
    SetWorldLightLevel(0);
}

TEST(LightColours, GraphicCodesWithLaterRulesOverriding) {
    struct Case {
        uint32_t graphic;
        int32_t code;
    } cases[] = {{1, 666},    {4012, 30},  {4017, 60}, {5703, 61}, {6587, 40},
                 {2560, 30},  {2590, 666}, {3555, 31}, {6220, 61}, {7886, 1},
                 {8148, 2},   {3948, 2},   {3630, 62}, {3634, 40}, {3680, 6},
                 {12400, 31}, {14620, 1},  {14700, 6}, {15875, 1}, {15920, 31}};
    for (const Case& c : cases)
        EXPECT_EQ(LightColourCode(c.graphic), c.code) << c.graphic;
}

TEST(LightColours, SubtractionPerCode) {
    struct Case {
        int32_t code, v;
        uint8_t r, g, b;
    } cases[] = {
        {666, 10, 20, 20, 20}, {62, 31, 3, 3, 3},   {2, 10, 25, 25, 20}, {1, 31, 30, 2, 30},
        {6, 31, 22, 30, 2},    {30, 31, 0, 15, 30}, {31, 31, 2, 16, 30}, {40, 12, 18, 30, 30},
        {60, 31, 2, 2, 30},    {61, 31, 3, 3, 30},  {999, 31, 0, 0, 0},
    };
    for (const Case& c : cases) {
        uint8_t d[3] = {30, 30, 30};
        SubtractColouredLight(c.code, c.v, d);
        EXPECT_EQ(d[0], c.r) << c.code;
        EXPECT_EQ(d[1], c.g) << c.code;
        EXPECT_EQ(d[2], c.b) << c.code;
    }
}

// Light files in a data directory: id 0 a 4x4 sprite of 31s, id 1 running past "light.mul",
// id 2 a 2x1 sprite with a negative byte.
class LightFiles : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        testkit::IndexedFileWriter lights;
        const std::vector<uint8_t> full(16, 31);
        lights.Add(0, full, 4 << 16 | 4);
        lights.SetEntry(1, 0, 16, 64 << 16 | 64);
        const std::vector<uint8_t> signedBytes{0xF0, 20};
        lights.Add(2, signedBytes, 1 << 16 | 2);
        WritePair("lightidx.mul", "light.mul", lights.Build());
        OpenLightFiles();
    }
    void TearDown() override {
        CloseLightFiles();
        DataDirTest::TearDown();
    }
};

TEST_F(LightFiles, SpritesInsideTheFileOnly) {
    int32_t w = 0, h = 0;
    auto sprite = LightSprite(0, w, h);
    ASSERT_EQ(sprite.size(), 16u);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(sprite[5], 31);
    EXPECT_TRUE(LightSprite(1, w, h).empty());  // 64x64 past the data
    EXPECT_EQ(w, 0);
    auto negative = LightSprite(2, w, h);
    ASSERT_EQ(negative.size(), 2u);
    EXPECT_EQ(negative[0], -16);
    EXPECT_TRUE(LightSprite(3, w, h).empty());  // past the index
    EXPECT_TRUE(LightSprite(-1, w, h).empty());
    CloseLightFiles();
    EXPECT_TRUE(LightSprite(0, w, h).empty());
}

// The passes over the back buffer with the light files above and the view scrolled to 0.
class LightPasses : public WorldViewTest {
protected:
    void SetUp() override {
        WorldViewTest::SetUp();
        testkit::WriteRequiredDataFiles(dir);
        testkit::IndexedFileWriter lights;
        const std::vector<uint8_t> full(16, 31);
        lights.Add(0, full, 4 << 16 | 4);
        const testkit::IndexedFiles files = lights.Build();
        dir.Write("lightidx.mul", files.index);
        dir.Write("light.mul", files.data);
        testkit::ItemTileSpec torch;
        torch.flags = 0x800000;
        torch.value = 0;  // the worn light id
        dir.Write("tiledata.mul", testkit::TiledataWriter().Item(0x0A12, torch).Build());
        LoadTiledata();
        OpenLightFiles();
        SetScroll(0, 0);
        std::fill(GetBackBufferStart(), GetBackBufferEnd(), kGrey);
        source.graphic = 1;
        source.direction = 0;  // light id 0
        source.diagonalKey = 5;
        source.rowKey = 5;
        source.inGrid = 1;
        GetWorldLists().light.PushFront(&source);
    }
    void TearDown() override {
        GetWorldLists().light.Remove(&source);
        source.inGrid = 0;
        CloseLightFiles();
        FreeTiledata();
        SetOverallLight(0);
        SetWorldLightLevel(0);
        WorldViewTest::TearDown();
    }
    uint16_t At(int x, int y) const { return GetBackBufferStart()[y * GetBackBufferWidth() + x]; }
    void Pass(bool coloured) {
        const Rect view{0, 0, 640, 480};
        coloured ? RenderLighting(view, 0) : RenderLightingPlain(view, 0);
    }

    static constexpr uint16_t kGrey = 31 << 10 | 31 << 5 | 31;
    testkit::TempUserDirs userDirs;
    testkit::FileManagerDataDir dir;
    CPlayerMobile player;  // objects are hidden while there is no player
    testkit::ScopedValue<CPlayerMobile*> current{g_Player, &player};
    CStaticItem source;
};

TEST_F(LightPasses, AmbientDarkensAndAWhiteLightLeavesItsSpriteUnchanged) {
    Pass(false);
    EXPECT_EQ(At(0, 0), kGrey);  // ambient 0 changes nothing
    SetOverallLight(31);
    Pass(false);
    // The sprite (centre 110, 153; 4x4 from 108, 129) stays lit, everything else is black.
    EXPECT_EQ(At(108, 129), kGrey);
    EXPECT_EQ(At(111, 132), kGrey);
    EXPECT_EQ(At(112, 132), 0);
    EXPECT_EQ(At(107, 129), 0);
    EXPECT_EQ(At(0, 0), 0);
}

TEST_F(LightPasses, AGreenLightBrightensOnlyGreen) {
    source.graphic = 7885;  // code 1 with its own light id
    SetOverallLight(16);
    Pass(true);
    const uint16_t lit = At(109, 130), dark = At(0, 0);
    EXPECT_EQ(dark, 15 << 10 | 15 << 5 | 15);
    EXPECT_EQ(lit, 15 << 10 | 31 << 5 | 15);  // green darkness 16 - half[31] = 0
}

TEST_F(LightPasses, AWallInFrontBlocksTheLightAndAMobileDoesNot) {
    SetOverallLight(31);
    source.x = 10;
    source.y = 10;
    CTestObject wall(11, 11, 20);
    wall.inGrid = 1;
    CDrawObject*& head = GridCellHead(GridCellIndex(11, 11));
    head = &wall;
    Pass(false);
    EXPECT_EQ(At(109, 130), 0);
    CMobile walker(0x77, 400, 0);
    walker.x = 11;
    walker.y = 11;
    walker.z = 20;
    head = &walker;
    std::fill(GetBackBufferStart(), GetBackBufferEnd(), kGrey);
    Pass(false);
    EXPECT_EQ(At(109, 130), kGrey);
    head = nullptr;
    wall.inGrid = 0;
}

TEST_F(LightPasses, AWornTorchLightsAtItsWearersFeetWithTheTileDataId) {
    GetWorldLists().light.Remove(&source);
    CMobile wearer(0x55, 400, 0);
    wearer.x = 3;
    wearer.y = 2;
    wearer.drawnZ = 5;
    wearer.inGrid = 1;
    CItem torch(0x40000055, 0x0A12, 0);
    torch.direction = 7;  // not the light id of a worn light
    torch.container = &wearer;
    torch.layer = 2;
    wearer.layers[2] = &torch;
    GetWorldLists().light.PushFront(&torch);
    LightPlacement p;
    ASSERT_TRUE(PlaceLight(&torch, LightPass::Plain, p));
    EXPECT_EQ(p.id, 0);
    EXPECT_EQ(p.left, 22 * (3 - 2 + GetColumnBias()) + 1 - 2);
    EXPECT_EQ(p.top, 22 * 5 - 2 - 22);
    GetWorldLists().light.Remove(&torch);
    wearer.layers[2] = nullptr;
    torch.container = nullptr;
    wearer.inGrid = 0;
    GetWorldLists().light.PushFront(&source);
}

}  // namespace

namespace {

// The render pass of the world view lights what it draws: a light source placed in a dark scene
// leaves its pool bright and the rest black, and a dressed person standing there is drawn.
TEST(LitWorldView, TheRenderPassDarkensTheViewAndLightsThePool) {
    testkit::WorldScene scene(640, 480);
    scene.BuildFacet(3, 0, 0);
    ASSERT_TRUE(GetBodyInfoTable().Load());
    OpenLightFiles();
    CPlayerMobile player;
    testkit::ScopedValue<CPlayerMobile*> current(g_Player, &player);
    const int16_t cx = testkit::WorldScene::kCentreX, cy = testkit::WorldScene::kCentreY;
    CItem* light = CreateItem(0x40005000, testkit::kSceneLightGraphic, 0);
    light->direction = 0;
    // High above the land, which would otherwise stand in front of it.
    light->PlaceInWorld(static_cast<uint32_t>(cx) | static_cast<uint32_t>(cy) << 16, 40);
    const std::vector<uint16_t> day = scene.FullRedraw();
    SetOverallLight(31);
    const std::vector<uint16_t> night = scene.FullRedraw();
    // The pool's centre: 22 * keys - 4 * z - scroll, 43 - 22 lower than the tile's top.
    const int32_t px = 22 * light->diagonalKey - GetScrollX();
    const int32_t py = 22 * light->rowKey - 4 * 40 - GetScrollY() + 43 - 22;
    const size_t centre = static_cast<size_t>(py * 640 + px);
    EXPECT_NE(day[centre], 0);
    EXPECT_EQ(night[centre], day[centre]);  // intensity 31 at its middle
    EXPECT_EQ(night[0], 0);
    EXPECT_NE(day[0], 0);
    SetOverallLight(0);
    light->DetachFromWorld();
    light->Destroy();
    CloseLightFiles();
    GetBodyInfoTable().Clear();
}

}  // namespace
