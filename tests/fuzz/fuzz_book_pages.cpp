// Outside 0x66 book pages into an open book window: the first bytes choose the window's
// whole-book flag, the page shown and the book's page count (full range), the rest is the
// packet's body. Every page must land in a page the window holds, with at most 20 lines of at
// most 79 characters.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gump/core/gump_system.h"
#include "house_fuzz_world.h"
#include "net/handlers/book_board_packets.h"
#include "windows/character/book_gump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > 60000) {
        return 0;
    }
    housefuzz::InitWorldOnce();
    static const bool gumps = (InitGumpSystem(), true);
    (void)gumps;
    constexpr uint32_t kBook = 0x40000123;
    CItem* item = CreateItem(kBook, 100, 0);
    const uint8_t whole = data[0] & 1;
    // Full-range page counts, made smaller most of the time: a whole book holds every page.
    const uint16_t pages = static_cast<uint16_t>((data[2] << 8 | data[3]) >> (data[0] >> 4));
    auto* book = new CBookGump(0, 0, kBookArt, item, u"", u"", pages, whole, 0, 1);
    book->pageShown = data[1];
    book->Link(nullptr);

    std::vector<uint8_t> packet{0x66, 0, 0, 0x40, 0x00, 0x01, 0x23};
    packet.insert(packet.end(), data + 4, data + size);
    packet[1] = static_cast<uint8_t>(packet.size() >> 8);
    packet[2] = static_cast<uint8_t>(packet.size());
    HandleBookPagesPacket(packet);

    for (const BookPage& page : book->pages) {
        if (page.lineCount > kBookPageLines) {
            std::abort();
        }
        for (const std::u16string& line : page.lines) {
            if (line.size() > kBookLineChars) {
                std::abort();
            }
        }
    }
    delete book;
    item->Destroy();
    return 0;
}
