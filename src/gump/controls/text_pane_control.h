// CTextPaneControl: a multi-line view of coloured UTF-16 lines in the chat font, newest at the
// bottom, scrolled in pixels, with a limit on its lines (the oldest goes); optionally wrapped,
// selectable (the line under the mouse inverted, a click reporting it) or an entry line with a
// caret whose Enter the parent takes. It tells its parent every change of its scroll offset.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "gump/controls/control_gump.h"

inline constexpr int32_t kPaneMinLineHeight = 18;
// An entry line longer than this takes no more characters.
inline constexpr size_t kPaneMaxEntryUnits = 1022;

struct PaneLine {
    std::u16string text;
    int32_t colour = 0;           // 15-bit
    int32_t selectionColour = 0;  // 15-bit, for the characters inside the selection
    int32_t selectionStart = -1;  // inclusive; -1, -1 for none
    int32_t selectionEnd = -1;
    int32_t height = kPaneMinLineHeight;
    std::string tag;  // at most 3 characters (the chat keeps the line's language there)
};

class CTextPaneControl : public CControlGump {
public:
    // background: a 15-bit colour (0 or more) that fills the pane, or the negated id of a gump
    // art tiled over it. Links itself into the parent.
    CTextPaneControl(CGump* parent, bool wrap, bool selectable, int32_t maxLines, int32_t id,
                     int32_t background);

    // Places the pane (at least 1 x 1), lays every line out again with the newest at the
    // bottom, tells the parent and redraws.
    void SetRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void AddLine(std::u16string_view text, int32_t colour, int32_t selectionColour,
                 int32_t selectionStart, int32_t selectionEnd, std::string_view tag);
    // The first line of exactly that text gets the colours, range and tag; without one the text
    // is added (without a tag).
    void UpdateLine(std::u16string_view text, int32_t colour, int32_t selectionColour,
                    int32_t selectionStart, int32_t selectionEnd, std::string_view tag);
    void RemoveLine(std::u16string_view text);
    void Clear();
    // Unclamped, as the owner asks.
    void SetScrollOffset(int32_t offset);
    // The offset at position of range while the content is taller than the pane; the parent is
    // not told.
    void SetScrollPosition(int32_t position, int32_t range);
    void ScrollLine(bool down);

    // The entry line (the newest line) and its caret.
    void BeginEdit();
    std::u16string_view GetEditText() const;
    int32_t GetLastLineHeight() const;
    int32_t GetEditTextWidth() const;
    // The width of a text in the pane font.
    int32_t TextWidthInPaneFont(std::u16string_view text) const;
    // A text ending in "$" is put in without it and submitted at once.
    void SetEditText(std::u16string_view text);
    void AppendEditText(std::u16string_view text);

    // The line under the mouse and the y of its top, or null.
    const PaneLine* LineAtMouse(int32_t* top = nullptr) const;
    void Redraw();

    void OnKey(uint32_t key) override;
    void OnFocusLost() override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseLeave() override;

    const std::deque<PaneLine>& Lines() const { return lines_; }

    int32_t id = 0;
    bool wrap = false;
    bool selectable = false;
    int32_t maxLines = 0;
    int32_t maxOffset = 0;
    int32_t scrollOffset = 0;
    int32_t caret = -1;
    int32_t background = 0;

private:
    int32_t MeasureLine(const PaneLine& line) const;
    void RemeasureNewest();
    void TellParent();
    void PutEditText(std::u16string_view text, bool replace);

    std::deque<PaneLine> lines_;  // oldest first
};

// The pane font is the chat font ("ChatFontNumber", "ChatSpaceWidth", "ChatAntiAlias"); while a
// text popup builds or scrolls its pane it is the popup-help font instead.
void SetTextPanesUsePopupFont(bool on);
