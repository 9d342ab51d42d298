/*
 * Drives the client through its front end by mouse and keys, from a log-out back to the server
 * list, on to a character and into the world, or through character creation up to the map.
 * Progress is judged in two ways: by how many pixels differ from the last picture, or by a note of
 * the shard counted again after the click. The caller's `screen` carries that last picture from
 * step to step, so each helper must get the one its predecessor left. A failed step returns false
 * with the reason in `error`, and the steps after it are not tried.
 */
#include "tests/system/front_road.h"

#include <chrono>
#include <thread>

namespace systemtest {

namespace {

using namespace std::chrono_literals;
using namespace front;

// The fifth profession button, after the demo set's four professions.
constexpr Point kAdvancedButton{195, 325};
// One label for each skill slot, 80 pixels apart; a click on it is expected to open the list that
// kSkillRows points into.
constexpr Point kSkillLabels[3] = {{380, 183}, {380, 263}, {380, 343}};
// Rows 0, 1 and 2 of the skill list, whose rows are as tall as the demo's field font, 18 pixels.
constexpr Point kSkillRows[3] = {{350, 187}, {350, 205}, {350, 223}};
constexpr Point kNameField{350, 78};

// The forward arrow, until the shard notes `note` once more.
bool ForwardUntilNoted(GameSession& game, const std::string& note, std::chrono::seconds limit,
                       std::string& error) {
    // Counted before the click: a note left by an earlier login would otherwise satisfy the wait
    // at once.
    const size_t before = game.ShardNotes(note);
    game.Click(kForwardArrow.x, kForwardArrow.y);
    if (game.WaitUntil([&] { return game.ShardNotes(note) > before; }, limit))
        return true;
    error = "the shard did not note \"" + note + "\"";
    return false;
}

}  // namespace

bool ClickToScreen(GameSession& game, Point at, testkit::RgbImage& screen, int pixels,
                   const std::string& png, std::string& error) {
    game.Click(at.x, at.y);
    return WaitForScreen(game, screen, png, error, pixels);
}

// Succeeds once at least about `pixels` pixels differ from `screen`, which is then replaced; on
// failure `screen` stays as it was.
bool WaitForScreen(GameSession& game, testkit::RgbImage& screen, const std::string& png,
                   std::string& error, int pixels) {
    std::optional<testkit::RgbImage> shown = game.WaitForChange(screen, pixels, 20s);
    // Kept before the result is looked at, so a wait that ran out leaves its picture too.
    game.Keep(png);
    if (!shown) {
        error = png + ": nothing changed";
        return false;
    }
    screen = std::move(*shown);
    return true;
}

bool LogOutAndInToTheServers(GameSession& game, testkit::RgbImage& screen,
                             const std::string& prefix, std::string& error) {
    game.Command("logout");
    if (!game.WaitForMainMenu()) {
        error = "the log-out did not reach the main menu";
        return false;
    }
    screen = game.Keep(prefix + "main_menu");
    game.Click(kPasswordField.x, kPasswordField.y);
    game.Type("pw");
    // A typed password changes few pixels, hence the limit of 20.
    if (!WaitForScreen(game, screen, prefix + "login_typed", error, 20))
        return false;
    const size_t logins = game.ShardNotes("account alice logged in");
    game.Click(kForwardArrow.x, kForwardArrow.y);
    if (!game.WaitUntil([&] { return game.ShardNotes("account alice logged in") > logins; }, 20s)) {
        error = "the shard saw no login";
        return false;
    }
    // The first change may be the "Verifying Account... " box: the list comes after it.
    std::this_thread::sleep_for(1s);
    return WaitForScreen(game, screen, prefix + "servers", error);
}

bool ChooseServer(GameSession& game, int row, const std::string& shard, testkit::RgbImage& screen,
                  const std::string& prefix, std::string& error) {
    const std::string note = "game login alice on " + shard;
    const size_t logins = game.ShardNotes(note);
    // Rows count from 0 and the known point is row 1: row 0 gives y 112, row 2 gives y 148.
    const Point at{kSecondServer.x, kSecondServer.y + (row - 1) * 18};
    game.Press(1, at.x, at.y);
    std::this_thread::sleep_for(800ms);
    game.Release(1, at.x, at.y);
    if (!game.WaitUntil([&] { return game.ShardNotes(note) > logins; }, 20s)) {
        error = "the shard saw no " + note;
        return false;
    }
    return WaitForScreen(game, screen, prefix + "characters", error);
}

// Takes no picture, so a caller's `screen` is out of date afterwards.
bool PlayTheSelected(GameSession& game, std::string& error) {
    if (!ForwardUntilNoted(game, "screen size report", 30s, error))
        return false;
    std::this_thread::sleep_for(2s);
    return true;
}

bool CreateUpToTheMap(GameSession& game, testkit::RgbImage& screen, const std::string& name,
                      const std::string& prefix, std::string& error) {
    if (!ClickToScreen(game, kNewButton, screen, kNewScreen, prefix + "professions", error) ||
        !ClickToScreen(game, kAdvancedButton, screen, 300, prefix + "advanced", error))
        return false;
    // Slot n takes list row n, which keeps the three skills different, as the forward arrow needs.
    for (int slot = 0; slot < 3; ++slot) {
        const std::string number = std::to_string(slot + 1);
        if (!ClickToScreen(game, kSkillLabels[slot], screen, 200, prefix + "skill_list_" + number,
                           error) ||
            !ClickToScreen(game, kSkillRows[slot], screen, 200, prefix + "skill_" + number, error))
            return false;
    }
    if (!ClickToScreen(game, kForwardArrow, screen, kNewScreen, prefix + "appearance", error)) {
        error += " (the three skills were not taken as different)";
        return false;
    }
    game.Click(kNameField.x, kNameField.y);
    game.Type(name);
    std::this_thread::sleep_for(300ms);
    // Taken anew with the name in it, so that the typed letters don't count towards the change to
    // the map.
    screen = game.Keep(prefix + "appearance_named");
    return ClickToScreen(game, kForwardArrow, screen, kNewScreen, prefix + "map", error);
}

}  // namespace systemtest
