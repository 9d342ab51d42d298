// The moves a player makes in the system tests to reach windows: a health bar pulled off a
// mobile, the own paperdoll by a double click on the figure, an item on the ground used by
// double clicks around its picture, a drag with the button held, and the log-out and the login
// again; with where the shard's notes put the player and the items on the screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/system/front_end_points.h"
#include "tests/system/game_session.h"

namespace systemtest {

using Point = front::Point;

// The player's tile on the screen, and half a tile's step there.
inline constexpr Point kPlayerTile{320, 248};
inline constexpr int kHalfTile = 22;
// The player's figure above its tile, where a double click opens the own paperdoll.
inline constexpr Point kPlayerFigure{320, 220};
// A new paperdoll stands at the right edge of the 640-wide game area, at the top; the own one's
// log-out button.
inline constexpr int kDollLeft = 640 - 260;
inline constexpr Point kDollLogOut{kDollLeft + 185 + 30, 98 + 10};

// A map cell as the shard's notes write it.
struct Tile {
    int x = 0;
    int y = 0;
    int z = 0;
};

// The place (" at X,Y,Z" or " to X,Y,Z") of the shard's last note that holds `head`, with the
// serial that follows `head`.
bool LastPlace(const std::string& output, const std::string& head, Tile& tile,
               uint32_t* serial = nullptr);
// Where a tile's centre is drawn, the player's tile being at the view's anchor.
Point ScreenOf(const Tile& tile, const Tile& player);
// The player's cell after the last step the shard acknowledged.
Tile PlayerTile(const GameSession& game);
// The cell of the last item of `graphic` the shard placed on the ground, and its serial (0 when
// there is none).
Tile GroundItemTile(const GameSession& game, uint16_t graphic, uint32_t& serial);

// Waits for a steady picture and keeps it as `name`.png.
testkit::RgbImage Settled(GameSession& game, const std::string& name);
// Presses at `from`, moves there to `to` in `steps` steps and lets go.
void Drag(GameSession& game, Point from, Point to, int steps);
// Presses on a mobile, starts the drag a few pixels on and lets go where the bar's top-left
// corner comes to `corner`.
void PullHealthBar(GameSession& game, Point from, Point corner);
// Double clicks the player's figure: the own paperdoll asked of the shard and drawn over
// `before`; the shot with it, or nothing with `error` set.
std::optional<testkit::RgbImage> OpenOwnPaperdoll(GameSession& game,
                                                  const testkit::RgbImage& before,
                                                  std::string& error);
// Double clicks around a tile's picture until the shard hears the use of `serial`.
bool UseOnGround(GameSession& game, Point tile, uint32_t serial);
// The paperdoll's log-out button at `button` clicked over `shown`: the quit question, kept as
// `question`.png, then the shard ends the session; false with `error` set unless the main menu
// came back.
bool LogOutByPaperdoll(GameSession& game, Point button, const testkit::RgbImage& shown,
                       const std::string& question, std::string& error);
// From the main menu after a log-out into the world again (the account is remembered): the
// password, the shard, the character; false with `error` set.
bool LogInAgain(GameSession& game, std::string& error);
// Whether a saved desktop file lies anywhere below `root`.
bool HasDesktopFile(const std::filesystem::path& root);

}  // namespace systemtest
