/*
 * Packets of fixed size are returned as their bare bytes, while those of variable size start from
 * VariablePacket and must end with FinishPacket. Fields are appended in wire order, so the order
 * of the calls is the layout. Values go out as given, with no range checks.
 */
#include "testkit/small_packet_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> DamagePacket(uint32_t serial, uint16_t amount) {
    ByteWriter w;
    w.U8(0x0B).U32BE(serial).U16BE(amount);
    return w.Take();
}

std::vector<uint8_t> MovePlayerPacket(uint8_t direction) {
    return {0x97, direction};
}

std::vector<uint8_t> OpenUrlPacket(std::string_view url) {
    ByteWriter w = VariablePacket(0xA5);
    // The address goes out byte for byte, with no terminating zero added here.
    w.Bytes(std::span(reinterpret_cast<const uint8_t*>(url.data()), url.size()));
    return FinishPacket(w);
}

std::vector<uint8_t> TipWindowPacket(uint8_t kind, uint32_t number, std::string_view text,
                                     int32_t saidLength) {
    ByteWriter w = VariablePacket(0xA6);
    w.U8(kind).U32BE(number);
    // Any negative length means the text's own size. Zero or more is written as given: 9 with a
    // text of 5 bytes says 9, and 5 bytes follow.
    w.U16BE(static_cast<uint16_t>(saidLength < 0 ? text.size() : saidLength));
    w.Bytes(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    return FinishPacket(w);
}

std::vector<uint8_t> CombatantPacket(uint32_t serial) {
    ByteWriter w;
    w.U8(0xAA).U32BE(serial);
    return w.Take();
}

std::vector<uint8_t> DeathAnimationPacket(uint32_t serial, uint32_t corpse, uint32_t flag) {
    ByteWriter w;
    w.U8(0xAF).U32BE(serial).U32BE(corpse).U32BE(flag);
    return w.Take();
}

std::vector<uint8_t> ObjectHelpPacket(uint32_t serial, std::u16string_view text) {
    ByteWriter w = VariablePacket(0xB7);
    w.U32BE(serial);
    // Units are written one at a time, so a character outside the basic plane takes two words,
    // high surrogate first.
    for (char16_t unit : text) {
        w.U16BE(unit);
    }
    // The closing zero is written for an empty text too.
    w.U16BE(0);
    return FinishPacket(w);
}

std::vector<uint8_t> PointerArrowPacket(uint8_t on, uint16_t x, uint16_t y) {
    ByteWriter w;
    w.U8(0xBA).U8(on).U16BE(x).U16BE(y);
    return w.Take();
}

std::vector<uint8_t> IgnoredTwoWordPacket(uint32_t a, uint32_t b) {
    ByteWriter w;
    w.U8(0xBB).U32BE(a).U32BE(b);
    return w.Take();
}

// The caller gives the id, so one layout of 1 + 1 + 4 = 6 bytes serves more than one packet.
std::vector<uint8_t> IgnoredByteWordPacket(uint8_t id, uint8_t a, uint32_t b) {
    ByteWriter w;
    w.U8(id).U8(a).U32BE(b);
    return w.Take();
}

std::vector<uint8_t> SeasonPacket(uint8_t season, uint8_t force) {
    return {0xBC, season, force};
}

std::vector<uint8_t> ClientVersionRequestPacket() {
    // The size word is written by hand here: 0x0003 is the whole packet, the id and the size
    // itself.
    return {0xBD, 0x00, 0x03};
}

std::vector<uint8_t> VersionQueryPacket(uint32_t value) {
    ByteWriter w = VariablePacket(0xBE);
    w.U32BE(value);
    return FinishPacket(w);
}

std::vector<uint8_t> UpdateRangePacket(uint8_t range) {
    return {0xC8, range};
}

std::vector<uint8_t> ConfigFilePacket(uint8_t fileNumber, std::span<const uint8_t> bytes) {
    ByteWriter w = VariablePacket(0xD0);
    w.U8(fileNumber).Bytes(bytes);
    return FinishPacket(w);
}

std::vector<uint8_t> LogoutOkPacket() {
    return {0xD1, 0x01};
}

std::vector<uint8_t> MobileSerialListPacket(std::span<const uint32_t> serials) {
    ByteWriter w = VariablePacket(0xDE);
    // The count has one byte: 256 serials would say 0, though all of them would still be written.
    w.U32BE(0x00000001).U8(static_cast<uint8_t>(serials.size()));
    for (uint32_t serial : serials) {
        w.U32BE(serial);
    }
    return FinishPacket(w);
}

}  // namespace testkit
