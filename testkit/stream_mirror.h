// The server's side of the stream layers, for the loopback test server: it undoes what the
// client does to its bytes (login scrambling, game enciphering) and does to the server's bytes
// what the client undoes (Huffman coding, the receive pad). Twofish and MD5 come from nettle.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "net/transport/stream_keys.h"

namespace testkit {

// The constants both sides must agree on.
struct MirrorKeys {
    uint16_t scramblerKeys[4];
    uint32_t scramblerSteps[3];
    uint32_t cipherKey;
};

// The client's stream keys that match the mirror's.
StreamKeys ClientKeysOf(const MirrorKeys& m);

// Appends the Huffman code of one packet: its bytes, the end symbol, zero bits to the next byte.
void HuffmanEncodePacket(std::span<const uint8_t> packet, std::vector<uint8_t>& out);

class StreamMirror {
public:
    // Keys everything from the seed the client sent.
    void Start(uint32_t seed, bool plainSeed, const MirrorKeys& keys);
    // One byte from the client, as the client meant it.
    uint8_t FromClient(uint8_t byte, bool gamePhase);
    // One packet for the client, as it goes on the wire.
    void ToClient(std::span<const uint8_t> packet, bool gamePhase, std::vector<uint8_t>& out);

private:
    uint8_t NextKeystreamByte();

    uint32_t a_ = 0, b_ = 0;
    uint32_t steps_[3] = {};
    uint8_t twofishKey_[16] = {};
    uint8_t pad_[256] = {};
    int padIndex_ = 0;
    uint8_t receivePad_[16] = {};
    uint32_t receivePadCount_ = 0;
    bool started_ = false;
};

}  // namespace testkit
