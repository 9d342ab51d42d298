// The MD5 message digest (RFC 1321): turns the game cipher's first pad into the receive pad and
// serves the terrain view's map-block digest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct MD5Context {
    uint32_t state[4];
    uint64_t bitCount;
    uint8_t buffer[64];
};

void MD5Init(MD5Context& context);
void MD5Update(MD5Context& context, std::span<const uint8_t> bytes);
// Writes the 16-byte digest and clears the context.
void MD5Final(uint8_t (&digest)[16], MD5Context& context);
