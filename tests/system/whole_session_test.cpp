// One whole session of the real program under a private X server against the test shard: into
// the world, every window kind opened once the way a player opens it (what the login opens, the
// player's windows, then the world's), each kept as whole_session_<name>.png in the build folder;
// then the player logs out with some windows open and logs in again, and the desktop comes back as
// it was left; then the windows of the road out of the world and back (creation's map, the second
// shard); last a log-out from the second shard, after which the main menu's password field takes
// the keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "testkit/macro_file_writer.h"
#include "tests/system/front_end_points.h"
#include "tests/system/pixel_counts.h"
#include "tests/system/player_moves.h"
#include "tests/system/whole_session.h"
#include "tests/system/x_client.h"

#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;
using namespace systemtest;

const std::filesystem::path kShots = QM_SCREENSHOT_DIR;

// The skills window at (100, 100), 300 x 280, and the own paperdoll at the top right: the parts
// of them that neither covers, above where the skill icon was let go.
constexpr GameSession::Area kSkillsWindow{100, 120, kDollLeft, 380};
constexpr GameSession::Area kPaperdoll{400, 0, 640, 190};
// The menubar's paperdoll button.
constexpr Point kMenuPaperdoll{30 + 62 + 35, 12};
// The gold of the field with the caret, in which a password's stars are drawn.
constexpr Rgb8 kCaretGold{236, 196, 72};

int ChangedIn(const testkit::RgbImage& a, const testkit::RgbImage& b, GameSession::Area area) {
    return CountChangedPixels(a, b, area.left, area.top, area.right, area.bottom);
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// Runs the steps in order, each kept as its picture (the step's own, else the screen after it);
// a failed step ends the test with its name.
void RunSteps(GameSession& game, const std::vector<WindowStep>& steps) {
    for (const WindowStep& step : steps) {
        const std::filesystem::path picture = kShots / ("whole_session_" + step.name + ".png");
        std::filesystem::remove(picture);
        std::string stepError;
        const bool opened = step.open(game, stepError);
        if (!std::filesystem::exists(picture))
            game.Keep("whole_session_" + step.name);
        ASSERT_TRUE(opened) << step.name << ": " << stepError << game.Diagnostics();
        ASSERT_TRUE(game.ClientAlive()) << "after " << step.name << game.Diagnostics();
    }
}

TEST(WholeSession, EveryWindowKindOpensTheWayAPlayerOpensItAndTheDesktopComesBack) {
    if (!HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start(kWholeSessionInstallSettings, error)) << error;
    const std::vector<uint8_t> savedDesktop = WriteSavedDesktop(game);
    // The character's macros, as a player sets them up in the macro editor.
    std::vector<testkit::MacroFileMacro> macros = {{"F8 0 0 0", {u"Open PartyChat"}},
                                                   {"F9 0 0 0", {u"Open Backpack"}},
                                                   {"F10 0 0 0", {u"Open Skills"}},
                                                   {"F11 0 0 0", {u"Open MageSpellbook"}},
                                                   {"F12 0 0 0", {u"Open CombatBook"}}};
    for (testkit::MacroFileMacro& macro : WorldWindowMacros())
        macros.push_back(std::move(macro));
    game.WriteMacros(macros, testkit::ActionForm::Narrow);
    ASSERT_TRUE(game.EnterWorld("whole_session_", error)) << error << game.Diagnostics();

    std::vector<WindowStep> steps = LoginWindowSteps();
    for (std::vector<WindowStep> more : {PlayerWindowSteps(), WorldWindowSteps()}) {
        for (WindowStep& step : more)
            steps.push_back(std::move(step));
    }
    RunSteps(game, steps);
    if (HasFatalFailure())
        return;

    // The skills window open, and the own paperdoll whose button logs out: the desktop is saved
    // with them.
    const size_t skillLists = game.ShardNotes("skills asked");
    game.Key(XK_F10);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes("skills asked") > skillLists; }, 10s))
        << game.Diagnostics();
    const testkit::RgbImage windows = Settled(game, "whole_session_desktop_windows");
    // The skills window covers the player: the menubar's button opens the paperdoll.
    const size_t dolls = game.ShardNotes("paperdoll of");
    game.Click(kMenuPaperdoll.x, kMenuPaperdoll.y);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes("paperdoll of") > dolls; }, 10s))
        << game.Diagnostics();
    ASSERT_TRUE(game.WaitForChange(windows, 20000, 10s)) << "no paperdoll" << game.Diagnostics();
    const testkit::RgbImage left = Settled(game, "whole_session_desktop_left");
    ASSERT_TRUE(LogOutByPaperdoll(game, kDollLogOut, left, "whole_session_log_out_question", error))
        << error << game.Diagnostics();
    EXPECT_NE(ReadBytes(game.CharacterDir() / "desktop.qms"), savedDesktop)
        << "the log-out saved the desktop" << game.ReportLog();
    const size_t listsBefore = game.ShardNotes("skills asked");
    const size_t dollsBefore = game.ShardNotes("paperdoll of");
    game.Keep("whole_session_logged_out");

    ASSERT_TRUE(LogInAgain(game, error)) << error << game.Diagnostics();
    // The reopen queue asks for one window every three seconds; the skills once at the login
    // and once for the saved window.
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes("paperdoll of") > dollsBefore; }, 30s))
        << "the paperdoll is asked for again" << game.Diagnostics();
    ASSERT_TRUE(
        game.WaitUntil([&] { return game.ShardNotes("skills asked") >= listsBefore + 2; }, 30s))
        << "the skills are asked for again" << game.Diagnostics();
    std::this_thread::sleep_for(2s);
    const testkit::RgbImage again = Settled(game, "whole_session_desktop_again");
    EXPECT_LT(ChangedIn(left, again, kSkillsWindow), 3000)
        << "the skills window is back at its place";
    EXPECT_LT(ChangedIn(left, again, kPaperdoll), 3000) << "the paperdoll is back at its place";
    EXPECT_GT(ChangedIn(windows, again, kPaperdoll), 20000) << "and the paperdoll is open again";

    RunSteps(game, FrontRoadWindowSteps());
    if (HasFatalFailure())
        return;

    // Out of the second shard, whose last step clicked in the world: the password typed at the
    // main menu shows its stars in the field.
    game.Command("logout");
    ASSERT_TRUE(game.WaitForMainMenu()) << game.Diagnostics();
    const testkit::RgbImage menu = game.Keep("whole_session_last_main_menu");
    game.Click(front::kPasswordField.x, front::kPasswordField.y);
    game.Type("pw");
    const std::optional<testkit::RgbImage> typed = game.WaitForChange(menu, 20, 5s);
    game.Keep("whole_session_last_password");
    ASSERT_TRUE(typed) << "typing changed nothing" << game.Diagnostics();
    EXPECT_GT(CountPixelsNear(*typed, 335, 389, 530, 410, kCaretGold), 10)
        << "no stars in the password field";
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
    EXPECT_EQ(SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
