/*
 * Turns one key word into an XOR keystream: Init makes the first pad, Apply spends it byte by
 * byte, and index_ carries the position from call to call.
 */
#include "net/transport/stream_cipher.h"

#include "net/transport/md5.h"

void CStreamCipher::Init(uint32_t keyWord) {
    index_ = 0;
    TwofishMakeKey(key_, TwofishDirection::Encrypt, 128);
    for (uint32_t& word : key_.keyWords)
        word = keyWord;
    TwofishReKey(key_);
    TwofishCipherInit(cipher_, TwofishMode::Ecb);
    for (size_t i = 0; i < pad_.size(); ++i)
        pad_[i] = static_cast<uint8_t>(i);
    EncryptPad();
}

void CStreamCipher::EncryptPad() {
    TwofishBlockEncrypt(cipher_, key_, pad_, pad_);
}

void CStreamCipher::Apply(std::span<uint8_t> bytes) {
    for (uint8_t& byte : bytes) {
        if (index_ == pad_.size()) {
            EncryptPad();
            index_ = 0;
        }
        byte ^= pad_[index_++];
    }
}

// Hashes the pad as it stands, so it must run before Apply encrypts the pad again.
std::array<uint8_t, 16> CStreamCipher::ReceivePad() const {
    MD5Context context;
    MD5Init(context);
    MD5Update(context, pad_);
    uint8_t digest[16];
    MD5Final(digest, context);
    std::array<uint8_t, 16> pad;
    std::copy(digest, digest + 16, pad.begin());
    return pad;
}

uint32_t GameCipherKeyWord(uint32_t seed, bool plainSeed, uint32_t keyConstant) {
    // Swaps the byte order: seed 0x01020304 gives 0x04030201.
    uint32_t word = (seed >> 24) | (seed >> 8 & 0xFF00) | (seed << 8 & 0xFF0000) | (seed << 24);
    return plainSeed ? word : word ^ keyConstant;
}
