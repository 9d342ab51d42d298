// CHtmlGump: the window element that shows a CHtmlDocument: a framed (or frameless, filled)
// rectangle with an optional scroll bar, clickable links, wheel and line scrolling, and an
// editing mode in which the text is one plain run with a caret, a selection and the family's
// clipboard. Server gumps, tooltips, the messenger and help windows place it as a child.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gfx/draw/rect.h"
#include "gump/controls/control_gump.h"
#include "gump/html/html_document.h"

class CScrollBarControl;

inline constexpr int32_t kHtmlWheelStep = 10;
inline constexpr int32_t kHtmlMinResize = 30;
// Insertion stops once the text holds more than these many characters.
inline constexpr size_t kHtmlSingleLineLimit = 100;
inline constexpr size_t kHtmlEditLimit = 30000;

class CHtmlGump : public CControlGump {
public:
    // flags are the document's mode flags (with the widget's own bits); a scroll bar child is
    // made unless they hold 0x4. No document until SetText.
    CHtmlGump(CGump* parent, int32_t ownerId, uint32_t flags, int32_t tabToParent, bool linkNow);
    ~CHtmlGump() override;

    // Places the widget in its parent with a new image and text area, places the scroll bar and
    // redraws.
    void SetRect(int32_t x, int32_t y, int32_t w, int32_t h);
    // A new document of the text; scrolled to the top. Caret, selection and placeholder stay.
    void SetText(std::u16string_view text, int32_t textColour);
    // Frame (or background), document, scroll range and bar, highlight.
    void Redraw();
    // 0 becomes 1, any other pixel its complement.
    void InvertRect(const Rect& r);
    // Empties a placeholder, puts the caret at 0 and takes the keyboard focus.
    void StartEditing();
    void SetScrollPosition(int32_t position, int32_t range);
    void ScrollLine(bool down);
    void EnsureCaretVisible();

    // Editing the first run (refused while read-only).
    void DeleteSelection(bool copy);
    void DeleteCharAtCaret();
    void InsertText(std::u16string_view text);

    // The text of the first run, empty without a document.
    std::u16string_view EditText() const;

    void Draw(const Rect& clip) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonDown(int32_t x, int32_t y) override;
    void OnMouseWheel(int32_t x, int32_t y, int32_t notches) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnKey(uint32_t key) override;
    void OnChildScroll(int32_t position, int32_t range, CGump* sender) override;
    void OnChildScrollLine(int32_t down, CGump* sender) override;

    int32_t ownerId = 0;
    int32_t tabToParent = 0;
    uint8_t highlighted = 0;
    uint8_t placeholder = 1;
    uint8_t movable = 0;
    uint8_t resizable = 0;
    uint8_t resizing = 0;
    uint8_t moving = 0;
    uint8_t helpQueueMenu = 0;
    int32_t downX = 0;
    int32_t downY = 0;
    int32_t scrollRange = 0;
    int32_t scrollOffset = 0;
    int32_t caret = -1;
    int32_t selectionEnd = -1;
    int32_t frameArts[9] = {};
    uint32_t flags = 0;
    Rect textArea;
    std::unique_ptr<CHtmlDocument> document;
    CScrollBarControl* scrollBar = nullptr;

private:
    bool ReadOnly() const { return (flags & kHtmlReadOnly) != 0; }
    bool InTextArea(int32_t x, int32_t y) const;
    bool HasSelection() const;
    void ClampScroll();
    void UpdateScrollBar();
    void PaintFrame();
    void FollowLinkAt(int32_t x, int32_t y);
    bool MoveByLine(int32_t& index, int32_t lines);
    void TakeFocus();
    // A shown placeholder goes at the first click or edit.
    void EmptyPlaceholder();
    bool HandleMovementKey(uint32_t key, bool shift);
};

// The last size reached by resizing any widget (300 x 170 at first) and the last position
// reached by moving one (10, 10): the help page opens its window there.
struct HtmlGumpPlace {
    int32_t width = 300;
    int32_t height = 170;
    int32_t x = 10;
    int32_t y = 10;
};
HtmlGumpPlace GetHtmlGumpPlace();

// The widgets' clipboard, one text for the whole program; both calls empty it and put the
// shared place back.
void InitHtmlGumps();
void ShutdownHtmlGumps();
const std::u16string& GetHtmlClipboard();

// An address for the browser: every unit from 0x80 up as its UTF-8 bytes, percent-encoded.
std::string HtmlLinkAddress(std::u16string_view reference);
