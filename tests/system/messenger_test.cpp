// The messenger in the real program under a private X server, against the test shard: the Open
// Mail macro opens the message list (empty: the messenger link is never opened, so the list
// says the messenger is not available), its New button a compose window, and after that is
// closed its Addresses button the address book. PNGs of each are kept in the build folder
// (messenger_*.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testkit/macro_file_writer.h"
#include "tests/system/game_session.h"
#include "tests/system/x_client.h"

#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;
using systemtest::CountChangedPixels;

// The message list's place and size, and its buttons as the frame places them in the demo set's
// skin (corners 16 x 16): New (48 x 22) on the left of the bottom row, the address book (22 x 20)
// on its right, close (14 x 14) on the title row.
constexpr int kLeft = 120, kTop = 90, kWidth = 400, kHeight = 400;
constexpr int kButtonY = kTop + kHeight - 22 - 16 + 11;
constexpr int kNewX = kLeft + 16 + 5 + 24;
constexpr int kAddressesX = kLeft + kWidth - 22 - 16 - 5 + 11;
// The compose window lies at (5, 5) in the list, 450 wide; its close button.
constexpr int kComposeCloseX = kLeft + 5 + 450 - 14 - 16 + 7, kComposeCloseY = kTop + 5 + 12 + 7;

class MessengerWindows : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo())
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
        game.WriteMacros({{"F9 0 0 0", {u"Open Mail"}}}, testkit::ActionForm::Narrow);
        ASSERT_TRUE(game.EnterWorld("messenger_", error)) << error << game.Diagnostics();
    }

    testkit::RgbImage Settled(const std::string& name) {
        game.WaitForChange(testkit::RgbImage{}, 0, 5s);
        return game.Keep(name);
    }

    systemtest::GameSession game;
};

TEST_F(MessengerWindows, OpenMailShowsTheListAndItsComposeAndAddressWindows) {
    const testkit::RgbImage world = Settled("messenger_world");
    game.Key(XK_F9);
    const std::optional<testkit::RgbImage> list = game.WaitForChange(world, 20000, 5s);
    ASSERT_TRUE(list) << "no message list" << game.Diagnostics();
    game.Keep("messenger_list");
    EXPECT_GT(CountChangedPixels(world, *list, kLeft, kTop, kLeft + kWidth, kTop + 380),
              kWidth * 380 / 2)
        << "the message list is not drawn at its place";

    game.Click(kNewX, kButtonY);
    const std::optional<testkit::RgbImage> compose = game.WaitForChange(*list, 2000, 5s);
    ASSERT_TRUE(compose) << "no compose window" << game.Diagnostics();
    game.Keep("messenger_compose");
    EXPECT_GT(CountChangedPixels(*list, *compose, kLeft + 5, kTop + 5, kLeft + 400, kTop + 300),
              2000)
        << "the compose window is not drawn over the list";

    game.Click(kComposeCloseX, kComposeCloseY);
    const std::optional<testkit::RgbImage> closed = game.WaitForChange(*compose, 2000, 5s);
    ASSERT_TRUE(closed) << "the compose window did not close" << game.Diagnostics();
    game.Click(kAddressesX, kButtonY);
    const std::optional<testkit::RgbImage> book = game.WaitForChange(*closed, 2000, 5s);
    ASSERT_TRUE(book) << "no address book" << game.Diagnostics();
    game.Keep("messenger_address_book");
    EXPECT_GT(CountChangedPixels(*closed, *book, kLeft + 100, kTop + 100, kLeft + 400, kTop + 380),
              2000)
        << "the address book is not drawn at its place";

    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
