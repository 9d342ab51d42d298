// The Twofish block cipher in the form of its published reference interface: a key instance
// made from a 128-bit key, a cipher instance that picks the mode, and block encryption. The game
// cipher only needs 128-bit keys, encryption and ECB, so those are all that is offered.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class TwofishDirection { Encrypt };
enum class TwofishMode { Ecb };

struct TwofishKey {
    TwofishDirection direction = TwofishDirection::Encrypt;
    int keyLengthBits = 128;
    // Key byte 4i + j is byte j (least significant first) of word i.
    uint32_t keyWords[4] = {};
    // The schedule's output: whitening and round subkeys, and the key-dependent S-boxes folded
    // with the MDS matrix (one table per input byte of the g function).
    uint32_t subKeys[40] = {};
    uint32_t sboxes[4][256] = {};
};

struct TwofishCipher {
    TwofishMode mode = TwofishMode::Ecb;
};

// Initialises a key instance. With key text (32 hexadecimal digits, key byte 0 first) it also
// runs the key schedule; without it the caller sets keyWords and calls TwofishReKey. Fails for
// key lengths other than 128 bits and for key text that is not 32 hexadecimal digits.
bool TwofishMakeKey(TwofishKey& key, TwofishDirection direction, int keyLengthBits,
                    std::string_view keyText = {});
bool TwofishCipherInit(TwofishCipher& cipher, TwofishMode mode);
// Runs the key schedule on keyWords.
void TwofishReKey(TwofishKey& key);
// Parses key text into keyWords; false (and the key words untouched) when it is not 32
// hexadecimal digits.
bool TwofishParseHexKey(TwofishKey& key, std::string_view keyText);
// The Reed-Solomon step of the key schedule: one S-box key word from two key words.
uint32_t TwofishRsMdsEncode(uint32_t k0, uint32_t k1);

// Encrypts whole 16-byte blocks of `input` into `output` (which may be the same bytes);
// returns the number of bits processed. A trailing partial block is left alone.
int TwofishBlockEncrypt(const TwofishCipher& cipher, const TwofishKey& key,
                        std::span<const uint8_t> input, std::span<uint8_t> output);
