// The staff tools in the real program on the demo data: the shard puts a call in the queue, its
// call page opens, a right click on the page opens the staff menu at the pointer, its Escalate
// item opens the escalation window, and the typed note reaches the shard.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "tests/system/game_session.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;

// The first and last rows (the last one past) in which a band of columns differs between two
// shots of one size: far from the rest of the world, which may move meanwhile.
struct Rows {
    int top = 0, bottom = 0;
};
Rows ChangedRows(const testkit::RgbImage& a, const testkit::RgbImage& b, int left, int right) {
    Rows rows{a.height, -1};
    for (int y = 0; y < a.height; ++y) {
        if (systemtest::CountChangedPixels(a, b, left, y, right, y + 1) > 0) {
            rows.top = std::min(rows.top, y);
            rows.bottom = y + 1;
        }
    }
    return rows;
}

constexpr int kMenuInset = 4, kMenuRow = 14;
constexpr int kMenuItems = 36, kEscalateItem = 33;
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

    game.Press(Button3, kPageX, kPageY);
    game.Release(Button3, kPageX, kPageY);
    const std::optional<testkit::RgbImage> menu = game.WaitForChange(*page, 3000, 10s);
    ASSERT_TRUE(menu.has_value()) << "no menu came" << game.Diagnostics();
    game.Keep("staff_call_menu");
    // The menu's left edge is at the pointer; its height tells how many rows it shows.
    const Rows box = ChangedRows(*page, *menu, kPageX, kPageX + 8);
    const int rows = (box.bottom - box.top - 2 * kMenuInset) / kMenuRow;
    ASSERT_GT(rows, 10) << game.Diagnostics();
    ASSERT_LE(rows, kMenuItems);

    // The wheel brings Escalate into view where the menu is shorter than its items.
    int first = 0;
    while (kEscalateItem >= first + rows) {
        game.Press(Button5, kPageX + 10, box.top + 20);
        game.Release(Button5, kPageX + 10, box.top + 20);
        ++first;
    }
    std::this_thread::sleep_for(300ms);
    const testkit::RgbImage scrolled = game.Shot();
    game.Click(kPageX + 12, box.top + kMenuInset + (kEscalateItem - first) * kMenuRow + 7);
    const std::optional<testkit::RgbImage> dialog = game.WaitForChange(scrolled, 20000, 10s);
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
