// Book and bulletin-board packets: the book headers 0x93 and 0xD4, the book pages 0x66 and the
// bulletin board 0x71 (open, summary line, message body). Everything a packet holds is read;
// only pages and lines that exist are stored, and every text stops at the packet's end. A packet
// cut short is dropped whole.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct BookHeaderPacket {
    uint32_t serial = 0;
    uint8_t wholeBook = 0;
    uint8_t writable = 0;
    uint16_t pageCount = 0;
    std::u16string title;   // at most 59 characters
    std::u16string author;  // at most 29
};

struct BookPagePacket {
    uint16_t number = 0;
    std::vector<std::u16string> lines;  // each at most 79 characters
};

struct BookPagesPacket {
    uint32_t serial = 0;
    std::vector<BookPagePacket> pages;
};

struct BoardPacket {
    uint8_t subCommand = 0;
    uint32_t board = 0;
    uint32_t message = 0;
    uint32_t parentMessage = 0;
    std::u16string name;
    std::u16string poster, subject, time;
    std::vector<std::u16string> body;  // the first 80 lines
};

bool DecodeBookHeaderPacket(std::span<const uint8_t> packet, BookHeaderPacket& out);
bool DecodeNewBookHeaderPacket(std::span<const uint8_t> packet, BookHeaderPacket& out);
bool DecodeBookPagesPacket(std::span<const uint8_t> packet, BookPagesPacket& out);
bool DecodeBulletinBoardPacket(std::span<const uint8_t> packet, BoardPacket& out);

void HandleBookHeaderPacket(std::span<const uint8_t> packet);
void HandleNewBookHeaderPacket(std::span<const uint8_t> packet);
void HandleBookPagesPacket(std::span<const uint8_t> packet);
void HandleBulletinBoardPacket(std::span<const uint8_t> packet);
