/*
 * Holds the state of one mahjong table and passes changes on to the windows that show it. Moving
 * or turning a piece redraws that piece's window, while options and dice redraw the whole board
 * through Reset. Changes to the player list redraw nothing, so the caller has to ask for it.
 * SetViewSeat changes the frame that positions are stored in, going back through the server's
 * frame with the old seat before it applies the new one. Pieces own their windows, so destroying
 * the game also takes down the piece windows.
 */
#include "windows/world/mahjong/mahjong_game.h"

#include <algorithm>

#include "windows/world/dice_gump.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "windows/world/mahjong/mahjong_piece_gumps.h"
#include "world/objects/player_mobile.h"

namespace {

// The heap of a new game at the board's middle.
constexpr int16_t kHeapPosition = 323;

int32_t Mod4(int32_t v) {
    // The remainder of a negative number is negative in C++: -1 % 4 is -1, and adding 4 before the
    // second remainder gives 3.
    return ((v % 4) + 4) % 4;
}

}  // namespace

MahjongExtent MahjongTileExtent(int32_t orientation) {
    return orientation % 2 == 0 ? MahjongExtent{30, 20} : MahjongExtent{20, 30};
}

MahjongExtent MahjongDealerExtent(int32_t direction) {
    return direction % 2 == 0 ? MahjongExtent{20, 40} : MahjongExtent{40, 20};
}

CMahjongTile::~CMahjongTile() {
    // The window's link is cut first, so that its destructor can't reach a tile already being
    // destroyed. The two indicators below do the same.
    if (window) {
        window->tile = nullptr;
        delete window;
    }
}

CMahjongDealerIndicator::~CMahjongDealerIndicator() {
    if (window) {
        window->indicator = nullptr;
        delete window;
    }
}

CMahjongWallBreakIndicator::~CMahjongWallBreakIndicator() {
    if (window) {
        window->indicator = nullptr;
        delete window;
    }
}

CMahjongGame::CMahjongGame(uint32_t serial) : tableSerial(serial) {
    ResetTiles();
}

CMahjongGame::~CMahjongGame() {
    if (scoreChip) {
        delete scoreChip;
    }
}

void CMahjongGame::ClearPlayers() {
    players.clear();
}

void CMahjongGame::AddPlayer(const CMahjongPlayer& player) {
    players.push_back(std::make_unique<CMahjongPlayer>(player));
}

void CMahjongGame::UpdatePlayer(const CMahjongPlayer& player) {
    for (auto& entry : players) {
        if (entry->seat == player.seat) {
            // The old entry is destroyed here, so a pointer to it from one of the Find methods is
            // no longer valid after an update.
            entry = std::make_unique<CMahjongPlayer>(player);
            return;
        }
    }
    AddPlayer(player);
}

CMahjongPlayer* CMahjongGame::FindPlayer(uint32_t serial) {
    for (auto& entry : players) {
        if (entry->serial == serial) {
            return entry.get();
        }
    }
    return nullptr;
}

CMahjongPlayer* CMahjongGame::FindSeatedPlayer(int32_t seat) {
    for (auto& entry : players) {
        // Entries with other roles stay in the list but don't count as seated, even if their seat
        // number matches.
        if ((entry->role == 1 || entry->role == 2) && entry->seat == seat) {
            return entry.get();
        }
    }
    return nullptr;
}

CMahjongPlayer* CMahjongGame::FindOwnPlayer() {
    // Until the player's own object exists, nobody counts as the viewer, and ViewerIsOperator is
    // false as well.
    if (!g_Player) {
        return nullptr;
    }
    for (auto& entry : players) {
        if ((entry->role == 1 || entry->role == 2) && entry->serial == g_Player->serial) {
            return entry.get();
        }
    }
    return nullptr;
}

bool CMahjongGame::ViewerIsOperator() {
    const CMahjongPlayer* own = FindOwnPlayer();
    return own && own->HasControls();
}

CMahjongTile* CMahjongGame::FindTile(int32_t id) {
    for (auto& tile : tiles) {
        if (tile->id == id) {
            return tile.get();
        }
    }
    return nullptr;
}

void CMahjongGame::MoveTile(int32_t id, int32_t value, MahjongPoint at, int32_t orientation,
                            int32_t flags) {
    CMahjongTile* tile = FindTile(id);
    if (!tile) {
        return;
    }
    // The values are stored as given, so a position from the server must go through RotatePoint
    // first. Only the orientation is wrapped: 4 becomes 0 and -1 becomes 3.
    tile->value = static_cast<uint8_t>(value);
    tile->x = static_cast<int16_t>(at.x);
    tile->y = static_cast<int16_t>(at.y);
    tile->z = static_cast<int16_t>(at.z);
    tile->orientation = static_cast<uint8_t>(Mod4(orientation));
    tile->flags = static_cast<uint8_t>(flags);
    RedrawTile(*tile);
}

void CMahjongGame::MoveDealerIndicator(int32_t x, int32_t y) {
    dealer.x = static_cast<int16_t>(x);
    dealer.y = static_cast<int16_t>(y);
    dealer.z = 0;
    RedrawDealer();
}

void CMahjongGame::MoveWallBreakIndicator(int32_t x, int32_t y) {
    wallBreak.x = static_cast<int16_t>(x);
    wallBreak.y = static_cast<int16_t>(y);
    wallBreak.z = 0;
    RedrawWallBreak();
}

void CMahjongGame::SetOptions(uint32_t value) {
    // Bit 0 decides which scores the board shows, and the panel's boxes mirror the options, so the
    // whole board is redrawn.
    options = value & 0xFF;
    Reset();
}

void CMahjongGame::SetDice(uint8_t first, uint8_t second) {
    die1 = first;
    die2 = second;
    Reset();
}

void CMahjongGame::SetDealerMark(uint8_t mark) {
    dealer.mark = mark;
    RedrawDealer();
}

void CMahjongGame::SetDealerDirection(uint8_t direction) {
    dealer.direction = static_cast<uint8_t>(Mod4(direction));
    RedrawDealer();
}

void CMahjongGame::ResetTiles() {
    // Tiles are made on the first call and reused later, so their windows and pointers to them
    // survive a reset. During construction no tile has a window yet, and RedrawTile does nothing.
    if (tiles.size() != kMahjongTileCount) {
        tiles.clear();
        for (int32_t id = 0; id < kMahjongTileCount; ++id) {
            tiles.push_back(std::make_unique<CMahjongTile>());
        }
    }
    static constexpr uint8_t kOrientationByQuarter[4] = {3, 1, 0, 2};
    for (int32_t id = 0; id < kMahjongTileCount; ++id) {
        CMahjongTile& tile = *tiles[id];
        tile.id = static_cast<uint8_t>(id);
        tile.value = 0;
        tile.x = tile.y = kHeapPosition;
        // The tiles form four groups of 34, each with its own orientation and two levels of 17.
        // Tile 55 is in group 1, so its orientation is 1, and 55 % 34 = 21 puts it on level 1.
        tile.z = static_cast<int16_t>((id % 34) / 17);
        tile.orientation = kOrientationByQuarter[id / 34];
        tile.flags = 0;
        RedrawTile(tile);
    }
}

void CMahjongGame::Reset() {
    if (board) {
        board->Redraw();
    }
}

void CMahjongGame::SortByHeight() {
    if (!board) {
        return;
    }
    const auto raise = [](CGump* g) {
        if (g) {
            g->BringToFront(false);
        }
    };
    // Windows are raised from back to front, each above those before it. The confirmation comes
    // last so that the pieces don't cover it.
    raise(board->journalView);
    raise(dealer.window);
    std::vector<CMahjongTile*> order;
    for (auto& tile : tiles) {
        order.push_back(tile.get());
    }
    // Stable, so tiles on the same level keep their id order and overlapping ones don't swap
    // places between calls.
    std::stable_sort(order.begin(), order.end(),
                     [](const CMahjongTile* a, const CMahjongTile* b) { return a->z < b->z; });
    for (CMahjongTile* tile : order) {
        raise(tile->window);
    }
    raise(board->dice);
    raise(wallBreak.window);
    raise(board->confirmation);
}

void CMahjongGame::SetViewSeat(int32_t seat) {
    seat = Mod4(seat);
    for (auto& tile : tiles) {
        int32_t x = tile->x, y = tile->y;
        // UnrotatePoint needs the extent in the view's orientation, so the point is converted
        // before the tile's orientation is overwritten.
        UnrotatePoint(x, y, MahjongTileExtent(tile->orientation));
        const int32_t o = UnrotateOrientation(tile->orientation);
        tile->x = static_cast<int16_t>(x);
        tile->y = static_cast<int16_t>(y);
        tile->orientation = static_cast<uint8_t>(o);
    }
    int32_t dx = dealer.x, dy = dealer.y;
    UnrotatePoint(dx, dy, MahjongDealerExtent(dealer.direction));
    const int32_t direction = UnrotateOrientation(dealer.direction);
    int32_t wx = wallBreak.x, wy = wallBreak.y;
    UnrotatePoint(wx, wy, kMahjongWallBreakExtent);

    // The switch must happen exactly here: the conversions above need the old seat and those below
    // the new one. At this moment the tiles hold server coordinates.
    viewSeat = static_cast<uint8_t>(seat);

    for (auto& tile : tiles) {
        int32_t x = tile->x, y = tile->y;
        // The orientation is now the server's, which is what RotatePoint expects, so again the
        // point goes first.
        RotatePoint(x, y, MahjongTileExtent(tile->orientation));
        tile->x = static_cast<int16_t>(x);
        tile->y = static_cast<int16_t>(y);
        tile->orientation = static_cast<uint8_t>(RotateOrientation(tile->orientation));
    }
    RotatePoint(dx, dy, MahjongDealerExtent(direction));
    dealer.x = static_cast<int16_t>(dx);
    dealer.y = static_cast<int16_t>(dy);
    dealer.direction = static_cast<uint8_t>(RotateOrientation(direction));
    RotatePoint(wx, wy, kMahjongWallBreakExtent);
    wallBreak.x = static_cast<int16_t>(wx);
    wallBreak.y = static_cast<int16_t>(wy);
    RedrawPieces();
}

int32_t CMahjongGame::RotateSeat(int32_t seat) const {
    // The viewer's own seat lands on 1, the bottom. With viewSeat 3, seat 3 gives 1, and seat 0
    // gives Mod4(-2) = 2, the right side.
    return Mod4(seat - viewSeat + 1);
}

int32_t CMahjongGame::UnrotateSeat(int32_t seat) const {
    return Mod4(seat + viewSeat - 1);
}

int32_t CMahjongGame::RotateOrientation(int32_t orientation) const {
    return Mod4(orientation + 1 - viewSeat);
}

int32_t CMahjongGame::UnrotateOrientation(int32_t orientation) const {
    return Mod4(orientation + viewSeat - 1);
}

void CMahjongGame::RotatePoint(int32_t& x, int32_t& y, MahjongExtent e) const {
    // Copies are needed because each result may depend on the other coordinate. Subtracting the
    // extent keeps the result a top left corner. With viewSeat 0, a 30 x 20 tile at (100, 200)
    // goes to x 200 and y 670 - 100 - 30 = 540.
    const int32_t sx = x, sy = y;
    switch (viewSeat) {
        case 0:
            x = sy;
            y = kMahjongBoardSize - sx - e.w;
            break;
        case 2:
            x = kMahjongBoardSize - sy - e.h;
            y = sx;
            break;
        case 3:
            x = kMahjongBoardSize - sx - e.w;
            y = kMahjongBoardSize - sy - e.h;
            break;
        // For viewSeat 1 the view and the server's frame are the same.
        default:
            break;
    }
}

void CMahjongGame::UnrotatePoint(int32_t& x, int32_t& y, MahjongExtent e) const {
    // The exact inverse of RotatePoint, provided the extent is the turned one. With viewSeat 0,
    // the tile at (200, 540) is now 20 x 30, so x is 670 - 540 - 30 = 100 and y is 200.
    const int32_t vx = x, vy = y;
    switch (viewSeat) {
        case 0:
            x = kMahjongBoardSize - vy - e.h;
            y = vx;
            break;
        case 2:
            x = vy;
            y = kMahjongBoardSize - vx - e.w;
            break;
        case 3:
            x = kMahjongBoardSize - vx - e.w;
            y = kMahjongBoardSize - vy - e.h;
            break;
        default:
            break;
    }
}

void CMahjongGame::RedrawPieces() {
    for (auto& tile : tiles) {
        RedrawTile(*tile);
    }
    RedrawDealer();
    RedrawWallBreak();
}

void CMahjongGame::RedrawTile(CMahjongTile& tile) {
    if (tile.window) {
        tile.window->Redraw();
    }
}

void CMahjongGame::RedrawDealer() {
    if (dealer.window) {
        dealer.window->Redraw();
    }
}

void CMahjongGame::RedrawWallBreak() {
    if (wallBreak.window) {
        wallBreak.window->Redraw();
    }
}
