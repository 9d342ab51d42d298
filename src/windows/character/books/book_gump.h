// The book window: a title page with the title and author, then pages of up to 20 lines of text
// shown two at a time. A whole book holds every page it was sent or written and, when the player
// may edit it, is written in with a small editor; its changes go back to the server on turning
// and closing. Any other book holds only the pages on view and asks for them as pages turn.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "gump/controls/control_bodies.h"
#include "gump/core/gump.h"
#include "windows/character/books/book_editor.h"
#include "windows/character/books/book_font_metrics.h"
#include "windows/character/books/book_pages.h"

class UnicodeInputControl;

inline constexpr size_t kBookTitleChars = 59;
inline constexpr size_t kBookAuthorChars = 29;
inline constexpr int32_t kBookArt = 510;
inline constexpr int32_t kBookSound = 85;

class CBookGump : public CGump {
public:
    // Header kind 1 for the fixed header (0x93), 2 for the counted one (0xD4); the header goes
    // back in the same form.
    CBookGump(int32_t x, int32_t y, int32_t art, CItem* book, std::u16string title,
              std::u16string author, uint16_t pageCount, uint8_t wholeBook, uint8_t writable,
              int32_t headerKind);
    ~CBookGump() override;

    bool IsBookGump() const override { return true; }
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnHover() override;
    void OnKey(uint32_t key) override;
    void OnChildChanged(CGump* child) override;
    // The caret goes with the focus.
    void OnFocusLost() override;

    // The operations the spellbooks share and replace.
    virtual void LayoutPages();
    virtual void NextPage();
    virtual void PrevPage();
    virtual void OnSingleClick(int32_t px, int32_t py);
    virtual void OnDoubleClick(int32_t px, int32_t py);

    // A header for the open book: the title and author shown again.
    void SetHeader(std::u16string newTitle, std::u16string newAuthor);
    // A page the server sent: dropped when it lies outside the book, when the book does not
    // hold it (only the pages on view of a book that is not whole) or when the player's edits
    // of it are not sent yet. At most as many lines as a page holds are kept.
    void ReceivePage(uint16_t number, std::span<const std::u16string> lines);
    // The edited header and pages of a whole book, sent to the server.
    void SendChanges();
    // The page record shown for a page number, or none.
    const BookPage* PageRecord(uint32_t number) const { return pages.Find(number); }
    uint16_t PageCount() const { return pages.Count(); }
    int32_t LinesPerPage() const { return editor.LinesPerPage(); }
    const BookCaret& Caret() const { return editor.caret; }

    std::u16string title;
    std::u16string author;
    uint8_t wholeBook = 0;
    uint8_t writable = 0;
    int32_t headerKind = 0;
    bool headerChanged = false;
    // The left page on view: 0 for the title page, then 2, 4, ...; the right page is one more.
    int32_t pageShown = 0;

protected:
    // The books with pages of their own (the spellbooks): no text, no title or author fields,
    // nothing asked of the server; the window sets its own size, frames and name.
    CBookGump(int32_t x, int32_t y, CItem* book);

private:
    bool Editing() const { return wholeBook && writable; }
    void ShowSpread(int32_t leftPage);
    void TurnTo(int32_t leftPage);
    void RequestPage(uint16_t number) const;
    bool InTurnBack(int32_t px, int32_t py) const;
    bool InTurnForward(int32_t px, int32_t py) const;
    void PlaceCaret(uint16_t page, int32_t px, int32_t py);
    void DrawPage(const BookPage* page, int32_t left, int32_t lineHeight, bool caretHere);

    BookPages pages;
    BookFontMetrics metrics;
    BookEditor editor;
    UnicodeInputControl* titleField = nullptr;
    UnicodeInputControl* authorField = nullptr;
    ClickTracker clicks;
    bool dragged = false;
    // Height of "Aq" in the 8-bit font 4: how many lines fit on a page.
    int32_t lineHeight = 0;
};
