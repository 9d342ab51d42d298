/*
 * Looks up page records by number, either without creating them or making them on demand.
 */
#include "windows/character/books/book_pages.h"

const BookPage* BookPages::Find(uint32_t number) const {
    const auto it = pages_.find(static_cast<uint16_t>(number));
    return Exists(number) && it != pages_.end() ? &it->second : nullptr;
}

BookPage& BookPages::At(uint16_t number) {
    return pages_[number];
}
