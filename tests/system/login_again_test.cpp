// The real program under a private X server against the test shard: a character deleted on the
// character selection, the other one played, the shard's season and a dark light level sent,
// the log-out back to the main menu, and a login to the other shard, where the world is drawn
// as bright as the first one was before the shard darkened it. Every step keeps a PNG
// (again_*.png) in the build folder. Also: a window closed during the credits ends the program
// with status 1, and on the other shard, which has no property lists, a click on the chest
// brings up its information popup, and after a log-out the password typed shows (info_*.png).
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "tests/system/front_end_points.h"
#include "tests/system/game_session.h"
#include "tests/system/pixel_counts.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;
using namespace systemtest::front;

// The demo set's text hues as the shots show them: the labels', the caret's and selection's
// gold, and the first column heading of the server list.
constexpr systemtest::Rgb8 kLabelInk{112, 208, 184};
constexpr systemtest::Rgb8 kGoldInk{236, 196, 72};
constexpr systemtest::Rgb8 kHeadingInk{98, 162, 203};
// The product name in the menu picture, and the server list's white prompt.
constexpr systemtest::Rgb8 kTitleGold{250, 214, 120};
constexpr systemtest::Rgb8 kPromptInk{255, 255, 255};
// The server rows' dark ink over the list's parchment.
constexpr systemtest::Rgb8 kRowInk{90, 57, 24};

// The mean of the red, green and blue values around the middle of the view.
double Brightness(const testkit::RgbImage& shot) {
    double sum = 0;
    int count = 0;
    for (int y = shot.height / 2 - 100; y < shot.height / 2 + 100; ++y) {
        for (int x = shot.width / 2 - 150; x < shot.width / 2 + 150; ++x, ++count) {
            const uint8_t* p = shot.At(x, y);
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
    }
    return count == 0 ? 0 : sum / count;
}

class LoginAgain : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo())
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
        ASSERT_TRUE(game.WaitForMainMenu()) << game.Diagnostics();
    }

    // From the main menu to the server list: the account typed (the menu shows the last one
    // again after a log-out), the password typed, log in.
    void ToServers(const std::string& prefix, bool typeAccount) {
        const testkit::RgbImage menu = game.Keep(prefix + "main_menu");
        if (typeAccount) {
            game.Click(kAccountField.x, kAccountField.y);
            game.Type("alice");
        }
        game.Click(kPasswordField.x, kPasswordField.y);
        game.Type("pw");
        std::optional<testkit::RgbImage> typed = game.WaitForChange(menu, 20, 5s);
        ASSERT_TRUE(typed) << game.Diagnostics();
        game.Keep(prefix + "login_typed");
        if (typeAccount) {
            // The account name inside its field's frame, none of it on the frame's top edge; the
            // password's stars, in the caret's gold, inside theirs.
            using systemtest::CountPixelsNear;
            EXPECT_GT(CountPixelsNear(*typed, 335, 349, 530, 370, kLabelInk), 20);
            EXPECT_EQ(CountPixelsNear(*typed, 335, 340, 530, 348, kLabelInk), 0);
            EXPECT_GT(CountPixelsNear(*typed, 335, 389, 530, 410, kGoldInk), 10);
        }
        const size_t logins = game.ShardNotes("account alice logged in");
        game.Click(kForwardArrow.x, kForwardArrow.y);
        ASSERT_TRUE(game.WaitUntil(
            [&] { return game.ShardNotes("account alice logged in") > logins; }, 20s))
            << game.Diagnostics();
        screen = game.WaitForChange(*typed, 2000, 20s);
        ASSERT_TRUE(screen) << game.Diagnostics();
        // The first column's heading reads over the title picture (once the list is up: the
        // first change may be the "Verifying Account... " box).
        EXPECT_TRUE(game.WaitUntil(
            [&] {
                return systemtest::CountPixelsNear(game.Shot(), 155, 70, 300, 90, kHeadingInk) > 20;
            },
            10s));
        const testkit::RgbImage servers = game.Keep(prefix + "servers");
        // The title's gold ends above the headings' row, and the white prompt under the list
        // shows whole where the first sort button stood over it.
        EXPECT_EQ(systemtest::CountPixelsNear(servers, 155, 70, 540, 90, kTitleGold), 0);
        EXPECT_GT(systemtest::CountPixelsNear(servers, 232, 366, 308, 396, kPromptInk), 40);
        // The prompt reads to its end ("play on:"), past the 160 pixels its label once had and
        // clear of the first sort button; the first row's name reads in dark ink on the panel.
        EXPECT_GT(systemtest::CountPixelsNear(servers, 312, 366, 350, 396, kPromptInk), 30);
        EXPECT_GT(systemtest::CountPixelsNear(servers, 224, 100, 400, 118, kRowInk), 20);
    }

    // The shard's game login seen and the character selection drawn.
    void WaitForCharacters(const std::string& prefix, size_t gameLogins) {
        ASSERT_TRUE(
            game.WaitUntil([&] { return game.ShardNotes("game login alice") > gameLogins; }, 20s))
            << game.Diagnostics();
        screen = game.WaitForChange(*screen, 2000, 20s);
        ASSERT_TRUE(screen) << game.Diagnostics();
        const testkit::RgbImage characters = game.Keep(prefix + "characters");
        // The selected first row in gold, the second (when there is one) not.
        EXPECT_GT(systemtest::CountPixelsNear(characters, 200, 152, 470, 178, kGoldInk), 15);
        EXPECT_EQ(systemtest::CountPixelsNear(characters, 200, 192, 470, 218, kGoldInk), 0);
    }

    // Play with the forward arrow: in the world, a settled shot.
    testkit::RgbImage Play(const std::string& name, size_t worlds) {
        game.Click(kForwardArrow.x, kForwardArrow.y);
        EXPECT_TRUE(
            game.WaitUntil([&] { return game.ShardNotes("screen size report") > worlds; }, 30s))
            << game.Diagnostics();
        std::this_thread::sleep_for(2s);
        return game.Keep(name);
    }

    systemtest::GameSession game;
    std::optional<testkit::RgbImage> screen;
};

TEST_F(LoginAgain, ADeleteALogOutAndALoginToTheOtherShardLeaveNothingOfTheFirstCharacter) {
    ToServers("again_", true);
    ASSERT_FALSE(HasFatalFailure());
    game.Click(kForwardArrow.x, kForwardArrow.y);  // the default server, Velmaren
    WaitForCharacters("again_", 0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(game.ShardNoted("game login alice on Velmaren")) << game.ShardOutput();

    // Bram deleted: the question, its accept, the shard's list without him.
    game.Click(kFirstCharacter.x, kFirstCharacter.y);
    game.Click(kDeleteButton.x, kDeleteButton.y);
    std::optional<testkit::RgbImage> question = game.WaitForChange(*screen, 500, 10s);
    game.Keep("again_delete_question");
    ASSERT_TRUE(question) << game.Diagnostics();
    game.Click(kDeleteYes.x, kDeleteYes.y);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("deleted Bram for alice"); }, 10s))
        << game.Diagnostics();
    screen = game.WaitForChange(*question, 500, 10s);
    game.Keep("again_deleted");
    ASSERT_TRUE(screen) << game.Diagnostics();

    // Cora played; the shard darkens her world and changes its season.
    const testkit::RgbImage first = Play("again_world_first", 0);
    game.Command("season:3");
    game.Command("light:20");
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("light 20"); }, 10s))
        << game.Diagnostics();
    std::optional<testkit::RgbImage> dark = game.WaitForChange(first, 5000, 10s);
    game.Keep("again_world_dark");
    ASSERT_TRUE(dark) << game.Diagnostics();
    EXPECT_LT(Brightness(*dark), Brightness(first) * 0.8) << "the light level did not darken";

    game.Command("logout");
    ASSERT_TRUE(game.WaitForMainMenu()) << game.Diagnostics();

    // The other shard, its only character: lit and seasoned as a new world.
    ToServers("again_second_", false);
    ASSERT_FALSE(HasFatalFailure());
    game.Press(Button1, kSecondServer.x, kSecondServer.y);
    std::this_thread::sleep_for(800ms);
    game.Release(Button1, kSecondServer.x, kSecondServer.y);
    WaitForCharacters("again_second_", 1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(game.ShardNoted("game login alice on Orrin")) << game.ShardOutput();
    const testkit::RgbImage second = Play("again_world_second", 1);
    EXPECT_GT(Brightness(second), Brightness(first) * 0.85)
        << "the first shard's light level stayed";
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

// The second shard has no property lists: a single click on the chest on the ground asks the
// shard to look, and its information list comes up as a popup over the chest. Logged out, the
// main menu's password field takes the keys.
TEST_F(LoginAgain,
       OnTheSecondShardALookAtTheChestShowsItsInformationPopupAndTheLogOutLeavesTheFieldsTheKeys) {
    ToServers("info_", true);
    ASSERT_FALSE(HasFatalFailure());
    game.Press(Button1, kSecondServer.x, kSecondServer.y);
    std::this_thread::sleep_for(800ms);
    game.Release(Button1, kSecondServer.x, kSecondServer.y);
    WaitForCharacters("info_", 0);
    ASSERT_FALSE(HasFatalFailure());
    const testkit::RgbImage world = Play("info_world", 0);
    // The shard lays the chest two cells south of the player, drawn left of and below it.
    const int chestX = 320 - 2 * 22, chestY = 248 + 2 * 22 - 12;
    const std::string output = game.ShardOutput();
    const size_t chestNote = output.find(" graphic 0x0E40 ");
    ASSERT_NE(chestNote, std::string::npos) << output;
    const std::string chest = output.substr(chestNote - 10, 10);
    game.Click(chestX, chestY);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("look " + chest); }, 10s))
        << chest << game.Diagnostics();
    const auto overChest = [&](const testkit::RgbImage& shot) {
        return systemtest::CountChangedPixels(world, shot, chestX - 120, chestY - 90, chestX + 120,
                                              chestY);
    };
    EXPECT_TRUE(game.WaitUntil([&] { return overChest(game.Shot()) > 300; }, 10s))
        << "nothing came up over the chest" << game.Diagnostics();
    game.Keep("info_popup");

    // The click in the world is over: after a log-out the password field takes the keys.
    game.Command("logout");
    ASSERT_TRUE(game.WaitForMainMenu()) << game.Diagnostics();
    const testkit::RgbImage menu = game.Keep("info_main_menu");
    game.Click(kPasswordField.x, kPasswordField.y);
    game.Type("pw");
    const std::optional<testkit::RgbImage> typed = game.WaitForChange(menu, 20, 5s);
    game.Keep("info_password");
    ASSERT_TRUE(typed) << game.Diagnostics();
    EXPECT_GT(systemtest::CountPixelsNear(*typed, 335, 389, 530, 410, kGoldInk), 10)
        << "no stars in the password field";
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

// The main menu's credits button under the real window: the credits come up, and a window
// closed meanwhile ends the program with status 1. The demo data has no credits: a few lines
// are written, the client reads them at the click.
TEST_F(LoginAgain, AWindowClosedDuringTheCreditsEndsTheProgramWithStatusOne) {
    {
        std::ofstream credits(game.DataDir() / "credits.dat", std::ios::binary);
        for (int i = 0; i < 40; ++i) {
            credits << "Someone who made the game\n";
        }
    }
    const testkit::RgbImage menu = game.Keep("again_credits_menu");
    game.Click(14 + 4, 330 + 4);
    std::optional<testkit::RgbImage> credits = game.WaitForChange(menu, 5000, 20s);
    game.Keep("again_credits");
    ASSERT_TRUE(credits) << "no credits screen; " << game.Diagnostics();
    EXPECT_EQ(game.Close(), 1) << game.Diagnostics();
}

}  // namespace
