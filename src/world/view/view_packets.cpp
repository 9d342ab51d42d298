/*
 * Writes requests into the caller's buffer and returns the writer behind the last field; sending
 * is left to the caller. The general-information requests share one helper that puts the serial
 * right after the sub-command, and the context menu choice appends its tag to that.
 */
#include "world/view/view_packets.h"

#include "net/handlers/general_info/general_info_packet.h"

namespace {

PacketWriter GeneralInfo(std::span<uint8_t> buffer, uint16_t subCommand, uint32_t serial) {
    PacketWriter w = BeginGeneralInfoPacket(buffer, subCommand);
    PacketWriteLong(w, serial);
    return w;
}

}  // namespace

PacketWriter BuildStatusBarClosedPacket(std::span<uint8_t> buffer, uint32_t serial) {
    return GeneralInfo(buffer, 0x0C, serial);
}

PacketWriter BuildContextMenuRequestPacket(std::span<uint8_t> buffer, uint32_t serial) {
    return GeneralInfo(buffer, 0x13, serial);
}

PacketWriter BuildContextMenuChoicePacket(std::span<uint8_t> buffer, uint32_t serial,
                                          uint16_t tag) {
    PacketWriter w = GeneralInfo(buffer, 0x15, serial);
    PacketWriteShort(w, tag);
    return w;
}

PacketWriter BuildPropertyRevisionRequestPacket(std::span<uint8_t> buffer, uint32_t serial) {
    return GeneralInfo(buffer, 0x10, serial);
}

// The serials follow one another without a count. The buffer needs four bytes for each beyond what
// PacketBegin writes, so 5 serials take 20.
PacketWriter BuildPropertyListRequestPacket(std::span<uint8_t> buffer,
                                            std::span<const uint32_t> serials) {
    PacketWriter w = PacketBegin(buffer, 0xD6);
    for (uint32_t serial : serials) {
        PacketWriteLong(w, serial);
    }
    return w;
}
