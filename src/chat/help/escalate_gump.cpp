/*
 * Runs a scrolling text box inside a window that the user can drag and stretch in height. Mouse
 * and key handlers change the note, the caret or the scroll offset and then repaint through
 * Redraw, which also works out the scroll limit and clamps the offset to it. Layout reallocates
 * the frames, so it has to follow a change of size. Sending picks its route from the current help
 * call, closes the call page if that still exists, and destroys the dialog.
 */
#include "chat/help/escalate_gump.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/report/memory.h"
#include "chat/help/call_page_menu.h"
#include "chat/help/help_call.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/hues.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/text_field.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "net/handlers/help_queue_command.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "windows/character/gump_strip.h"
#include "world/objects/world_packets.h"

namespace {

constexpr int32_t kArtTop = 2080;
constexpr int32_t kArtResize = 2094;
constexpr int32_t kArtResizeHover = 2095;
constexpr int32_t kArtSecondFrame = 2516;
constexpr int32_t kArtThumb = 31;
constexpr int32_t kArtSend = 2074;
constexpr int32_t kArtCancel = 2071;
constexpr int32_t kArtRuleLeft = 92;
constexpr int32_t kArtRuleMiddle = 93;
constexpr int32_t kArtRuleRight = 94;
constexpr int32_t kTextHue = 2144;
constexpr int32_t kTextLeft = 90;
constexpr int32_t kTextTop = 60;
constexpr int32_t kRuleGap = 35;
constexpr int32_t kNoteGap = 50;
constexpr int32_t kDragSlop = 4;
constexpr uint32_t kKeyVirtual = 0xE000;

int32_t ArtHeight(int32_t art) {
    return std::max(0, GumpArtHeight(art));
}

int32_t ArtWidth(int32_t art) {
    return std::max(0, GumpArtWidth(art));
}

uint16_t TextColour() {
    return GetHueEntry(kTextHue - 1).colours[30];
}

// Returns just the total height; the other two results are dropped. The wrap width is raised to at
// least 1, so a very narrow window never asks for a zero or negative width.
int32_t WrappedHeight(std::u16string_view text, int32_t wrap) {
    int32_t widest = 0, total = 0, third = 0;
    UnicodeFont::MeasureWrapped(text, std::max(1, wrap), widest, total, third);
    return total;
}

// The three button pictures are consecutive art numbers: Send uses 2074, 2075 and, for hovering,
// 2076. The id is what OnButton later compares to tell the buttons apart.
CButtonGump* MakeButton(CGump* dialog, int32_t x, int32_t y, int32_t art, int32_t id) {
    auto* button = new CButtonGump(x, y, 0, kButtonPush, 0, ForwardButtonId, art, art + 1, 0);
    button->hoverArt = art + 2;
    button->id = id;
    button->reportId = 1;
    button->Link(dialog);
    return button;
}

}  // namespace

CEscalateGump::CEscalateGump(int32_t closeReason, CGump* page)
    : reason(closeReason), ownerPage(page) {
    debugName = "escalate gump";
    x = 170;
    y = 90;
    width = ArtWidth(kArtTop);
    height = 300;
    // Layout allocates and draws into frames 0 and 1 by index, so both entries must exist before
    // it runs.
    frames.assign(2, GumpFrame{});

    const int32_t resizeH = ArtHeight(kArtResize);
    // The lower parts are placed from the bottom edge. With height 300 and a resize picture 10
    // high, the thumb gets 300 - 10 - 56 = 234 and the resize button sits at y 287.
    thumb = new CThumbGump(256, 72, true, height - resizeH - 56, this, kArtThumb);
    thumb->Link(this);
    MakeButton(this, 65, 240, kArtSend, kEscalateSendId);
    MakeButton(this, 190, 240, kArtCancel, kEscalateCancelId);
    auto* resize = new CButtonGump(137, height - resizeH - 3, 0, kButtonPush, 0,
                                   BeginResizeFixedWidth, kArtResize, kArtResize, 0);
    resize->hoverArt = kArtResizeHover;
    resize->Link(this);
    // Top-level placement matters for cleanup: ShutdownHelpCalls finds escalation dialogs by
    // walking the top-level gumps.
    Link(nullptr);
    Layout();
}

// Frame 0 takes the window's present size, so width and height must be final before this call.
// Frame 1 has the fixed size of its own picture and is drawn here once, while Redraw repaints
// frame 0 alone.
void CEscalateGump::Layout() {
    AllocateFrame(0, width, height);
    AllocateFrame(1, ArtWidth(kArtSecondFrame), ArtHeight(kArtSecondFrame));
    if (frames[1].HasPixels()) {
        DrawGump(PixelOp::CopyPixelsTransparent, kArtSecondFrame, 0, 0,
                 {frames[1].pixels.data(), frames[1].pitch, frames[1].height});
    }
    thumbRange = thumb ? thumb->Range() : 0;
    Redraw();
}

// The wrap width must stay equal to the one Redraw draws the heading with, or the divider and the
// note would no longer line up below it.
int32_t CEscalateGump::HeadingHeight() const {
    return WrappedHeight(heading, width - 160);
}

// Position before scrolling. A heading 36 high and a divider 4 high give 60 + 1 + 36 + 35 + 4 + 50
// = 186.
int32_t CEscalateGump::NoteTop() const {
    return kTextTop + 1 + HeadingHeight() + kRuleGap + ArtHeight(kArtRuleMiddle) + kNoteGap;
}

void CEscalateGump::Redraw() {
    const int32_t noteWrap = width - 90;
    // The visible caret is an underscore put into a copy, so it never becomes part of the note:
    // "abc" with caret 1 shows as "a_bc". The caret must lie within 0 and the note's length, since
    // substr throws beyond the end.
    const std::u16string shown = editing ? note.substr(0, static_cast<size_t>(caret)) + u'_' +
                                               note.substr(static_cast<size_t>(caret))
                                         : note;
    // Measures the text with its underscore, because that extra character can wrap onto a new line
    // and lengthen the content.
    const int32_t content = NoteTop() + WrappedHeight(shown, noteWrap);
    // Content ending at 260 in a window 300 high gives 260 - 300 + 100 = 60. Scrolled that far,
    // the note ends 100 above the window's bottom, which is 30 above the clip edge.
    scrollMax = std::max(0, content - height + 100);
    // Deleting text or enlarging the window can lower the limit, so an old offset is pulled back.
    // This happens before the pixel check below, which keeps the scroll values current even when
    // nothing can be drawn.
    scrollOffset = std::clamp(scrollOffset, 0, scrollMax);

    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    frame.Clear();
    DrawGumpStrip(kArtTop, 2, frame, 0, 0);
    const Rect clip{kTextLeft, kTextTop, width - 70, height - 70};
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    const uint16_t colour = TextColour();
    const int32_t headingY = kTextTop + 1 - scrollOffset;
    UnicodeFont::DrawWrapped(frame.pixels.data(), width - 160, frame.pitch, heading, kTextLeft,
                             headingY, colour, clip, false);

    // The divider: its ends with the middle piece repeated between them, scrolled with the text.
    const Rect ruleClip{0, clip.top, width, clip.bottom};
    const int32_t ruleY = headingY + HeadingHeight() + kRuleGap;
    const int32_t ruleRight = width - 45;
    DrawGumpClipped(PixelOp::CopyPixelsTransparent, kArtRuleLeft, ruleClip, 40, ruleY, dst);
    const int32_t middleW = ArtWidth(kArtRuleMiddle);
    const int32_t endX = ruleRight - ArtWidth(kArtRuleRight);
    // A middle piece of width 0 would never advance rx, hence the middleW test. Clipping at endX
    // trims the last piece: starting at 50 with pieces 20 wide and endX 95, they land at 50, 70
    // and 90, and the last shows 5 columns.
    for (int32_t rx = 40 + ArtWidth(kArtRuleLeft); middleW > 0 && rx < endX; rx += middleW) {
        const Rect piece{0, clip.top, endX, clip.bottom};
        DrawGumpClipped(PixelOp::CopyPixelsTransparent, kArtRuleMiddle, piece, rx, ruleY, dst);
    }
    DrawGumpClipped(PixelOp::CopyPixelsTransparent, kArtRuleRight, ruleClip, endX, ruleY, dst);

    UnicodeFont::DrawWrapped(frame.pixels.data(), noteWrap, frame.pitch, shown, kTextLeft,
                             NoteTop() - scrollOffset, colour, clip, false);
}

// Carries the offset from the text to the thumb; OnScroll goes the other way. Redraw does not do
// this, so code that moves the text itself has to call it.
void CEscalateGump::SyncThumb() {
    if (thumb) {
        thumb->SetPosition(scrollOffset, scrollMax);
    }
}

void CEscalateGump::ScrollToCaret() {
    int32_t cx = 0, cy = 0;
    UnicodeFont::LayoutLines(caret, note, std::max(1, width - 90), cx, cy);
    // This first pass refreshes scrollMax for the edited note, which the limit below relies on.
    // The second Redraw then paints with the new offset.
    Redraw();
    const int32_t lineBottom = NoteTop() + cy + WrappedHeight(u"_", width - 90);
    const int32_t visibleBottom = height - 70 + scrollOffset;
    if (lineBottom > visibleBottom) {
        // In a window 300 high at offset 0 the visible text ends at 230, so a caret line ending at
        // 250 moves the offset to 20, if scrollMax allows it.
        scrollOffset = std::min(scrollMax, scrollOffset + lineBottom - visibleBottom);
    }
    SyncThumb();
    Redraw();
}

void CEscalateGump::StartEditing() {
    SetKeyboardFocus(this);
    // Set after the focus call, so that an EndEdit run during that call cannot switch editing off
    // again.
    editing = 1;
    caret = static_cast<int32_t>(note.size());
    ScrollToCaret();
}

void CEscalateGump::EndEdit() {
    editing = 0;
    Redraw();
}

void CEscalateGump::OnFocusLost() {
    EndEdit();
}

void CEscalateGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(true);
    dragAnchorX = px;
    dragAnchorY = py;
    dragging_ = false;
    const uint32_t now = platform::GetTickCount();
    // With a double-click time of 500, a press at 1000 sets the deadline to 1500, and a second
    // press at 1400 gives state 2. That second press skips StartEditing. Releasing it resets the
    // state to 0, so a third press counts as a first one.
    if (clickState == 1 && now <= doubleClickDeadline) {
        clickState = 2;
    } else {
        clickState = 1;
        doubleClickDeadline = now + platform::GetDoubleClickTime();
        StartEditing();
    }
    SetCapturedGump(this);
}

void CEscalateGump::OnLButtonUp(int32_t, int32_t) {
    dragging_ = false;
    if (clickState == 2) {
        clickState = 0;
    }
    ClearCapturedGumpIf(this);
}

void CEscalateGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    // Moving 4 pixels on an axis is still a click; 5 starts a drag. The flag then stays set until
    // the button is released, even if the mouse returns to its anchor.
    if (!dragging_ &&
        (std::abs(px - dragAnchorX) > kDragSlop || std::abs(py - dragAnchorY) > kDragSlop)) {
        dragging_ = true;
    }
    DragGumpByMouse(this, dragging_, px, py);
}

void CEscalateGump::OnKey(uint32_t key) {
    if (!editing) {
        return;
    }
    const auto size = static_cast<int32_t>(note.size());
    caret = std::clamp(caret, 0, size);
    switch (key) {
        case kKeyBackspace:
            if (caret > 0) {
                note.erase(static_cast<size_t>(--caret), 1);
            }
            break;
        case kKeyDelete:
            if (caret < size) {
                note.erase(static_cast<size_t>(caret), 1);
            }
            break;
        case kKeyLeft:
            caret = std::max(0, caret - 1);
            break;
        case kKeyRight:
            caret = std::min(size, caret + 1);
            break;
        case kKeyHome:
            caret = 0;
            break;
        case kKeyUp:
            caret = 0;
            scrollOffset = 0;
            break;
        case kKeyEnd:
        case kKeyDown:
            caret = size;
            break;
        case kKeyEscape:
            KillKeyboardFocus();
            return;
        case kKeyTab:
            return;
        default:
            // Virtual keys without a case of their own are dropped here, so they cannot end up in
            // the note as characters.
            if (key >= kKeyVirtual && key < kKeyVirtual + 0x100) {
                return;
            }
            // A full note refuses new characters, but erasing and caret moves still work because
            // they have their own cases. Enter skips the glyph test and is stored as a character.
            if (key > 0xFFFF || note.size() >= kEscalateNoteMax ||
                (key != kKeyEnter && !UnicodeFont::HasGlyph(static_cast<char16_t>(key)))) {
                return;
            }
            note.insert(static_cast<size_t>(caret++), 1, static_cast<char16_t>(key));
            break;
    }
    ScrollToCaret();
}

// Both branches destroy the dialog, so no member may be touched once this returns.
void CEscalateGump::OnButton(int32_t id) {
    if (id == kEscalateSendId) {
        Send();
    } else if (id == kEscalateCancelId) {
        delete this;
    }
}

void CEscalateGump::Send() {
    // The call is looked up when sending, not when the dialog opens. A page call goes out as a
    // text command, other calls as a binary packet.
    if (CurrentHelpCall().id == kPageCall) {
        SendCallQueueCommand("ESCALATE", std::to_string(reason), note);
    } else {
        std::array<uint8_t, 1024> buffer{};
        SendWorldPacket(BuildEscalationPacket(buffer, reason, note));
    }
    // The page may have been closed while the dialog was open, so the stored pointer is checked
    // first. The page goes before the dialog because ownerPage is a member of the dialog.
    if (ownerPage && IsValidObject(ownerPage)) {
        delete ownerPage;
    }
    delete this;
}

void CEscalateGump::OnScroll(int32_t position, int32_t range, CGump*) {
    scrollOffset = static_cast<int32_t>(ThumbShare(position, range, scrollMax));
    Redraw();
}

void CEscalateGump::Resize(int32_t, int32_t h, int32_t) {
    // The order matters: the stretch settles the height, Layout rebuilds the frame and scroll
    // limit from it, and only then does the thumb get values that fit. Width is not taken from the
    // caller.
    StretchStripWindow(*this, thumb, h, kEscalateMinHeight);
    Layout();
    SyncThumb();
}
