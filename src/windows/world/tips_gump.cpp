/*
 * Keeps a scrollable text window over a list of lines already cut to fixed limits. Its picture is
 * painted once into frame 0 by Redraw, and each change of the first line or of the height has to
 * end in another Redraw, since Draw itself paints no text. The scroll position lives in firstLine:
 * a press on the track pages it and moves the thumb, while a moved thumb comes back through
 * OnScroll and sets it. Mouse presses share buttonDown, dragging and clickState, which tell a
 * drag, a held track press and a restoring double click apart. Closing a tip writes its settings.
 */
#include "windows/world/tips_gump.h"

#include <algorithm>
#include <cstdlib>

#include "app/report/report.h"
#include "app/settings/config_file.h"
#include "app/settings/config_keys.h"
#include "app/settings/config_values.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/control_bodies.h"
#include "gump/controls/thumb_gump.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "net/handlers/small_packets.h"
#include "net/transport/packet_builders.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "windows/character/gump_strip.h"
#include "world/objects/world_packets.h"

namespace {

constexpr int32_t kArtBackground = 2080;
constexpr int32_t kArtMinimize = 2093;
constexpr int32_t kArtResize = 2094;
constexpr int32_t kArtResizeHover = 2095;
constexpr int32_t kArtScrollUp = 2084;
constexpr int32_t kArtScrollDown = 2085;
constexpr int32_t kArtRule = 2091;
constexpr int32_t kArtThumb = 31;
constexpr int32_t kArtTipTitle = 2506;
constexpr int32_t kArtTipMinimized = 2507;
constexpr int32_t kArtPrevious = 2508;
constexpr int32_t kArtNext = 2509;
constexpr int32_t kArtToggle = 2510;
constexpr int32_t kArtToggleChecked = 2511;
constexpr int32_t kArtNoticeTitle = 2514;
constexpr int32_t kArtNoticeMinimized = 2515;
constexpr int32_t kWindowHeight = 300;
constexpr int32_t kNoticeX = 20;
constexpr int32_t kNoticeY = 20;
constexpr int32_t kTextFont = 6;
constexpr int32_t kLineHeight = 14;
constexpr int32_t kToggleFont = 9;
constexpr int32_t kToggleHue = 648;
// At the opening height twelve lines start inside the text area, so a page of ten leaves some of
// the old lines in view.
constexpr int32_t kPageLines = 10;
constexpr int32_t kThumbHalf = 8;
constexpr int32_t kDragSlop = 4;

// A negative size from the art lookup counts as 0, so the positions computed from it are not
// thrown off.
int32_t ArtWidth(int32_t art) {
    return std::max(0, GumpArtWidth(art));
}
int32_t ArtHeight(int32_t art) {
    return std::max(0, GumpArtHeight(art));
}

CTipsGump* Window(CGump* g) {
    return static_cast<CTipsGump*>(g);
}
void OnMinimizeButton(CGump* g) {
    g->Minimize();
}
void OnNextButton(CGump* g) {
    Window(g)->RequestTip(1);
}
void OnPreviousButton(CGump* g) {
    Window(g)->RequestTip(0);
}

// At most 100 lines, each cut to fit its 80-byte row with the terminator; one report line for
// a text that had to be cut.
std::vector<std::string> CutToRows(std::vector<std::string> text) {
    bool cut = text.size() > kTipsMaxLines;
    if (cut) {
        text.resize(kTipsMaxLines);
    }
    for (std::string& line : text) {
        if (line.size() > kTipLineBytes - 1) {
            line.resize(kTipLineBytes - 1);
            cut = true;
        }
    }
    if (cut) {
        ReportMessage("Tip text cut to 100 lines of 79 characters");
    }
    return text;
}

}  // namespace

CTipsGump::CTipsGump(int32_t px, int32_t py, std::vector<std::string> text, bool tip)
    : lines(CutToRows(std::move(text))), isTip(tip) {
    debugName = "tips gump";
    x = minimizedX = tip ? px : kNoticeX;
    y = minimizedY = tip ? py : kNoticeY;
    lineCount = static_cast<int32_t>(lines.size());
    // Rounds the width up to a multiple of 8: 281 becomes 288, while 280 stays 280.
    width = (ArtWidth(kArtBackground) + 7) / 8 * 8;
    height = kWindowHeight;
    frames.assign(2, GumpFrame{});
    const int32_t minimizedArt = isTip ? kArtTipMinimized : kArtNoticeMinimized;
    minimizedWidth = ArtWidth(minimizedArt);
    minimizedHeight = ArtHeight(minimizedArt);
    // Needs width and height, and must come before the first Redraw, which clips the text to the
    // area set here.
    LayOutTextArea();

    const int32_t h = ArtHeight(kArtResize);
    thumb = new CThumbGump(256, 72, true, height - h - 56, this, kArtThumb);
    thumb->Link(this);
    (new CButtonGump(137, 0, 0, kButtonPush, 0, OnMinimizeButton, kArtMinimize, kArtMinimize, 0))
        ->Link(this);
    auto* grip = new CButtonGump(137, height - h - 3, 0, kButtonPush, 0, BeginResizeFixedWidth,
                                 kArtResize, kArtResize, 0);
    grip->hoverArt = kArtResizeHover;
    grip->Link(this);
    // The arrows only look like a scroll bar's; the track and the thumb do the scrolling.
    (new CButtonGump(249, 56, 0, kButtonRepeat, 0, nullptr, kArtScrollUp, kArtScrollUp, 0))
        ->Link(this);
    (new CButtonGump(249, height - h - 52, 0, kButtonRepeat, 0, nullptr, kArtScrollDown,
                     kArtScrollDown, 0))
        ->Link(this);
    if (isTip) {
        (new CButtonGump(251, height - h - 24, 0, kButtonPush, 0, OnNextButton, kArtNext, kArtNext,
                         0))
            ->Link(this);
        (new CButtonGump(35, height - h - 24, 0, kButtonPush, 0, OnPreviousButton, kArtPrevious,
                         kArtPrevious, 0))
            ->Link(this);
        // The box holds the opposite of the setting: it starts checked when g_ShowTips is 0, and
        // the destructor turns it back the same way.
        dontShowToggle =
            new ToggleControl(96, height - h - 27, 0, kArtToggle, kArtToggleChecked, kToggleFont,
                              kToggleHue, "Don't show again", g_ShowTips == 0, 0, 0);
        dontShowToggle->Link(this);
    }
    thumb->SetPosition(firstLine, lineCount);
    Redraw();
}

// The box is read only here, so its state takes effect when the window goes, whether the player
// closes it or RequestTip deletes it. A notice has no box and leaves the settings alone.
CTipsGump::~CTipsGump() {
    // Gives up the mouse capture first, so that no later mouse event is sent to a deleted window.
    ClearCapturedGumpIf(this);
    if (isTip && dontShowToggle) {
        g_ShowTips = dontShowToggle->checked ? 0 : 1;
        SetConfigValue(ConfigKind::ShowTips, g_ShowTips ? "yes" : "no");
        SetConfigValue(ConfigKind::LastTip, std::to_string(g_LastTip));
    }
}

void CTipsGump::LayOutTextArea() {
    // Makes the right edge odd: a width of 288 gives 239, and 281 would give 231 rather than 232.
    textRight = (width - 49) % 2 == 0 ? width - 50 : width - 49;
    // Follows the height, so it has to be computed again after each resize: 300 gives 222, the
    // minimum of 220 gives 142.
    textBottom = height - 78;
}

// Paints the whole picture anew from firstLine, lineCount and the current size. Without pixels in
// the frame it leaves quietly.
void CTipsGump::Redraw() {
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    const int32_t top = ArtHeight(kArtMinimize);
    const int32_t bottom = ArtHeight(kArtResize);
    DrawGumpStrip(kArtBackground, 2, frame, top - 1, bottom);
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    if (isTip) {
        DrawGump(PixelOp::CopyPixelsTransparent, kArtTipTitle, 127, top + 9, dst);
    } else {
        DrawGump(PixelOp::CopyPixelsTransparent, kArtNoticeTitle, 112, top + 11, dst);
    }
    DrawGump(PixelOp::CopyPixelsTransparent, kArtRule, 30, top + 34, dst);
    DrawGump(PixelOp::CopyPixelsTransparent, kArtRule, 31, height - bottom - 48, dst);
    const Rect clip{textLeft, textTop, std::min<int32_t>(textRight, frame.width),
                    std::min<int32_t>(textBottom, frame.height)};
    int32_t lineTop = textTop;
    // A line that starts exactly at textBottom is still drawn and left to the clip. With a bottom
    // of 222 the lines start at 68, 82 and so on to 222.
    for (int32_t i = std::max(firstLine, 0); i < lineCount && lineTop <= textBottom; ++i) {
        DrawAsciiText(textLeft, lineTop, kTextFont, 0, lines[static_cast<size_t>(i)],
                      frame.pixels.data(), frame.pitch, clip);
        lineTop += kLineHeight;
    }
}

void CTipsGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    if (minimized) {
        int32_t sx = 0, sy = 0;
        GetScreenPosition(sx, sy);
        DrawGumpArtToBackBuffer(PixelOp::CopyPixelsTransparent,
                                isTip ? kArtTipMinimized : kArtNoticeMinimized, sx, sy, clip);
        return;
    }
    CGump::Draw(clip);
}

// Minimized, only the small picture's own pixels count as a hit, not its full rectangle.
bool CTipsGump::HitTest(int32_t px, int32_t py) {
    if (minimized) {
        return GumpPixelHit(isTip ? kArtTipMinimized : kArtNoticeMinimized, px, py) != 0;
    }
    if (CGump::HitTest(px, py)) {
        return true;
    }
    // The grip and the bottom buttons stand below the strip's last piece.
    return HitsShownChild(px, py);
}

void CTipsGump::OnLButtonDown(int32_t px, int32_t py) {
    dragAnchorX = px;
    dragAnchorY = py;
    buttonDown = true;
    // Starting at 1 lets the very first OnHover reach 2 and page the text at once. The count then
    // restarts at 0, so a held button pages on every second call after that.
    repeatCount = 1;
    BringToFront(false);
    NoteClickPress(clickState, clickTick);
    SetCapturedGump(this);
}

void CTipsGump::OnLButtonUp(int32_t, int32_t) {
    buttonDown = false;
    // A drag ends without restoring the window. Only a release with clickState at 2 and no drag
    // brings a minimized window back.
    if (dragging) {
        dragging = false;
    } else if (clickState == 2 && minimized) {
        clickState = 0;
        Restore();
    }
    ClearCapturedGumpIf(this);
}

void CTipsGump::OnRButtonUp(int32_t, int32_t) {
    CloseGumpOnRButtonUp(this);
}

void CTipsGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!buttonDown) {
        return;
    }
    // A move of 4 pixels on either axis is still a click, 5 is a drag. Clearing clickState keeps
    // the release from restoring the window.
    if (std::abs(px - dragAnchorX) > kDragSlop || std::abs(py - dragAnchorY) > kDragSlop) {
        dragging = true;
        clickState = 0;
    }
    DragGumpByMouse(this, buttonDown, px, py);
}

void CTipsGump::OnHover() {
    if (buttonDown && !minimized && ++repeatCount >= 2) {
        repeatCount = 0;
        TrackClick(dragAnchorX, dragAnchorY);
    }
    // A press held until its click expires counts as a drag, so letting go of it later does not
    // restore the window.
    if (DropExpiredClick(clickState, clickTick)) {
        if (buttonDown) {
            dragging = true;
        }
    }
}

// Pages towards the pointer and stops there. Points outside the track's band or above and below
// the text area are ignored, so OnHover may pass in any press.
void CTipsGump::TrackClick(int32_t px, int32_t py) {
    if (px < width - 48 || px > width - 25 || py < textTop || py > textBottom) {
        return;
    }
    const int32_t target = py - kThumbHalf;
    const bool back = target < thumb->y;
    // With 25 lines and firstLine at 20, a page forward stops at 24 and a page back goes to 10.
    // With no lines the outer max keeps the result at 0.
    firstLine = back ? std::max(0, firstLine - kPageLines)
                     : std::max(0, std::min(lineCount - 1, firstLine + kPageLines));
    thumb->SetPosition(firstLine, lineCount);
    // The page carried the thumb past the pointer, so the thumb is put at the pointer and
    // firstLine is worked out from it instead. Held down, the track therefore settles under the
    // mouse. OnScroll redraws, hence the early return.
    if (back ? thumb->y < target : thumb->y > target) {
        thumb->y = std::max(target, thumb->minY);
        OnScroll(thumb->Position(), thumb->Range(), thumb);
        return;
    }
    Redraw();
}

void CTipsGump::OnScroll(int32_t position, int32_t range, CGump*) {
    if (range <= 0) {
        return;
    }
    // Positions 0 and 1 both mean the top, and the full range means the last line, so both ends
    // can be reached whatever ThumbShare rounds to.
    if (position <= 1) {
        firstLine = 0;
    } else if (position >= range) {
        firstLine = lineCount - 1;
    } else {
        firstLine = static_cast<int32_t>(ThumbShare(position, range, lineCount));
    }
    // With no lines the branch above may have left -1; this brings it back to 0.
    firstLine = std::clamp(firstLine, 0, std::max(0, lineCount - 1));
    Redraw();
}

// The window is gone when this returns, so a caller must not touch it afterwards. The destructor
// still stores the box and the last tip's number.
void CTipsGump::RequestTip(uint8_t direction) {
    uint8_t buffer[4];
    SendWorldPacket(BuildTipRequestPacket(buffer, static_cast<uint16_t>(g_LastTip), direction));
    delete this;
}

void CTipsGump::Resize(int32_t, int32_t h, int32_t) {
    // The grip keeps the width; only the height changes.
    StretchStripWindow(*this, thumb, h, kTipsMinHeight);
    // Uses the height just set by the stretch; the thumb and the picture then follow from the new
    // area.
    LayOutTextArea();
    thumb->SetPosition(firstLine, lineCount);
    Redraw();
}
