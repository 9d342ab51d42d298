/*
 * Derives three states from one seed: the scrambler words for login bytes, a Twofish keystream for
 * game bytes from the client, and an MD5 pad for game bytes to it. Each state moves on with every
 * byte it handles, so bytes have to pass through once and in stream order. Until Start has run,
 * incoming bytes come back unchanged, and game packets are compressed but not padded.
 */
#include "testkit/stream_mirror.h"

#include <nettle/md5.h>
#include <nettle/twofish.h>

#include "testkit/protocol_tables.h"

namespace testkit {

StreamKeys ClientKeysOf(const MirrorKeys& m) {
    StreamKeys k{};
    for (int i = 0; i < 4; ++i)
        k.scramblerKeys[i] = m.scramblerKeys[i];
    for (int i = 0; i < 3; ++i)
        k.scramblerSteps[i] = m.scramblerSteps[i];
    k.cipherKey = m.cipherKey;
    return k;
}

void HuffmanEncodePacket(std::span<const uint8_t> packet, std::vector<uint8_t>& out) {
    uint32_t accumulator = 0;
    int pending = 0;
    auto put = [&](int symbol) {
        ServerHuffmanCode code = ServerHuffmanCodeOf(symbol);
        // Codes go out from their highest bit down, and a code may straddle two output bytes.
        for (int bit = code.bits - 1; bit >= 0; --bit) {
            accumulator = accumulator << 1 | ((code.value >> bit) & 1);
            if (++pending == 8) {
                out.push_back(static_cast<uint8_t>(accumulator));
                accumulator = 0;
                pending = 0;
            }
        }
    };
    for (uint8_t byte : packet)
        put(byte);
    // 256 lies just past the byte values, so the end symbol can't be mistaken for data; even an
    // empty packet gets it.
    put(256);
    if (pending > 0)
        out.push_back(static_cast<uint8_t>(accumulator << (8 - pending)));
}

void StreamMirror::Start(uint32_t seed, bool plainSeed, const MirrorKeys& keys) {
    uint16_t lo = static_cast<uint16_t>(seed), hi = static_cast<uint16_t>(seed >> 16);
    uint16_t notLo = static_cast<uint16_t>(~lo), notHi = static_cast<uint16_t>(~hi);
    // With all scrambler keys zero, seed 0x12345678 gives a_ = 0xA9875678 and b_ = 0xEDCB1234.
    a_ = uint32_t(uint16_t(notLo ^ keys.scramblerKeys[0])) << 16 |
         uint16_t(lo ^ keys.scramblerKeys[1]);
    b_ = uint32_t(uint16_t(notHi ^ keys.scramblerKeys[2])) << 16 |
         uint16_t(hi ^ keys.scramblerKeys[3]);
    for (int i = 0; i < 3; ++i)
        steps_[i] = keys.scramblerSteps[i];

    // The seed's bytes as sent, most significant first, taken as a little-endian word.
    const uint8_t sent[4] = {uint8_t(seed >> 24), uint8_t(seed >> 16), uint8_t(seed >> 8),
                             uint8_t(seed)};
    uint32_t word = uint32_t(sent[0]) | uint32_t(sent[1]) << 8 | uint32_t(sent[2]) << 16 |
                    uint32_t(sent[3]) << 24;
    if (!plainSeed)
        word ^= keys.cipherKey;
    // The word is repeated four times, low byte first: a plain seed 0x01020304 gives the key bytes
    // 01 02 03 04 over and over.
    for (int i = 0; i < 16; ++i)
        twofishKey_[i] = static_cast<uint8_t>(word >> (8 * (i % 4)));
    for (int i = 0; i < 256; ++i)
        pad_[i] = static_cast<uint8_t>(i);
    twofish_ctx context;
    twofish128_set_key(&context, twofishKey_);
    twofish_encrypt(&context, sizeof pad_, pad_, pad_);
    padIndex_ = 0;

    md5_ctx md5;
    md5_init(&md5);
    // The digest is taken of the first pad, so it has to be computed before any refill overwrites
    // pad_.
    md5_update(&md5, sizeof pad_, pad_);
    md5_digest(&md5, sizeof receivePad_, receivePad_);
    receivePadCount_ = 0;
    started_ = true;
}

uint8_t StreamMirror::NextKeystreamByte() {
    if (padIndex_ == 256) {
        twofish_ctx context;
        twofish128_set_key(&context, twofishKey_);
        // Encrypts the used-up pad in place, so each refill depends on the one before and the
        // 257th byte starts a new pad.
        twofish_encrypt(&context, sizeof pad_, pad_, pad_);
        padIndex_ = 0;
    }
    return pad_[padIndex_++];
}

uint8_t StreamMirror::FromClient(uint8_t byte, bool gamePhase) {
    if (!started_)
        return byte;
    if (gamePhase)
        return byte ^ NextKeystreamByte();
    uint8_t plain = byte ^ static_cast<uint8_t>(a_);
    // Both updates need the old a and b, and b_ is overwritten before a_ is computed, hence the
    // copies. The step doesn't depend on the byte itself.
    uint32_t a = a_, b = b_;
    uint32_t t = ((b >> 1) | (a << 31)) ^ steps_[0];
    b_ = ((t >> 1) | (a << 31)) ^ steps_[1];
    a_ = ((a >> 1) | (b << 31)) ^ steps_[2];
    return plain;
}

void StreamMirror::ToClient(std::span<const uint8_t> packet, bool gamePhase,
                            std::vector<uint8_t>& out) {
    if (!gamePhase) {
        out.insert(out.end(), packet.begin(), packet.end());
        return;
    }
    size_t start = out.size();
    HuffmanEncodePacket(packet, out);
    if (started_) {
        // Starts at the old end, leaving earlier output untouched. The count runs on between
        // packets: after one of 5 bytes, the next begins at pad byte 5.
        for (size_t i = start; i < out.size(); ++i)
            out[i] ^= receivePad_[receivePadCount_++ % 16];
    }
}

}  // namespace testkit
