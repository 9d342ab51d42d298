// The real program in the world, with a player's desktop open, when its server misbehaves:
// garbage on the wire, a packet that claims 65535 bytes, the connection closed half way through
// a packet, and a server that stops half way through a packet for a minute. The desktop is the
// data set's default one (paperdoll, status, backpack, radar, menu bar) with the bag in the
// backpack, a health bar pulled off a mobile, the skills and the journal opened as a player
// opens them, and saved by the player's macro key. Each time the client stays up, shows
// "Connection lost", goes back to the main menu with OK, leaves the user's settings files, the
// saved desktop among them, byte for byte as they were, and ends cleanly, with no sanitizer
// report. Only the installation's qm.cfg is written again on the way: the login fields of the
// main menu take the account's password lines out of it ("RememberAcctPW=off", which the
// desktop's save wrote), and every other line stays as it was. The installation's qm.cfg sets the
// server timeout to 3 s, so the stall is found in seconds; the shard really keeps still for 60.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "testkit/macro_file_writer.h"
#include "tests/system/game_session.h"
#include "tests/system/player_moves.h"
#include "tests/system/x_client.h"

#include <X11/keysym.h>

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

bool HasDesktop(const std::map<std::string, std::string>& files) {
    for (const auto& [path, bytes] : files) {
        if (std::filesystem::path(path).filename() == "desktop.qms" && !bytes.empty())
            return true;
    }
    return false;
}

// The installation's settings as the login fields leave them: without the lines of the account's
// password, which they take out.
std::string WithoutAccountSecrets(const std::string& text) {
    std::string kept;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
        const std::string line = text.substr(at, end - at);
        if (line.rfind("RememberAcctPW=", 0) != 0 && line.rfind("AcctPassword=", 0) != 0 &&
            line.rfind("NumPassTries=", 0) != 0)
            kept += line;
        at = end;
    }
    return kept;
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
// The default desktop's backpack at (400, 260), its bag at (120, 110) in it; Ann stands two
// tiles west of the player; her bar goes right of the player's status.
constexpr int kBagX = 400 + 130, kBagY = 260 + 120;
constexpr int kAnnX = 276, kAnnY = 186;
constexpr int kAnnBarX = 170, kAnnBarY = 40;

// The player's desktop, opened as a player opens it, then saved with the macro key F11; false
// with a message in `error` when a window did not come.
bool OpenDesktop(systemtest::GameSession& game, const std::string& prefix, std::string& error) {
    const uint32_t player = game.PlayerSerial();
    const uint32_t backpack = 0x40000000u | player, bag = backpack + 4;
    const auto noted = [&](const std::string& note) {
        if (game.WaitUntil([&] { return game.ShardNoted(note); }, 10s))
            return true;
        error = "the shard never noted \"" + note + "\"" + game.Diagnostics();
        return false;
    };
    if (!noted("paperdoll of") || !noted("opened " + systemtest::Hex(backpack)))
        return false;
    game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    game.DoubleClick(kBagX, kBagY);
    if (!noted("opened " + systemtest::Hex(bag)))
        return false;
    systemtest::PullHealthBar(game, {kAnnX, kAnnY}, {kAnnBarX, kAnnBarY});
    if (!noted("status of " + systemtest::Hex(player + 1)))
        return false;
    game.Key(XK_F9);
    if (!noted("skills asked"))
        return false;
    const std::optional<testkit::RgbImage> withSkills =
        game.WaitForChange(testkit::RgbImage{}, 0, 10s);
    game.Key(XK_F10);
    if (!withSkills || !game.WaitForChange(*withSkills, 2000, 5s)) {
        error = "no journal came" + game.Diagnostics();
        return false;
    }
    game.Keep(prefix + "desktop");
    game.Key(XK_F11);
    if (!game.WaitUntil([&] { return HasDesktop(FilesUnder(game.UserConfigDir())); }, 5s)) {
        error = "the desktop was not saved" + game.Diagnostics();
        return false;
    }
    return true;
}

class InTheWorld : public ::testing::TestWithParam<BadServer> {};

TEST_P(InTheWorld, TheClientShowsTheLossAndGoesBackToTheMainMenu) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    const BadServer bad = GetParam();
    const std::string prefix = std::string("bad_") + bad.name + "_";
    systemtest::GameSession game;
    game.defaultDesktop = true;
    std::string error;
    ASSERT_TRUE(game.Start("ServerTimeout=3\r\n", error)) << error;
    game.WriteMacros({{"F9 0 0 0", {u"Open Skills"}},
                      {"F10 0 0 0", {u"Open Journal"}},
                      {"F11 0 0 0", {u"SaveDesktop"}}},
                     testkit::ActionForm::Narrow);
    ASSERT_TRUE(game.EnterWorld(prefix, error)) << error << game.Diagnostics();
    ASSERT_TRUE(OpenDesktop(game, prefix, error)) << error;
    testkit::RgbImage world = *game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    // Mobiles at rest take their standing pose after two seconds: the world to compare with is
    // the one after that, or a stall's three seconds would see the poses change first.
    if (std::optional<testkit::RgbImage> settled = game.WaitForChange(world, 500, 4s)) {
        world = *settled;
    }
    game.Keep(prefix + "world");
    const std::map<std::string, std::string> settings = FilesUnder(game.UserConfigDir());
    ASSERT_TRUE(HasDesktop(settings));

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
    std::map<std::string, std::string> expected = settings;
    expected["qm.cfg"] = WithoutAccountSecrets(settings.at("qm.cfg"));
    EXPECT_EQ(FilesUnder(game.UserConfigDir()), expected);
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
