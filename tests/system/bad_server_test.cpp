// The real program in the world when its server misbehaves: garbage on the wire, a packet that
// claims 65535 bytes, the connection closed half way through a packet, and a server that stops
// half way through a packet for a minute. Each time the client stays up, shows "Connection
// lost", goes back to the main menu with OK, leaves the user's settings files as they were and
// ends cleanly, with no sanitizer report. The installation's qm.cfg sets the server timeout to
// 3 s, so the stall is found in seconds; the shard really keeps still for 60.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/system/game_session.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;

// Every file under the directory, by its path below it, with its bytes.
std::map<std::string, std::string> FilesUnder(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, error);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file())
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        files[std::filesystem::relative(it->path(), dir).string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

struct BadServer {
    const char* name;
    const char* command;
    // What the report log says of the fault ("" when a closed connection is all there is).
    const char* reported;
};

// The loss box's text colour on the demo data set, and where its button is: the box is centred.
constexpr uint8_t kBoxInk[3] = {165, 222, 206};
constexpr int kBoxButton[2] = {320, 270};

class InTheWorld : public ::testing::TestWithParam<BadServer> {};

TEST_P(InTheWorld, TheClientShowsTheLossAndGoesBackToTheMainMenu) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    const BadServer bad = GetParam();
    const std::string prefix = std::string("bad_") + bad.name + "_";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("ServerTimeout=3\r\n", error)) << error;
    ASSERT_TRUE(game.EnterWorld(prefix, error)) << error << game.Diagnostics();
    testkit::RgbImage world = *game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    // Mobiles at rest take their standing pose after two seconds: the world to compare with is
    // the one after that, or a stall's three seconds would see the poses change first.
    if (std::optional<testkit::RgbImage> settled = game.WaitForChange(world, 500, 4s)) {
        world = *settled;
    }
    game.Keep(prefix + "world");
    const std::map<std::string, std::string> settings = FilesUnder(game.UserConfigDir());

    game.Command(bad.command);
    std::optional<testkit::RgbImage> lost = game.WaitForChange(world, 500, 20s);
    game.Keep(prefix + "lost");
    ASSERT_TRUE(lost) << "nothing shown after the server's " << bad.name << game.Diagnostics();
    ASSERT_TRUE(game.ClientAlive()) << game.Diagnostics();
    // Word by word: the font's space is narrower than its letters.
    EXPECT_TRUE(systemtest::FindGlyphText(*lost, "Connection", kBoxInk) &&
                systemtest::FindGlyphText(*lost, "lost", kBoxInk))
        << "no \"Connection lost\" in " << prefix << "lost.png";
    EXPECT_NE(game.ReportLog().find(bad.reported), std::string::npos) << game.ReportLog();
    // Found by the client itself, not by the shard going on or going away.
    EXPECT_FALSE(game.ShardNoted("stall over"));

    game.Click(kBoxButton[0], kBoxButton[1]);
    EXPECT_TRUE(game.WaitForMainMenu()) << game.Diagnostics();
    game.Keep(prefix + "main_menu_again");

    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
    EXPECT_EQ(FilesUnder(game.UserConfigDir()), settings);
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Servers, InTheWorld,
    ::testing::Values(BadServer{"garbage", "garbage", "error"},
                      BadServer{"huge_length", "huge-length", "Protocol error from the server"},
                      BadServer{"cut", "cut", ""},
                      BadServer{"stall", "stall:60", "The server sent nothing for 3 s"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
