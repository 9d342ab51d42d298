// The test shard's own writers of the packets it sends, from the protocol's wire formats:
// big-endian fields, a variable packet's total length at offsets 1-2.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testshard {

using Packet = std::vector<uint8_t>;

// Appends fields and finishes a packet.
class PacketBuilder {
public:
    explicit PacketBuilder(uint8_t id, bool variable);
    PacketBuilder& U8(uint8_t v);
    PacketBuilder& U16(uint16_t v);
    PacketBuilder& U32(uint32_t v);
    // A text in a zero-padded field of exactly `field` bytes.
    PacketBuilder& Text(std::string_view text, size_t field);
    // A text and its NUL.
    PacketBuilder& String(std::string_view text);
    Packet Take();

private:
    Packet bytes_;
    bool variable_;
};

struct ShardRow {
    uint16_t id;
    std::string name;
    uint32_t address;  // host order
};

Packet ServerList(uint8_t nextKey, const std::vector<ShardRow>& rows);
Packet GameServerAddress(uint32_t address, uint16_t port, uint32_t key);
Packet CharacterList(const std::vector<std::string>& names, uint32_t flags);
// 0x86, the list after a deletion.
Packet CharacterListUpdate(const std::vector<std::string>& names);
Packet LoginConfirm(uint32_t serial, uint16_t body, uint16_t x, uint16_t y, int16_t z,
                    uint8_t direction, uint16_t width, uint16_t height);
Packet PlayerUpdate(uint32_t serial, uint16_t body, uint16_t hue, uint16_t x, uint16_t y,
                    uint8_t direction, int8_t z);
struct WornItem {
    uint32_t serial;
    uint16_t graphic;
    uint8_t layer;
};
Packet MobileIncoming(uint32_t serial, uint16_t body, uint16_t x, uint16_t y, int8_t z,
                      uint8_t direction, uint16_t hue, uint8_t notoriety,
                      const std::vector<WornItem>& worn);
Packet WorldItem(uint32_t serial, uint16_t graphic, uint16_t amount, uint16_t x, uint16_t y,
                 int8_t z);
struct ContainedItem {
    uint32_t serial;
    uint16_t graphic;
    uint16_t amount;
    uint16_t x;
    uint16_t y;
};
Packet ContainerContents(uint32_t container, const std::vector<ContainedItem>& items);
// A container's window (0x24), one item put into a container (0x25), an object deleted (0x1D).
Packet OpenContainer(uint32_t serial, uint16_t gump);
Packet ContainerItem(uint32_t container, const ContainedItem& item);
Packet DeleteObject(uint32_t serial);
Packet WalkAck(uint8_t sequence);
Packet WalkReject(uint8_t sequence, uint16_t x, uint16_t y, uint8_t direction, int8_t z);
Packet AsciiSpeech(uint32_t serial, uint16_t body, uint8_t type, uint16_t hue,
                   std::string_view name, std::string_view text);
Packet Reason(uint8_t id, uint8_t reason);
// 0x11 in its first form: name and hit points only.
Packet MobileStatus(uint32_t serial, std::string_view name, uint16_t hits, uint16_t maxHits);
Packet LoginComplete();
Packet KeepAliveEcho(uint8_t value);
// Asks the client to pick a hue for the object (0x95).
Packet HuePicker(uint32_t serial, uint16_t replyValue, uint16_t graphic);
// A buff record (0xDF) on the mobile: one entry of the type with its title and description
// texts and the seconds it lasts (0 untimed); with `remove`, the type's removal (no entries).
Packet BuffRecord(uint32_t serial, uint16_t type, uint16_t seconds, bool remove);

// A book's header in its counted form (0xD4) and one of its pages (0x66), lines ending in NUL.
Packet NewBookHeader(uint32_t serial, bool writable, uint16_t pages, std::string_view title,
                     std::string_view author);
Packet BookPage(uint32_t serial, uint16_t page, const std::vector<std::string>& lines);

// Conference chat: a command (0xB2) with its two parameters, in network unit order.
Packet ChatCommand(uint16_t command, std::u16string_view first, std::u16string_view second);
// An object's help text (0xB7).
Packet ObjectHelp(uint32_t serial, std::u16string_view text);
// An item's information list (0xBF 0x10) for a shard without property lists: the title's
// localized text, the owner text, then (localized text, value) pairs and the end marker.
Packet ItemInformation(uint32_t serial, uint32_t title, std::string_view owner,
                       const std::vector<std::pair<uint32_t, uint16_t>>& attributes);

// The world overlays' packets (shard_overlays.cpp): a name answer (0x98), damage to a mobile
// (0x0B), a damage number (0xBF 0x22) and the pointer arrow (0xBA).
Packet NameAnswer(uint32_t serial, std::string_view name);
Packet DamageToMobile(uint32_t serial, uint16_t amount);
Packet DamageNumber(uint32_t serial, uint8_t amount);
Packet PointerArrow(uint8_t mode, uint16_t x, uint16_t y);

}  // namespace testshard
