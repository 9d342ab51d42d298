/*
 * Keeps text lines oldest first and paints them into a frame that Redraw rebuilds from scratch.
 * Each line stores its pixel height, and once SetRect has run maxOffset is the sum of those
 * heights less the pane height. The newest line ends at maxOffset + height - scrollOffset, so
 * equal offsets put it on the pane's bottom edge. Whatever changes the lines must keep the heights
 * and maxOffset in step before it redraws. Keyboard editing works on the newest line only.
 */
#include "gump/controls/text_pane_control.h"

#include <algorithm>

#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/display_colour.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/popup_help.h"
#include "platform/input_state.h"

namespace {

bool g_popupFont = false;

// The pane font for one block; the caller's font, space width and edge shading come back after.
class PaneFontScope {
public:
    PaneFontScope()
        : font_(GetCurrentFont()), space_(GetSpaceWidth()), shading_(GetTextEdgeShading()) {
        // The popup font keeps the caller's space width and edge shading; only the chat font
        // brings its own.
        if (g_popupFont) {
            SelectFont(g_PopupHelp.textFont);
            return;
        }
        SelectFont(g_ChatFontNumber);
        // Without a configured width the space keeps the width it has.
        if (g_ChatSpaceWidth > 0) {
            SetSpaceWidth(g_ChatSpaceWidth);
        }
        SetTextEdgeShading(g_ChatAntiAlias != 0);
    }
    ~PaneFontScope() {
        SelectFont(font_);
        if (GetSpaceWidth() != space_) {
            SetSpaceWidth(space_);
        }
        SetTextEdgeShading(shading_);
    }
    PaneFontScope(const PaneFontScope&) = delete;
    PaneFontScope& operator=(const PaneFontScope&) = delete;

private:
    int font_;
    int space_;
    bool shading_;
};

}  // namespace

// Takes effect the next time a pane measures or draws. Heights already stored in lines are not
// measured again here, so a pane should be built and drawn under the same setting.
void SetTextPanesUsePopupFont(bool on) {
    g_popupFont = on;
}

CTextPaneControl::CTextPaneControl(CGump* parentGump, bool wrapLines, bool selectableLines,
                                   int32_t lineLimit, int32_t paneId, int32_t backgroundValue)
    : id(paneId),
      wrap(wrapLines),
      selectable(selectableLines),
      maxLines(lineLimit),
      background(backgroundValue) {
    debugName = "text pane control";
    width = height = 1;
    stride = 1;
    AllocateFrame(0, 1, 1);
    Link(parentGump);
}

// Measures with whatever font is current, so callers open a PaneFontScope first. Wrapped text gets
// the width less 4, a margin of 2 pixels on either side, and Redraw must draw with the same width
// or the stored heights stop matching.
int32_t CTextPaneControl::MeasureLine(const PaneLine& line) const {
    int32_t w = 0, h = 0, third = 0;
    if (wrap) {
        UnicodeFont::MeasureWrapped(line.text, width - 4, w, h, third);
    } else {
        UnicodeFont::MeasureText(line.text, w, h, third);
    }
    return std::max(h, kPaneMinLineHeight);
}

void CTextPaneControl::TellParent() {
    if (CControlGump* p = ControlParent(this)) {
        p->OnChildScrolled(scrollOffset, maxOffset, id);
    }
}

void CTextPaneControl::SetRect(int32_t px, int32_t py, int32_t w, int32_t h) {
    x = px;
    y = py;
    width = std::max(w, 1);
    height = std::max(h, 1);
    stride = width;
    {
        // The scope closes before the parent is told, so the parent's code runs with the caller's
        // font.
        PaneFontScope font;
        int32_t total = 0;
        for (PaneLine& line : lines_) {
            line.height = MeasureLine(line);
            total += line.height;
        }
        // Negative while the lines do not fill the pane. Three lines of 18 pixels in a pane of 100
        // give 54 - 100 = -46, and with scrollOffset at -46 too the newest line ends at 100, the
        // bottom.
        maxOffset = total - height;
    }
    scrollOffset = maxOffset;
    TellParent();
    Redraw();
}

void CTextPaneControl::AddLine(std::u16string_view text, int32_t colour, int32_t selectionColour,
                               int32_t selectionStart, int32_t selectionEnd, std::string_view tag) {
    PaneLine line;
    // At the limit the oldest line makes room and its object is reused for the new text. Both
    // offsets drop by its height, so the remaining lines stay where they are on screen unless the
    // scroll offset stops at 0.
    if (maxLines > 0 && static_cast<int32_t>(lines_.size()) >= maxLines) {
        line = std::move(lines_.front());
        lines_.pop_front();
        maxOffset -= line.height;
        scrollOffset = std::max(scrollOffset - line.height, 0);
    }
    line.text.assign(text);
    line.colour = colour;
    line.selectionColour = selectionColour;
    line.selectionStart = selectionStart;
    line.selectionEnd = selectionEnd;
    line.tag.assign(tag.substr(0, 3));
    {
        PaneFontScope font;
        line.height = MeasureLine(line);
    }
    // A pane showing its end follows the new line: offsets of 82 and 82 with a line of 18 both
    // become 100. Scrolled elsewhere, the offset stays and the lines in view do not move.
    if (scrollOffset == maxOffset) {
        scrollOffset += line.height;
    }
    maxOffset += line.height;
    lines_.push_back(std::move(line));
    TellParent();
    Redraw();
}

void CTextPaneControl::UpdateLine(std::u16string_view text, int32_t colour, int32_t selectionColour,
                                  int32_t selectionStart, int32_t selectionEnd,
                                  std::string_view tag) {
    // The first match is the oldest. Its text is the same, so its height and the offsets need no
    // update.
    for (PaneLine& line : lines_) {
        if (line.text == text) {
            line.colour = colour;
            line.selectionColour = selectionColour;
            line.selectionStart = selectionStart;
            line.selectionEnd = selectionEnd;
            line.tag.assign(tag.substr(0, 3));
            Redraw();
            return;
        }
    }
    AddLine(text, colour, selectionColour, selectionStart, selectionEnd, "");
}

void CTextPaneControl::RemoveLine(std::u16string_view text) {
    auto it = std::find_if(lines_.begin(), lines_.end(),
                           [&](const PaneLine& line) { return line.text == text; });
    if (it == lines_.end()) {
        return;
    }
    // At the end the view moves along with the content. Otherwise the offset stays, so lines older
    // than the removed one keep their place and newer ones move up.
    if (scrollOffset == maxOffset) {
        scrollOffset -= it->height;
    }
    maxOffset -= it->height;
    lines_.erase(it);
    TellParent();
    Redraw();
}

void CTextPaneControl::Clear() {
    lines_.clear();
    // Offset 0 against -height puts the bottom edge of the content at 0, so lines added next build
    // down from the top: a first line of 18 pixels covers rows 0 to 17.
    maxOffset = -height;
    scrollOffset = 0;
    TellParent();
    Redraw();
}

void CTextPaneControl::SetScrollOffset(int32_t offset) {
    scrollOffset = offset;
    TellParent();
    Redraw();
}

void CTextPaneControl::SetScrollPosition(int32_t position, int32_t range) {
    if (maxOffset > 0 && range > 0) {
        scrollOffset = static_cast<int32_t>(ThumbShare(position, range, maxOffset));
    }
    Redraw();
}

void CTextPaneControl::ScrollLine(bool down) {
    int32_t offset = scrollOffset + (down ? kPaneMinLineHeight : -kPaneMinLineHeight);
    // The upper limit comes last and wins when the lines do not fill the pane: with maxOffset -46
    // an upward step from -46 gives -64, then 0, then -46 again, so nothing changes.
    offset = std::max(offset, 0);
    offset = std::min(offset, maxOffset);
    if (offset != scrollOffset) {
        scrollOffset = offset;
        TellParent();
        Redraw();
    }
}

void CTextPaneControl::BeginEdit() {
    caret = lines_.empty() ? 0 : static_cast<int32_t>(lines_.back().text.size());
    Redraw();
}

std::u16string_view CTextPaneControl::GetEditText() const {
    return lines_.empty() ? std::u16string_view() : std::u16string_view(lines_.back().text);
}

int32_t CTextPaneControl::GetLastLineHeight() const {
    return lines_.empty() ? 0 : lines_.back().height;
}

int32_t CTextPaneControl::GetEditTextWidth() const {
    if (lines_.empty() || lines_.back().text.empty()) {
        return 0;
    }
    return TextWidthInPaneFont(lines_.back().text) + 4;
}

int32_t CTextPaneControl::TextWidthInPaneFont(std::u16string_view text) const {
    PaneFontScope font;
    return UnicodeFont::TextWidth(text);
}

// Needed after an edit of the newest line's text, since maxOffset is built from the stored
// heights. It also scrolls to the end, which brings the entry line into view; redrawing is left to
// the caller.
void CTextPaneControl::RemeasureNewest() {
    if (lines_.empty()) {
        return;
    }
    PaneLine& line = lines_.back();
    maxOffset -= line.height;
    {
        PaneFontScope font;
        line.height = MeasureLine(line);
    }
    maxOffset += line.height;
    scrollOffset = maxOffset;
    TellParent();
}

void CTextPaneControl::PutEditText(std::u16string_view text, bool replace) {
    if (lines_.empty()) {
        AddLine(u"", 0, 0, -1, -1, "");
    }
    std::u16string& line = lines_.back().text;
    if (replace) {
        line.clear();
    }
    // Only a final "$" counts: "hi$" adds "hi" and then acts like key 13, and a lone "$" when
    // appending submits what the line already holds.
    const bool submit = !text.empty() && text.back() == u'$';
    line.append(submit ? text.substr(0, text.size() - 1) : text);
    RemeasureNewest();
    if (submit) {
        OnKey(13);
    } else {
        Redraw();
    }
}

void CTextPaneControl::SetEditText(std::u16string_view text) {
    PutEditText(text, true);
}

void CTextPaneControl::AppendEditText(std::u16string_view text) {
    PutEditText(text, false);
}

void CTextPaneControl::OnKey(uint32_t key) {
    if (key == 9) {
        return;
    }
    if (key == 27) {
        KillKeyboardFocus();
        return;
    }
    if (lines_.empty()) {
        return;
    }
    PaneLine& line = lines_.back();
    const auto length = static_cast<int32_t>(line.text.size());
    // The caret may be -1, or past the end after the text was replaced from outside.
    caret = std::clamp(caret, 0, length);
    switch (key) {
        case 8:
            if (caret > 0) {
                --caret;
                line.text.erase(static_cast<size_t>(caret), 1);
                RemeasureNewest();
            }
            break;
        case 13: {
            CControlGump* p = ControlParent(this);
            // Without a parent the entry counts as accepted. A refusal leaves the text and caret
            // for further editing. The line is read again after the call, so a parent that accepts
            // must not remove it.
            if (!p || p->OnChildSubmit(line.text, this)) {
                caret = 0;
                PaneLine old = line;
                AddLine(u"", old.colour, old.selectionColour, old.selectionStart, old.selectionEnd,
                        "");
            }
            break;
        }
        case 0xE023:
        case 0xE028:
            caret = length;
            break;
        case 0xE024:
        case 0xE026:
            caret = 0;
            break;
        case 0xE025:
            caret = std::max(caret - 1, 0);
            break;
        case 0xE027:
            caret = std::min(caret + 1, length);
            break;
        case 0xE02E:
            if (caret < length) {
                line.text.erase(static_cast<size_t>(caret), 1);
                RemeasureNewest();
            }
            break;
        default: {
            // A key must fit one UTF-16 unit. A line of 1022 units still takes one more and then
            // refuses at 1023; texts put in through PutEditText are not held to this.
            if (key > 0xFFFF || line.text.size() > kPaneMaxEntryUnits) {
                break;
            }
            bool drawable;
            {
                PaneFontScope font;
                drawable = UnicodeFont::HasGlyph(static_cast<char16_t>(key));
            }
            if (drawable) {
                line.text.insert(static_cast<size_t>(caret), 1, static_cast<char16_t>(key));
                ++caret;
                RemeasureNewest();
            }
            break;
        }
    }
    Redraw();
}

void CTextPaneControl::OnFocusLost() {
    caret = -1;
    Redraw();
}

// Walks upward from the newest line by the stored heights, as Redraw does, so the line found is
// the one drawn there. The pointer is good only until that line is dropped.
const PaneLine* CTextPaneControl::LineAtMouse(int32_t* top) const {
    int32_t mx, my;
    platform::GetPointerPosition(mx, my);
    ScreenToLocal(mx, my);
    if (mx < 0 || my < 0 || mx >= width || my >= height) {
        return nullptr;
    }
    int32_t bottom = maxOffset + height - scrollOffset;
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        const int32_t lineTop = bottom - it->height;
        if (lineTop < height && my >= lineTop && my < bottom) {
            if (top) {
                *top = lineTop;
            }
            return &*it;
        }
        if (lineTop < 0) {
            break;
        }
        bottom = lineTop;
    }
    return nullptr;
}

void CTextPaneControl::Redraw() {
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    if (background < 0) {
        // The negation is done in 64 bits because the lowest 32-bit value has no positive
        // counterpart; the result is capped at INT32_MAX.
        const auto art = static_cast<int32_t>(std::min<int64_t>(-int64_t{background}, INT32_MAX));
        TileGumpArt(art, frame);
        int32_t artWidth, artHeight;
        GetGumpSize(static_cast<uint32_t>(art), artWidth, artHeight);
        // Art without a width makes the pane switch to colour 0 for good, and the fill below then
        // runs in this same pass.
        if (artWidth <= 0) {
            background = 0;
        }
    }
    if (background >= 0) {
        std::fill(frame.pixels.begin(), frame.pixels.end(), ToBufferColour(background));
    }
    PaneFontScope font;
    const Rect clip{2, 0, width - 2, height};
    uint16_t* pixels = frame.pixels.data();
    int32_t bottom = maxOffset + height - scrollOffset;
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        const int32_t top = bottom - it->height;
        if (top < height) {
            const uint16_t colour = ToBufferColour(it->colour);
            const uint16_t selection = ToBufferColour(it->selectionColour);
            if (wrap) {
                UnicodeFont::DrawWrappedWithSelection(pixels, width - 4, frame.pitch, it->text, 2,
                                                      top, colour, clip, selection,
                                                      it->selectionStart, it->selectionEnd);
            } else {
                UnicodeFont::DrawTextWithSelection(pixels, frame.pitch, it->text, 2, top, colour,
                                                   clip, selection, it->selectionStart,
                                                   it->selectionEnd);
            }
        }
        if (top < 0) {
            break;
        }
        bottom = top;
    }
    if (caret != -1 && !lines_.empty()) {
        const PaneLine& newest = lines_.back();
        const int32_t top = maxOffset + height - scrollOffset - newest.height;
        if (top < height) {
            int32_t cx = 0, cy = 0;
            UnicodeFont::LayoutLines(caret, newest.text, width - 4, cx, cy);
            UnicodeFont::DrawText(pixels, frame.pitch, u"_", cx + 2, top + cy, 0x7FFF, clip);
        }
    }
    if (selectable) {
        int32_t top = 0;
        if (const PaneLine* line = LineAtMouse(&top)) {
            // Inverts the pixels of the line under the mouse. In the 15-bit format the mask keeps
            // the top bit clear, so 0x0000 becomes 0x7FFF; in 565 all 16 bits flip.
            const uint16_t mask = g_Use565 ? 0xFFFF : 0x7FFF;
            const int32_t from = std::max(top, clip.top);
            const int32_t to = std::min(top + line->height, clip.bottom);
            for (int32_t row = from; row < to; ++row) {
                uint16_t* p = frame.Row(row);
                for (int32_t col = clip.left; col < clip.right; ++col) {
                    p[col] = static_cast<uint16_t>(~p[col] & mask);
                }
            }
        }
    }
}

void CTextPaneControl::OnLButtonDown(int32_t px, int32_t py) {
    if (!selectable) {
        CControlGump::OnLButtonDown(px, py);
    }
}

void CTextPaneControl::OnLButtonUp(int32_t px, int32_t py) {
    if (!selectable) {
        CControlGump::OnLButtonUp(px, py);
        return;
    }
    SetCapturedGump(nullptr);
    if (const PaneLine* line = LineAtMouse()) {
        // Copied because the parent may change the lines while handling the event. The line under
        // the mouse at release counts, wherever the press was.
        const std::u16string text = line->text;
        if (CControlGump* p = ControlParent(this)) {
            p->OnChildEvent(text, this);
        }
    }
}

void CTextPaneControl::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!selectable) {
        CControlGump::HandleCapturedMouseMove(px, py);
        return;
    }
    Redraw();
}

void CTextPaneControl::OnMouseMove(int32_t px, int32_t py) {
    CControlGump::OnMouseMove(px, py);
    if (selectable) {
        Redraw();
    }
}

void CTextPaneControl::OnMouseLeave() {
    CControlGump::OnMouseLeave();
    if (selectable) {
        Redraw();
    }
}
