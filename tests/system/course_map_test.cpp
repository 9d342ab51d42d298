// The real program under a private X server against the test shard, with the course map a
// player finds beside them: a double click on the map item opens the framed density picture of
// the demo island, the edit button asks for editing, two clicks set pins that the shard stores,
// a right click closes the window, and the pins come back when it is opened again. Every step
// keeps a PNG (course_map_*.png) in the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "tests/system/game_session.h"
#include "tests/system/world_openers.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;
using systemtest::Hex;
using systemtest::Point;

// The window opens at the top left: 200 x 160 of map inside its frame.
constexpr int kWindowW = 244, kWindowH = 221;
constexpr Point kEditButton{244 / 2 - 70 + 8, 12};
// How far the player drags the window down, out from under the menu bar.
constexpr int kDown = 120;

class CourseMapInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo())
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
        ASSERT_TRUE(game.EnterWorld("course_map_", error)) << error << game.Diagnostics();
        const uint32_t player = game.PlayerSerial();
        ASSERT_NE(player, 0u) << game.ShardOutput();
        map = 0x4F000000u | player;
        world = Settled("course_map_world");
    }

    testkit::RgbImage Settled(const std::string& name) {
        game.WaitForChange(testkit::RgbImage{}, 0, 5s);
        return game.Keep(name);
    }
    // Double clicks around the map's picture until the shard hears the use.
    bool OpenMap() {
        return systemtest::DoubleClickUntilNoted(game, systemtest::kMapTile, {-20, 12, 4, 10, 10},
                                                 "use " + Hex(map), 700ms);
    }
    int ChangedInWindow(const testkit::RgbImage& a, const testkit::RgbImage& b) {
        return systemtest::CountChangedPixels(a, b, 0, 0, kWindowW, kWindowH);
    }

    systemtest::GameSession game;
    testkit::RgbImage world;
    uint32_t map = 0;
};

TEST_F(CourseMapInPlay, PinsSetOnTheMapAreStoredAndComeBack) {
    ASSERT_TRUE(OpenMap()) << game.Diagnostics();
    const auto opened = game.WaitForChange(world, kWindowW * kWindowH / 3, 10s);
    ASSERT_TRUE(opened.has_value()) << "the course map is not drawn" << game.Diagnostics();
    game.Keep("course_map_open");

    // The menu bar covers the window's top: the player drags it down by its frame first.
    game.Press(1, 150, kWindowH - 6);
    for (int step = 1; step <= 10; ++step) {
        game.MoveTo(150, kWindowH - 6 + step * kDown / 10);
        std::this_thread::sleep_for(60ms);
    }
    game.Release(1, 150, kWindowH - 6 + kDown);
    const auto moved = game.WaitForChange(*opened, 1000, 5s);
    ASSERT_TRUE(moved.has_value()) << "the window did not move" << game.Diagnostics();

    game.Click(kEditButton.x, kEditButton.y + kDown);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("map plot 6"); }, 10s))
        << game.Diagnostics();
    game.WaitForChange(*moved, 50, 5s);
    // Two single clicks, each settled after the double-click time.
    game.Click(90, 110 + kDown);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes("map plot 1") == 1; }, 10s))
        << game.Diagnostics();
    game.Click(170, 150 + kDown);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes("map plot 1") == 2; }, 10s))
        << game.Diagnostics();
    EXPECT_TRUE(game.ShardNoted("map plot 1 pin 0 at 66,79")) << game.ShardOutput();
    EXPECT_TRUE(game.ShardNoted("map plot 1 pin 0 at 146,119")) << game.ShardOutput();
    const testkit::RgbImage pinned = Settled("course_map_pins");
    EXPECT_GT(systemtest::CountChangedPixels(*moved, pinned, 60, 90 + kDown, 200, 170 + kDown), 40)
        << "no pins or course line drawn";

    // A right click closes it and tells the shard that editing ends.
    game.Press(3, 200, 60 + kDown);
    game.Release(3, 200, 60 + kDown);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes("map plot 6") == 2; }, 10s))
        << game.Diagnostics();
    const testkit::RgbImage closed = Settled("course_map_closed");
    EXPECT_LT(systemtest::CountChangedPixels(world, closed, 0, kDown, kWindowW, kWindowH + kDown),
              kWindowW * kWindowH / 4);

    // Opened again where it first opened, the stored pins are on it.
    ASSERT_TRUE(OpenMap()) << game.Diagnostics();
    ASSERT_TRUE(game.WaitForChange(closed, kWindowW * kWindowH / 4, 10s).has_value());
    const testkit::RgbImage reopened = Settled("course_map_reopened");
    EXPECT_GT(systemtest::CountChangedPixels(*opened, reopened, 60, 90, 200, 170), 40)
        << "the stored pins did not come back";
    EXPECT_TRUE(game.ClientAlive());
}

}  // namespace
