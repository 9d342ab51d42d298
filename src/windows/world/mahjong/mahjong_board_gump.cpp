/*
 * Runs the mahjong board window, which exists at most once through OpenMahjongBoard. The window
 * owns the game model: the model's changes come back here as Redraw calls, and the player's input
 * goes out through the model's Send methods. A press sets the drag anchor and takes the mouse
 * capture, moves then drag the window or start a score transfer, and the release completes a
 * pending pick or ends the click. Board and panel are separate top-level windows that point at
 * each other, so their links have to be cut before either is deleted.
 */
#include <cstdlib>

#include "app/language/cliloc.h"
#include "chat/messenger/messenger_dialogs.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_text.h"
#include "windows/character/icons/icon_gump.h"
#include "windows/world/dice_gump.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "windows/world/mahjong/mahjong_board_area_gump.h"
#include "windows/world/mahjong/mahjong_piece_gumps.h"
#include "windows/world/mahjong/mahjong_score_gumps.h"
#include "windows/world/mahjong/mahjong_text_gump.h"
#include "world/objects/player_mobile.h"
#include "world/view/local_target.h"

namespace {

// Set once construction has finished, so GetMahjongBoard still gives null while the constructor
// runs. The destructor clears it.
CMahjongBoardGump* g_mahjongBoard = nullptr;

constexpr int32_t kBoardX = 5;
constexpr int32_t kBoardY = 32;
constexpr int32_t kOwnFlagX = 495;
constexpr int32_t kOwnFlagY = 643;
constexpr int32_t kOwnFlagArt = 11400;
constexpr int32_t kOwnFlagCheckedArt = 11410;
constexpr int32_t kBoxFont = 1;
constexpr int32_t kBoxHue = 902;
constexpr int32_t kDiceX = 515;
constexpr int32_t kDiceY = 530;
constexpr int32_t kConfirmX = 215;
constexpr int32_t kConfirmY = 260;
constexpr int32_t kConfirmWidth = 240;
constexpr int32_t kConfirmHeight = 140;
constexpr uint32_t kLeaveText = 1062694;
constexpr int32_t kOwnFlagTip = 1062707;
constexpr int32_t kScoreBoxTip = 1062709;
constexpr int32_t kDiceTip = 1062769;
constexpr int32_t kWallBreakTip = 1062770;
// A press on the own score box becomes a score transfer past these moves.
constexpr int32_t kTransferSlopX = 4;
constexpr int32_t kTransferSlopY = 5;

}  // namespace

void SetMahjongCursor(const CGump& window) {
    // A minimized window keeps the normal cursor even while a target is being picked.
    SetCursorType(IsTargeting() && !window.minimized ? kCursorTargeting : kCursorNormal);
}

CMahjongBoardGump::CMahjongBoardGump(uint32_t tableSerial)
    : game(std::make_unique<CMahjongGame>(tableSerial)) {
    debugName = "mahjong board gump";
    x = minimizedX = kBoardX;
    y = minimizedY = kBoardY;
    width = height = kMahjongBoardSize;
    artId = kMahjongBoardArt;
    AllocateFrame(0, width, height);
    // Position and size must be set by now, because the panel places itself by them. Redraw waits
    // for CreatePieces so that the dice receive their values, and the sort comes last because it
    // raises the windows made before it.
    game->board = this;
    journalView = new CMahjongTextGump(this);
    panel = new CMahjongBoardAreaGump(*this);
    ownFlag = new ToggleControl(kOwnFlagX, kOwnFlagY, 0, kOwnFlagArt, kOwnFlagCheckedArt, kBoxFont,
                                kBoxHue, "", true, 0, 0);
    ownFlag->toolTipId = kOwnFlagTip;
    ownFlag->Link(this);
    CreatePieces();
    Redraw();
    game->SortByHeight();
}

void CMahjongBoardGump::CreatePieces() {
    for (auto& tile : game->tiles) {
        (new CMahjongTileGump(*game, *tile))->Link(this);
    }
    dice = new CDiceGump(kDiceX, kDiceY, 2);
    dice->rollAction = [this](CDiceGump&) {
        // A viewer without a seat can click the dice, but no roll is sent.
        if (game && game->FindOwnPlayer()) {
            game->SendDiceRoll();
        }
    };
    dice->toolTipId = kDiceTip;
    dice->Link(this);
    dealerWindow = new CMahjongDealerIndicatorGump(*game, game->dealer);
    dealerWindow->Link(this);
    wallBreakWindow = new CMahjongWallBreakIndicatorGump(*game, game->wallBreak);
    wallBreakWindow->toolTipId = kWallBreakTip;
    wallBreakWindow->Link(this);
}

CMahjongBoardGump::~CMahjongBoardGump() {
    // Ends a seat pick still under way, so its handler and cursor don't outlast the board.
    SetCursorType(kCursorNormal);
    SetLocalTargetHandler(0, nullptr);
    EndTargeting();
    if (g_mahjongBoard == this) {
        g_mahjongBoard = nullptr;
    }
    if (panel) {
        // Mirrors the panel's destructor: with area->board cleared first, deleting the panel
        // doesn't lead back to deleting this board.
        CMahjongBoardAreaGump* area = panel;
        panel = nullptr;
        area->board = nullptr;
        delete area;
    }
    delete dice;
    dice = nullptr;
    // The closing message needs a live game, so it is sent before the reset. CloseMahjongBoard
    // drops the game beforehand and so skips it.
    if (game) {
        game->SendBoardClosed();
        game->board = nullptr;
        game.reset();
    }
}

void CMahjongBoardGump::Redraw() {
    RedrawBoard();
    if (!game) {
        return;
    }
    if (dice) {
        dice->SetDieValue(0, game->die1, false);
        dice->SetDieValue(1, game->die2, true);
    }
    if (panel) {
        panel->ShowOptions(game->options);
    }
    // Without a seat the viewer has no entry, and the box keeps the state it had.
    if (const CMahjongPlayer* own = game->FindOwnPlayer(); own && ownFlag) {
        ownFlag->checked = static_cast<uint8_t>(own->flags & 1);
        ownFlag->Redraw();
    }
}

bool CMahjongBoardGump::InOwnScoreBox(int32_t px, int32_t py) const {
    int32_t boardW = 0, boardH = 0, w = 0, h = 0;
    GetGumpSize(kMahjongBoardArt, boardW, boardH);
    GetGumpSize(kMahjongScoreBoxArt, w, h);
    // Covers the three bottom boxes that RedrawBoard draws from x 235. With boxes 50 wide they
    // span 235 to 384, and 3 * 50 + 234 is 384. The rows run from boardH - h - 152 to boardH -
    // 153, which is h rows.
    return px > 234 && px <= 3 * w + 234 && py >= boardH - h - 152 && py <= boardH - 153;
}

void CMahjongBoardGump::OpenConfirmation() {
    // A repeated request raises the box that is already open instead of adding another.
    if (confirmation) {
        confirmation->BringToFront(false);
        return;
    }
    confirmation =
        new CMessengerListPickerGump(this, kConfirmX, kConfirmY, kConfirmWidth, kConfirmHeight,
                                     kMahjongLeaveCode, ClilocText(kLeaveText), false);
}

void CMahjongBoardGump::StartScoreTransfer() {
    const CMahjongPlayer* own = game ? game->FindOwnPlayer() : nullptr;
    if (!own) {
        return;
    }
    int32_t mx = 0, my = 0;
    GetMousePosition(mx, my);
    auto* picker = new CMahjongScoreAmountGump(mx, my, *this, own->score);
    picker->Link(nullptr);
    // The picker's middle becomes its anchor and is placed under the pointer. The capture then
    // passes to the picker, so the button still held goes on dragging it.
    picker->dragAnchorX = picker->width / 2;
    picker->dragAnchorY = picker->height / 2;
    picker->MoveTo(mx - picker->dragAnchorX, my - picker->dragAnchorY, false);
    SetCapturedGump(picker);
}

void CMahjongBoardGump::ScoreAmountChosen(uint32_t amount) {
    if (amount == 0 || !game) {
        return;
    }
    // A chip already out is reused and takes the new amount. The cast relies on scoreChip holding
    // a CMahjongScoreDragGump whenever it is set.
    auto* chip = static_cast<CMahjongScoreDragGump*>(game->scoreChip);
    if (!chip) {
        chip = new CMahjongScoreDragGump(*game, amount);
        chip->Link(nullptr);
    }
    chip->amount = amount;
    chip->BringToFront(false);
    chip->StartDragFromCentre();
}

void CMahjongBoardGump::BringToFront(bool keepFocus) {
    CGump::BringToFront(keepFocus);
    if (panel) {
        // The qualified call skips the panel's override, which would forward to this method again
        // without end.
        panel->CGump::BringToFront(keepFocus);
    }
}

void CMahjongBoardGump::OnLButtonDown(int32_t px, int32_t py) {
    PressAndTrackClick(parent ? *parent : *this, clicks, px, py);
    dragAnchorX = px;
    dragAnchorY = py;
    SetCapturedGump(this);
}

void CMahjongBoardGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!clicks.held) {
        return;
    }
    // The anchor is tested, not the present position, so a drag begun elsewhere may cross the
    // score box and still move the board. For a seated viewer, a press that began in the box
    // doesn't move the window.
    if (InOwnScoreBox(dragAnchorX, dragAnchorY) && game && game->FindOwnPlayer()) {
        // The two comparisons differ but agree in effect: an offset of 4 pixels is still a click,
        // and 5 starts the transfer in either direction.
        if (std::abs(px - dragAnchorX) > kTransferSlopX ||
            std::abs(py - dragAnchorY) >= kTransferSlopY) {
            // Cleared first so that further moves reaching the board are ignored once the picker
            // takes over.
            clicks.held = 0;
            StartScoreTransfer();
        }
        return;
    }
    MoveBy(px - dragAnchorX, py - dragAnchorY, true);
}

void CMahjongBoardGump::OnHover() {
    clicks.UpdateTimer();
}

void CMahjongBoardGump::OnLButtonUp(int32_t, int32_t) {
    // The handler is fetched before it runs because a seat pick clears it. The press had also
    // started click tracking, which is reset by hand here in place of EndIconClick.
    if (LocalTargetHandler pick = GetLocalTargetHandler(); IsTargeting() && pick) {
        clicks.held = 0;
        pick(g_Player);
        clicks.longPress = 0;
        clicks.clickState = 0;
    } else {
        EndIconClick(clicks);
    }
    ClearCapturedGumpIf(this);
}

void CMahjongBoardGump::OnRButtonUp(int32_t, int32_t) {
    OpenConfirmation();
    ClearCapturedGumpIf(this);
}

void CMahjongBoardGump::OnMouseMove(int32_t, int32_t) {
    SetMahjongCursor(*this);
}

void CMahjongBoardGump::OnChildChanged(CGump* child) {
    if (child == ownFlag && game && game->FindOwnPlayer()) {
        game->SendPlayerFlag(ownFlag->checked != 0);
    }
}

bool CMahjongBoardGump::OnNotify(int32_t code, int32_t, int32_t) {
    if (code != kMahjongLeaveCode) {
        return true;
    }
    // The box is a child: deleting the board deletes it too.
    confirmation = nullptr;
    // The object is gone after this, so no member may be touched before the return.
    delete this;
    return false;
}

CWString CMahjongBoardGump::GetToolTipString(int32_t screenX, int32_t screenY) {
    ScreenToLocal(screenX, screenY);
    if (InOwnScoreBox(screenX, screenY)) {
        return GetGumpText(kScoreBoxTip).value_or(CWString());
    }
    return CWString();
}

void OpenMahjongBoard(uint32_t tableSerial) {
    if (g_mahjongBoard) {
        return;
    }
    g_mahjongBoard = new CMahjongBoardGump(tableSerial);
    g_mahjongBoard->Link(nullptr);
}

void CloseMahjongBoard() {
    if (g_mahjongBoard) {
        // Releasing the game first makes the destructor skip SendBoardClosed, so the board closes
        // without a message to the server. The destructor also clears g_mahjongBoard.
        g_mahjongBoard->game.reset();
        delete g_mahjongBoard;
    }
}

CMahjongGame* GetMahjongGame() {
    return g_mahjongBoard ? g_mahjongBoard->game.get() : nullptr;
}

CMahjongBoardGump* GetMahjongBoard() {
    return g_mahjongBoard;
}
