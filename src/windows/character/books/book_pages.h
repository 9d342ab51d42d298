// The pages of a book window: a record per page made when the page is first received or written,
// so a book of many pages costs memory only for the text it holds.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

inline constexpr size_t kBookPageLines = 20;
inline constexpr size_t kBookLineChars = 79;

// One page: its lines (each at most 79 characters) and whether it was edited since last sent.
struct BookPage {
    uint16_t lineCount = 0;
    std::array<std::u16string, kBookPageLines> lines;
    bool changed = false;
};

class BookPages {
public:
    explicit BookPages(uint16_t count) : count_(count) {}

    uint16_t Count() const { return count_; }
    bool Exists(uint32_t number) const { return number >= 1 && number <= count_; }
    // The record of page `number`, or none when it was never received nor written.
    const BookPage* Find(uint32_t number) const;
    // The record of an existing page, made empty on first use.
    BookPage& At(uint16_t number);
    void Clear() { pages_.clear(); }
    std::map<uint16_t, BookPage>& Records() { return pages_; }
    const std::map<uint16_t, BookPage>& Records() const { return pages_; }

private:
    uint16_t count_;
    std::map<uint16_t, BookPage> pages_;
};
