/*
 * Runs a seed-derived 64-bit key, held as two words, over outgoing bytes; Init must come first,
 * and the key carries on between Apply calls, so bytes must pass once and in order.
 */
#include "net/transport/login_scrambler.h"

void LoginScrambler::Init(uint32_t seed, const StreamKeys& keys) {
    const uint32_t inverse = ~seed;
    const auto& k = keys.scramblerKeys;
    a_ = ((inverse & 0xFFFF) ^ k[0]) << 16 | ((seed & 0xFFFF) ^ k[1]);
    b_ = ((inverse >> 16) ^ k[2]) << 16 | ((seed >> 16) ^ k[3]);
    for (int i = 0; i < 3; ++i)
        steps_[i] = keys.scramblerSteps[i];
}

void LoginScrambler::Reset() {
    a_ = b_ = 0;
}

void LoginScrambler::Apply(std::span<uint8_t> bytes) {
    uint32_t a = a_, b = b_;
    for (uint8_t& byte : bytes) {
        byte ^= static_cast<uint8_t>(a);
        // Both words shift using the old a, so newB waits until a is updated.
        uint32_t t = ((b >> 1) | (a << 31)) ^ steps_[0];
        uint32_t newB = ((t >> 1) | (a << 31)) ^ steps_[1];
        a = ((a >> 1) | (b << 31)) ^ steps_[2];
        b = newB;
    }
    a_ = a;
    b_ = b;
}
