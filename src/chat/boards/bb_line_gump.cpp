/*
 * Draws one bulletin board message as a line and turns mouse input on it into actions on the
 * board. A press captures the mouse; the release, the moves and SettleClick then decide between a
 * double click, which requests the message, a single click, which may toggle its replies, and a
 * drag, which moves the board. clickState_ carries this between calls: 0 is idle, 1 a first click
 * still undecided, 2 a double click. The board is looked up at each use and may be absent.
 */
#include <algorithm>
#include <cstdlib>

#include "chat/boards/bulletin_board_gump.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "world/objects/item.h"

namespace {

constexpr int32_t kLineArt = 5411;
constexpr int32_t kMarkerArea = 5401;
constexpr int32_t kClosedMarker = 55, kOpenMarker = 56;
// Replies are indented by 20 and are 20 narrower, so both kinds end at the same right edge: 109 +
// 246 = 129 + 226 = 355.
constexpr int32_t kPostX = 109, kReplyX = 129;
constexpr int32_t kPostWidth = 246, kReplyWidth = 226;
constexpr int32_t kMarkerClickRight = 22;
constexpr int32_t kDragSlop = 4;

}  // namespace

CBBLineGump::CBBLineGump(CBulletinBoardGump* board, CItem* message, uint32_t parent)
    : parentSerial(parent) {
    debugName = "bbline gump";
    owner = message;
    ownerSerial = message ? message->serial : 0;
    if (message) {
        message->gump = this;
    }
    x = IsReply() ? kReplyX : kPostX;
    width = IsReply() ? kReplyWidth : kPostWidth;
    height = kBoardLineHeight;
    frames.assign(1, GumpFrame{});
    AllocateFrame(0, width, height);
    Link(board);
}

CBulletinBoardGump* CBBLineGump::Board() const {
    return parent && parent->IsBulletinBoardGump() ? static_cast<CBulletinBoardGump*>(parent)
                                                   : nullptr;
}

void CBBLineGump::Redraw() {
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    frame.Clear();
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    DrawGump(PixelOp::CopyPixelsTransparent, kLineArt, 18, 0, dst);
    SelectFont(1);
    const std::u16string text = poster + u" - " + subject + u" [" + time + u"]";
    int32_t w = 0, h = 0, third = 0;
    // The height is measured on a fixed sample with a capital and a descender, so the text sits at
    // the same height whatever the message says.
    UnicodeFont::MeasureText(u"Aq", w, h, third);
    UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, text,
                          std::max(0, GumpArtWidth(kLineArt)) + 24, (height - h) / 2,
                          BoardTextColour(), {0, 0, width, height});
    const int32_t markerW = std::max(0, GumpArtWidth(kMarkerArea));
    const int32_t markerH = std::min(height, std::max(0, GumpArtHeight(kMarkerArea)));
    // The marker's area is blanked after the art and the text, so the marker is drawn on an empty
    // ground.
    for (int32_t row = 0; row < markerH; ++row) {
        std::fill_n(frame.Row(row), std::min<int32_t>(markerW, frame.width), uint16_t{0});
    }
    // A negative expansion means no marker; 0 draws the closed one and other values the open one.
    if (expansion >= 0) {
        DrawGump(PixelOp::CopyPixelsTransparent, expansion ? kOpenMarker : kClosedMarker, 0, 0,
                 dst);
    }
}

bool CBBLineGump::HitTest(int32_t px, int32_t py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CBBLineGump::OnLButtonDown(int32_t px, int32_t py) {
    if (CBulletinBoardGump* board = Board()) {
        board->BringToFront(true);
        // The board gets the press point too, since it is the board that a drag moves.
        board->dragAnchorX = px;
        board->dragAnchorY = py;
    }
    dragAnchorX = px;
    dragAnchorY = py;
    moved_ = false;
    buttonDown_ = true;
    const uint32_t now = platform::GetTickCount();
    // A quick release leaves the state at 1, so a second press can find it. With a double-click
    // time of 500, a press at 1000 sets the deadline to 1500, and another at 1400 asks for the
    // message.
    if (clickState_ == 1 && now <= doubleClickDeadline_) {
        clickState_ = 2;
        if (CBulletinBoardGump* board = Board()) {
            RequestBoardMessage(board->ownerSerial, ownerSerial, parentSerial);
        }
    } else {
        clickState_ = 1;
        pressX_ = px;
        doubleClickDeadline_ = now + platform::GetDoubleClickTime();
    }
    // With the capture, moves and the release reach this line even when the mouse has left it.
    SetCapturedGump(this);
}

// A first click waits for the double-click time: released before it ends, the tick that ends it
// decides; held past it, the release does.
void CBBLineGump::OnLButtonUp(int32_t px, int32_t) {
    ClearCapturedGumpIf(this);
    buttonDown_ = false;
    // A double click or a drag has already had its effect, so the release only resets the state.
    if (clickState_ == 2 || moved_) {
        clickState_ = 0;
        return;
    }
    if (clickState_ == 1 && platform::GetTickCount() > doubleClickDeadline_) {
        SingleClick(px);
    }
}

void CBBLineGump::SettleClick() {
    if (clickState_ == 1 && !buttonDown_ && !moved_ &&
        platform::GetTickCount() > doubleClickDeadline_) {
        // The button is already up, so the place of the press is used.
        SingleClick(pressX_);
    }
}

void CBBLineGump::SingleClick(int32_t px) {
    // Cleared first, so that one click is not settled twice.
    clickState_ = 0;
    CBulletinBoardGump* board = Board();
    if (board && expansion >= 0 && px < kMarkerClickRight) {
        board->ToggleReplies(this);
    }
}

void CBBLineGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    // Movement of up to 4 pixels still counts as a click. Past that the pending click is dropped,
    // and the drag lasts until the next press even if the mouse comes back.
    if (!moved_ &&
        (std::abs(px - dragAnchorX) > kDragSlop || std::abs(py - dragAnchorY) > kDragSlop)) {
        moved_ = true;
        clickState_ = 0;
    }
    if (moved_ && Board()) {
        DragGumpByMouse(Board(), true, px, py);
    }
}

void CBBLineGump::OnRButtonUp(int32_t, int32_t) {
    ClearCapturedGumpIf(this);
    // A right click closes the whole board, not just this line. The capture is released first so
    // that it does not stay on a line whose board is gone.
    delete Board();
}
