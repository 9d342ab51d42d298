// The text editor of a writable book: typing with word wrap across lines and pages, line splits
// and joins, and caret moves within a spread, over a font's metrics so that it can be driven
// without a screen. Text that does not fit after the last page is dropped.
#pragma once

#include <cstdint>
#include <string_view>

#include "windows/character/books/book_pages.h"

// What the editor needs of the font it wraps with.
class BookTextMetrics {
public:
    virtual ~BookTextMetrics() = default;
    virtual bool HasGlyph(char16_t unit) const = 0;
    virtual int32_t WidthOfPrefix(int32_t count, std::u16string_view text) const = 0;
    // Index of the first line's last unit, or -2 when the whole text fits.
    virtual int32_t FindLineBreak(std::u16string_view text, int32_t width) const = 0;
};

inline constexpr int32_t kBookWrapWidth = 156;

// Keys as the gump framework passes them: characters as their code, navigation keys as
// 0xE000 + the virtual-key code.
inline constexpr uint32_t kBookKeyBackspace = 8;
inline constexpr uint32_t kBookKeyEnter = 13;
inline constexpr uint32_t kBookKeyPageUp = 0xE021;
inline constexpr uint32_t kBookKeyPageDown = 0xE022;
inline constexpr uint32_t kBookKeyEnd = 0xE023;
inline constexpr uint32_t kBookKeyHome = 0xE024;
inline constexpr uint32_t kBookKeyLeft = 0xE025;
inline constexpr uint32_t kBookKeyUp = 0xE026;
inline constexpr uint32_t kBookKeyRight = 0xE027;
inline constexpr uint32_t kBookKeyDown = 0xE028;
inline constexpr uint32_t kBookKeyDelete = 0xE02E;

// A caret: a page number (1 .. page count), a line of it (up to one past its last line) and a
// column within that line.
struct BookCaret {
    uint16_t page = 1;
    int32_t line = 0;
    int32_t column = 0;
    bool operator==(const BookCaret&) const = default;
};

class BookEditor {
public:
    BookEditor(BookPages& pages, int32_t linesPerPage, const BookTextMetrics& metrics);

    // Applies one key at the caret; false for keys the editor does not handle (and characters
    // the font cannot draw).
    bool OnKey(uint32_t key);

    int32_t LinesPerPage() const { return capacity_; }
    BookCaret caret;

private:
    BookPage& Page(uint16_t number) { return pages_.At(number); }
    int32_t LineLength(uint16_t page, int32_t line) const;
    int32_t LastLine(uint16_t page) const;
    void ClampColumn();

    void Insert(char16_t unit);
    void Enter();
    void Backspace();
    bool Right();
    void Left();
    void Up();
    void Down();
    void PageUp();
    void PageDown();

    // Units of the line that stay on it, or -1 when it fits whole.
    int32_t KeptUnits(std::u16string_view line) const;
    // Wraps line `line` of `page` and whatever it pushes on, the caret following moved text.
    void Wrap(uint16_t page, int32_t line);
    // Opens a line at `at`, pushing the lines below down and across pages.
    void InsertLine(uint16_t page, int32_t at, std::u16string text);
    // Takes a line out; the lines below move up and the next page's first line is pulled back.
    void RemoveLine(uint16_t page, int32_t line);

    BookPages& pages_;
    int32_t capacity_;
    const BookTextMetrics& metrics_;
};
