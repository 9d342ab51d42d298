// The world's first frame after a login confirm over the demo island: the confirm places the
// player, loads the terrain around it and scrolls the view to it, and the next render pass
// fills the view with land around the player.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/seasons.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "net/login/in_world.h"
#include "net/login/login_flow.h"
#include "net/transport/connections.h"
#include "testkit/message_box_sink.h"
#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"
#include "tools/mkdata/demo_set.h"
#include "world/movement/walking.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_lists.h"
#include "world/objects/world_objects.h"
#include "world/terrain/terrain_view.h"

namespace {

constexpr uint32_t kSerial = 0x00000100;
constexpr uint16_t kX = 58, kY = 72;

std::vector<uint8_t> LoginConfirm(uint16_t x, uint16_t y) {
    std::vector<uint8_t> p = {0x1B};
    auto put = [&p](uint32_t v, int bytes) {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            p.push_back(static_cast<uint8_t>(v >> shift));
    };
    put(kSerial, 4);
    put(0, 4);
    put(400, 2);
    put(x, 2);
    put(y, 2);
    put(0, 2);  // z
    put(4, 1);  // direction
    put(0, 1);  // area
    put(0xFFFFFFFF, 4);
    put(0, 2);
    put(0, 2);
    put(128, 2);
    put(128, 2);
    put(0, 4);
    put(0, 2);
    return p;
}

// The view as shown, read through the circular layout of the back buffer.
std::vector<uint16_t> ViewPixels() {
    const int32_t w = GetBackBufferWidth(), total = w * GetBackBufferHeight();
    const uint16_t* buffer = GetBackBufferStart();
    std::vector<uint16_t> view;
    for (int32_t y = 0; y < GetScreenHeight(); ++y) {
        for (int32_t x = 0; x < GetScreenWidth(); ++x)
            view.push_back(buffer[(GetCircularStart() + y * w + x) % total]);
    }
    return view;
}

class LoginFirstFrame : public ::testing::Test {
protected:
    void SetUp() override {
        mkdata::WriteDemoDataDirectory(dir.Path());
        FileManager::Shutdown();
        const std::string base = dir.Path().string();
        const char* argv[] = {"qm", "-r", base.c_str()};
        FileManager::Init(3, argv);
        OpenDataFiles();
        LoadTiledata();
        InitBackBuffer();
        SetScreenSize(640, 480);
        ResizeBackBuffer();
        ResetDirtyRects();
        ResetWorldGrid();
        ResetTerrainView();
        InitWorldObjects();
        CreatePlayerMobile();
        season = GetSeason();
    }
    void TearDown() override {
        // The login resets the season; the other tests find the one they started with.
        SetSeason(season);
        SetInWorld(false);
        RemoveAllWorldObjects();
        DestroyPlayerMobile();
        ResetTerrainCache();
        ResetWalkQueue();
        ClearWorldLists();
        FreeWorldObjectTables();
        ResetTerrainView();
        ResetWorldGrid();
        ResetDirtyRects();
        DestroyBackBuffer();
        InitBackBuffer();
        FreeTiledata();
        CloseDataFiles();
        FileManager::Shutdown();
    }

    testkit::TempDir dir;
    testkit::TempUserDirs userDirs;
    testkit::RecordingMessageBoxSink boxes;
    int32_t season = 1;
};

TEST_F(LoginFirstFrame, TheConfirmScrollsToThePlayerAndTheFirstPassDrawsLandAroundIt) {
    HandleLoginConfirmPacket(LoginConfirm(kX, kY));
    ASSERT_EQ(g_Player->x, kX);
    ASSERT_FALSE(g_Player->detached);
    // The player's cell sits in the middle of the view.
    const int32_t playerScreenX = (g_Player->x - g_Player->y + GetColumnBias()) * 22 - GetScrollX();
    EXPECT_NEAR(playerScreenX, GetScreenHalfWidth(), 22);
    RenderDirtyRegions();
    const std::vector<uint16_t> view = ViewPixels();
    size_t black = 0;
    for (uint16_t p : view)
        black += p == 0 ? 1 : 0;
    EXPECT_LT(black, view.size() / 20) << "the land covers the view";
    const std::set<uint16_t> colours(view.begin(), view.end());
    EXPECT_GT(colours.size(), 8u) << "the land is drawn, not one colour";
}

}  // namespace
