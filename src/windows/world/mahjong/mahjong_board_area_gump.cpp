/*
 * Builds the operator's panel for the mahjong table and turns its clicks into game requests. The
 * callbacks reach the game through the board pointer and check that the viewer operates the table
 * before they send. Two buttons send a command at once. The other two start a seat pick that is
 * finished by a later click on the board, so its progress lives in the global targeting state, not
 * in the panel. Dragging, stacking and closing are passed on to the board, and SaveUnder puts the
 * panel back at the board's right edge.
 */
#include "windows/world/mahjong/mahjong_board_area_gump.h"

#include <optional>

#include "app/language/cliloc.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/text_button_gump.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/cursor.h"
#include "gump/core/display_colour.h"
#include "gump/core/frame_buffer.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/core/unicode_font_scope.h"
#include "windows/character/icons/icon_gump.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "windows/world/mahjong/mahjong_rules.h"
#include "world/view/local_target.h"

namespace {

constexpr int32_t kButtonArt = 11390;
constexpr int32_t kButtonHoverArt = 11391;
constexpr int32_t kButtonPressedArt = 11392;
constexpr uint16_t kLabelColour = 0x7BDE;
constexpr int32_t kButtonX = 19;
constexpr int32_t kFirstButtonY = 80;
constexpr int32_t kButtonStep = 40;
constexpr int32_t kBoxX = 25;
constexpr int32_t kBoxTextX = 60;
constexpr int32_t kFirstBoxY = 430;
constexpr int32_t kSecondBoxY = 470;
constexpr int32_t kBoxArt = 9720;
constexpr int32_t kBoxCheckedArt = 9723;
constexpr int32_t kBoxFont = 1;
constexpr int32_t kBoxHue = 902;

struct ButtonText {
    uint32_t label;
    int32_t tip;
};
// Runs parallel to kActions: entry i labels the button that calls kActions[i], so the two arrays
// must be reordered together.
constexpr ButtonText kButtons[4] = {
    {1062700, 1062768}, {1062702, 1062767}, {1062705, 1062765}, {1062706, 1062766}};

// Gives null when the board link or the game is gone, or when the viewer doesn't operate the
// table. The cast is unchecked, so window has to be the panel itself or null.
CMahjongGame* OperatedGame(CGump* window) {
    auto* panel = static_cast<CMahjongBoardAreaGump*>(window);
    CMahjongGame* game = panel && panel->board ? panel->board->game.get() : nullptr;
    return game && game->ViewerIsOperator() ? game : nullptr;
}

// The seat pick under the mouse on the board, then the pick ends whatever it found.
void FinishSeatPick(void (CMahjongGame::*send)(int32_t)) {
    CMahjongBoardGump* board = GetMahjongBoard();
    CMahjongGame* game = board ? board->game.get() : nullptr;
    // A pick spans two clicks, and the viewer may have lost the operator role since BeginSeatPick,
    // so the role is tested again.
    if (game && game->ViewerIsOperator()) {
        int32_t mx = 0, my = 0;
        GetMousePosition(mx, my);
        // The mouse position comes in screen coordinates and has to be made relative to the board
        // before the seat lookup.
        board->ScreenToLocal(mx, my);
        if (const std::optional<int32_t> seat = MahjongOtherSeatAt(mx, my)) {
            (game->*send)(*seat);
        }
    }
    // With the handler left in place, the next release over the board in targeting mode would run
    // this pick again.
    SetCursorType(kCursorNormal);
    SetLocalTargetHandler(0, nullptr);
    EndTargeting();
}

void FirstSeatPicked(CDrawObject*) {
    FinishSeatPick(&CMahjongGame::SendFirstSeatChoice);
}

void SecondSeatPicked(CDrawObject*) {
    FinishSeatPick(&CMahjongGame::SendSecondSeatChoice);
}

void BeginSeatPick(CGump* window, LocalTargetHandler pick) {
    if (!OperatedGame(window)) {
        return;
    }
    // The board's OnLButtonUp runs a pick when targeting is on and a handler is set, so both have
    // to be in place before the next click.
    SetCursorType(kCursorNormal);
    BeginTargeting();
    SetCursorType(kCursorTargeting);
    SetLocalTargetHandler(kMahjongSeatPickTarget, pick);
}

void OnFirstCommand(CGump* window) {
    if (CMahjongGame* game = OperatedGame(window)) {
        game->SendCommand(12);
    }
}

void OnSecondCommand(CGump* window) {
    if (CMahjongGame* game = OperatedGame(window)) {
        game->SendCommand(13);
    }
}

void OnFirstSeatPick(CGump* window) {
    BeginSeatPick(window, &FirstSeatPicked);
}

void OnSecondSeatPick(CGump* window) {
    BeginSeatPick(window, &SecondSeatPicked);
}

constexpr ButtonCallback kActions[4] = {&OnFirstCommand, &OnSecondCommand, &OnFirstSeatPick,
                                        &OnSecondSeatPick};

}  // namespace

CMahjongBoardAreaGump::CMahjongBoardAreaGump(CMahjongBoardGump& owner) : board(&owner) {
    debugName = "mahjong board gump";
    artId = kMahjongPanelArt;
    GetGumpFrameSize(kMahjongPanelArt, width, height);
    AllocateFrame(0, width, height);
    // Reads the board's position and width, which the board must therefore set before it makes its
    // panel. A board at x 5 and 670 wide puts the panel at 675.
    x = minimizedX = board->x + board->width;
    y = minimizedY = board->y;
    GumpFrame& frame = frames[0];
    if (frame.HasPixels()) {
        DrawGump(PixelOp::CopyPixelsTransparent, kMahjongPanelArt, 0, 0,
                 PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
        // The captions of the two option boxes are painted into the picture once, here. If the
        // fonts can't be loaded, the panel is still built, without captions.
        if (!AreUnicodeFontsLoaded()) {
            LoadUnicodeFonts();
        }
        if (AreUnicodeFontsLoaded()) {
            UnicodeFontScope font(1);
            const Rect all = RectAt(0, 0, frame.width, frame.height);
            UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, ClilocText(1062701), kBoxTextX,
                                  kFirstBoxY, ToDisplayColour(kLabelColour), all);
            UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, ClilocText(1062703), kBoxTextX,
                                  kSecondBoxY, ToDisplayColour(kLabelColour), all);
        }
    }
    for (int32_t i = 0; i < 4; ++i) {
        // The buttons' tops come out at 80, 120, 160 and 200.
        auto* button =
            new CTextButtonGump(kButtonX, kFirstButtonY + i * kButtonStep, 0, kButtonPush, 0,
                                kActions[i], kButtonArt, kButtonPressedArt, 0);
        button->hoverArt = kButtonHoverArt;
        button->SetLabelColour(kLabelColour);
        button->SetLabelCliloc(kButtons[i].label);
        button->toolTipId = kButtons[i].tip;
        button->Link(this);
        buttons[i] = button;
    }
    const auto box = [this](int32_t by, int32_t tip) {
        auto* toggle = new ToggleControl(kBoxX, by, 0, kBoxArt, kBoxCheckedArt, kBoxFont, kBoxHue,
                                         "", true, 0, 0);
        toggle->toolTipId = tip;
        toggle->Link(this);
        return toggle;
    };
    showScores = box(kFirstBoxY, 1062764);
    secondOption = box(kSecondBoxY, 1062708);
    Link(nullptr);
}

CMahjongBoardAreaGump::~CMahjongBoardAreaGump() {
    // Both links are cut before the delete, or the board's destructor would find its panel still
    // set and delete this object a second time. When the board goes first, it clears board here
    // and this block is skipped.
    if (board) {
        CMahjongBoardGump* owner = board;
        board = nullptr;
        owner->panel = nullptr;
        delete owner;
    }
}

void CMahjongBoardAreaGump::ShowOptions(uint32_t options) {
    // Options 2, for example, clears the first box and ticks the second. Higher bits are ignored.
    showScores->checked = static_cast<uint8_t>(options & 1);
    showScores->Redraw();
    secondOption->checked = static_cast<uint8_t>((options >> 1) & 1);
    secondOption->Redraw();
}

void CMahjongBoardAreaGump::BringToFront(bool keepFocus) {
    if (board) {
        // The board raises itself and then this panel through CGump::BringToFront, so the pair
        // keeps its order and the call doesn't return here.
        board->BringToFront(keepFocus);
    } else {
        CGump::BringToFront(keepFocus);
    }
}

void CMahjongBoardAreaGump::SaveUnder(const Rect& clip) {
    if (board) {
        // Refreshed on each call, so a changed role or a board moved by other means shows up
        // without anyone telling the panel.
        visible = board->game && board->game->ViewerIsOperator();
        if (x != board->x + board->width || y != board->y) {
            MoveTo(board->x + board->width, board->y, false);
        }
    }
    CGump::SaveUnder(clip);
}

void CMahjongBoardAreaGump::OnLButtonDown(int32_t px, int32_t py) {
    PressAndTrackClick(*this, clicks, px, py);
    SetCapturedGump(this);
}

void CMahjongBoardAreaGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!clicks.held || !board) {
        return;
    }
    // NoteMove gets screen coordinates because local ones would hardly change while the window
    // follows the pointer.
    int32_t sx = px, sy = py;
    LocalToScreen(sx, sy);
    clicks.NoteMove(sx, sy);
    // The pointer's distance from the anchor moves the board, and the panel is then set against
    // the board's new right edge.
    board->MoveBy(px - dragAnchorX, py - dragAnchorY, true);
    MoveTo(board->x + board->width, board->y, false);
}

void CMahjongBoardAreaGump::OnLButtonUp(int32_t, int32_t) {
    EndIconClick(clicks);
    ClearCapturedGumpIf(this);
}

void CMahjongBoardAreaGump::OnRButtonUp(int32_t, int32_t) {
    ClearCapturedGumpIf(this);
    if (board) {
        board->OpenConfirmation();
    }
}

void CMahjongBoardAreaGump::OnMouseMove(int32_t, int32_t) {
    SetMahjongCursor(*this);
}

void CMahjongBoardAreaGump::OnChildChanged(CGump* child) {
    // A viewer who doesn't operate the table sends nothing, whichever box changed.
    CMahjongGame* game = OperatedGame(this);
    if (!game) {
        return;
    }
    if (child == showScores) {
        game->SendShowScoresOption(showScores->checked != 0);
    } else if (child == secondOption) {
        game->SendSecondOption(secondOption->checked != 0);
    }
}
