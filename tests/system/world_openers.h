// How a player opens the world's windows on the demo data and the test shard, shared by the
// windows' own system tests and the whole session: where the things beside the player stand on
// the screen, double clicks over an object's picture until the shard hears the use, drags in
// small steps, the name label plates found in a shot, an attack on a mobile's label, and an item
// chosen from the call page's staff menu.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "testkit/png_image.h"
#include "tests/system/front_end_points.h"
#include "tests/system/game_session.h"

namespace systemtest {

using front::Point;

// The player's tile on the screen, as the world is entered at the demo town's start.
inline constexpr Point kPlayerTile{320, 248};
// The things the shard lays beside the player: the course map two tiles west and two south, the
// bulletin board four west, the house sign six east and south on the path beyond the square,
// the mahjong table three west and three south; the barrel two east and one south, Tamsin, the
// trading partner, one west and two north (her body reaches some 40 pixels above her tile).
inline constexpr Point kMapTile{kPlayerTile.x - 88, kPlayerTile.y};
inline constexpr Point kBoardTile{kPlayerTile.x - 88, kPlayerTile.y - 88};
inline constexpr Point kSignTile{kPlayerTile.x + 6 * 22, kPlayerTile.y + 6 * 22};
inline constexpr Point kTableTile{kPlayerTile.x - 6 * 22, kPlayerTile.y};
inline constexpr Point kBarrel{kPlayerTile.x + 22, kPlayerTile.y + 66 - 8};
inline constexpr Point kTamsin{kPlayerTile.x + 22, kPlayerTile.y - 66 - 24};

// Offsets from an object's point, tried row by row: dy from `top` to `bottom` by `dyStep`, and
// in each row dx from -`halfWidth` to `halfWidth` by `dxStep` (0: the column of the point only).
struct ClickGrid {
    int top, bottom, dyStep;
    int halfWidth, dxStep;
};

// Double clicks over the grid around `at` until the shard notes `note` once more than before,
// waiting `each` after every double click; whether it did.
bool DoubleClickUntilNoted(GameSession& game, Point at, ClickGrid grid, const std::string& note,
                           std::chrono::milliseconds each);

// Pressed at `from`, carried to `to` in `steps` moves `pause` apart, let go there.
void Drag(GameSession& game, Point from, Point to, int steps, std::chrono::milliseconds pause,
          unsigned button = 1);

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
};

// Whether a pixel differs by more than 16 in a channel between two shots of one size.
bool PixelChanged(const testkit::RgbImage& a, const testkit::RgbImage& b, int x, int y);

// The barrel beside the player pressed and carried in small steps onto Tamsin, let go on her
// once the shard has seen it lifted, until the shard opens the trade; false with `error` set.
bool StartTradeWithTamsin(GameSession& game, std::string& error);

// The name label plates that came between two shots: rows where at least 120 of 142 pixels
// from one start changed, grouped into boxes at least 12 rows tall.
std::vector<Box> FindPlates(const testkit::RgbImage& before, const testkit::RgbImage& after);

// In war mode, with the labels of `named` shown: double clicks each plate until the shard hears
// an attack, answering the "This may flag you criminal!" box with its OK where an innocent's
// label asks it first; the plate of the mobile attacked, or null.
const Box* AttackALabel(GameSession& game, const testkit::RgbImage& named,
                        const std::vector<Box>& plates, const std::string& warningPng);

// The shard's pointer arrow that came between two shots, on the top or the left edge of the
// view: a point on it, or nothing.
std::optional<Point> FindEdgeArrow(const testkit::RgbImage& before, const testkit::RgbImage& after);

// The call page's staff menu: a right click at `at` on the page `page` opens it at the pointer,
// the wheel brings row `item` into view and a click chooses it. The menu's shot before the
// click is kept as `menuPng`. The shot just before the click, or nothing with `error` set.
std::optional<testkit::RgbImage> ChooseFromCallPageMenu(GameSession& game,
                                                        const testkit::RgbImage& page, Point at,
                                                        int item, const std::string& menuPng,
                                                        std::string& error);
// The rows of the call page's staff menu: Escalate and Close.
inline constexpr int kCallMenuEscalate = 33, kCallMenuClose = 35;

// The mahjong board's places on the screen, as it opens and after the player drags it.
namespace mahjong {

// The board's corner on the screen; the wall's first top-layer tile (56th of the wall, tile
// 81) lies at (180, 200) on the board, 30 x 20.
constexpr int kBoardX = 5, kBoardY = 32;
constexpr int kTileX = kBoardX + 180 + 15, kTileY = kBoardY + 200 + 10;
// Where it is put: (180, 400) on the board.
constexpr int kDropX = kTileX, kDropY = kBoardY + 400 + 10;
// The board is dragged by an empty place above its right seat, (595, 98) on it, 200 left and
// 110 up, so that the control panel (120 x 510, right of the board) and the dice (40 x 20 at
// (515, 530) on the board) come on the 640 x 480 window.
constexpr int kGrabX = kBoardX + 595, kGrabY = kBoardY + 98;
constexpr int kMovedX = kBoardX - 200, kMovedY = kBoardY - 110;
constexpr int kPanelX = kMovedX + 670;
constexpr int kDiceX = kMovedX + 515 + 20, kDiceY = kMovedY + 530 + 10;
// An empty place of the right seat's area, and the leave-table box (240 x 140) at (215, 260)
// with its OK button (40 x 22) at its lower left, inside the frame.
constexpr int kEmptyX = kMovedX + 580, kEmptyY = kMovedY + 420;
constexpr int kBoxX = kMovedX + 215, kBoxY = kMovedY + 260;
constexpr int kOkX = kBoxX + 16 + 5 + 20, kOkY = kBoxY + 140 - 16 - 11;

}  // namespace mahjong

}  // namespace systemtest
