// The game-phase cipher: a keystream of 256-byte pads made by Twofish from the connection's key
// word, XORed onto every byte sent. Its first pad also yields the receive pad.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "net/transport/twofish.h"

class CStreamCipher {
public:
    // Keys Twofish with the key word repeated four times (least significant byte first) and
    // makes the first pad: the bytes 0..255 encrypted in place.
    void Init(uint32_t keyWord);
    // XORs bytes with the keystream; every 256 bytes the pad is encrypted again in place.
    void Apply(std::span<uint8_t> bytes);
    // The pad index back to 0 (a closed connection).
    void Reset() { index_ = 0; }
    const std::array<uint8_t, 256>& GetPad() const { return pad_; }
    // The receive pad: the MD5 digest of the pad as Init made it.
    std::array<uint8_t, 16> ReceivePad() const;

private:
    void EncryptPad();

    TwofishKey key_;
    TwofishCipher cipher_;
    std::array<uint8_t, 256> pad_{};
    uint32_t index_ = 0;
};

// The word the game cipher is keyed with: the seed's bytes in the order they are sent (most
// significant first) read as a word whose first byte is least significant, XORed with the
// configured key constant unless the connection uses the plain seed.
uint32_t GameCipherKeyWord(uint32_t seed, bool plainSeed, uint32_t keyConstant);
