// The options window in the real program on the demo data: opened from the own paperdoll's
// Options button, its pages switched by their tabs, a setting changed and applied (the filter
// settings then stand in the character's settings file), the filter page shown; and opened
// again by a macro that opens the Configuration window.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testkit/macro_file_writer.h"
#include "tests/system/game_session.h"
#include "tests/system/player_moves.h"
#include "tests/system/x_client.h"
// X11's key names: last, like the session header's X11 include.
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

// The own paperdoll stands at the right edge of the game area; its Options button at (185, 71).
constexpr int kDollLeft = 640 - 260;
constexpr int kOptionsButtonX = kDollLeft + 185 + 30, kOptionsButtonY = 71 + 10;
// The demo's tab columns are 12 pixels each: the window is 579 wide, centred at the top.
constexpr int kWindowX = (640 - 579) / 2;
constexpr int kTabX = kWindowX + 10 + 20;
constexpr int TabY(int k) {
    return 45 + 66 * k + 30;
}
constexpr int kRightTabX = kWindowX + 579 - 57 + 20;
constexpr int kApplyX = kWindowX + 258 + 30, kButtonsY = 405 + 10;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OptionsWindow, OpenedFromThePaperdollAndByAMacroItsPagesApply) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    game.WriteMacros({{"F9 0 0 0", {u"Open Configuration"}}}, testkit::ActionForm::Narrow);
    ASSERT_TRUE(game.EnterWorld("options_", error)) << error << game.Diagnostics();
    const std::optional<testkit::RgbImage> world = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    ASSERT_TRUE(world.has_value()) << game.Diagnostics();

    const std::optional<testkit::RgbImage> doll = systemtest::OpenOwnPaperdoll(game, *world, error);
    ASSERT_TRUE(doll.has_value()) << error << game.Diagnostics();

    game.Click(kOptionsButtonX, kOptionsButtonY);
    const std::optional<testkit::RgbImage> general = game.WaitForChange(*doll, 100000, 10s);
    ASSERT_TRUE(general.has_value()) << "no options window came" << game.Diagnostics();
    game.Keep("options_general");

    // The Sound page, its first check box (sound effects) cleared, then Apply.
    game.Click(kTabX, TabY(1));
    const std::optional<testkit::RgbImage> sound = game.WaitForChange(*general, 2000, 10s);
    ASSERT_TRUE(sound.has_value()) << "the page did not change" << game.Diagnostics();
    game.Keep("options_sound");
    game.Click(kWindowX + 70 + 8, 104 + 8);
    const std::optional<testkit::RgbImage> cleared = game.WaitForChange(*sound, 20, 10s);
    ASSERT_TRUE(cleared.has_value()) << "the check box did not change" << game.Diagnostics();
    EXPECT_LT(systemtest::CountChangedPixels(*sound, *cleared, 0, 0, 640, 480), 2000)
        << "only the box changed";
    game.Keep("options_sound_changed");
    game.Click(kApplyX, kButtonsY);
    const std::filesystem::path settings = game.CharacterDir() / "qm.cfg";
    ASSERT_TRUE(game.WaitUntil(
        [&] {
            const std::string text = ReadAll(settings);
            return text.find("ObscenityFilter=") != std::string::npos &&
                   text.find("FilterPassword=") != std::string::npos;
        },
        10s))
        << "Apply wrote nothing" << game.Diagnostics();
    // The filter password (none yet) goes to the file only sealed.
    const std::string written = ReadAll(settings);
    const size_t line = written.find("FilterPassword=");
    ASSERT_NE(line, std::string::npos) << written;
    const std::string value =
        written.substr(line + 15, written.find_first_of("\r\n", line) - line - 15);
    EXPECT_TRUE(value.empty() || value.starts_with("$qm1$")) << value;

    // The filter page, and the macro page's tab.
    game.Click(kRightTabX, TabY(4));
    const std::optional<testkit::RgbImage> filter = game.WaitForChange(*cleared, 2000, 10s);
    ASSERT_TRUE(filter.has_value()) << "no filter page" << game.Diagnostics();
    game.Keep("options_filter");
    game.Click(kTabX, TabY(4));
    const std::optional<testkit::RgbImage> macros = game.WaitForChange(*filter, 2000, 10s);
    ASSERT_TRUE(macros.has_value()) << "no macro page" << game.Diagnostics();
    game.Keep("options_macros");

    // A new macro: New, then "Say" chosen on its empty line, dragging from the action field down
    // into the list under it, and Apply: the macros file holds both macros.
    game.Click(kWindowX + 162 + 10, 111 + 8);
    const std::optional<testkit::RgbImage> fresh = game.WaitForChange(*macros, 200, 10s);
    ASSERT_TRUE(fresh.has_value()) << "New showed nothing" << game.Diagnostics();
    game.Press(Button1, kWindowX + 154, 246);
    const std::optional<testkit::RgbImage> listed = game.WaitForChange(*fresh, 200, 10s);
    ASSERT_TRUE(listed.has_value()) << "no action list" << game.Diagnostics();
    game.MoveTo(kWindowX + 154, 258);
    game.MoveTo(kWindowX + 154, 275);
    const std::optional<testkit::RgbImage> lit = game.WaitForChange(*listed, 20, 10s);
    ASSERT_TRUE(lit.has_value()) << "no row lit" << game.Diagnostics();
    game.Release(Button1, kWindowX + 154, 275);
    const std::optional<testkit::RgbImage> said = game.WaitForChange(*lit, 200, 10s);
    ASSERT_TRUE(said.has_value()) << "no command chosen" << game.Diagnostics();
    game.Keep("options_macro_made");
    game.Click(kApplyX, kButtonsY);
    const std::filesystem::path macroFile = game.CharacterDir() / "macros2d.txt";
    // The file writes each command in UTF-16.
    const std::string say("S\0a\0y", 5);
    EXPECT_TRUE(
        game.WaitUntil([&] { return ReadAll(macroFile).find(say) != std::string::npos; }, 10s))
        << ReadAll(macroFile) << game.Diagnostics();

    // Closed by a right click, opened again by the macro.
    game.Press(Button3, kWindowX + 300, 300);
    game.Release(Button3, kWindowX + 300, 300);
    const std::optional<testkit::RgbImage> closed = game.WaitForChange(*said, 50000, 10s);
    ASSERT_TRUE(closed.has_value()) << "the window stayed" << game.Diagnostics();
    game.Key(XK_F9);
    const std::optional<testkit::RgbImage> again = game.WaitForChange(*closed, 50000, 10s);
    ASSERT_TRUE(again.has_value()) << "the macro opened nothing" << game.Diagnostics();
    game.Keep("options_by_macro");
    EXPECT_TRUE(game.ClientAlive());
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
