// The login-phase scrambler: a running key of two 32-bit words, derived from the connection's
// seed, that every byte sent to a login server is XORed with.
#pragma once

#include <cstdint>
#include <span>

#include "net/transport/stream_keys.h"

class LoginScrambler {
public:
    // Derives key words A and B from the seed; the keys' constants are kept for the steps.
    void Init(uint32_t seed, const StreamKeys& keys);
    // Back to the state of a closed connection: both words 0.
    void Reset();
    // Scrambles bytes in place, advancing the key words by one step per byte.
    void Apply(std::span<uint8_t> bytes);

    uint32_t KeyA() const { return a_; }
    uint32_t KeyB() const { return b_; }

private:
    uint32_t a_ = 0;
    uint32_t b_ = 0;
    uint32_t steps_[3] = {};
};
