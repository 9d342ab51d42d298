// The steps of the whole-session system test: each opens one window kind the way a player does
// (mouse, keys, macros, the shard's packets), keeps its PNG and checks that the window drew its
// art at its place. The steps run in order on one session, after the world is entered.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "testkit/macro_file_writer.h"
#include "tests/system/front_end_points.h"
#include "tests/system/game_session.h"

namespace systemtest {

struct WindowStep {
    // The window kind; its picture is whole_session_<name>.png in the build folder.
    std::string name;
    // Opens the window and checks it; false with `error` set.
    std::function<bool(GameSession& session, std::string& error)> open;
};

// The install settings the session starts with: a player who keeps the tips on.
inline constexpr const char* kWholeSessionInstallSettings = "ShowTips=on\r\n";
// Where the character's saved desktop keeps the folded property window: its icon stands there
// while the window follows the pointer.
inline constexpr front::Point kPropertyIconAt{600, 240};
// The character's desktop as an earlier session saved it (the fighting style window open, the
// folded property window at kPropertyIconAt), written before the world is entered; its bytes.
std::vector<uint8_t> WriteSavedDesktop(const GameSession& game);
// The windows the first login opens over the world: the tip, and the saved desktop's fighting
// style window. They run first and close them.
std::vector<WindowStep> LoginWindowSteps();
// The player's own windows: containers, paperdolls, status and health bars, party, skills,
// books, profile, options and pickers, icons, properties, menubar and journal.
std::vector<WindowStep> PlayerWindowSteps();
// The windows of the shard and the world around: chat and help, overlays, radar and maps,
// boards, trade, house design, the games and the mail windows.
std::vector<WindowStep> WorldWindowSteps();
// The windows met on the road out of the world and back: the start-location map of character
// creation and the item popup on the second shard. They leave the first shard, so they run last.
std::vector<WindowStep> FrontRoadWindowSteps();
// The macro keys the world's steps press (war mode, the radar, the mail), written with
// GameSession::WriteMacros before the world is entered.
std::vector<testkit::MacroFileMacro> WorldWindowMacros();

}  // namespace systemtest
