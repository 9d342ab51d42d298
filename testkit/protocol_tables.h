// The loopback test server's own copies of the protocol's tables: packet lengths by id, and the
// Huffman code of server-to-client traffic.
#pragma once

#include <cstdint>

namespace testkit {

inline constexpr int kServerVariableLength = -1;
inline constexpr int kServerUnknownId = 0;

// A packet's total length by id, kServerVariableLength for a packet that carries its own, or
// kServerUnknownId.
int ServerPacketLength(uint8_t id);

struct ServerHuffmanCode {
    int bits;
    uint32_t value;
};

// The code of a byte (0..255) or of the end-of-packet symbol (256).
ServerHuffmanCode ServerHuffmanCodeOf(int symbol);

}  // namespace testkit
