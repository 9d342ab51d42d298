/*
 * Shows one mahjong tile as a draggable window and slides it to the place its game record gives.
 * Redraw compares the window with the record and starts a slide when they differ; Draw advances
 * the slide by elapsed time. The mouse handlers move only the window, fitting it through
 * MahjongPlaceTile, and pass moves, flips and turns to the game as requests without writing the
 * record's position themselves. The record and the window point at each other, so the destructor
 * clears the record's side.
 */
#include <cstdlib>

#include "gfx/draw/gump_art.h"
#include "gump/core/gump_system.h"
#include "platform/clock.h"
#include "windows/world/mahjong/mahjong_piece_gumps.h"
#include "windows/world/mahjong/mahjong_rules.h"

namespace {

constexpr int32_t kTileBackArt = 11340;

}  // namespace

// The size comes from baseArt, not art, and is swapped for even orientations. The width is rounded
// up to a multiple of 8, so 30 becomes 32. A negative art sizes the frame but draws nothing into
// it.
void DrawMahjongPiece(CGump& window, int32_t baseArt, int32_t art, int32_t orientation) {
    int32_t w = 0, h = 0;
    GetGumpSize(static_cast<uint32_t>(baseArt), w, h);
    if (orientation % 2 == 0) {
        std::swap(w, h);
    }
    window.width = (w + 7) / 8 * 8;
    window.height = h;
    window.AllocateFrame(0, window.width, window.height);
    GumpFrame& frame = window.frames[0];
    if (art < 0 || !frame.HasPixels()) {
        return;
    }
    // Orientation 1 gives 0 quarter turns and 2 gives 1; the added 4 brings the negative remainder
    // of orientation 0 round to 3.
    DrawGumpRotated(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art),
                    RectAt(0, 0, frame.width, frame.height), 0, 0,
                    PixelBuffer{frame.pixels.data(), frame.pitch, frame.height},
                    ((orientation - 1) % 4 + 4) % 4);
}

CMahjongTileGump::CMahjongTileGump(CMahjongGame& owner, CMahjongTile& piece)
    : CIconGump(piece.x, piece.y), game(&owner), tile(&piece) {
    debugName = "mahjong tile gump";
    tile->window = this;
    Redraw();
}

CMahjongTileGump::~CMahjongTileGump() {
    if (tile) {
        tile->window = nullptr;
    }
}

void CMahjongTileGump::Redraw() {
    BringToFront(false);
    const bool away = x != tile->x || y != tile->y;
    const bool retarget = sliding && (toX != tile->x || toY != tile->y);
    // A slide already heading for the record's position is left to run. One with an outdated
    // target restarts from where the window is now, so the tile does not jump.
    if ((away && !sliding) || retarget) {
        fromX = x;
        fromY = y;
        toX = tile->x;
        toY = tile->y;
        toZ = tile->z;
        sliding = true;
        slideStart = platform::GetTickCount();
    }
    int32_t art = kTileBackArt;
    if (tile->FaceUp()) {
        // A face value of 3 picks art 11343; a value outside 1 to kMahjongTileFaceCount gives -1
        // and so no picture.
        art = tile->value >= 1 && tile->value <= kMahjongTileFaceCount ? kTileBackArt + tile->value
                                                                       : -1;
    }
    DrawMahjongPiece(*this, kTileBackArt, art, tile->orientation);
    // This tile was just raised, so the wall-break window is raised again to stay above it.
    if (game->wallBreak.window) {
        game->wallBreak.window->BringToFront(false);
    }
}

void CMahjongTileGump::Draw(const Rect& clip) {
    if (sliding) {
        const uint32_t elapsed = platform::GetTickCount() - slideStart;
        if (elapsed >= kMahjongSlideMs) {
            x = toX;
            y = toY;
            sliding = false;
        } else {
            // Made signed because the distance can be negative. Halfway through the slide, a tile
            // going from 200 to 100 is at 150.
            const int32_t t = static_cast<int32_t>(elapsed);
            x = fromX + (toX - fromX) * t / static_cast<int32_t>(kMahjongSlideMs);
            y = fromY + (toY - fromY) * t / static_cast<int32_t>(kMahjongSlideMs);
        }
    }
    CIconGump::Draw(clip);
}

bool CMahjongTileGump::SeatedAndMovable() const {
    return tile && game->FindOwnPlayer() && MahjongIsTileMovable(*game, *tile);
}

void CMahjongTileGump::OnLButtonDown(int32_t px, int32_t py) {
    if (!SeatedAndMovable()) {
        return;
    }
    // Otherwise Draw would keep overwriting the position the player drags to.
    sliding = false;
    CIconGump::OnLButtonDown(px, py);
}

void CMahjongTileGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!clicks.held || !SeatedAndMovable()) {
        return;
    }
    // Clicks are tracked in screen coordinates, since local ones shift as the window itself moves.
    int32_t sx = px, sy = py;
    LocalToScreen(sx, sy);
    clicks.NoteMove(sx, sy);
    if (px == dragAnchorX && py == dragAnchorY) {
        return;
    }
    BringToFront(false);
    MoveBy(px - dragAnchorX, py - dragAnchorY, false);
    if (const auto placed = MahjongPlaceTile(*game, tile->id, tile->orientation, {x, y, 0})) {
        MoveTo(placed->x, placed->y, false);
    }
}

void CMahjongTileGump::OnLButtonUp(int32_t px, int32_t py) {
    // Read before the base handler, which may change it.
    const bool wasHeld = clicks.held != 0;
    CIconGump::OnLButtonUp(px, py);
    // The base handler may have led to this window being deleted, so validity is checked before
    // any member is read.
    if (!wasHeld || !IsValidObject(this) || !SeatedAndMovable()) {
        return;
    }
    if (const auto placed = MahjongPlaceTile(*game, tile->id, tile->orientation, {x, y, 0})) {
        MoveTo(placed->x, placed->y, false);
        if (placed->x != tile->x || placed->y != tile->y) {
            game->RequestTileMove(tile->id, *placed);
            return;
        }
    }
    // No move was requested, so the stacking order that the drag changed is sorted again.
    game->SortByHeight();
}

void CMahjongTileGump::Activate(int32_t, int32_t) {
    if (!SeatedAndMovable()) {
        return;
    }
    BringToFront(false);
    game->RequestTileFlip(tile->id);
}

void CMahjongTileGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    // A viewer without a seat can only raise the tile; a seated player turns it if it is movable.
    if (!game->FindOwnPlayer()) {
        BringToFront(false);
    } else if (SeatedAndMovable()) {
        game->RequestTileTurn(tile->id);
        BringToFront(false);
    }
}
