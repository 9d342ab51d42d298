/*
 * Carries a score transfer from choosing an amount to dropping it on a seat. The picker reports
 * its amount to the board and closes; the chip follows the mouse and, on release, turns its drop
 * point into board coordinates to find the receiving seat. Both windows delete themselves, so
 * nothing may touch their members afterwards.
 */
#include "windows/world/mahjong/mahjong_score_gumps.h"

#include <algorithm>
#include <limits>

#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "windows/world/mahjong/mahjong_rules.h"

namespace {

constexpr uint32_t kEnter = 13;
constexpr int32_t kChipCopies = 3;

}  // namespace

CMahjongScoreAmountGump::CMahjongScoreAmountGump(int32_t px, int32_t py, CMahjongBoardGump& owner,
                                                 uint32_t score)
    : CStackGump(px, py, nullptr), board(&owner) {
    // The picker counts in signed numbers, so a score of 3000000000 is offered as 2147483647. It
    // opens with the full amount chosen.
    maximum = static_cast<int32_t>(
        std::min<uint32_t>(score, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
    amount = maximum;
    amountText = std::to_string(amount);
    button->callback = &CMahjongScoreAmountGump::Choose;
    thumb->SetPosition(amount, maximum);
    Redraw();
}

void CMahjongScoreAmountGump::Choose(CGump* window) {
    auto* self = static_cast<CMahjongScoreAmountGump*>(window);
    CMahjongBoardGump* board = self->board;
    // Board and amount are copied out first, as the picker is deleted before they are used.
    const auto chosen = static_cast<uint32_t>(self->amount);
    ClearCapturedGumpIf(self);
    delete self;
    // The board may have gone while the picker was open.
    if (board && GetMahjongBoard() == board) {
        board->ScoreAmountChosen(chosen);
    }
}

void CMahjongScoreAmountGump::OnKey(uint32_t key) {
    if (key == kEnter) {
        Choose(this);
        // The picker no longer exists at this point, so the base handler must not run.
        return;
    }
    CStackGump::OnKey(key);
}

CMahjongScoreDragGump::CMahjongScoreDragGump(CMahjongGame& owner, uint32_t chipAmount)
    : CIconGump(0, 0), game(&owner), amount(chipAmount) {
    debugName = "mahjong score drag gump";
    game->scoreChip = this;
    int32_t w = 0, h = 0;
    GetGumpSize(kMahjongScoreBoxArt, w, h);
    // Rounded up to a multiple of 8: three boxes of 21 make 63, giving a width of 64.
    width = (kChipCopies * w + 7) / 8 * 8;
    height = h;
    AllocateFrame(0, width, height);
    for (int32_t k = 0; k < kChipCopies; ++k) {
        DrawIconArt(frames[0], kMahjongScoreBoxArt, k * w, 0, false);
    }
    int32_t mx = 0, my = 0;
    GetMousePosition(mx, my);
    MoveTo(mx - width / 2, my - height / 2, false);
}

CMahjongScoreDragGump::~CMahjongScoreDragGump() {
    // Cleared only if it still names this chip, so a newer chip's link survives.
    if (game && game->scoreChip == this) {
        game->scoreChip = nullptr;
    }
}

bool CMahjongScoreDragGump::HitTest(int32_t px, int32_t py) {
    // The whole rectangle counts as hit, whatever the art shows at that point.
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CMahjongScoreDragGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    DragGumpByMouse(this, clicks.held != 0, px, py);
}

void CMahjongScoreDragGump::OnLButtonUp(int32_t px, int32_t py) {
    CIconGump::OnLButtonUp(px, py);
    int32_t bx = px, by = py;
    LocalToScreen(bx, by);
    // Without a board or an own player nothing is sent, but the chip is still deleted below.
    if (game->board && game->FindOwnPlayer()) {
        game->board->ScreenToLocal(bx, by);
        if (const std::optional<int32_t> seat = MahjongOtherSeatAt(bx, by)) {
            game->SendScoreTransfer(*seat, amount);
        }
    }
    delete this;
}
