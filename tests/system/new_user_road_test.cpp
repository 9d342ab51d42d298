// The whole demo road as a new user walks it, by mouse, under a private X server against the
// test shard: log in, the default shard, New on the character selection, the advanced mode with
// three different skills from the list, a name on the appearance page, a town chosen on the map,
// the world; the log-out, a wrong password and its refusal box, whose button brings the login
// fields back, the right password, 100 seconds on the character selection, and the world again.
// Every screen is kept as road_*.png in the build folder; no localized text may be missing, on
// any screen or in the report log.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "tests/system/front_end_points.h"
#include "tests/system/front_road.h"
#include "tests/system/game_session.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;
using namespace systemtest::front;

// Window points of the screens' controls, as the front end places them.
constexpr Point kRefusalOk{320, 270};
// Carrowmere's label on the map.
constexpr Point kTown{185, 203};

class NewUserRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo())
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        game.accounts = "alice:pw:Bram\n";
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
        ASSERT_TRUE(game.WaitForMainMenu()) << game.Diagnostics();
        screen = game.Keep("road_main_menu");
    }

    // A click that should change the window; the new steady picture is kept as `name`.
    void Step(Point at, const std::string& name, int pixels = 300) {
        std::string error;
        ASSERT_TRUE(systemtest::ClickToScreen(game, at, *screen, pixels, "road_" + name, error))
            << error << "\n"
            << game.Diagnostics();
    }

    void TypeInto(Point field, const std::string& text) {
        game.Click(field.x, field.y);
        game.Type(text);
        std::this_thread::sleep_for(300ms);
        screen = game.Shot();
    }

    // The forward arrow on the character selection, then the world drawn.
    void PlayIntoTheWorld(const std::string& name, size_t worlds) {
        game.Click(kForwardArrow.x, kForwardArrow.y);
        ASSERT_TRUE(
            game.WaitUntil([&] { return game.ShardNotes("screen size report") > worlds; }, 30s))
            << game.Diagnostics();
        std::this_thread::sleep_for(2s);
        screen = game.Keep("road_" + name);
    }

    systemtest::GameSession game;
    std::optional<testkit::RgbImage> screen;
};

TEST_F(NewUserRoad, CreatesByMouseWaitsOnTheListAndLogsInAgainAfterAWrongPassword) {
    TypeInto(kAccountField, "alice");
    TypeInto(kPasswordField, "pw");
    Step(kForwardArrow, "servers", kNewScreen);
    ASSERT_FALSE(HasFatalFailure());
    Step(kForwardArrow, "characters", kNewScreen);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("game login alice"); }, 20s))
        << game.Diagnostics();

    // Creation: the advanced mode, a different skill for each slot.
    std::string error;
    ASSERT_TRUE(systemtest::CreateUpToTheMap(game, *screen, "wren", "road_", error))
        << error << "\n"
        << game.Diagnostics();
    Step(kTown, "map_town", 100);
    ASSERT_FALSE(HasFatalFailure());
    game.Click(kForwardArrow.x, kForwardArrow.y);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("created wren for alice"); }, 20s))
        << game.Diagnostics();
    // Three different skills, and Carrowmere, the third town, as the start location.
    unsigned skills[3] = {}, town = 0;
    const std::string output = game.ShardOutput();
    const size_t note = output.find("created wren for alice skills ");
    ASSERT_NE(note, std::string::npos) << output;
    ASSERT_EQ(std::sscanf(output.c_str() + note + 30, "%u,%u,%u town %u", &skills[0], &skills[1],
                          &skills[2], &town),
              4)
        << output;
    EXPECT_TRUE(skills[0] != skills[1] && skills[1] != skills[2] && skills[0] != skills[2])
        << output;
    EXPECT_EQ(town, 2u) << output;
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes("screen size report") > 0; }, 30s))
        << game.Diagnostics();
    std::this_thread::sleep_for(2s);
    screen = game.Keep("road_world_created");

    // Out, and in again with a wrong password first: the box's button brings the fields back.
    game.Command("logout");
    ASSERT_TRUE(game.WaitForMainMenu()) << game.Diagnostics();
    screen = game.Keep("road_logged_out");
    TypeInto(kPasswordField, "nope");
    game.Click(kForwardArrow.x, kForwardArrow.y);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("account alice refused"); }, 20s))
        << game.Diagnostics();
    std::this_thread::sleep_for(1s);
    screen = game.Keep("road_refused");
    EXPECT_EQ(game.ShardNotes("account alice logged in"), 1u);
    Step(kRefusalOk, "refusal_ok", 500);
    ASSERT_FALSE(HasFatalFailure());
    game.Type("pw");
    std::this_thread::sleep_for(300ms);
    screen = game.Keep("road_right_password");
    Step(kForwardArrow, "servers_again", kNewScreen);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(game.ShardNotes("account alice logged in"), 2u);
    Step(kForwardArrow, "characters_again", kNewScreen);
    ASSERT_FALSE(HasFatalFailure());

    // A hundred seconds on the list: past the client's keep-alive and its wait for the answer,
    // which the shard answers without passing over anything.
    const size_t passedOver = game.ShardNotes("unhandled packet");
    std::this_thread::sleep_for(100s);
    ASSERT_TRUE(game.ClientAlive()) << game.Diagnostics();
    game.Keep("road_characters_after_100s");
    EXPECT_EQ(game.ShardNotes("unhandled packet"), passedOver) << game.ShardOutput();
    PlayIntoTheWorld("world_again", 1);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(game.ReportLog().find("StringId Not Found"), std::string::npos) << game.ReportLog();
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
