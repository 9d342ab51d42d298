/*
 * Computes MD5 digests over data that may arrive in pieces of any size. MD5Init sets the start
 * state, MD5Update feeds whole 64-byte blocks to Transform and keeps the remainder in the context,
 * and MD5Final pads, writes the digest and wipes the context. The bit count doubles as the fill
 * level of the buffer, so the two must stay in step.
 */
#include "net/transport/md5.h"

#include <algorithm>
#include <cstring>

namespace {

// floor(2^32 * |sin(i + 1)|)
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Rows are rounds; the four amounts in a row repeat every four steps.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Needs n from 1 to 31, as a shift by 32 is undefined; the table's amounts run from 4 to 23.
uint32_t RotateLeft(uint32_t x, int n) {
    return x << n | x >> (32 - n);
}

// One round: 16 steps of the same function, each taking message word k(i) and rotating the four
// state words by one place.
template <typename Function>
void Round(uint32_t (&v)[4], const uint32_t (&x)[16], int round, Function f, int k0, int kStep) {
    for (int i = 0; i < 16; ++i) {
        const int step = 16 * round + i;
        // The index wraps at 16: round 1 starts at word 1 with stride 5 and takes words 1, 6, 11,
        // 0. An odd stride visits every word once.
        const uint32_t sum = v[0] + f(v[1], v[2], v[3]) + kSine[step] + x[(k0 + kStep * i) % 16];
        const uint32_t b = v[1] + RotateLeft(sum, kShift[round][i % 4]);
        v[0] = v[3];
        v[3] = v[2];
        v[2] = v[1];
        v[1] = b;
    }
}

void Transform(uint32_t (&state)[4], const uint8_t* block) {
    uint32_t x[16];
    // Words are assembled low byte first, so the result does not depend on the machine's byte
    // order or the block's alignment.
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 |
               uint32_t(block[4 * i + 2]) << 16 | uint32_t(block[4 * i + 3]) << 24;
    uint32_t v[4] = {state[0], state[1], state[2], state[3]};
    Round(
        v, x, 0, [](uint32_t b, uint32_t c, uint32_t d) { return (b & c) | (~b & d); }, 0, 1);
    Round(
        v, x, 1, [](uint32_t b, uint32_t c, uint32_t d) { return (b & d) | (c & ~d); }, 1, 5);
    Round(
        v, x, 2, [](uint32_t b, uint32_t c, uint32_t d) { return b ^ c ^ d; }, 5, 3);
    Round(
        v, x, 3, [](uint32_t b, uint32_t c, uint32_t d) { return c ^ (b | ~d); }, 0, 7);
    for (int i = 0; i < 4; ++i)
        state[i] += v[i];
}

}  // namespace

void MD5Init(MD5Context& context) {
    context.state[0] = 0x67452301;
    context.state[1] = 0xefcdab89;
    context.state[2] = 0x98badcfe;
    context.state[3] = 0x10325476;
    context.bitCount = 0;
    std::memset(context.buffer, 0, sizeof context.buffer);
}

void MD5Update(MD5Context& context, std::span<const uint8_t> bytes) {
    // Read before the count grows: 520 bits are 65 bytes, so one byte is waiting in the buffer.
    size_t used = (context.bitCount / 8) % 64;
    context.bitCount += uint64_t{bytes.size()} * 8;
    const uint8_t* in = bytes.data();
    size_t left = bytes.size();
    if (used > 0) {
        size_t take = std::min(left, 64 - used);
        std::memcpy(context.buffer + used, in, take);
        in += take;
        left -= take;
        if (used + take < 64)
            return;
        Transform(context.state, context.buffer);
    }
    for (; left >= 64; in += 64, left -= 64)
        Transform(context.state, in);
    if (left > 0)
        std::memcpy(context.buffer, in, left);
}

void MD5Final(uint8_t (&digest)[16], MD5Context& context) {
    // Saved now because the padding passes through MD5Update, which raises the count.
    uint64_t bits = context.bitCount;
    uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<uint8_t>(bits >> (8 * i));
    static constexpr uint8_t kPadding[64] = {0x80};
    size_t used = (bits / 8) % 64;
    // Pads to 56 bytes modulo 64, leaving exactly eight for the length: 3 bytes used take 53 more,
    // while 60 used take 60 and spill into another block.
    MD5Update(context, std::span(kPadding, used < 56 ? 56 - used : 120 - used));
    MD5Update(context, length);
    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<uint8_t>(context.state[i / 4] >> (8 * (i % 4)));
    // Volatile stores survive optimisation; the context needs MD5Init before it is used again.
    volatile uint8_t* wipe = reinterpret_cast<volatile uint8_t*>(&context);
    for (size_t i = 0; i < sizeof context; ++i)
        wipe[i] = 0;
}
