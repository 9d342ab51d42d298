// World packets through the dispatch table over a facet with land and walls: a season change
// and a facet change leave each static drawn and walked against once, the old facet's statics
// going with it; a followed mobile that moves away is walked after, or the player is told that
// it cannot be reached.
#include <array>
#include <optional>
#include <vector>

#include "gfx/text/ascii_font.h"
#include "gfx/world/seasons.h"
#include "gfx/world/world_grid.h"
#include "testkit/font_writer.h"
#include "testkit/general_info_packet_writer.h"
#include "testkit/login_packet_writer.h"
#include "testkit/map_writer.h"
#include "testkit/small_packet_writer.h"
#include "testkit/terrain_scene.h"
#include "testkit/world_packet_writer.h"
#include "tests/net/handlers/world_handler_fixture.h"
#include "world/movement/pathfinder.h"
#include "world/movement/surfaces.h"
#include "world/objects/player_mobile.h"
#include "world/objects/static_item.h"
#include "world/objects/world_lists.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"
#include "world/terrain/terrain_view.h"

namespace {

using testkit::TerrainScene;

constexpr int32_t kX = 30, kY = 30;
constexpr int32_t kEast = 2;

class TerrainWorldPackets : public handlertest::GumpConnectionTest {
protected:
    void SetUp() override {
        handlertest::GumpConnectionTest::SetUp();
        SetSeason(0);
        Journal::Init();
    }
    void TearDown() override {
        CancelPath();
        Journal::Shutdown();
        FreeAsciiFonts();
        SetSeason(0);
        handlertest::GumpConnectionTest::TearDown();
    }

    // The system line's font (once the data files are open), so that its notices are shown and
    // journaled.
    static void LoadSystemFont() {
        std::array<std::optional<testkit::FontGlyphs>, 25> fonts;
        fonts[3] = testkit::ReadableFont();
        ASSERT_TRUE(LoadAsciiFontsFrom(testkit::WriteFonts(fonts)));
    }

    // Walls in the world list and in the grid (what is drawn).
    static int32_t WallsLoaded() {
        int32_t n = 0;
        for (CStaticItem* o = GetWorldLists().world.head; o; o = o->worldNext) {
            n += o->graphic == testkit::kStaticWall ? 1 : 0;
        }
        return n;
    }
    static int32_t WallsDrawn() {
        int32_t n = 0;
        for (CDrawObject* o = GetTopObjectInCell(kX + 1, kY); o; o = o->prev) {
            // Statics are the objects that stay with their cell.
            if (!o->ReleaseWithCell()) {
                n += static_cast<CStaticItem*>(o)->graphic == testkit::kStaticWall ? 1 : 0;
            }
        }
        return n;
    }
    static bool CanStepEast() {
        int32_t z = 0;
        return CanWalkTo(kX + 1, kY, 0, kEast, z);
    }

    TerrainScene scene;
};

TEST_F(TerrainWorldPackets, EverySeasonChangeKeepsOneOfEachStatic) {
    scene.Static(kX + 1, kY, testkit::kStaticWall);
    scene.Enter(kX, kY);
    ASSERT_EQ(WallsLoaded(), 1);
    ASSERT_FALSE(CanStepEast());
    for (uint8_t season : {2, 3, 0}) {
        Dispatch(testkit::SeasonPacket(season, 0));
        ASSERT_EQ(GetSeason(), season);
        EXPECT_EQ(WallsLoaded(), 1) << "season " << int{season};
        EXPECT_EQ(WallsDrawn(), 1) << "season " << int{season};
        EXPECT_FALSE(CanStepEast());
    }
}

TEST_F(TerrainWorldPackets, AFacetChangeTakesTheOldFacetsStaticsAway) {
    scene.Static(kX + 1, kY, testkit::kStaticWall);
    // Facet 3: open grass where facet 4 has the wall.
    constexpr int32_t kBlocksDown = 2048 / 8;
    std::vector<uint8_t> map;
    std::array<testkit::LandCell, 64> grass;
    grass.fill(testkit::LandCell{testkit::kLandGrass, 0});
    for (int32_t block = 0; block < 12 * kBlocksDown; ++block) {
        const auto bytes = testkit::MapBlockBytes(0, grass);
        map.insert(map.end(), bytes.begin(), bytes.end());
    }
    scene.dir.Write("map3.mul", map);
    const testkit::IndexedFiles statics = testkit::StaticsWriter().Build(12 * kBlocksDown);
    scene.dir.Write("staidx3.mul", statics.index);
    scene.dir.Write("statics3.mul", statics.data);
    scene.Enter(kX, kY);
    ASSERT_FALSE(CanStepEast());

    Dispatch(testkit::FacetChangePacket(3));
    ASSERT_EQ(GetTerrainView().facet, 3);
    Dispatch(testkit::PlayerUpdatePacket(TerrainScene::kPlayerSerial, 400, 0, 0, kX, kY, 0, 0));
    ASSERT_EQ(GetViewCentre().x, kX);
    EXPECT_EQ(WallsLoaded(), 0);
    EXPECT_EQ(WallsDrawn(), 0);
    EXPECT_TRUE(CanStepEast());
}

TEST_F(TerrainWorldPackets, AFollowedMobileMovingAwayIsWalkedAfterWhenItCanBeReached) {
    constexpr uint32_t kFollowed = 0x200;
    // A walled-in yard east of the player.
    scene.Picture(39, 28, {"#####", "#...#", "#...#", "#...#", "#####"});
    scene.Enter(kX, kY);
    LoadSystemFont();
    const auto moveTo = [this](uint16_t x) {
        Dispatch(testkit::MobileMovingPacket({kFollowed, 400, x, kY, 0, 2, 0, 0, 1}));
    };
    Dispatch(testkit::MobileIncomingPacket({kFollowed, 400, kX + 1, kY, 0, 2, 0, 0, 1}, {}));
    g_Player->following = 1;
    g_Player->followedSerial = kFollowed;
    moveTo(kX + 3);
    EXPECT_FALSE(IsFollowingPath()) << "three tiles away is near enough";
    moveTo(kX + 5);
    EXPECT_TRUE(IsFollowingPath());
    EXPECT_EQ(Journal::GetCount(), 0u);

    moveTo(41);  // inside the yard
    EXPECT_FALSE(IsFollowingPath());
    ASSERT_NE(Journal::GetNewest(), nullptr);
    EXPECT_EQ(Journal::GetNewest()->text, "Can't get there (follow)");
}

}  // namespace
