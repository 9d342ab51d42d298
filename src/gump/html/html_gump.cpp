/*
 * Shows an HTML document in a box that can scroll, be moved and resized, follow links and edit the
 * document's first run. SetText builds the document and SetRect works out the text area; both end
 * in Redraw, which paints the frame, renders the document and learns the scroll range from its
 * height. Input handlers change the caret, the selection end or the scroll offset and then redraw.
 * A caret of -1 means that nothing is being edited. The last place and the clipboard are shared by
 * these gumps.
 */
#include "gump/html/html_gump.h"

#include <algorithm>

#include "app/settings/settings.h"
#include "app/shell/main_window.h"
#include "app/shell/web_browser.h"
#include "app/text/wide_text.h"
#include "chat/help/help_queue.h"
#include "chat/messenger/web_page_gump.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_font.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/scroll_bar_control.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "net/handlers/target_cursor.h"
#include "platform/input_state.h"
#include "world/houses/multi_placement.h"
#include "world/objects/item.h"

namespace {

constexpr int32_t kScrollBarArt = 252;

// The place is written while a gump is dragged or resized and the clipboard by a cut, so text cut
// in one gump can be pasted in another.
struct HtmlGumpShared {
    HtmlGumpPlace place;
    std::u16string clipboard;
};
HtmlGumpShared g_shared;

// Shift counts only while neither Ctrl nor Alt is held.
bool ShiftAlone() {
    return platform::IsKeyDown(platform::kVkShift) && !platform::IsKeyDown(platform::kVkControl) &&
           !platform::IsKeyDown(platform::kVkMenu);
}

}  // namespace

HtmlGumpPlace GetHtmlGumpPlace() {
    return g_shared.place;
}

void InitHtmlGumps() {
    g_shared = {};
}

void ShutdownHtmlGumps() {
    g_shared = {};
}

const std::u16string& GetHtmlClipboard() {
    return g_shared.clipboard;
}

// Writes each UTF-8 byte from 0x80 up as a percent sign and two hex digits, so U+00E9 becomes
// "%C3%A9". ASCII characters pass unchanged, spaces and percent signs included.
std::string HtmlLinkAddress(std::u16string_view reference) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address;
    for (char c : WideToUtf8(reference)) {
        // Plain char may be signed; such a byte would then be negative, pass the test below as
        // ASCII and index kHex out of range.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            address += c;
        } else {
            address += '%';
            address += kHex[byte >> 4];
            address += kHex[byte & 15];
        }
    }
    return address;
}

// Starts with a 1 x 1 image; SetRect gives the real size. The parent is set even when linkNow is
// false and the linking is left to the caller.
CHtmlGump::CHtmlGump(CGump* parentGump, int32_t owner, uint32_t modeFlags, int32_t tab,
                     bool linkNow)
    : ownerId(owner), tabToParent(tab), flags(modeFlags) {
    debugName = "html gump";
    width = height = stride = 1;
    AllocateFrame(0, 1, 1);
    parent = parentGump;
    if (!(flags & kHtmlNoScrollBar)) {
        scrollBar = new CScrollBarControl(this);
    }
    // The nine arts are numbered in reading order, three to a row from the top left corner, which
    // PaintFrame and SetRect rely on.
    const int32_t base = (flags & (kHtmlSingleLine | kHtmlFrameSet3000)) ? 3000 : 3500;
    for (int i = 0; i < 9; ++i) {
        frameArts[i] = base + i;
    }
    if (linkNow) {
        Link(parentGump);
    }
}

CHtmlGump::~CHtmlGump() {
    if (document) {
        document->Clear();
    }
}

// Sizes below 1 become 1. The text area is in the gump's own coordinates, and the left and top
// edge sizes also serve for the right and bottom. With width 200, a left edge of 10 and a scroll
// bar of 15, the text runs from 10 to 175.
void CHtmlGump::SetRect(int32_t px, int32_t py, int32_t w, int32_t h) {
    x = px;
    y = py;
    width = std::max(w, 1);
    height = std::max(h, 1);
    stride = width;
    if (flags & kHtmlNoFrame) {
        textArea = {0, 0, width, height};
    } else {
        const int32_t left = GumpArtWidth(frameArts[3]);
        const int32_t top = GetGumpArtImage(static_cast<uint32_t>(frameArts[1])).Height();
        textArea = {left, top, width - left, height - top};
    }
    if (scrollBar) {
        const int32_t barWidth = GumpArtWidth(kScrollBarArt);
        textArea.right -= barWidth;
        if (textArea.Height() > 0) {
            scrollBar->SetRect(width - barWidth, 0, height);
        }
    }
    Redraw();
}

// The caret and selection end are kept and may lie beyond the new text; DeleteSelection,
// DeleteCharAtCaret and InsertText check them against its length.
void CHtmlGump::SetText(std::u16string_view text, int32_t textColour) {
    if (document) {
        document->Clear();
    }
    document = std::make_unique<CHtmlDocument>(text, flags, textColour);
    // This range only stands until Redraw has rendered the new document and knows its height.
    scrollRange = 100;
    scrollOffset = 0;
    if (scrollBar) {
        scrollBar->SetPosition(0, 100);
    }
    Redraw();
}

// The view points into the first run, so an edit or a new SetText makes it invalid.
std::u16string_view CHtmlGump::EditText() const {
    if (!document || document->runs.empty()) {
        return {};
    }
    return document->runs[0].text;
}

// Nine parts over the image less the scroll bar, copied whole: corners, edges repeated from the
// corners' inner sides, and middle rows as high as the lowest of their three arts.
void CHtmlGump::PaintFrame() {
    GumpFrame& frame = frames[0];
    const int32_t frameWidth = width - (scrollBar ? GumpArtWidth(kScrollBarArt) : 0);
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    int32_t w[9], h[9];
    for (int i = 0; i < 9; ++i) {
        GetGumpSize(static_cast<uint32_t>(frameArts[i]), w[i], h[i]);
    }
    auto draw = [&](int part, int32_t ax, int32_t ay, const Rect& clip) {
        DrawGumpClipped(PixelOp::CopyPixels, static_cast<uint32_t>(frameArts[part]),
                        IntersectRects(clip, {0, 0, frameWidth, height}), ax, ay, dst);
    };
    // Draws one row of three parts, cut at bottom. The middle part repeats between the corners and
    // is clipped to that span, so its last copy cannot run under the right corner. An art of width
    // 0 is skipped, as the loop would never end.
    auto row = [&](int left, int middle, int right, int32_t ay, int32_t bottom) {
        const Rect clip{0, ay, frameWidth, bottom};
        draw(left, 0, ay, clip);
        const Rect span{w[left], ay, frameWidth - w[right], bottom};
        for (int32_t ax = w[left]; w[middle] > 0 && ax < frameWidth - w[right]; ax += w[middle]) {
            draw(middle, ax, ay, span);
        }
        draw(right, frameWidth - w[right], ay, clip);
    };
    // The bottom row starts one top-edge height above the end, which matches the text area. With
    // height 100, an edge of 10 and middle rows of 30, rows start at 10, 40 and 70, and the last
    // is cut at 90.
    const int32_t bottomRow = height - h[1];
    row(0, 1, 2, 0, height);
    const int32_t rowHeight = std::min({h[3], h[4], h[5]});
    for (int32_t ay = h[1]; rowHeight > 0 && ay < bottomRow; ay += rowHeight) {
        row(3, 4, 5, ay, bottomRow);
    }
    row(6, 7, 8, bottomRow, height);
}

// Rebuilds the image from the current state, so every change to text, caret, selection or offset
// must be followed by it. The order matters: the frame's parts are copied whole and would cover
// the text, and the inversion has to act on finished pixels.
void CHtmlGump::Redraw() {
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    if (!(flags & kHtmlNoFrame)) {
        PaintFrame();
    }
    int32_t documentHeight = 0;
    if (document) {
        // Without a frame nothing has been painted yet, so the document fills the background
        // itself.
        documentHeight =
            document->Render(frame.pixels.data(), frame.pitch, frame.height, &textArea,
                             scrollOffset, caret, selectionEnd, (flags & kHtmlNoFrame) != 0);
    }
    // The range is the part of the document that does not fit: a height of 400 in an area of 150
    // gives 250.
    scrollRange = std::max(documentHeight - textArea.Height(), 0);
    UpdateScrollBar();
    if (highlighted) {
        InvertRect(textArea);
    }
}

void CHtmlGump::InvertRect(const Rect& r) {
    GumpFrame& frame = frames[0];
    const Rect area = IntersectRects(r, {0, 0, frame.width, frame.height});
    // A 565 pixel uses all 16 bits, while a 555 pixel must keep its top bit clear.
    const uint16_t mask = g_Use565 ? 0xFFFF : 0x7FFF;
    for (int32_t py = area.top; py < area.bottom; ++py) {
        uint16_t* p = frame.Row(py);
        for (int32_t px = area.left; px < area.right; ++px) {
            // Black turns into 1 instead of white; other colours flip, so 0x7C00 becomes 0x03FF in
            // 555.
            p[px] = p[px] == 0 ? 1 : static_cast<uint16_t>(~p[px] & mask);
        }
    }
}

void CHtmlGump::UpdateScrollBar() {
    if (scrollBar) {
        scrollBar->SetPosition(scrollOffset, scrollRange);
    }
}

void CHtmlGump::ClampScroll() {
    // std::clamp needs an upper bound that is not below the lower one.
    scrollOffset = std::clamp(scrollOffset, 0, std::max(scrollRange, 0));
}

void CHtmlGump::TakeFocus() {
    KillKeyboardFocus();
    SetKeyboardFocus(this);
}

// Clears the text once, on the user's first contact, and does not redraw; callers do that. Without
// a run the flag stays set for a later try.
void CHtmlGump::EmptyPlaceholder() {
    if (placeholder && document && !document->runs.empty()) {
        document->runs[0].text.clear();
        placeholder = 0;
    }
}

void CHtmlGump::StartEditing() {
    EmptyPlaceholder();
    caret = selectionEnd = 0;
    Redraw();
    TakeFocus();
}

// Converts a position on the bar's own scale into document pixels. Nothing happens while the
// document fits, as there is no range to share out.
void CHtmlGump::SetScrollPosition(int32_t position, int32_t range) {
    if (scrollRange > 0 && range > 0) {
        scrollOffset = static_cast<int32_t>(ThumbShare(position, range, scrollRange));
        ClampScroll();
        UpdateScrollBar();
        Redraw();
    }
}

void CHtmlGump::ScrollLine(bool down) {
    const int32_t old = scrollOffset;
    scrollOffset += down ? kHtmlLineHeight : -kHtmlLineHeight;
    ClampScroll();
    // At either end the clamp undoes the step, and the costly rendering is skipped.
    if (scrollOffset != old) {
        UpdateScrollBar();
        Redraw();
    }
}

// Scrolls by the least that brings the caret's whole line into the text area. The caret's y
// already includes the current scroll: with an area from 10 to 100 and the caret at 95, 95 + 18 -
// 100 scrolls 13 further down.
void CHtmlGump::EnsureCaretVisible() {
    int32_t cx, cy;
    if (!document || caret < 0 || !document->CaretPosition(caret, cx, cy, textArea, scrollOffset)) {
        return;
    }
    if (cy < textArea.top) {
        scrollOffset -= textArea.top - cy;
    } else if (cy + kHtmlLineHeight > textArea.bottom) {
        scrollOffset += cy + kHtmlLineHeight - textArea.bottom;
    }
    ClampScroll();
    UpdateScrollBar();
    Redraw();
}

void CHtmlGump::OnChildScroll(int32_t position, int32_t range, CGump*) {
    SetScrollPosition(position, range);
}

void CHtmlGump::OnChildScrollLine(int32_t down, CGump*) {
    ScrollLine(down != 0);
}

bool CHtmlGump::InTextArea(int32_t px, int32_t py) const {
    return px >= textArea.left && px < textArea.right && py >= textArea.top && py < textArea.bottom;
}

// Equal ends are a caret without a selection, and -1 in either means there is none.
bool CHtmlGump::HasSelection() const {
    return caret != selectionEnd && caret >= 0 && selectionEnd >= 0;
}

void CHtmlGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    const GumpFrame* frame = GetCurrentFrame();
    const Rect screen = GetScreenRect();
    if (frame && frame->HasPixels() && RectsIntersect(screen, clip)) {
        BlitToBackBuffer(PixelOp::CopyPixelsTransparent, frame->pixels.data(), frame->pitch,
                         std::min<int32_t>(width, frame->width),
                         std::min<int32_t>(height, frame->height), screen.left, screen.top, clip);
    }
    GumpListCursor cursor(GumpListCursor::Direction::TowardsFront);
    for (CGump* c = lastChild; c; c = cursor.next) {
        // The next sibling is taken before the child draws, so the loop does not touch the child
        // afterwards.
        cursor.next = c->prevSibling;
        // While minimized, only buttons marked shownWhileMinimized are drawn.
        if (minimized &&
            !(c->IsButtonGump() &&
              (static_cast<CButtonGump*>(c)->shownWhileMinimized != 0) == (minimized != 0))) {
            continue;
        }
        c->Draw(clip);
    }
}

// Resizing wins over moving, and moving over editing, so a press on a movable gump never places
// the caret. The press point is kept for HandleCapturedMouseMove to measure from.
void CHtmlGump::OnLButtonDown(int32_t px, int32_t py) {
    downX = px;
    downY = py;
    if (resizable && platform::IsKeyDown(platform::kVkShift)) {
        resizing = 1;
        return;
    }
    CMultiPlacement* placement = GetMultiPlacement();
    // A waiting target of kind 0 is answered with the help queue's customer if that object is
    // found. The press then goes on as usual.
    if (IsTargeting() && GetTargetKind() == 0 && !(placement && placement->HasPreview())) {
        if (CItem* customer = FindObjectBySerial(HelpQueueCustomerSerial)) {
            SendTargetResponse(customer);
        }
    }
    if (movable) {
        moving = 1;
        return;
    }
    if (!ReadOnly() && InTextArea(px, py) && document) {
        EmptyPlaceholder();
        const int32_t index = document->CharIndexAtPoint(px, py, textArea, scrollOffset);
        // A failed lookup leaves the caret and selection where they were.
        if (index >= 0) {
            caret = selectionEnd = index;
        }
        Redraw();
        TakeFocus();
    }
    if ((flags & kHtmlReportPresses) && InTextArea(px, py) && parent) {
        // The owner id travels as a button id and must be set before the parent is told.
        parent->lastButtonId = ownerId;
        ForwardButtonId(parent);
        // The parent's handler may destroy this gump, after which no member may be touched.
        if (!IsValidObject(this)) {
            return;
        }
    }
    CControlGump::OnLButtonDown(px, py);
}

void CHtmlGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    const bool shift = platform::IsKeyDown(platform::kVkShift);
    // Pressing or releasing Shift during a drag switches between moving and resizing without a new
    // press.
    if (resizing && !shift) {
        resizing = 0;
        moving = 1;
    } else if (moving && shift && resizable) {
        moving = 0;
        resizing = 1;
    }
    if (moving) {
        MoveBy(px - downX, py - downY, true);
        return;
    }
    if (resizing) {
        const int32_t w = width + px - downX, h = height + py - downY;
        // A size below the minimum is ignored and the press point kept, so resizing resumes once
        // the pointer has come back far enough.
        if (w >= kHtmlMinResize && h >= kHtmlMinResize) {
            SetRect(x, y, w, h);
            // Points are relative to the gump's top left, which moving shifts but resizing does
            // not. Only here must the press point follow, or the same distance would be added
            // again on the next move.
            downX = px;
            downY = py;
            g_shared.place.width = w;
            g_shared.place.height = h;
        }
        return;
    }
    if (!ReadOnly() && InTextArea(px, py) && document) {
        EmptyPlaceholder();
        // The caret stays as the selection's fixed end and only the other end follows the pointer;
        // without a caret there is nothing to extend.
        if (caret != -1) {
            const int32_t index = document->CharIndexAtPoint(px, py, textArea, scrollOffset);
            if (index >= 0) {
                selectionEnd = index;
            }
        }
        Redraw();
        TakeFocus();
    }
    CControlGump::HandleCapturedMouseMove(px, py);
}

void CHtmlGump::FollowLinkAt(int32_t px, int32_t py) {
    if (!document || (flags & (kHtmlPlainText | kHtmlNoHeaderNoLinks))) {
        return;
    }
    std::u16string reference;
    const int32_t result = document->FollowLink(px, py, reference);
    if (result < 0) {
        return;
    }
    // With an empty reference the result is an anchor's y, cut to the scroll range: an anchor at
    // 380 with a range of 250 scrolls to 250.
    if (reference.empty()) {
        scrollOffset = std::min(result, scrollRange);
        UpdateScrollBar();
        Redraw();
        return;
    }
    // From here the link leads out of this document, so editing ends.
    caret = selectionEnd = -1;
    if (result == 1) {
        FollowMessengerLink(reference);
        return;
    }
    // Server and messenger texts name these addresses: only web pages are opened.
    const std::string address = HtmlLinkAddress(reference);
    if (IsWebAddress(address)) {
        LeaveFullScreen();
        OpenWebPage(address);
    }
    Redraw();
}

// The place is saved only after a move, since resizing saves its size as it goes. The drag flags
// are cleared before the link is followed.
void CHtmlGump::OnLButtonUp(int32_t px, int32_t py) {
    SetCapturedGump(nullptr);
    if (moving) {
        g_shared.place.x = x;
        g_shared.place.y = y;
    }
    moving = resizing = 0;
    FollowLinkAt(px, py);
    CControlGump::OnLButtonUp(px, py);
}

void CHtmlGump::OnRButtonDown(int32_t, int32_t) {
    if (helpQueueMenu) {
        SetCapturedGump(nullptr);
        ShowCallPageMenu();
    }
}

void CHtmlGump::OnMouseWheel(int32_t, int32_t, int32_t notches) {
    // Positive notches scroll towards the top.
    scrollOffset -= notches * kHtmlWheelStep;
    ClampScroll();
    UpdateScrollBar();
    Redraw();
}

void CHtmlGump::OnMouseMove(int32_t, int32_t) {
    ResetMouseCursor(0);
}

// Removes the characters between the two ends, whichever comes first, and leaves the caret at the
// lower one: "abcdef" with ends 4 and 1 becomes "aef" with the caret at 1. Without a selection it
// does nothing, so callers can run it before every insertion.
void CHtmlGump::DeleteSelection(bool copy) {
    if (ReadOnly() || !document || document->runs.empty() || !HasSelection()) {
        return;
    }
    std::u16string& text = document->runs[0].text;
    const auto length = static_cast<int32_t>(text.size());
    // An end beyond the text leaves both text and selection alone, since substr and erase need a
    // start within it.
    if (caret > length || selectionEnd > length) {
        return;
    }
    const int32_t lo = std::min(caret, selectionEnd), hi = std::max(caret, selectionEnd);
    caret = selectionEnd = lo;
    if (copy) {
        g_shared.clipboard = text.substr(static_cast<size_t>(lo), static_cast<size_t>(hi - lo));
    }
    text.erase(static_cast<size_t>(lo), static_cast<size_t>(hi - lo));
    // EnsureCaretVisible clamps to the scroll range, which only a new rendering brings up to date.
    Redraw();
    EnsureCaretVisible();
}

void CHtmlGump::DeleteCharAtCaret() {
    if (ReadOnly() || !document || document->runs.empty()) {
        return;
    }
    std::u16string& text = document->runs[0].text;
    if (caret >= 0 && static_cast<size_t>(caret) < text.size()) {
        // At the end of the text there is nothing to erase.
        text.erase(static_cast<size_t>(caret), 1);
    }
    Redraw();
    EnsureCaretVisible();
}

void CHtmlGump::InsertText(std::u16string_view inserted) {
    if (ReadOnly() || !document || document->runs.empty() || caret < 0) {
        return;
    }
    std::u16string& text = document->runs[0].text;
    if (((flags & kHtmlSingleLine) && text.size() > kHtmlSingleLineLimit) ||
        text.size() > kHtmlEditLimit) {
        return;
    }
    // A caret beyond the text is moved to its end, because inserting past the end would throw.
    if (static_cast<size_t>(caret) >= text.size()) {
        caret = selectionEnd = static_cast<int32_t>(text.size());
    }
    text.insert(static_cast<size_t>(caret), inserted);
    // Both ends move by the same amount, so a caret without a selection stays one.
    caret += static_cast<int32_t>(inserted.size());
    selectionEnd += static_cast<int32_t>(inserted.size());
    Redraw();
    EnsureCaretVisible();
}

// The index one line (18 pixels) up or down from the index's own place; false for none.
bool CHtmlGump::MoveByLine(int32_t& index, int32_t lines) {
    int32_t cx, cy;
    if (!document->CaretPosition(index, cx, cy, textArea, scrollOffset)) {
        return false;
    }
    // Above the first line the lookup gives -1 and the index stays; below the last it gives the
    // text's length, so moving down from the last line jumps to the end.
    const int32_t moved =
        document->CharIndexAtPoint(cx, cy + lines * kHtmlLineHeight, textArea, scrollOffset);
    if (moved < 0) {
        return false;
    }
    index = moved;
    return true;
}

// Moves the caret, or with Shift only the selection end, which grows or shrinks the selection from
// the fixed caret. Returns false only for a key that is not one of the six.
bool CHtmlGump::HandleMovementKey(uint32_t key, bool shift) {
    const auto length = static_cast<int32_t>(EditText().size());
    int32_t& moved = shift ? selectionEnd : caret;
    // Without a caret the key counts as handled but moves nothing.
    if (moved == -1) {
        return true;
    }
    switch (key) {
        case 0xE026:
        case 0xE028: {
            if (flags & kHtmlSingleLine) {
                return true;
            }
            int32_t index = moved;
            if (MoveByLine(index, key == 0xE026 ? -1 : 1)) {
                moved = index;
            }
            break;
        }
        case 0xE027:
            if (moved < length) {
                ++moved;
            }
            break;
        case 0xE025:
            if (moved > 0) {
                --moved;
            }
            break;
        case 0xE024:
            moved = 0;
            break;
        case 0xE023:
            moved = length;
            break;
        default:
            return false;
    }
    // A move without Shift drops the selection.
    if (!shift) {
        selectionEnd = caret;
    }
    Redraw();
    EnsureCaretVisible();
    return true;
}

// Key 27 comes before the read-only test, so focus can be given up in any gump. Movement keys go
// to HandleMovementKey, editing keys have their cases, and what remains is tried as a character.
void CHtmlGump::OnKey(uint32_t key) {
    if (key == 27) {
        KillKeyboardFocus();
        caret = selectionEnd = -1;
        return;
    }
    if (ReadOnly() || !document) {
        return;
    }
    const bool shift = ShiftAlone();
    if (key >= 0xE023 && key <= 0xE028) {
        HandleMovementKey(key, shift);
        return;
    }
    switch (key) {
        case 0xE02D:
            if (shift) {
                // The paste replaces the selection. Copying it here would overwrite the clipboard
                // text about to be inserted.
                DeleteSelection(false);
                InsertText(g_shared.clipboard);
            }
            return;
        case 0xE02E:
            if (HasSelection()) {
                // With Shift the selection is cut into the clipboard, otherwise it is just
                // removed.
                DeleteSelection(shift);
            } else {
                DeleteCharAtCaret();
            }
            return;
        case 8:
            if (HasSelection()) {
                DeleteSelection(false);
            } else if (caret >= 1) {
                // The selection end follows, so no character after the caret shows selected.
                selectionEnd = --caret;
                DeleteCharAtCaret();
            }
            return;
        case 9:
            if (tabToParent && parent) {
                parent->OnTab();
            } else {
                DeleteSelection(false);
                InsertText(u"    ");
            }
            return;
        case 13:
            if (!(flags & kHtmlSingleLine)) {
                DeleteSelection(false);
                InsertText(u"\n");
            }
            return;
        default:
            break;
    }
    // A larger value would lose its upper bits in the cast and turn into another character.
    if (key > 0xFFFF) {
        return;
    }
    // Whether a glyph exists is asked under the run's own style, and the former style is restored
    // before the insertion redraws. A character without a glyph is dropped and leaves the
    // selection intact.
    SetTextStyle(document->runs.empty() ? 0 : document->runs[0].style);
    const bool drawable = UnicodeFont::HasGlyph(static_cast<char16_t>(key));
    RestoreTextStyle();
    if (drawable) {
        DeleteSelection(false);
        const char16_t unit = static_cast<char16_t>(key);
        InsertText(std::u16string_view(&unit, 1));
    }
}
