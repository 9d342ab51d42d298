// The world overlays in the real program on the demo data and the test shard, reached as a
// player reaches them: name labels while Ctrl and Shift are held (their mobiles' names asked of
// the shard), a label double-clicked in war mode (the shard answers the attack with damage
// numbers), a label dragged off into a health bar, the shard's pointer arrow on a control-file
// command and a click on it, and the radar by its macro (Open Overview) in both sizes.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "testkit/macro_file_writer.h"
#include "tests/system/game_session.h"
#include "tests/system/world_openers.h"
#include "tests/system/x_client.h"

// X11's key names: last, like the session header's X11 include.
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

using systemtest::Box;

TEST(Overlays, EachOverlayAsAPlayerReachesIt) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    // F9 opens the radar, F8 switches war mode.
    game.WriteMacros({{"F9 0 0 0", {u"Open Overview"}}, {"F8 0 0 0", {u"War/Peace"}}},
                     testkit::ActionForm::Narrow);
    ASSERT_TRUE(game.EnterWorld("overlays_", error)) << error << game.Diagnostics();
    const std::optional<testkit::RgbImage> world = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    ASSERT_TRUE(world.has_value()) << game.Diagnostics();

    // War mode, then Ctrl and Shift held: a label over every object near the player.
    game.Key(XK_F8);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("war mode on"); }, 5s))
        << game.ShardOutput();
    std::this_thread::sleep_for(300ms);
    std::optional<testkit::RgbImage> warWorld = game.WaitForChange(testkit::RgbImage{}, 0, 3s);
    ASSERT_TRUE(warWorld.has_value());
    game.KeyDown(XK_Control_L);
    game.KeyDown(XK_Shift_L);
    const std::optional<testkit::RgbImage> labels = game.WaitForChange(*warWorld, 2000, 10s);
    ASSERT_TRUE(labels.has_value()) << "no labels came" << game.Diagnostics();
    EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNotes("name of") >= 3; }, 10s))
        << game.ShardOutput();
    const testkit::RgbImage named = game.Keep("overlays_labels");
    const std::vector<Box> plates = systemtest::FindPlates(*warWorld, named);
    ASSERT_GE(plates.size(), 3u) << game.Diagnostics();

    // A double click on each label until the shard hears an attack: a mobile's label. An
    // innocent's first asks "This may flag you criminal!" in a box at the view's centre; the
    // player answers with its OK, 100,75 into the 180x110 box, and comes back to the label. The
    // damage numbers rise over the mobile and over the player.
    const Box* mobileLabel =
        systemtest::AttackALabel(game, named, plates, "overlays_attack_warning");
    ASSERT_NE(mobileLabel, nullptr) << game.ShardOutput();
    const std::optional<testkit::RgbImage> hit = game.WaitForChange(named, 20, 3s);
    ASSERT_TRUE(hit.has_value()) << "no damage numbers";
    game.Keep("overlays_damage");

    // Dragged off: the mobile's health bar comes under the pointer (and its status is asked).
    const size_t statusBefore = game.ShardNotes("status of");
    game.Press(1, mobileLabel->CentreX(), mobileLabel->CentreY());
    for (int step = 1; step <= 6; ++step) {
        game.MoveTo(mobileLabel->CentreX() + step * 10, mobileLabel->CentreY() + step * 12);
        std::this_thread::sleep_for(40ms);
    }
    game.Release(1, mobileLabel->CentreX() + 60, mobileLabel->CentreY() + 72);
    EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNotes("status of") > statusBefore; }, 5s))
        << game.ShardOutput();
    game.KeyUp(XK_Shift_L);
    game.KeyUp(XK_Control_L);
    std::this_thread::sleep_for(500ms);
    const testkit::RgbImage bar = game.Keep("overlays_health_bar");

    // The shard's arrow toward a far tile sits on the view's edge; a click on it reaches the
    // shard.
    game.Command("arrow:1:1");
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("arrow to 1,1"); }, 5s));
    const std::optional<testkit::RgbImage> arrow = game.WaitForChange(bar, 40, 5s);
    ASSERT_TRUE(arrow.has_value()) << "no arrow came" << game.Diagnostics();
    game.Keep("overlays_arrow");
    const std::optional<systemtest::Point> onArrow = systemtest::FindEdgeArrow(bar, *arrow);
    ASSERT_TRUE(onArrow.has_value()) << "the arrow is not on the top or left edge";
    game.Click(onArrow->x, onArrow->y);
    EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNoted("arrow click 0"); }, 5s))
        << game.ShardOutput();
    game.Command("arrow:off");
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("arrow off"); }, 5s));
    std::this_thread::sleep_for(500ms);

    // The radar by its macro, small; the macro again swaps it for the large one.
    const testkit::RgbImage before = game.Shot();
    game.Key(XK_F9);
    const std::optional<testkit::RgbImage> small = game.WaitForChange(before, 5000, 5s);
    ASSERT_TRUE(small.has_value()) << "no radar came" << game.Diagnostics();
    game.Keep("overlays_radar_small");
    game.Key(XK_F9);
    const std::optional<testkit::RgbImage> large = game.WaitForChange(*small, 5000, 5s);
    ASSERT_TRUE(large.has_value()) << "the radar kept its size" << game.Diagnostics();
    game.Keep("overlays_radar_large");
    EXPECT_GT(systemtest::CountChangedPixels(before, *large, 0, 0, 300, 300), 30000);
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
