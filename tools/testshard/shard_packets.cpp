/*
 * Turns plain values into finished packet bytes. The writers start a PacketBuilder with the packet
 * id, append fields in wire order and return Take(), which fills in the length of a variable
 * packet. The order and width of the appended fields are the format itself, so changing one moves
 * every field after it. The writers keep no state between calls.
 */
#include "tools/testshard/shard_packets.h"

#include <iterator>

namespace testshard {

// A variable packet reserves two zero bytes here for Take() to fill, so its fields begin at offset
// 3; a fixed one's begin at offset 1.
PacketBuilder::PacketBuilder(uint8_t id, bool variable) : variable_(variable) {
    bytes_.push_back(id);
    if (variable_) {
        bytes_.push_back(0);
        bytes_.push_back(0);
    }
}

PacketBuilder& PacketBuilder::U8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
}

// The high byte goes first. U32 builds on this the same way, so 0x12345678 goes out as 12 34 56
// 78.
PacketBuilder& PacketBuilder::U16(uint16_t v) {
    return U8(static_cast<uint8_t>(v >> 8)).U8(static_cast<uint8_t>(v));
}

PacketBuilder& PacketBuilder::U32(uint32_t v) {
    return U16(static_cast<uint16_t>(v >> 16)).U16(static_cast<uint16_t>(v));
}

// A text longer than the field is cut, and one that fills it exactly has no NUL: 30 characters in
// a field of 30 leave no zero byte.
PacketBuilder& PacketBuilder::Text(std::string_view text, size_t field) {
    for (size_t i = 0; i < field; ++i)
        U8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    return *this;
}

PacketBuilder& PacketBuilder::String(std::string_view text) {
    for (char c : text)
        U8(static_cast<uint8_t>(c));
    return U8(0);
}

// The length counts the whole packet, with its id and the length bytes: 300 bytes give 01 2C. It
// can only be known once every field is in. The bytes are moved out, so a builder is good for one
// packet.
Packet PacketBuilder::Take() {
    if (variable_) {
        bytes_[1] = static_cast<uint8_t>(bytes_.size() >> 8);
        bytes_[2] = static_cast<uint8_t>(bytes_.size());
    }
    return std::move(bytes_);
}

Packet ServerList(uint8_t nextKey, const std::vector<ShardRow>& rows) {
    PacketBuilder p(0xA8, true);
    p.U8(nextKey).U16(static_cast<uint16_t>(rows.size()));
    // Each row takes 40 bytes, so two rows make a packet of 6 + 80 = 86 bytes.
    for (const ShardRow& row : rows) {
        p.U16(row.id).Text(row.name, 32).U8(0).U8(0);
        // The address travels least significant byte first.
        for (int shift = 0; shift < 32; shift += 8)
            p.U8(static_cast<uint8_t>(row.address >> shift));
    }
    return p.Take();
}

Packet GameServerAddress(uint32_t address, uint16_t port, uint32_t key) {
    return PacketBuilder(0x8C, false).U32(address).U16(port).U32(key).Take();
}

namespace {

// The count and at least five records of {name 30, password 30}.
void CharacterRecords(PacketBuilder& p, const std::vector<std::string>& names) {
    p.U8(static_cast<uint8_t>(names.size()));
    // The count byte gives the real names while the records are padded to five: two names send a
    // count of 2 and still 300 bytes of records. The password fields stay zero.
    const size_t records = names.size() < 5 ? 5 : names.size();
    for (size_t i = 0; i < records; ++i)
        p.Text(i < names.size() ? names[i] : "", 30).Text("", 30);
}

}  // namespace

Packet CharacterList(const std::vector<std::string>& names, uint32_t flags) {
    PacketBuilder p(0xA9, true);
    CharacterRecords(p, names);
    // A start location for each town of the client's start map, in the map's order, so that
    // the town chosen there comes back as its index.
    static constexpr const char* kTowns[] = {"Bellmarch", "Tarnholt",  "Carrowmere",
                                             "Wyndspire", "Qastren",   "Pellamar",
                                             "Orrinford", "Saltreach", "Dunhallow"};
    p.U8(static_cast<uint8_t>(std::size(kTowns)));
    // Each town takes 63 bytes, an index and two fields of 31. Reordering kTowns changes the index
    // that a chosen town comes back as.
    for (size_t i = 0; i < std::size(kTowns); ++i)
        p.U8(static_cast<uint8_t>(i)).Text(kTowns[i], 31).Text("The Inn", 31);
    return p.U32(flags).Take();
}

Packet CharacterListUpdate(const std::vector<std::string>& names) {
    PacketBuilder p(0x86, true);
    CharacterRecords(p, names);
    return p.Take();
}

Packet MobileStatus(uint32_t serial, std::string_view name, uint16_t hits, uint16_t maxHits) {
    PacketBuilder p(0x11, true);
    p.U32(serial).Text(name, 30).U16(hits).U16(maxHits);
    return p.U8(0).U8(0).Take();
}

// Fixed at 37 bytes with no length field. The height is 16 bits wide here, so -5 goes out as FF
// FB, where PlayerUpdate sends a single FB.
Packet LoginConfirm(uint32_t serial, uint16_t body, uint16_t x, uint16_t y, int16_t z,
                    uint8_t direction, uint16_t width, uint16_t height) {
    PacketBuilder p(0x1B, false);
    p.U32(serial).U32(0).U16(body).U16(x).U16(y).U16(static_cast<uint16_t>(z)).U8(direction);
    p.U8(0).U32(0xFFFFFFFF).U16(0).U16(0).U16(width).U16(height);
    return p.Text("", 6).Take();
}

Packet PlayerUpdate(uint32_t serial, uint16_t body, uint16_t hue, uint16_t x, uint16_t y,
                    uint8_t direction, int8_t z) {
    PacketBuilder p(0x20, false);
    p.U32(serial).U16(body).U8(0).U16(hue).U8(0).U16(x).U16(y).U16(0).U8(direction);
    return p.U8(static_cast<uint8_t>(z)).Take();
}

Packet MobileIncoming(uint32_t serial, uint16_t body, uint16_t x, uint16_t y, int8_t z,
                      uint8_t direction, uint16_t hue, uint8_t notoriety,
                      const std::vector<WornItem>& worn) {
    PacketBuilder p(0x78, true);
    p.U32(serial).U16(body).U16(x).U16(y).U8(static_cast<uint8_t>(z)).U8(direction).U16(hue);
    p.U8(0).U8(notoriety);
    // No count is written. The zero serial after the loop ends the list, so a worn item must not
    // have serial 0.
    for (const WornItem& item : worn)
        p.U32(item.serial).U16(item.graphic).U8(item.layer);
    return p.U32(0).Take();
}

Packet WorldItem(uint32_t serial, uint16_t graphic, uint16_t amount, uint16_t x, uint16_t y,
                 int8_t z) {
    PacketBuilder p(0x1A, true);
    // The serial's top bit tells the client that an amount follows the graphic, so the two must
    // stay together: 0x40000001 goes out as 0xC0000001.
    p.U32(serial | 0x80000000u).U16(graphic).U16(amount).U16(x).U16(y);
    return p.U8(static_cast<uint8_t>(z)).Take();
}

Packet ContainerContents(uint32_t container, const std::vector<ContainedItem>& items) {
    PacketBuilder p(0x3C, true);
    p.U16(static_cast<uint16_t>(items.size()));
    // Each 19-byte record repeats the container's serial. ContainerItem writes the same record
    // without a count, so a layout change belongs in both. An empty list still sends a count of 0.
    for (const ContainedItem& item : items)
        p.U32(item.serial)
            .U16(item.graphic)
            .U8(0)
            .U16(item.amount)
            .U16(item.x)
            .U16(item.y)
            .U32(container)
            .U16(0);
    return p.Take();
}

Packet OpenContainer(uint32_t serial, uint16_t gump) {
    return PacketBuilder(0x24, false).U32(serial).U16(gump).Take();
}

Packet ContainerItem(uint32_t container, const ContainedItem& item) {
    return PacketBuilder(0x25, false)
        .U32(item.serial)
        .U16(item.graphic)
        .U8(0)
        .U16(item.amount)
        .U16(item.x)
        .U16(item.y)
        .U32(container)
        .U16(0)
        .Take();
}

Packet DeleteObject(uint32_t serial) {
    return PacketBuilder(0x1D, false).U32(serial).Take();
}

Packet WalkAck(uint8_t sequence) {
    return PacketBuilder(0x22, false).U8(sequence).U8(1).Take();
}

Packet WalkReject(uint8_t sequence, uint16_t x, uint16_t y, uint8_t direction, int8_t z) {
    return PacketBuilder(0x21, false)
        .U8(sequence)
        .U16(x)
        .U16(y)
        .U8(direction)
        .U8(static_cast<uint8_t>(z))
        .Take();
}

Packet AsciiSpeech(uint32_t serial, uint16_t body, uint8_t type, uint16_t hue,
                   std::string_view name, std::string_view text) {
    PacketBuilder p(0x1C, true);
    p.U32(serial).U16(body).U8(type).U16(hue).U16(3).Text(name, 30);
    return p.String(text).Take();
}

// The caller picks the id, so this serves any fixed packet whose whole body is one byte.
Packet Reason(uint8_t id, uint8_t reason) {
    return PacketBuilder(id, false).U8(reason).Take();
}

Packet LoginComplete() {
    return PacketBuilder(0x55, false).Take();
}

Packet KeepAliveEcho(uint8_t value) {
    return PacketBuilder(0x73, false).U8(value).Take();
}

Packet HuePicker(uint32_t serial, uint16_t replyValue, uint16_t graphic) {
    PacketBuilder p(0x95, false);
    return p.U32(serial).U16(replyValue).U16(graphic).Take();
}

Packet BuffRecord(uint32_t serial, uint16_t type, uint16_t seconds, bool remove) {
    constexpr uint32_t kTitle = 1075655, kDescription = 1075656;
    PacketBuilder p(0xDF, true);
    // The entry count decides whether a body follows: a removal stops after it at 11 bytes and
    // ignores `seconds`, while an added buff takes 46.
    p.U32(serial).U16(type).U16(remove ? 0 : 1);
    if (!remove) {
        // Sub-type and component 0 (the icon is the type's own), number, an unused value, a
        // byte, three flags, the seconds, three unused bytes, three text ids and three texts
        // (all empty).
        p.U16(0).U16(0).U16(1).U16(0).U8(0).U8(0).U8(0).U8(0).U16(seconds);
        p.U8(0).U8(0).U8(0).U32(kTitle).U32(kDescription).U32(0);
        p.U16(0).U16(0).U16(0);
    }
    return p.Take();
}

Packet NewBookHeader(uint32_t serial, bool writable, uint16_t pages, std::string_view title,
                     std::string_view author) {
    PacketBuilder p(0xD4, true);
    p.U32(serial).U8(1).U8(writable ? 1 : 0).U16(pages);
    // The lengths include the NUL that String appends: "Log" is sent as 4 and then four bytes.
    p.U16(static_cast<uint16_t>(title.size() + 1)).String(title);
    p.U16(static_cast<uint16_t>(author.size() + 1)).String(author);
    return p.Take();
}

Packet BookPage(uint32_t serial, uint16_t page, const std::vector<std::string>& lines) {
    PacketBuilder p(0x66, true);
    // One page per packet, then its number and line count. Lines carry no length, so the reader
    // finds them by their NULs, and an empty line still takes one byte.
    p.U32(serial).U16(1).U16(page).U16(static_cast<uint16_t>(lines.size()));
    for (const std::string& line : lines)
        p.String(line);
    return p.Take();
}

namespace {

// The closing zero unit is the only mark of where a text ends, so ChatCommand's second parameter
// starts right after it. An empty text is just that unit.
void Units(PacketBuilder& p, std::u16string_view text) {
    for (const char16_t unit : text)
        p.U16(unit);
    p.U16(0);
}

}  // namespace

Packet ChatCommand(uint16_t command, std::u16string_view first, std::u16string_view second) {
    PacketBuilder p(0xB2, true);
    p.U16(command).Text("enu", 4);
    Units(p, first);
    Units(p, second);
    return p.Take();
}

Packet ObjectHelp(uint32_t serial, std::u16string_view text) {
    PacketBuilder p(0xB7, true);
    p.U32(serial);
    Units(p, text);
    return p.Take();
}

Packet ItemInformation(uint32_t serial, uint32_t title, std::string_view owner,
                       const std::vector<std::pair<uint32_t, uint16_t>>& attributes) {
    PacketBuilder p(0xBF, true);
    p.U16(0x10).U32(serial).U32(title);
    // 0xFFFFFFFD stands where an attribute's text number would and announces the owner, whose
    // length is written before it with no NUL. It is sent even for an empty owner, with length 0.
    p.U32(0xFFFFFFFD).U16(static_cast<uint16_t>(owner.size()));
    for (char c : owner)
        p.U8(static_cast<uint8_t>(c));
    for (const auto& [text, value] : attributes)
        p.U32(text).U16(value);
    return p.U32(0xFFFFFFFF).Take();
}

}  // namespace testshard
