// Writes the book packets 0x93, 0xD4 and 0x66 and the bulletin-board packet 0x71 from their
// formats. Texts are given as UTF-8 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

std::vector<uint8_t> BookHeaderPacket(uint32_t serial, uint8_t wholeBook, uint8_t writable,
                                      uint16_t pages, const std::string& title,
                                      const std::string& author);
std::vector<uint8_t> NewBookHeaderPacket(uint32_t serial, uint8_t wholeBook, uint8_t writable,
                                         uint16_t pages, const std::string& title,
                                         const std::string& author);

struct BookPageSpec {
    uint16_t number = 0;
    std::vector<std::string> lines;  // each written with its NUL
};
std::vector<uint8_t> BookPagesPacket(uint32_t serial, const std::vector<BookPageSpec>& pages);

std::vector<uint8_t> BoardOpenPacket(uint32_t board, const std::string& name);
std::vector<uint8_t> BoardSummaryPacket(uint32_t board, uint32_t message, uint32_t parent,
                                        const std::string& poster, const std::string& subject,
                                        const std::string& time);
// Each body line is written with a terminator byte counted in its length.
std::vector<uint8_t> BoardBodyPacket(uint32_t board, uint32_t message, const std::string& poster,
                                     const std::string& subject, const std::string& time,
                                     const std::vector<std::string>& lines);

}  // namespace testkit
