/*
 * Lets the operator drag the dealer and wall-break indicators over the board, and turn or re-mark
 * the dealer piece. Each window and its piece point at each other from construction until the
 * window is destroyed. While the mouse is held only the window moves; the piece keeps its old
 * place, so the release can compare the two and send a request when they differ. Redraw goes the
 * other way and puts the window back where the model says the piece is.
 */
#include "gfx/draw/gump_art.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_text.h"
#include "windows/world/mahjong/mahjong_piece_gumps.h"
#include "windows/world/mahjong/mahjong_rules.h"

namespace {

// Also the base picture that sizes the window; marks 0 to 3 add to it, so mark 2 shows 11302.
constexpr int32_t kDealerArt = 11300;
constexpr int32_t kDealerMarks = 4;
constexpr int32_t kWallBreakArt = 11320;
constexpr int32_t kDealerToolTip = 1062710;

// The window follows the held mouse, then snaps onto the board for the extent.
void FollowAndSnap(CIconGump& window, int32_t px, int32_t py, MahjongExtent extent) {
    int32_t sx = px, sy = py;
    // Converted before the window moves, because px and py are relative to its present corner.
    window.LocalToScreen(sx, sy);
    window.clicks.NoteMove(sx, sy);
    window.BringToFront(false);
    // Moving by the distance from the grab point keeps that point under the mouse: grabbed at 5
    // and now at 12, the window goes 7 to the right.
    window.MoveBy(px - window.dragAnchorX, py - window.dragAnchorY, false);
    // Steps of 1 round nothing away, so this only keeps the extent on the board.
    const MahjongPoint at = MahjongSnapAndClamp(extent, 1, 1, {window.x, window.y, 0});
    window.MoveTo(at.x, at.y, false);
}

}  // namespace

int32_t MahjongDealerToolTipId(int32_t mark) {
    // The added 4 keeps the remainder from being negative: mark 0 gives -1, then 3, and so the
    // last of the four texts.
    return kDealerToolTip + ((mark - 1) % 4 + 4) % 4;
}

CMahjongDealerIndicatorGump::CMahjongDealerIndicatorGump(CMahjongGame& owner,
                                                         CMahjongDealerIndicator& piece)
    : CIconGump(piece.x, piece.y), game(&owner), indicator(&piece) {
    debugName = "mahjong dealer indicator gump";
    indicator->window = this;
    Redraw();
}

CMahjongDealerIndicatorGump::~CMahjongDealerIndicatorGump() {
    // The piece holds a plain pointer to this window, which would dangle if it were left set.
    if (indicator) {
        indicator->window = nullptr;
    }
}

void CMahjongDealerIndicatorGump::Redraw() {
    MoveTo(indicator->x, indicator->y, false);
    // A mark outside the four has no picture; -1 leaves the piece window without one.
    const int32_t art = indicator->mark < kDealerMarks ? kDealerArt + indicator->mark : -1;
    DrawMahjongPiece(*this, kDealerArt, art, indicator->direction);
}

void CMahjongDealerIndicatorGump::OnLButtonDown(int32_t px, int32_t py) {
    if (game->ViewerIsOperator()) {
        CIconGump::OnLButtonDown(px, py);
    }
}

void CMahjongDealerIndicatorGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (clicks.held && game->ViewerIsOperator()) {
        FollowAndSnap(*this, px, py, {40, 20});
    }
}

void CMahjongDealerIndicatorGump::OnLButtonUp(int32_t px, int32_t py) {
    // Read before the base handler runs, since handling the release may end the hold.
    const bool wasHeld = clicks.held != 0;
    CIconGump::OnLButtonUp(px, py);
    // The validity test comes before any use of game, in case the base handler has destroyed this
    // window.
    if (!wasHeld || !IsValidObject(this) || !game->ViewerIsOperator()) {
        return;
    }
    const MahjongPoint at = MahjongSnapAndClamp({40, 20}, 1, 1, {x, y, 0});
    MoveTo(at.x, at.y, false);
    if (at.x != indicator->x || at.y != indicator->y) {
        game->RequestDealerMove(at.x, at.y);
    } else {
        // Dropped where it began, nothing is sent, but the drag raised the window, so the order by
        // height has to be restored.
        game->SortByHeight();
    }
}

void CMahjongDealerIndicatorGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    if (game->ViewerIsOperator()) {
        game->RequestDealerTurn();
    }
}

CWString CMahjongDealerIndicatorGump::GetToolTipString(int32_t, int32_t) {
    return GetGumpText(MahjongDealerToolTipId(indicator->mark)).value_or(CWString());
}

void CMahjongDealerIndicatorGump::Activate(int32_t, int32_t) {
    if (game->ViewerIsOperator()) {
        game->RequestDealerMarkChange();
    }
}

CMahjongWallBreakIndicatorGump::CMahjongWallBreakIndicatorGump(CMahjongGame& owner,
                                                               CMahjongWallBreakIndicator& piece)
    : CIconGump(piece.x, piece.y), game(&owner), indicator(&piece) {
    debugName = "mahjong wall break indicator gump";
    indicator->window = this;
    Redraw();
}

CMahjongWallBreakIndicatorGump::~CMahjongWallBreakIndicatorGump() {
    if (indicator) {
        indicator->window = nullptr;
    }
}

void CMahjongWallBreakIndicatorGump::Redraw() {
    MoveTo(indicator->x, indicator->y, false);
    GetGumpSize(kWallBreakArt, width, height);
    // Rounded up to a multiple of 8: 37 becomes 40, and 40 stays 40. The picture itself keeps its
    // size.
    width = (width + 7) / 8 * 8;
    AllocateFrame(0, width, height);
    DrawPicture(kWallBreakArt, false);
}

void CMahjongWallBreakIndicatorGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    // The operator check is repeated here and at release, as this window lets every press through
    // to the base class.
    if (clicks.held && game->ViewerIsOperator()) {
        FollowAndSnap(*this, px, py, kMahjongWallBreakExtent);
    }
}

void CMahjongWallBreakIndicatorGump::OnLButtonUp(int32_t px, int32_t py) {
    const bool wasHeld = clicks.held != 0;
    CIconGump::OnLButtonUp(px, py);
    if (!wasHeld || !IsValidObject(this) || !game->ViewerIsOperator()) {
        return;
    }
    const MahjongPoint at = MahjongSnapAndClamp(kMahjongWallBreakExtent, 1, 1, {x, y, 0});
    MoveTo(at.x, at.y, false);
    if (at.x != indicator->x || at.y != indicator->y) {
        game->SendWallBreakMove(at.x, at.y);
    } else {
        game->SortByHeight();
    }
}

void CMahjongWallBreakIndicatorGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    BringToFront(false);
}

void CMahjongWallBreakIndicatorGump::Activate(int32_t, int32_t) {
    BringToFront(false);
}
