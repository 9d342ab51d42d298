/*
 * Builds 0xBF packets, one function per sub-command form. Each starts with Begin, or BeginParty
 * for party commands, which write the shared head; then it appends its fields in wire order and
 * passes the writer to FinishPacket last. No state is kept between calls, and values are not
 * checked, so tests can also build odd packets.
 */
#include "testkit/general_info_packet_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

namespace {

ByteWriter Begin(uint16_t subCommand) {
    ByteWriter w = VariablePacket(0xBF);
    w.U16BE(subCommand);
    return w;
}

// Party commands share sub-command 6; the byte after it tells them apart, and their fields start
// behind that byte.
ByteWriter BeginParty(uint8_t command) {
    ByteWriter w = Begin(0x06);
    w.U8(command);
    return w;
}

}  // namespace

std::vector<uint8_t> GeneralInfoPacket(uint16_t subCommand, std::span<const uint8_t> fields) {
    ByteWriter w = Begin(subCommand);
    w.Bytes(fields);
    return FinishPacket(w);
}

// No count is written: the array type fixes the number of keys at five, 20 bytes.
std::vector<uint8_t> FastWalkKeysPacket(const std::array<uint32_t, 5>& keys) {
    ByteWriter w = Begin(0x01);
    for (uint32_t key : keys) {
        w.U32BE(key);
    }
    return FinishPacket(w);
}

std::vector<uint8_t> AddFastWalkKeyPacket(uint32_t key) {
    ByteWriter w = Begin(0x02);
    w.U32BE(key);
    return FinishPacket(w);
}

// The fixed fields make 224 bytes of text, however short the strings are.
std::vector<uint8_t> HelpMailPacket(std::string_view address, std::string_view name,
                                    std::string_view subject, std::string_view body) {
    ByteWriter w = Begin(0x03);
    w.FixedText(address, 32).FixedText(name, 32).FixedText(subject, 32).FixedText(body, 128);
    return FinishPacket(w);
}

std::vector<uint8_t> CloseGenericGumpPacket(uint32_t gumpId, uint32_t buttonId) {
    ByteWriter w = Begin(0x04);
    w.U32BE(gumpId).U32BE(buttonId);
    return FinishPacket(w);
}

std::vector<uint8_t> FacetChangePacket(uint8_t facet) {
    ByteWriter w = Begin(0x08);
    w.U8(facet);
    return FinishPacket(w);
}

std::vector<uint8_t> ItemRevisionPacket(uint32_t serial, uint32_t revision) {
    ByteWriter w = Begin(0x10);
    w.U32BE(serial).U32BE(revision);
    return FinishPacket(w);
}

// Shares sub-command 0x10 with ItemRevisionPacket. With no owner text, no properties and `unended`
// set, the two forms have the same layout: two u32.
std::vector<uint8_t> ItemInfoPacket(const ItemInfoFields& f) {
    ByteWriter w = Begin(0x10);
    w.U32BE(f.serial).U32BE(f.title);
    if (f.ownerText) {
        // The marker stands where a property's cliloc would, ahead of all properties. The text
        // follows its u16 length without a closing zero, so "abc" gives FF FF FF FD 00 03 61 62
        // 63; it must not exceed 65535 bytes for the length to hold.
        w.U32BE(0xFFFFFFFD).U16BE(static_cast<uint16_t>(f.ownerText->size()));
        w.Bytes(
            std::span(reinterpret_cast<const uint8_t*>(f.ownerText->data()), f.ownerText->size()));
    }
    for (const auto& [cliloc, value] : f.properties) {
        w.U32BE(cliloc).U16BE(value);
    }
    // `unended` wins over `noLayout`: with both set no end marker is written.
    if (!f.unended) {
        w.U32BE(f.noLayout ? 0xFFFFFFFC : 0xFFFFFFFF);
    }
    return FinishPacket(w);
}

// The counts are grouped by kind, not by facet as in FacetDiffPacket. Facets with counts (5, 6)
// and (7, 8) are written here as 5, 7, 6, 8 and there as 2, 5, 6, 7, 8.
std::vector<uint8_t> TwoFacetDiffPacket(uint32_t map0, uint32_t map1, uint32_t statics0,
                                        uint32_t statics1) {
    ByteWriter w = Begin(0x11);
    w.U32BE(map0).U32BE(map1).U32BE(statics0).U32BE(statics1);
    return FinishPacket(w);
}

std::vector<uint8_t> FacetDiffPacket(std::span<const std::pair<uint32_t, uint32_t>> counts) {
    ByteWriter w = Begin(0x18);
    w.U32BE(static_cast<uint32_t>(counts.size()));
    for (const auto& [map, statics] : counts) {
        w.U32BE(map).U32BE(statics);
    }
    return FinishPacket(w);
}

std::vector<uint8_t> CloseWindowPacket(uint32_t kind, uint32_t serial) {
    ByteWriter w = Begin(0x16);
    w.U32BE(kind).U32BE(serial);
    return FinishPacket(w);
}

std::vector<uint8_t> ExtendedStatusPacket(const ExtendedStatusFields& f) {
    ByteWriter w = Begin(0x19);
    w.U8(f.kind).U32BE(f.serial).U8(f.dead);
    // The kinds build on each other: after the sub-command, kinds below 2 have 6 bytes, kinds 2 to
    // 4 have 7, and from 5 on there are 12, lock byte included.
    if (f.kind >= 2) {
        w.U8(f.locks);
    }
    if (f.kind >= 5) {
        w.U8(f.flag).U16BE(f.action).U16BE(f.value);
    }
    return FinishPacket(w);
}

std::vector<uint8_t> HouseRevisionPacket(uint32_t serial, uint32_t revision) {
    ByteWriter w = Begin(0x1D);
    w.U32BE(serial).U32BE(revision);
    return FinishPacket(w);
}

std::vector<uint8_t> HouseDesignActionPacket(uint32_t serial, uint8_t action, uint16_t graphic,
                                             int16_t x, int16_t y, int8_t z) {
    ByteWriter w = Begin(0x20);
    w.U32BE(serial).U8(action).U16BE(graphic);
    // The signed offsets keep their bits: an x of -2 is written as FF FE and a z of -1 as FF.
    w.U16BE(static_cast<uint16_t>(x)).U16BE(static_cast<uint16_t>(y)).U8(static_cast<uint8_t>(z));
    return FinishPacket(w);
}

// The sub-command is the whole message; no fields follow it.
std::vector<uint8_t> ClearAbilityPacket() {
    ByteWriter w = Begin(0x21);
    return FinishPacket(w);
}

std::vector<uint8_t> DamageNumberPacket(uint32_t serial, uint8_t amount) {
    ByteWriter w = Begin(0x22);
    // A constant byte 1 comes before the serial, and the amount has a single byte, so 255 is the
    // highest.
    w.U8(1).U32BE(serial).U8(amount);
    return FinishPacket(w);
}

std::vector<uint8_t> SpeedModePacket(uint8_t mode) {
    ByteWriter w = Begin(0x26);
    w.U8(mode);
    return FinishPacket(w);
}

std::vector<uint8_t> RaceChangePacket(uint8_t gender, uint8_t race) {
    ByteWriter w = Begin(0x2A);
    w.U8(gender).U8(race);
    return FinishPacket(w);
}

// The serial is only a u16 here, while the other writers in this group use a u32.
std::vector<uint8_t> TypedAnimationPacket(uint16_t serial, uint8_t action, uint8_t value) {
    ByteWriter w = Begin(0x2B);
    w.U16BE(serial).U8(action).U8(value);
    return FinishPacket(w);
}

std::vector<uint8_t> PartyMemberListPacket(std::span<const uint32_t> serials) {
    ByteWriter w = BeginParty(1);
    // The count is one byte, so it matches the list only up to 255 serials.
    w.U8(static_cast<uint8_t>(serials.size()));
    for (uint32_t serial : serials) {
        w.U32BE(serial);
    }
    return FinishPacket(w);
}

std::vector<uint8_t> PartyMemberRemovedPacket(uint32_t removed, std::span<const uint32_t> serials) {
    ByteWriter w = BeginParty(2);
    // The count covers the list alone, although the removed serial stands between them: removed 9
    // with serials 1 and 2 is written as 2, 9, 1, 2.
    w.U8(static_cast<uint8_t>(serials.size())).U32BE(removed);
    for (uint32_t serial : serials) {
        w.U32BE(serial);
    }
    return FinishPacket(w);
}

std::vector<uint8_t> PartyMessagePacket(uint8_t command, uint32_t sender, std::u16string_view text,
                                        bool unended) {
    ByteWriter w = BeginParty(command);
    w.U32BE(sender);
    // Units are written one by one, so a surrogate pair takes two of them. "Hi" gives 00 48 00 69,
    // then 00 00 unless `unended` is set.
    for (char16_t unit : text) {
        w.U16BE(unit);
    }
    if (!unended) {
        w.U16BE(0);
    }
    return FinishPacket(w);
}

std::vector<uint8_t> PartyInvitationPacket(uint32_t inviter) {
    ByteWriter w = BeginParty(7);
    w.U32BE(inviter);
    return FinishPacket(w);
}

}  // namespace testkit
