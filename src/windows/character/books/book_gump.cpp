/*
 * Draws a book as spreads of two pages and turns mouse, key and packet events into page turns,
 * caret moves and text edits. Received text and the editor's changes meet in `pages`, and
 * LayoutPages repaints the whole frame from there. A single click may be acted on only later, in
 * OnHover, once it can no longer become a double click. Turning goes through TurnTo, which sends
 * unsent edits before ShowSpread moves `pageShown`; the destructor sends what is left.
 */
#include "windows/character/books/book_gump.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/text/wide_text.h"
#include "audio/sound.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/unicode_input_control.h"
#include "gump/core/frame_buffer.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"
#include "gump/core/unicode_font_scope.h"
#include "net/transport/packet_builders.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "world/objects/item.h"
#include "world/objects/world_packets.h"

namespace {

constexpr int32_t kTextFont = 1;
constexpr int32_t kLineHeightFont = 4;
constexpr int32_t kPageHeight = 178;
constexpr int32_t kTextTop = 32;
constexpr int32_t kTextBottom = 210;
constexpr int32_t kLeftText = 38;
constexpr int32_t kRightText = 224;
constexpr int32_t kTextWidth = 156;
// Each number is centred on its text column: 38 + 156 / 2 = 116 on the left, 224 + 156 / 2 = 302
// on the right.
constexpr int32_t kLeftNumberCentre = 116;
constexpr int32_t kRightNumberCentre = 302;
constexpr int32_t kNumberY = 202;
constexpr uint16_t kTextColour = 0xC8C6;
constexpr uint16_t kCaretColour = 0x9821;
constexpr uint16_t kLabelColour = 0xA106;

int32_t BookLineHeight() {
    int32_t w = 0, h = 0, ascent = 0;
    MeasureAsciiLine(kLineHeightFont, "Aq", w, h, ascent);
    return h;
}

// A height of 14 gives 178 / 14 = 12 lines; a height of 8 gives 22, cut to the 20 a BookPage has
// room for. Zero or less gives 20 and avoids the division.
int32_t LinesThatFit(int32_t lineHeight) {
    return lineHeight > 0 ? std::min<int32_t>(kBookPageLines, kPageHeight / lineHeight)
                          : static_cast<int32_t>(kBookPageLines);
}

std::u16string Cut(std::u16string text, size_t limit) {
    if (text.size() > limit) {
        text.resize(limit);
    }
    return text;
}

// UTF-8 of at most `bytes` bytes, cut at a character boundary.
std::string Utf8Within(std::u16string_view text, size_t bytes) {
    std::string out = WideToUtf8(text);
    while (out.size() > bytes) {
        out.pop_back();
        while (!out.empty() && (static_cast<uint8_t>(out.back()) & 0xC0) == 0x80) {
            out.pop_back();
        }
        if (!out.empty() && static_cast<uint8_t>(out.back()) >= 0xC0) {
            out.pop_back();
        }
    }
    return out;
}

void PlayBookSound() {
    PlaySoundIfEnabled(kBookSound, 0, 0);
}

}  // namespace

// Members are initialised in declaration order: `pages` and `metrics` come before `editor`, which
// holds references to them. `lineHeight` comes last, so the editor's line count calls
// BookLineHeight() instead of reading a member not yet set.
CBookGump::CBookGump(int32_t px, int32_t py, int32_t art, CItem* book, std::u16string bookTitle,
                     std::u16string bookAuthor, uint16_t pageCount, uint8_t whole, uint8_t canWrite,
                     int32_t kind)
    : title(Cut(std::move(bookTitle), kBookTitleChars)),
      author(Cut(std::move(bookAuthor), kBookAuthorChars)),
      wholeBook(whole),
      writable(canWrite),
      headerKind(kind),
      pages(pageCount),
      editor(pages, LinesThatFit(BookLineHeight()), metrics),
      lineHeight(BookLineHeight()) {
    debugName = "book gump";
    x = minimizedX = px;
    y = minimizedY = py;
    artId = art;
    owner = book;
    if (book) {
        book->gump = this;
    }
    GetGumpFrameSize(static_cast<uint32_t>(art), width, height);
    AllocateFrame(0, width, height);

    const bool fieldsEditable = Editing();
    const int32_t fieldHeight = std::max(lineHeight, 1);
    titleField = new UnicodeInputControl(
        38, 62, 0, UnicodeInputControl::Size{157, 2 * fieldHeight + 8}, kFieldText, kBookTitleChars,
        kTextFont, 0, fieldsEditable, false, false);
    titleField->colour = kTextColour;
    titleField->SetText(title);
    titleField->Link(this);
    titleField->Redraw();
    authorField = new UnicodeInputControl(
        38, 156, 0, UnicodeInputControl::Size{157, fieldHeight + 4}, kFieldText, kBookAuthorChars,
        kTextFont, 0, fieldsEditable, false, false);
    authorField->colour = kTextColour;
    authorField->SetText(author);
    authorField->Link(this);
    authorField->Redraw();

    LayoutPages();
    if (!wholeBook && pages.Count() > 0) {
        RequestPage(1);
    }
    PlayBookSound();
}

// With no pages, Exists fails for every number, and while `wholeBook` is 0 SendChanges returns
// before it reads the title and author fields, which stay null here.
CBookGump::CBookGump(int32_t px, int32_t py, CItem* book)
    : pages(0),
      editor(pages, LinesThatFit(BookLineHeight()), metrics),
      lineHeight(BookLineHeight()) {
    x = minimizedX = px;
    y = minimizedY = py;
    owner = book;
}

CBookGump::~CBookGump() {
    SendChanges();
    PlayBookSound();
}

void CBookGump::SetHeader(std::u16string newTitle, std::u16string newAuthor) {
    if (!titleField || !authorField) {
        return;
    }
    title = Cut(std::move(newTitle), kBookTitleChars);
    author = Cut(std::move(newAuthor), kBookAuthorChars);
    titleField->SetText(title);
    titleField->Redraw();
    authorField->SetText(author);
    authorField->Redraw();
    LayoutPages();
}

void CBookGump::ReceivePage(uint16_t number, std::span<const std::u16string> lines) {
    const bool inView = number == pageShown || number == pageShown + 1;
    // These checks come before At, which would create a record for any number. With `pageShown` at
    // 2, pages 2 and 3 are in view.
    if (!pages.Exists(number) || (!wholeBook && !inView)) {
        return;
    }
    BookPage& page = pages.At(number);
    if (page.changed) {
        return;
    }
    const size_t kept = std::min<size_t>(lines.size(), static_cast<size_t>(LinesPerPage()));
    // All 20 slots are written, so no line of an earlier, longer text survives past the new
    // `lineCount`.
    for (size_t i = 0; i < kBookPageLines; ++i) {
        page.lines[i] = i < kept ? Cut(lines[i], kBookLineChars) : std::u16string();
    }
    page.lineCount = static_cast<uint16_t>(kept);
    if (wholeBook || inView) {
        LayoutPages();
    }
}

void CBookGump::RequestPage(uint16_t number) const {
    if (!owner) {
        return;
    }
    std::array<uint8_t, 16> buffer{};
    SendWorldPacket(BuildBookPageRequestPacket(buffer, owner->serial, number));
}

void CBookGump::SendChanges() {
    if (!wholeBook || !owner) {
        return;
    }
    if (headerChanged) {
        // Typing in the fields only sets `headerChanged`, so the text is read from them and not
        // from `title` and `author`. The limits count UTF-8 bytes here, where Cut counts UTF-16
        // units.
        const std::string t = Utf8Within(titleField->ShownText(), kBookTitleChars);
        const std::string a = Utf8Within(authorField->ShownText(), kBookAuthorChars);
        std::array<uint8_t, 128> buffer{};
        SendWorldPacket(headerKind == 1 ? BuildBookHeaderPacket(buffer, owner->serial, t, a)
                                        : BuildNewBookHeaderPacket(buffer, owner->serial, t, a));
        headerChanged = false;
    }
    for (auto& [number, page] : pages.Records()) {
        if (!page.changed) {
            continue;
        }
        std::vector<std::string> utf8;
        for (size_t i = 0; i < page.lineCount; ++i) {
            utf8.push_back(WideToUtf8(page.lines[i]));
        }
        const std::vector<std::string_view> views(utf8.begin(), utf8.end());
        // 240 bytes hold a full line, as 79 UTF-16 units take at most 79 * 3 = 237 bytes of UTF-8.
        // In all that is 16 + 20 * 240 = 4816 bytes.
        std::vector<uint8_t> buffer(16 + kBookPageLines * 240);
        SendWorldPacket(BuildBookPageTextPacket(buffer, owner->serial, number, views));
        page.changed = false;
    }
}

// Draws with whichever font is selected, so the caller must hold the font scope, as LayoutPages
// does. A null `page` has no record yet: it shows no lines but can still show the caret.
void CBookGump::DrawPage(const BookPage* page, int32_t left, int32_t textLineHeight,
                         bool caretHere) {
    GumpFrame& frame = frames[0];
    const Rect clip{left, kTextTop, left + kTextWidth + 1, kTextBottom + 1};
    const int32_t lines = page ? page->lineCount : 0;
    for (int32_t i = 0; i < lines; ++i) {
        const int32_t top = kTextTop + i * textLineHeight;
        // A line that would cross the bottom edge ends the drawing: at a height of 18 the ninth
        // line ends at 194 and is drawn, the tenth would end at 212, past 210.
        if (top + textLineHeight > kTextBottom) {
            break;
        }
        UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, page->lines[static_cast<size_t>(i)],
                              left, top, kTextColour, clip);
    }
    if (!caretHere) {
        return;
    }
    const BookCaret& caret = editor.caret;
    int32_t caretX = left;
    // The caret may stand one past the last line, where there is no text to measure; it then stays
    // at the left edge.
    if (page && caret.line < page->lineCount) {
        caretX +=
            UnicodeFont::WidthOfPrefix(caret.column, page->lines[static_cast<size_t>(caret.line)]);
    }
    UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, u"_", caretX,
                          kTextTop + caret.line * textLineHeight + 4, kCaretColour, clip);
}

void CBookGump::LayoutPages() {
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    frame.Clear();
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(artId), 0, 0, dst);
    if (pageShown != 0) {
        DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(artId + 1), 0, 0, dst);
    }
    // The forward corner shows only while a page lies beyond the right one: with 4 pages, the
    // spread of 2 and 3 has it (3 < 4), the spread of 4 does not (5 < 4 fails).
    if (pageShown + 1 < pages.Count()) {
        int32_t cw = 0, ch = 0;
        GetGumpFrameSize(static_cast<uint32_t>(artId + 2), cw, ch);
        DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(artId + 2), width - cw, 0,
                 dst);
    }
    // Stays selected to the end of the method, covering the measuring, DrawPage and the page
    // numbers.
    const UnicodeFontScope font(kTextFont);
    const Rect whole{0, 0, frame.width, frame.height};
    if (pageShown == 0) {
        UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, u"by", 41, 132, kLabelColour,
                              whole);
    }
    int32_t w = 0, textLineHeight = 0, third = 0;
    UnicodeFont::MeasureText(u"Aq", w, textLineHeight, third);
    textLineHeight = std::max(textLineHeight, 1);
    const bool focused = GetKeyboardFocus() == this;
    const int32_t right = pageShown + 1;
    if (pageShown != 0 && pages.Exists(static_cast<uint32_t>(pageShown))) {
        DrawPage(pages.Find(static_cast<uint32_t>(pageShown)), kLeftText, textLineHeight,
                 focused && editor.caret.page == pageShown);
    }
    if (pages.Exists(static_cast<uint32_t>(right))) {
        DrawPage(pages.Find(static_cast<uint32_t>(right)), kRightText, textLineHeight,
                 focused && editor.caret.page == right);
    }
    auto number = [&](int32_t page, int32_t centre) {
        const std::u16string text = Utf8ToWide(std::to_string(page));
        UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, text,
                              centre - UnicodeFont::TextWidth(text) / 2, kNumberY, kLabelColour,
                              whole);
    };
    if (pageShown != 0 && pageShown <= pages.Count()) {
        number(pageShown, kLeftNumberCentre);
    }
    if (right <= pages.Count()) {
        number(right, kRightNumberCentre);
    }
}

// `leftPage` has to be even, as spreads start at 0, 2, 4 and so on. It is stored before any
// request, because ReceivePage uses `pageShown` to decide which replies to accept.
void CBookGump::ShowSpread(int32_t leftPage) {
    pageShown = leftPage;
    titleField->visible = leftPage == 0;
    authorField->visible = leftPage == 0;
    if (!wholeBook) {
        // Old records go first, so the new spread stays blank until its pages arrive. Turning to 4
        // in a book of 4 pages asks for page 4 but not for 5.
        pages.Clear();
        if (leftPage != 0) {
            RequestPage(static_cast<uint16_t>(leftPage));
        }
        if (pages.Exists(static_cast<uint32_t>(leftPage + 1))) {
            RequestPage(static_cast<uint16_t>(leftPage + 1));
        }
    }
    LayoutPages();
    PlayBookSound();
}

void CBookGump::TurnTo(int32_t leftPage) {
    SendChanges();
    ShowSpread(leftPage);
}

void CBookGump::NextPage() {
    BringToFront(false);
    if (pageShown + 1 >= pages.Count()) {
        return;
    }
    TurnTo(pageShown + 2);
}

void CBookGump::PrevPage() {
    if (pageShown == 0) {
        return;
    }
    TurnTo(pageShown - 2);
}

bool CBookGump::InTurnBack(int32_t px, int32_t py) const {
    int32_t cw = 0, ch = 0;
    GetGumpFrameSize(static_cast<uint32_t>(artId + 1), cw, ch);
    return px >= 0 && py >= 0 && px < cw && py < ch;
}

bool CBookGump::InTurnForward(int32_t px, int32_t py) const {
    int32_t cw = 0, ch = 0;
    GetGumpFrameSize(static_cast<uint32_t>(artId + 2), cw, ch);
    return px >= width - cw && px < width && py >= 0 && py < ch;
}

void CBookGump::OnSingleClick(int32_t px, int32_t py) {
    if (InTurnBack(px, py)) {
        PrevPage();
    } else if (InTurnForward(px, py)) {
        NextPage();
    }
}

void CBookGump::OnDoubleClick(int32_t px, int32_t py) {
    if (InTurnBack(px, py) && pageShown != 0) {
        TurnTo(0);
    } else if (InTurnForward(px, py)) {
        const int32_t count = pages.Count();
        // The last spread starts at an even page: 5 pages give 4, with 4 and 5 in view; 4 pages
        // also give 4, with an empty right side.
        TurnTo(count % 2 ? count - 1 : count);
    }
}

// Focus is taken first, because LayoutPages draws the caret only for the focused window. The line
// found may be one past the text, which is within the range BookCaret allows.
void CBookGump::PlaceCaret(uint16_t number, int32_t px, int32_t py) {
    SetKeyboardFocus(this);
    const BookPage* page = pages.Find(number);
    const int32_t lines = page ? page->lineCount : 0;
    const int32_t height = std::max(lineHeight, 1);
    int32_t line = std::min((py - kTextTop) / height, lines);
    // A page holding one empty line looks blank, so a click on it goes to that line and not below
    // it.
    if (lines == 1 && page->lines[0].empty()) {
        line = 0;
    }
    // Steps back when the line would not fit: at a height of 14 a full page holds 12 lines, and a
    // click at y 210 gives 178 / 14 = 12, which becomes 11, the last line.
    if ((line + 1) * height > kPageHeight || line >= LinesPerPage()) {
        line = std::max(0, line - 1);
    }
    int32_t column = 0;
    if (page && line < lines) {
        const UnicodeFontScope font(kTextFont);
        const int32_t left = number == pageShown ? kLeftText : kRightText;
        column = UnicodeFont::CharsThatFit(page->lines[static_cast<size_t>(line)], px - left);
    }
    editor.caret = {number, line, std::max(column, 0)};
    LayoutPages();
}

void CBookGump::OnLButtonDown(int32_t px, int32_t py) {
    // Read before the focus is dropped below, since the last branch needs to know whether the book
    // or one of its fields had it.
    CGump* focus = GetKeyboardFocus();
    const bool bookHadFocus = focus == this || focus == titleField || focus == authorField;
    if (focus == titleField || focus == authorField) {
        KillKeyboardFocus();
    }
    PressAndTrackClick(*this, clicks, px, py);
    dragged = false;
    if (!Editing()) {
        return;
    }
    const bool inRows = py >= kTextTop && py <= kTextBottom;
    if (inRows && px >= kLeftText && px <= kLeftText + kTextWidth && pageShown != 0 &&
        pages.Exists(static_cast<uint32_t>(pageShown))) {
        PlaceCaret(static_cast<uint16_t>(pageShown), px, py);
    } else if (inRows && px >= kRightText && px <= kRightText + kTextWidth &&
               pages.Exists(static_cast<uint32_t>(pageShown + 1))) {
        PlaceCaret(static_cast<uint16_t>(pageShown + 1), px, py);
    } else if (bookHadFocus) {
        // A press off the text keeps the keyboard with the book if it had it, and otherwise takes
        // no focus from another window.
        SetKeyboardFocus(this);
        LayoutPages();
    }
}

// A release with `clickState` 1 does nothing yet: it may be the first half of a double click, and
// OnHover reports it once the double-click time has passed.
void CBookGump::OnLButtonUp(int32_t px, int32_t py) {
    clicks.held = 0;
    if (dragged) {
        dragged = false;
    } else if (clicks.clickState == 2) {
        clicks.clickState = 0;
        OnDoubleClick(px, py);
    } else if (clicks.clickState == 0) {
        OnSingleClick(px, py);
    }
    SetCapturedGump(nullptr);
}

void CBookGump::OnRButtonUp(int32_t, int32_t) {
    // The capture is released while the object still exists; after the delete no member may be
    // touched.
    SetCapturedGump(nullptr);
    delete this;
}

void CBookGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (clicks.held) {
        DragGumpByMouse(this, true, px, py);
    }
}

void CBookGump::OnHover() {
    if (clicks.clickState == 1 &&
        platform::GetTickCount() - clicks.firstClickTick > platform::GetDoubleClickTime()) {
        // The wait is over. A button still held means a drag, whose release must not count as a
        // click; otherwise the click is delivered at the stored anchor, not where the pointer is
        // now.
        clicks.clickState = 0;
        if (clicks.held) {
            dragged = true;
        } else {
            OnSingleClick(dragAnchorX, dragAnchorY);
        }
    }
}

void CBookGump::OnKey(uint32_t key) {
    if (!Editing() || !editor.OnKey(key)) {
        return;
    }
    // The view follows the caret when a key takes it off the spread: pages 4 and 5 both give 4,
    // and page 1 gives 0, the title spread.
    const int32_t spread = editor.caret.page & ~1;
    if (spread != pageShown) {
        TurnTo(spread);
    } else {
        LayoutPages();
    }
}

void CBookGump::OnFocusLost() {
    LayoutPages();
}

void CBookGump::OnChildChanged(CGump*) {
    headerChanged = true;
}
