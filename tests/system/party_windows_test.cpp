// The party window and party chat in the real program on the demo data and the test shard, as a
// player reaches them: Ann's health bar pulled off her, the own paperdoll by a double click on the
// player, the party window from the paperdoll's party area, Ann added by the add button and a
// target on her bar, and a party message sent and echoed back as Ann's; the party chat window
// by its macro key, where the echo is written. Each step keeps a PNG (party_*.png); the shard
// notes each party step.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <X11/keysym.h>

#include "testkit/macro_file_writer.h"
#include "tests/system/game_session.h"
#include "tests/system/player_moves.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;
using systemtest::CountChangedPixels;

constexpr int kAnnX = 276, kAnnY = 186;
// Ann's bar goes to the bottom left, left of where the centred party window comes.
constexpr int kBarX = 0, kBarY = 400;
// The own paperdoll at the top right; its party area below the figure.
constexpr int kDollLeft = 640 - 260;
constexpr int kPartyAreaX = kDollLeft + 40, kPartyAreaY = 203;
// The party window, 479 wide and 480 high, centred: its add and message buttons.
constexpr int kPartyLeft = (640 - 479) / 2;
constexpr int kAddX = kPartyLeft + 70 + 10, kAddY = 385 + 10;
constexpr int kMessageX = kPartyLeft + 70 + 10, kMessageY = 310 + 10;
// The party chat window: at (1, 1), 200 x 100; the part of it left of the party window, which
// comes to the front again when its message button is pressed.
constexpr systemtest::GameSession::Area kChatArea{1, 1, 201, 101};
constexpr systemtest::GameSession::Area kChatLeftOfParty{1, 1, kPartyLeft, 101};

class PartyWindows : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo())
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
        // F9 opens the party chat, as a player sets it up in the macro editor.
        game.WriteMacros({{"F9 0 0 0", {u"Open PartyChat"}}}, testkit::ActionForm::Wide,
                         "macros.txt");
        ASSERT_TRUE(game.EnterWorld("party_", error)) << error << game.Diagnostics();
    }

    void TearDown() override {
        if (IsSkipped())
            return;
        EXPECT_TRUE(game.ClientAlive());
        EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
    }

    // The own paperdoll, Ann's bar pulled off her, the party window from the paperdoll and Ann
    // added to the party through it; `formed` is the shot of the formed party.
    void FormTheParty() {
        const std::optional<testkit::RgbImage> world =
            game.WaitForChange(testkit::RgbImage{}, 0, 5s);
        ASSERT_TRUE(world.has_value()) << game.Diagnostics();

        // The own paperdoll.
        std::string error;
        const std::optional<testkit::RgbImage> doll =
            systemtest::OpenOwnPaperdoll(game, *world, error);
        ASSERT_TRUE(doll.has_value()) << error << game.Diagnostics();
        game.Keep("party_paperdoll");
        // Ann's bar pulled off her.
        systemtest::PullHealthBar(game, {kAnnX, kAnnY}, {kBarX, kBarY});
        ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("status of"); }, 10s))
            << game.Diagnostics();
        const std::optional<testkit::RgbImage> bar = game.WaitForChange(*doll, 0, 5s);
        ASSERT_TRUE(bar.has_value()) << game.Diagnostics();
        game.Keep("party_bar_of_ann");

        // The party window from the paperdoll's party area.
        game.DoubleClick(kPartyAreaX, kPartyAreaY);
        const std::optional<testkit::RgbImage> window = game.WaitForChange(*bar, 50000, 10s);
        ASSERT_TRUE(window.has_value()) << "no party window came" << game.Diagnostics();
        game.Keep("party_window");
        EXPECT_GT(CountChangedPixels(*bar, *window, kPartyLeft, 0, kPartyLeft + 479, 480), 100000);

        // Add: the shard asks for a target, answered on Ann's bar; the party forms.
        game.Click(kAddX, kAddY);
        ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("party add asks a target"); }, 10s))
            << game.Diagnostics();
        std::this_thread::sleep_for(300ms);
        game.Click(kBarX + 20, kBarY + 20);
        ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("party formed with"); }, 10s))
            << game.Diagnostics();
        const std::optional<testkit::RgbImage> shot = game.WaitForChange(*window, 200, 10s);
        ASSERT_TRUE(shot.has_value()) << game.Diagnostics();
        formed = *shot;
        game.Keep("party_formed");
    }

    systemtest::GameSession game;
    testkit::RgbImage formed;
};

TEST_F(PartyWindows, ThePartyWindowFromThePaperdollAddsAnnAndPartyTextGoesBothWays) {
    FormTheParty();
    ASSERT_FALSE(HasFatalFailure());

    // The message button, the text typed, and Ann's echo in the party chat.
    game.Click(kMessageX, kMessageY);
    std::this_thread::sleep_for(300ms);
    game.Type("hello all");
    game.Key(XK_Return);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("hello all\""); }, 10s))
        << game.Diagnostics();
    const std::optional<testkit::RgbImage> chat = game.WaitForChange(formed, 200, 10s);
    ASSERT_TRUE(chat.has_value()) << "the party text came back to nothing" << game.Diagnostics();
    game.Keep("party_chat");
}

// The party chat window by its macro key once in a party; the text of the message button
// reaches the shard and Ann's echo is written in the window.
TEST_F(PartyWindows, ThePartyChatOpensByItsMacroKeyAndShowsTheEchoedText) {
    FormTheParty();
    ASSERT_FALSE(HasFatalFailure());
    game.Key(XK_F9);
    const std::optional<testkit::RgbImage> chat =
        game.WaitForChangeIn(formed, kChatArea, 4000, 10s);
    ASSERT_TRUE(chat.has_value()) << "no party chat window came" << game.Diagnostics();
    game.Keep("party_chat_window");

    game.Click(kMessageX, kMessageY);
    std::this_thread::sleep_for(300ms);
    game.Type("to the chat");
    game.Key(XK_Return);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("text \"to the chat\""); }, 10s))
        << game.Diagnostics();
    const std::optional<testkit::RgbImage> echoed =
        game.WaitForChangeIn(*chat, kChatLeftOfParty, 30, 10s);
    ASSERT_TRUE(echoed.has_value())
        << "the echo was not written in the chat window" << game.Diagnostics();
    game.Keep("party_chat_window_echo");
}

}  // namespace
