// The front end's road as a player clicks along it on the demo data: a click that brings the next
// screen, and the character creation from the character selection to the start-location map.
#pragma once

#include <optional>
#include <string>

#include "testkit/png_image.h"
#include "tests/system/front_end_points.h"
#include "tests/system/game_session.h"

namespace systemtest {

// A click at `at` that changes at least `pixels` pixels of `screen`; the new steady picture is
// kept as `png` and becomes `screen`. False with `error` set when nothing changed.
bool ClickToScreen(GameSession& game, front::Point at, testkit::RgbImage& screen, int pixels,
                   const std::string& png, std::string& error);

// The same without the click: the next screen awaited.
bool WaitForScreen(GameSession& game, testkit::RgbImage& screen, const std::string& png,
                   std::string& error, int pixels = front::kNewScreen);

// A log-out the shard sends, then from the main menu (which shows the account again) the
// password typed and log in, until the server list is drawn; its picture in `screen`, kept as
// `prefix`servers.png. False with `error` set.
bool LogOutAndInToTheServers(GameSession& game, testkit::RgbImage& screen,
                             const std::string& prefix, std::string& error);
// A press held on a row of the server list (`row`: 0 the first), until the shard's game login on
// `shard` and the character selection drawn; kept as `prefix`characters.png.
bool ChooseServer(GameSession& game, int row, const std::string& shard, testkit::RgbImage& screen,
                  const std::string& prefix, std::string& error);
// Play with the forward arrow, until the world is reported and drawn.
bool PlayTheSelected(GameSession& game, std::string& error);

// From the character selection shown in `screen`: New, the advanced mode with a different skill
// from the list for each of the three slots, `name` typed on the appearance page, and on to the
// start-location map. Each screen is kept as `prefix`<screen>.png; false with `error` set.
bool CreateUpToTheMap(GameSession& game, testkit::RgbImage& screen, const std::string& name,
                      const std::string& prefix, std::string& error);

}  // namespace systemtest
