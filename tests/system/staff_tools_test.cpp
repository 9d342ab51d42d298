// The staff tools in the real program on the demo data: the shard puts a call in the queue, its
// call page opens, a right click on the page opens the staff menu at the pointer, its Escalate
// item opens the escalation window, and the typed note reaches the shard.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/system/game_session.h"
#include "tests/system/world_openers.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;

constexpr int kPageX = 60, kPageY = 60;
constexpr int kDialogX = 170, kDialogY = 90;

TEST(StaffTools, TheCallPagesMenuEscalatesTheCallWithATypedNote) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    ASSERT_TRUE(game.EnterWorld("staff_", error)) << error << game.Diagnostics();
    game.MoveTo(kPageX, kPageY);
    const std::optional<testkit::RgbImage> world = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    ASSERT_TRUE(world.has_value()) << game.Diagnostics();

    game.Command("helpcall");
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("help call 7"); }, 10s))
        << game.Diagnostics();
    const std::optional<testkit::RgbImage> page = game.WaitForChange(*world, 20000, 10s);
    ASSERT_TRUE(page.has_value()) << "no call page came" << game.Diagnostics();
    game.Keep("staff_call_page");
    // The page's 300 x 170 at (10, 10).
    EXPECT_GT(systemtest::CountChangedPixels(*world, *page, 10, 10, 310, 180), 25000)
        << game.Diagnostics();

    const std::optional<testkit::RgbImage> scrolled = systemtest::ChooseFromCallPageMenu(
        game, *page, {kPageX, kPageY}, systemtest::kCallMenuEscalate, "staff_call_menu", error);
    ASSERT_TRUE(scrolled.has_value()) << error << game.Diagnostics();
    const std::optional<testkit::RgbImage> dialog = game.WaitForChange(*scrolled, 20000, 10s);
    ASSERT_TRUE(dialog.has_value()) << "no escalation window came" << game.Diagnostics();
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("speech \"=fl #"); }, 10s))
        << "the escalation stops the follow first" << game.Diagnostics();

    game.Click(kDialogX + 20, kDialogY + 150);
    game.Type("Stuck for hours");
    std::this_thread::sleep_for(300ms);
    game.Keep("staff_escalate");
    game.Click(kDialogX + 70, kDialogY + 245);
    EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNoted("staff command 0xEF \"14\""); }, 10s))
        << game.Diagnostics();
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
