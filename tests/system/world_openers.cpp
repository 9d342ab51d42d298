/*
 * Plays a user's gestures on a running game session and judges them by the notes the shard writes
 * or by comparing screenshots. Notes are counted before a gesture where an older one could pass
 * for the answer. PixelChanged decides what counts as a difference; FindPlates builds boxes from
 * it, and AttackALabel double clicks such boxes in turn. The view must still be as in the earlier
 * shot, since clicks are placed from it.
 */
#include "tests/system/world_openers.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

// X11's button names: last, like the session header's X11 include.
#include <X11/X.h>

namespace systemtest {

namespace {

using namespace std::chrono_literals;

// The first and last rows (the last one past) in which a band of columns differs between two
// shots of one size: far from the rest of the world, which may move meanwhile.
struct Rows {
    int top = 0, bottom = 0;
};
Rows ChangedRows(const testkit::RgbImage& a, const testkit::RgbImage& b, int left, int right) {
    // These start values survive when nothing changed: for a 480-row shot, top 480 and bottom -1.
    // The caller's row count then turns negative and is refused.
    Rows rows{a.height, -1};
    for (int y = 0; y < a.height; ++y) {
        if (CountChangedPixels(a, b, left, y, right, y + 1) > 0) {
            rows.top = std::min(rows.top, y);
            rows.bottom = y + 1;
        }
    }
    return rows;
}

// The staff menu's rows inside its inset, and how many it has.
constexpr int kMenuInset = 4, kMenuRow = 14, kMenuItems = 36;

}  // namespace

bool DoubleClickUntilNoted(GameSession& game, Point at, ClickGrid grid, const std::string& note,
                           std::chrono::milliseconds each) {
    const size_t before = game.ShardNotes(note);
    const auto heard = [&] { return game.ShardNotes(note) > before; };
    // A negative dyStep walks up the screen, so the end test turns round: top 0, bottom -40 and
    // dyStep -20 try 0, -20 and -40. The step must not be zero.
    for (int dy = grid.top; grid.dyStep > 0 ? dy <= grid.bottom : dy >= grid.bottom;
         dy += grid.dyStep) {
        for (int dx = -grid.halfWidth; dx <= grid.halfWidth; dx += std::max(grid.dxStep, 1)) {
            game.DoubleClick(at.x + dx, at.y + dy);
            if (game.WaitUntil(heard, each))
                return true;
        }
    }
    return false;
}

void Drag(GameSession& game, Point from, Point to, int steps, std::chrono::milliseconds pause,
          unsigned button) {
    game.Press(button, from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps small distances: 22 pixels in 10 steps give 2, 4, 6
        // and so on, and the last step lands exactly on `to`.
        game.MoveTo(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        std::this_thread::sleep_for(pause);
    }
    game.Release(button, to.x, to.y);
}

bool StartTradeWithTamsin(GameSession& game, std::string& error) {
    const uint32_t player = game.PlayerSerial();
    if (player == 0) {
        error = "the shard noted no player";
        return false;
    }
    // Both serials are worked out from the player's, so they depend on the shard's numbering. For
    // player 1 the barrel is 0x4000000A and Tamsin is 6.
    const uint32_t barrel = (0x40000000u | (player + 8)) + 1;
    const uint32_t tamsin = player + 5;
    game.Press(Button1, kBarrel.x, kBarrel.y);
    // Drag would let go straight after the last move; here the button must stay down until the
    // shard has noted the lift.
    for (int i = 1; i <= 10; ++i) {
        game.MoveTo(kBarrel.x + (kTamsin.x - kBarrel.x) * i / 10,
                    kBarrel.y + (kTamsin.y - kBarrel.y) * i / 10);
        std::this_thread::sleep_for(40ms);
    }
    if (!game.WaitUntil([&] { return game.ShardNoted("pick up " + Hex(barrel)); }, 10s)) {
        error = "the barrel was not lifted";
        return false;
    }
    game.Release(Button1, kTamsin.x, kTamsin.y);
    if (!game.WaitUntil([&] { return game.ShardNoted(" in " + Hex(tamsin)); }, 10s)) {
        error = "the barrel was not dropped on her";
        return false;
    }
    if (!game.WaitUntil([&] { return game.ShardNoted("trade opened"); }, 10s)) {
        error = "the shard opened no trade";
        return false;
    }
    return true;
}

bool PixelChanged(const testkit::RgbImage& a, const testkit::RgbImage& b, int x, int y) {
    const uint8_t* p = a.At(x, y);
    const uint8_t* q = b.At(x, y);
    // The bytes widen to int, so a difference may be negative before abs. 100 against 116 counts
    // as the same, against 117 as changed.
    return std::abs(p[0] - q[0]) > 16 || std::abs(p[1] - q[1]) > 16 || std::abs(p[2] - q[2]) > 16;
}

std::vector<Box> FindPlates(const testkit::RgbImage& before, const testkit::RgbImage& after) {
    std::vector<Box> boxes;
    const int w = std::min(before.width, after.width), h = std::min(before.height, after.height);
    std::vector<std::vector<int>> starts(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        int run = 0;
        for (int x = 0; x < w; ++x) {
            run = PixelChanged(before, after, x, y) ? run + 1 : 0;
            // Testing for equality records a long run once: pixels changed from x 50 on reach 120
            // at x 169, which gives the start 50.
            if (run == 120) {
                starts[static_cast<size_t>(y)].push_back(x - 119);
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x : starts[static_cast<size_t>(y)]) {
            bool known = false;
            for (Box& b : boxes) {
                // Rows come in rising order, so a start joins a box that ends on this row or the
                // one above. The left edge stays that of the box's first row, and the right edge
                // is assumed, not measured.
                if (std::abs(b.left - x) <= 24 && y <= b.bottom + 1 && y >= b.top) {
                    b.bottom = y;
                    known = true;
                }
            }
            if (!known) {
                boxes.push_back({x, y, x + 142, y});
            }
        }
    }
    std::erase_if(boxes, [](const Box& b) { return b.bottom - b.top < 12; });
    return boxes;
}

const Box* AttackALabel(GameSession& game, const testkit::RgbImage& named,
                        const std::vector<Box>& plates, const std::string& warningPng) {
    const size_t attacks = game.ShardNotes("attack on");
    const auto attacked = [&] { return game.ShardNotes("attack on") > attacks; };
    // The result points into `plates`, so the vector must outlive it.
    for (const Box& b : plates) {
        game.DoubleClick(b.CentreX(), b.CentreY());
        if (!game.WaitUntil(attacked, 2s)) {
            // The warning's 180 x 110 box at the view's centre, its OK 115,85 into it.
            const int boxLeft = named.width / 2 - 90, boxTop = named.height / 2 - 55;
            // Fewer than 10000 of the box's 19800 pixels changed means no warning opened, and the
            // next plate is tried. In a 640 x 480 shot OK is clicked at (345, 270).
            if (CountChangedPixels(named, game.Shot(), boxLeft, boxTop, boxLeft + 180,
                                   boxTop + 110) < 10000)
                continue;
            game.Keep(warningPng);
            game.Click(boxLeft + 115, boxTop + 85);
            game.MoveTo(b.CentreX(), b.CentreY());
        }
        if (game.WaitUntil(attacked, 2s))
            return &b;
    }
    return nullptr;
}

std::optional<Point> FindEdgeArrow(const testkit::RgbImage& before,
                                   const testkit::RgbImage& after) {
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            // The scan goes row by row, so the topmost changed pixel in the two edge bands wins:
            // (300, 3) gives (302, 7).
            if (PixelChanged(before, after, x, y) && (x < 40 || y < 40))
                return Point{x + 2, y + 4};
        }
    }
    return std::nullopt;
}

std::optional<testkit::RgbImage> ChooseFromCallPageMenu(GameSession& game,
                                                        const testkit::RgbImage& page, Point at,
                                                        int item, const std::string& menuPng,
                                                        std::string& error) {
    game.Press(Button3, at.x, at.y);
    game.Release(Button3, at.x, at.y);
    const std::optional<testkit::RgbImage> menu = game.WaitForChange(page, 3000, 10s);
    if (!menu) {
        error = "no staff menu came";
        return std::nullopt;
    }
    // The menu's left edge is at the pointer; its height tells how many rows it shows.
    const Rows box = ChangedRows(page, *menu, at.x, at.x + 8);
    // A change over rows 50 to 338 gives (288 - 8) / 14 = 20 rows, which leaves 16 to scroll.
    const int rows = (box.bottom - box.top - 2 * kMenuInset) / kMenuRow;
    if (rows <= 10 || rows > kMenuItems) {
        error = "the staff menu shows " + std::to_string(rows) + " rows";
        return std::nullopt;
    }
    // The wheel scrolls the menu to its end, where a shorter menu stops; the item then lies as
    // many rows above the menu's bottom as it has items after it.
    for (int notch = 0; notch < kMenuItems - rows; ++notch) {
        game.Press(Button5, at.x + 10, box.top + 20);
        game.Release(Button5, at.x + 10, box.top + 20);
    }
    std::this_thread::sleep_for(300ms);
    testkit::RgbImage scrolled = game.Keep(menuPng);
    // Items count from 0. With the bottom at 338, item 33 is clicked at 338 - 4 - 3 * 14 + 7 =
    // 299, the middle of its row.
    game.Click(at.x + 12, box.bottom - kMenuInset - (kMenuItems - item) * kMenuRow + kMenuRow / 2);
    return scrolled;
}

}  // namespace systemtest
