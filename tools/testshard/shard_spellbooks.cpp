// The spellbooks in the player's backpack: a magery book and a necromancy book. Either opens by
// a use or by the client's open-spellbook request (0x12 type 0x43 with the school's number):
// the book's window (0x24, gump 0xFFFF), then its spells, both as the items inside it (each
// one's amount the spell's id) and as the content mask (0xBF 0x1B). Casts (0x12 types 0x27 and
// 0x56, 0xBF 0x1C) are noted.
#include <cstdio>
#include <string>

#include "tools/testshard/test_shard.h"

namespace testshard {

namespace {

constexpr uint16_t kMageryBookGraphic = 0x0EFA;
constexpr uint16_t kNecromancyBookGraphic = 0x2253;
constexpr uint16_t kScrollGraphic = 0x1F2E;
// Past the serials of the backpack's other items and of the player's other containers.
constexpr uint32_t kMageryBookOffset = 30;
constexpr uint32_t kNecromancyBookOffset = 31;

struct Book {
    uint32_t offset;
    uint16_t graphic;
    char school;  // the open request's text
    std::vector<uint16_t> spells;
};

const std::vector<Book>& Books() {
    static const std::vector<Book> books{
        {kMageryBookOffset, kMageryBookGraphic, '1', {1, 4, 5, 11, 26, 29, 44, 64}},
        {kNecromancyBookOffset, kNecromancyBookGraphic, '2', {101, 103, 110, 116}},
    };
    return books;
}

uint32_t BackpackOf(uint32_t player) {
    return 0x40000000u | player;
}

// A big-endian field of `bytes` bytes; 0 past the packet's end.
uint32_t Field(const Packet& packet, size_t at, size_t bytes) {
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i)
        value = value << 8 | (at + i < packet.size() ? packet[at + i] : 0u);
    return at + bytes <= packet.size() ? value : 0;
}

// A line for the watching tests, as the shard's other notes.
void Tell(const std::string& line) {
    std::printf("qm-testshard: %s\n", line.c_str());
    std::fflush(stdout);
}

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string TextAfter(const Packet& packet, size_t at) {
    std::string text;
    for (; at < packet.size() && packet[at] != 0; ++at)
        text += static_cast<char>(packet[at]);
    return text;
}

}  // namespace

std::vector<ContainedItem> TestShard::SpellbooksInBackpack(uint32_t backpack) {
    std::vector<ContainedItem> items;
    for (const Book& book : Books())
        items.push_back({backpack + book.offset, book.graphic, 1,
                         static_cast<uint16_t>(40 + 30 * (book.offset - kMageryBookOffset)), 120});
    return items;
}

void TestShard::OpenSpellbook(Session& session, uint32_t serial) {
    for (const Book& book : Books()) {
        if (BackpackOf(session.playerSerial) + book.offset != serial)
            continue;
        Send(session, PacketBuilder(0x24, false).U32(serial).U16(0xFFFF).Take());
        std::vector<ContainedItem> spells;
        for (size_t i = 0; i < book.spells.size(); ++i)
            spells.push_back(
                {serial + 0x100 + static_cast<uint32_t>(i), kScrollGraphic, book.spells[i], 0, 0});
        Send(session, ContainerContents(serial, spells));
        // The newer feature set reads the book's spells from a mask of its block of 64 instead.
        const uint16_t first = book.spells.front() < 100 ? 1 : book.spells.front() / 100 * 100 + 1;
        uint8_t mask[8] = {};
        for (const uint16_t spell : book.spells)
            mask[(spell - first) / 8] |= static_cast<uint8_t>(1 << ((spell - first) % 8));
        PacketBuilder content(0xBF, true);
        content.U16(0x1B).U16(1).U32(serial).U16(book.graphic).U16(first);
        for (const uint8_t byte : mask)
            content.U8(byte);
        Send(session, content.Take());
        Tell("spellbook " + Hex(serial) + " opened");
    }
}

bool TestShard::OnSpellbookPacket(Session& session, const Packet& packet) {
    if (packet[0] == 0x06 && packet.size() >= 5) {
        const uint32_t serial = Field(packet, 1, 4) & 0x7FFFFFFFu;
        const uint32_t backpack = BackpackOf(session.playerSerial);
        if (serial != backpack + kMageryBookOffset && serial != backpack + kNecromancyBookOffset)
            return false;
        Tell("use " + Hex(serial));
        OpenSpellbook(session, serial);
        return true;
    }
    if (packet[0] == 0x12 && packet.size() >= 5) {
        const std::string text = TextAfter(packet, 4);
        if (packet[3] == 0x43) {
            for (const Book& book : Books())
                if (text == std::string(1, book.school))
                    OpenSpellbook(session, BackpackOf(session.playerSerial) + book.offset);
            return true;
        }
        if (packet[3] == 0x27 || packet[3] == 0x56) {
            Tell("cast spell " + text);
            return true;
        }
        return false;
    }
    if (packet[0] == 0xBF && packet.size() >= 9 && Field(packet, 3, 2) == 0x1C) {
        Tell("cast spell " + std::to_string(Field(packet, packet.size() - 2, 2)));
        return true;
    }
    return false;
}

}  // namespace testshard
