/*
 * Plays the player's part in a GameSession and reads the outcome from two sources, the shard's
 * text notes and shots of the window. Notes become map tiles, and ScreenOf turns tiles into points
 * that a test can click or drag from. Moves that must be confirmed wait with a time limit for a
 * note or a changed picture and report failure to the caller. Where the same note may already
 * stand in the output, its count is taken before the action, so that only a new one ends the wait.
 */
#include "tests/system/player_moves.h"

#include <cstdio>
#include <sstream>
#include <thread>

namespace systemtest {

namespace {

using namespace std::chrono_literals;

// Half the full status window, its width rounded up to eight: the point of a pulled bar that
// follows the pointer.
constexpr int kBarAnchorX = 208, kBarAnchorY = 86;

}  // namespace

// Later matches overwrite earlier ones, so the newest place in the output wins. The serial is read
// directly after `head` and becomes 0 when no hex number follows there.
bool LastPlace(const std::string& output, const std::string& head, Tile& tile, uint32_t* serial) {
    std::istringstream lines(output);
    std::string line;
    bool found = false;
    while (std::getline(lines, line)) {
        const size_t at = line.find(head);
        if (at == std::string::npos)
            continue;
        // Both separators are four characters long, which is why the numbers are read from place +
        // 4 in either case.
        size_t place = line.find(" at ", at);
        if (place == std::string::npos)
            place = line.find(" to ", at);
        if (place == std::string::npos ||
            std::sscanf(line.c_str() + place + 4, "%d,%d,%d", &tile.x, &tile.y, &tile.z) != 3)
            continue;
        if (serial) {
            unsigned value = 0;
            std::sscanf(line.c_str() + at + head.size(), " 0x%X", &value);
            *serial = value;
        }
        found = true;
    }
    return found;
}

// East runs right and down, south left and down, and each unit of height lifts the point 4 pixels.
// A tile 2 east and 1 south at the player's height lies 1 half tile right and 3 half tiles down.
Point ScreenOf(const Tile& tile, const Tile& player) {
    const int dx = tile.x - player.x, dy = tile.y - player.y;
    return {kPlayerTile.x + (dx - dy) * kHalfTile,
            kPlayerTile.y + (dx + dy) * kHalfTile - (tile.z - player.z) * 4};
}

Tile PlayerTile(const GameSession& game) {
    Tile tile;
    // Until a step is noted, the place comes from the "player " line.
    if (!LastPlace(game.ShardOutput(), "step ", tile))
        LastPlace(game.ShardOutput(), "player ", tile);
    return tile;
}

// A serial of 0 tells the caller that no such item was read; with several of one graphic the last
// line wins.
Tile GroundItemTile(const GameSession& game, uint16_t graphic, uint32_t& serial) {
    Tile tile;
    serial = 0;
    char head[32];
    std::snprintf(head, sizeof head, "graphic 0x%04X", graphic);
    std::istringstream lines(game.ShardOutput());
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(head) == std::string::npos)
            continue;
        unsigned value = 0;
        std::sscanf(line.c_str(), "qm-testshard: item 0x%X graphic 0x%*X at %d,%d,%d", &value,
                    &tile.x, &tile.y, &tile.z);
        serial = value;
    }
    return tile;
}

testkit::RgbImage Settled(GameSession& game, const std::string& name) {
    // With an empty image and 0 pixels no particular change is asked for, only a settled picture.
    // The result is dropped, so a shot is kept even after a timeout.
    game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    return game.Keep(name);
}

void Drag(GameSession& game, Point from, Point to, int steps) {
    game.Press(Button1, from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on `to`: from 10 to 20 in 4
        // steps gives 12, 15, 17, 20.
        game.MoveTo(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        std::this_thread::sleep_for(40ms);
    }
    std::this_thread::sleep_for(200ms);
    game.Release(Button1, to.x, to.y);
}

void PullHealthBar(GameSession& game, Point from, Point corner) {
    game.Press(Button1, from.x, from.y);
    std::this_thread::sleep_for(50ms);
    // A short pull comes first, with a pause for the bar to appear before it is carried on.
    game.MoveTo(from.x + 10, from.y);
    std::this_thread::sleep_for(300ms);
    for (int i = 1; i <= 6; ++i) {
        game.MoveTo(from.x + 10 + (corner.x + kBarAnchorX - from.x - 10) * i / 6,
                    from.y + (corner.y + kBarAnchorY - from.y) * i / 6);
        std::this_thread::sleep_for(40ms);
    }
    // The release point is the wanted corner plus the anchor: for a corner at (0, 400) it is (208,
    // 486).
    game.Release(Button1, corner.x + kBarAnchorX, corner.y + kBarAnchorY);
}

std::optional<testkit::RgbImage> OpenOwnPaperdoll(GameSession& game,
                                                  const testkit::RgbImage& before,
                                                  std::string& error) {
    const size_t asked = game.ShardNotes("paperdoll of");
    game.DoubleClick(kPlayerFigure.x, kPlayerFigure.y);
    if (!game.WaitUntil([&] { return game.ShardNotes("paperdoll of") > asked; }, 10s)) {
        error = "the double click on the player asked for no paperdoll";
        return std::nullopt;
    }
    std::optional<testkit::RgbImage> doll = game.WaitForChange(before, 20000, 10s);
    if (!doll)
        error = "no paperdoll came";
    return doll;
}

// `tile` is a screen point here. A grid of 27 points around it is tried, since the item's drawn
// pixels may lie off the tile's centre; at 700ms a try, a miss takes about 19 seconds.
bool UseOnGround(GameSession& game, Point tile, uint32_t serial) {
    for (int dy = -30; dy <= 18; dy += 6) {
        for (int dx = -12; dx <= 12; dx += 12) {
            game.DoubleClick(tile.x + dx, tile.y + dy);
            if (game.WaitUntil([&] { return game.ShardNoted("use " + Hex(serial)); }, 700ms))
                return true;
        }
    }
    return false;
}

bool LogOutByPaperdoll(GameSession& game, Point button, const testkit::RgbImage& shown,
                       const std::string& question, std::string& error) {
    game.Click(button.x, button.y);
    const bool asked = game.WaitForChange(shown, 500, 10s).has_value();
    // Kept before the check, so a failed run leaves its picture too.
    game.Keep(question);
    if (!asked) {
        error = "the log-out button asked no question";
        return false;
    }
    game.Command("logout");
    if (!game.WaitForMainMenu()) {
        error = "no main menu after the log-out";
        return false;
    }
    return true;
}

bool LogInAgain(GameSession& game, std::string& error) {
    // The earlier entry into the world has left this note already, so only a higher count proves a
    // new one.
    const size_t worlds = game.ShardNotes("screen size report");
    const testkit::RgbImage menu = game.Shot();
    game.Click(front::kPasswordField.x, front::kPasswordField.y);
    game.Type("pw");
    std::optional<testkit::RgbImage> screen = game.WaitForChange(menu, 20, 5s);
    if (!screen) {
        error = "typing the password changed nothing";
        return false;
    }
    for (const char* step : {"servers", "characters"}) {
        game.Click(front::kForwardArrow.x, front::kForwardArrow.y);
        // Each new screen becomes the base for the next comparison; the arrow's third press, after
        // the loop, enters the world.
        screen = game.WaitForChange(*screen, 2000, 20s);
        if (!screen) {
            error = std::string("no ") + step + " screen";
            return false;
        }
    }
    game.Click(front::kForwardArrow.x, front::kForwardArrow.y);
    if (!game.WaitUntil([&] { return game.ShardNotes("screen size report") > worlds; }, 30s)) {
        error = "the client did not enter the world again";
        return false;
    }
    return true;
}

bool HasDesktopFile(const std::filesystem::path& root) {
    std::error_code ec;
    // The error code overloads keep a missing or unreadable folder from throwing; the walk ends
    // and the answer is false.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename() == "desktop.qms")
            return true;
    }
    return false;
}

}  // namespace systemtest
