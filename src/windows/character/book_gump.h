// The book window: a book's title and author, its flags and the pages it holds (every page of a
// whole book, else the two pages in view).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gump/core/gump.h"

inline constexpr size_t kBookTitleChars = 59;
inline constexpr size_t kBookAuthorChars = 29;
inline constexpr size_t kBookPageLines = 20;
inline constexpr size_t kBookLineChars = 79;
inline constexpr int32_t kBookArt = 510;

struct BookPage {
    uint16_t lineCount = 0;
    std::array<std::u16string, kBookPageLines> lines;
};

class CBookGump : public CGump {
public:
    // Header kind 1 for the fixed header, 2 for the counted one.
    CBookGump(int32_t x, int32_t y, int32_t art, CItem* book, std::u16string title,
              std::u16string author, uint16_t pageCount, uint8_t wholeBook, uint8_t writable,
              int32_t headerKind);
    bool IsBookGump() const override { return true; }
    // Repaints the pages shown.
    void Redraw();

    std::u16string title;
    std::u16string author;
    uint16_t pageCount = 0;
    uint8_t wholeBook = 0;
    uint8_t writable = 0;
    int32_t headerKind = 0;
    // The page shown (0: the cover).
    int32_t pageShown = 0;
    std::vector<BookPage> pages;
};
