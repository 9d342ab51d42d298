// The fields of a received packet as a bounded reader: after the id (and, for a variable packet,
// its length field), up to the smaller of the packet's length and the bytes given, so that no
// field is ever read past either.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "app/data/byte_reader.h"
#include "net/transport/packet_codec.h"
#include "net/transport/packet_table.h"

inline ByteReader PacketFields(std::span<const uint8_t> packet) {
    if (packet.empty()) {
        return ByteReader();
    }
    const size_t header = PacketHeaderSize(packet[0]);
    const size_t length = std::min<size_t>(PacketLength(packet), packet.size());
    return length > header ? ByteReader(packet.subspan(header, length - header)) : ByteReader();
}
