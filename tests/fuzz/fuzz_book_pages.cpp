// Outside 0x66 book pages, then the same bytes as its 0xD4 and 0x93 headers, into an open book
// window, drawn in a frame after: the first bytes choose the window's whole-book flag, how many
// spreads it is turned forward and the book's page count (full range: pages cost memory only
// once they hold text), the rest is the packet's body. Every page must land in a page of the
// book, with at most the lines a page holds, each of at most 79 characters; the title and author
// stay within 59 and 29 characters. The world, the screen and the book item are made once.
//
// Input: flags (bit 0 whole book; bits 1-3 all set: the full page count, shifted right by bits
// 4-7, else its low byte), the spreads turned, the page count (big-endian u16), then the body: a
// page count and per page its number, its line count and the lines, each ending in 0x00.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gump_fuzz_screen.h"
#include "house_fuzz_world.h"
#include "net/handlers/book_board_packets.h"
#include "windows/character/books/book_gump.h"

namespace {

constexpr uint32_t kBook = 0x40000123;
CItem* g_item = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    housefuzz::InitWorldOnce();
    gumpfuzz::InitScreen();
    g_item = CreateItem(kBook, 100, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > 60000) {
        return 0;
    }
    const uint8_t whole = data[0] & 1;
    const uint16_t raw = static_cast<uint16_t>(data[2] << 8 | data[3]);
    const uint16_t pages = (data[0] & 0x0E) == 0x0E ? static_cast<uint16_t>(raw >> (data[0] >> 4))
                                                    : static_cast<uint16_t>(raw & 0xFF);
    auto* book = new CBookGump(0, 0, kBookArt, g_item, u"", u"", pages, whole, 0, 1);
    book->Link(nullptr);
    for (uint8_t turns = data[1]; turns > 0 && book->pageShown + 1 < pages; --turns) {
        book->NextPage();
    }

    std::vector<uint8_t> packet{0x66, 0, 0, 0x40, 0x00, 0x01, 0x23};
    packet.insert(packet.end(), data + 4, data + size);
    packet[1] = static_cast<uint8_t>(packet.size() >> 8);
    packet[2] = static_cast<uint8_t>(packet.size());
    HandleBookPagesPacket(packet);
    // The same bytes as the counted and the fixed header of the open book: its title and author
    // are replaced and the pages laid out again.
    packet[0] = 0xD4;
    HandleNewBookHeaderPacket(packet);
    packet[0] = 0x93;
    packet.resize(99);
    packet[1] = 0;
    packet[2] = 99;
    HandleBookHeaderPacket(packet);
    if (book->title.size() > kBookTitleChars || book->author.size() > kBookAuthorChars) {
        std::abort();
    }

    for (uint32_t number = 0; number <= pages + 1u; ++number) {
        const BookPage* page = book->PageRecord(number);
        if (!page) {
            continue;
        }
        if (number == 0 || number > pages ||
            page->lineCount > static_cast<uint16_t>(book->LinesPerPage())) {
            std::abort();
        }
        for (const std::u16string& line : page->lines) {
            if (line.size() > kBookLineChars) {
                std::abort();
            }
        }
    }
    gumpfuzz::DrawFrame();
    delete book;
    return 0;
}
