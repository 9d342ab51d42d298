// The fields of a variable-length packet after its id and length field, bounded by both the
// length field and the bytes received.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "net/transport/packet_codec.h"

inline std::span<const uint8_t> VariablePacketBody(std::span<const uint8_t> packet) {
    const size_t length = std::min<size_t>(PacketLength(packet), packet.size());
    return length > 3 ? packet.subspan(3, length - 3) : std::span<const uint8_t>();
}

// The same for a fixed-length packet: the bytes after the id, up to the table length.
inline std::span<const uint8_t> FixedPacketBody(std::span<const uint8_t> packet) {
    const size_t length = std::min<size_t>(PacketLength(packet), packet.size());
    return length > 1 ? packet.subspan(1, length - 1) : std::span<const uint8_t>();
}
